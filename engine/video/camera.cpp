#include "engine/video/camera.hpp"

#include <cmath>

namespace eng {

void Camera2D::set_zoom(double z) {
    if (std::isfinite(z) && z > 0) zoom_ = z;
}

void Camera2D::set_limits(double left, double top, double right, double bottom) {
    lim_l_ = left;
    lim_t_ = top;
    lim_r_ = right;
    lim_b_ = bottom;
}

void Camera2D::clear_limits() { set_limits(-NO_LIMIT, -NO_LIMIT, NO_LIMIT, NO_LIMIT); }

void Camera2D::set_pixel_snap(bool on, double snap_scale) {
    snap_ = on;
    snap_scale_ = (std::isfinite(snap_scale) && snap_scale >= 1.0) ? snap_scale : 1.0;
}

Rect2 Camera2D::view_rect() const {
    Vec2 size = view_ / zoom_;
    Vec2 tl = pos_ - size * 0.5;
    // Far edges first, then near edges: a world smaller than the view ends up
    // with its left and top edges at the view's edges.
    if (tl.x + size.x > lim_r_) tl.x = lim_r_ - size.x;
    if (tl.x < lim_l_) tl.x = lim_l_;
    if (tl.y + size.y > lim_b_) tl.y = lim_b_ - size.y;
    if (tl.y < lim_t_) tl.y = lim_t_;
    tl += offset_;
    if (snap_) {
        // Whole screen pixels: world units times zoom times the window scale.
        double k = zoom_ * snap_scale_;
        tl = Vec2(std::round(tl.x * k) / k, std::round(tl.y * k) / k);
    }
    return Rect2(tl, size);
}

Transform2D Camera2D::transform() const {
    Rect2 v = view_rect();
    return {zoom_, 0, 0, zoom_, -v.pos.x * zoom_, -v.pos.y * zoom_};
}

Vec2 Camera2D::world_to_screen(Vec2 w) const {
    Rect2 v = view_rect();
    return (w - v.pos) * zoom_;
}

Vec2 Camera2D::screen_to_world(Vec2 s) const {
    Rect2 v = view_rect();
    return v.pos + s / zoom_;
}

}  // namespace eng

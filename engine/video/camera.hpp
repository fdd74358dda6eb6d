#pragma once
// The 2D camera a scene owns: a plain value, not a node. It maps world points
// to the canvas (640x360 by default) and back.
//
// Zoom above 1 magnifies: at zoom 2 the view shows 320x180 world pixels. The
// limits keep the view inside the world rectangle; a world narrower (or lower)
// than the view keeps its left (or top) edge at the view's edge. Pixel snap
// rounds the view's top-left corner to whole screen pixels of the window scale
// (`snap_scale`, the window's scale of the canvas), so scrolling never shimmers.
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

namespace eng {

class Camera2D {
public:
    static constexpr double NO_LIMIT = 10000000.0;

    explicit Camera2D(Vec2 view_size = {640, 360}) : view_(view_size) {}

    void set_view_size(Vec2 s) { view_ = s; }
    Vec2 view_size() const { return view_; }

    // The wanted centre; limits may move the centre actually used.
    void set_position(Vec2 centre) { pos_ = centre; }
    Vec2 position() const { return pos_; }
    // Added after the limits (screen shake moves the picture past an edge).
    void set_offset(Vec2 o) { offset_ = o; }
    Vec2 offset() const { return offset_; }

    void set_zoom(double z);           // values <= 0 or not finite are ignored
    double zoom() const { return zoom_; }

    void set_limits(double left, double top, double right, double bottom);
    void clear_limits();
    double limit_left() const { return lim_l_; }
    double limit_top() const { return lim_t_; }
    double limit_right() const { return lim_r_; }
    double limit_bottom() const { return lim_b_; }

    void set_pixel_snap(bool on, double snap_scale = 1.0);
    bool pixel_snap() const { return snap_; }
    double snap_scale() const { return snap_scale_; }

    // The world rectangle the canvas shows, after limits, offset and snap.
    Rect2 view_rect() const;
    // The world point at the canvas centre.
    Vec2 screen_center() const { return view_rect().center(); }
    // World to canvas: push it on a canvas (or give it to Canvas::set_view).
    Transform2D transform() const;
    Vec2 world_to_screen(Vec2 w) const;
    Vec2 screen_to_world(Vec2 s) const;

private:
    Vec2 view_;
    Vec2 pos_;
    Vec2 offset_;
    double zoom_ = 1.0;
    double lim_l_ = -NO_LIMIT, lim_t_ = -NO_LIMIT, lim_r_ = NO_LIMIT, lim_b_ = NO_LIMIT;
    bool snap_ = false;
    double snap_scale_ = 1.0;
};

}  // namespace eng

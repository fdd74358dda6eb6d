#pragma once
// Immediate-mode drawing: every request is recorded, never drawn at once.
// A painter (OpenGL or null) turns the records into pixels; tests read them.
//
// Layers: every request carries the canvas layer it was made on; painters
// draw layers in order (stably) and a render pass (frame_renderer.hpp) takes
// a range of them. A layer can follow the camera: set_layer_view(l, Camera)
// makes set_layer(l) put the camera transform (set_camera) under everything
// drawn on it, while Screen layers draw in canvas pixels. Layers left at
// Keep (the default) leave the view as it was. Camera, layer views and
// their table survive clear(), since a scene sets them once, not per frame.
//
//   canvas.set_layer_view(0, LayerView::Camera);   // the world
//   canvas.set_layer_view(10, LayerView::Screen);  // the HUD
//   canvas.set_camera(cam.transform());            // each frame, before drawing
//
// Groups: requests between begin_group() and end_group() are drawn into a
// transparent picture of their own, which is then drawn once where the group
// began, modulated by the group's colour (alpha 0.5 for shadows) and, when
// given, through a composite shader. Members that overlap so never add up:
// two shadows at 0.5 darken as much as one. Groups do not nest (an inner
// begin_group only adds to the outer group). A composite shader samples the
// group picture (u_texture) with premultiplied alpha and writes premultiplied
// colour.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Texture;
class ShaderProgram;

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Transform2D operator*(const Transform2D& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Transform2D translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Transform2D scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D rotate(double r);
    Transform2D inverse() const;   // identity for a singular transform
    bool is_identity() const { return *this == Transform2D{}; }
    bool operator==(const Transform2D&) const = default;
};

enum class DrawKind : uint8_t { Rect, RectOutline, Line, Polygon, Circle, Texture, Glyph, Group };

enum class LayerView : uint8_t { Keep, Camera, Screen };

struct DrawCmd {
    // What the painter's planning reads comes first, close together in memory.
    DrawKind kind = DrawKind::Rect;
    bool clipped = false;
    bool flip_h = false, flip_v = false;
    int layer = 0;
    uint16_t group = 0;                 // member of this group (0: none); a Group: its own id
    std::shared_ptr<Texture> texture;   // Texture and Glyph (an atlas view draws from its page)
    std::shared_ptr<ShaderProgram> shader;  // null: the plain sprite shader
    Rect2 clip;                         // in canvas pixels, after transform
    Rect2 rect;                         // Rect, RectOutline, Texture and Glyph destination
    Rect2 src;                          // Texture/Glyph source region in pixels
    Color color;                        // fill or modulation (already multiplied by the modulate stack);
                                        // a Group: the modulation of its picture
    Transform2D xform;                  // applied to the geometry above (view included)
    std::vector<Vec2> points;           // Line (2), Polygon (n); Circle: centre in points[0]
    double width = 1.0;                 // Line and outline width; Circle radius
    char32_t glyph = 0;                 // Glyph: the character drawn, for tests
    Transform2D view;                   // the view part of xform (camera); world = view^-1 * xform * p
};

class Canvas {
public:
    Canvas(int width = 640, int height = 360) : w_(width), h_(height) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Also sets the view the layer asks for (see set_layer_view).
    void set_layer(int l);
    int layer() const { return layer_; }

    // The camera transform for layers that follow it (kept across clear()).
    void set_camera(const Transform2D& t);
    const Transform2D& camera() const { return camera_; }
    void set_layer_view(int layer, LayerView v);   // kept across clear()
    LayerView layer_view(int layer) const;

    // See the top of this file. begin_group returns the group's id (> 0), or
    // 0 when the frame has run out of ids and the members draw plainly.
    int begin_group(Color modulate = {}, std::shared_ptr<ShaderProgram> composite = nullptr);
    void end_group();
    bool in_group() const { return group_depth_ > 0; }
    int group_count() const { return groups_; }

    void rect(const Rect2& r, Color c);
    void rect_outline(const Rect2& r, Color c, double width = 1.0);
    void line(Vec2 a, Vec2 b, Color c, double width = 1.0);
    void polygon(const std::vector<Vec2>& pts, Color c);
    void circle(Vec2 centre, double radius, Color c);
    void texture(const std::shared_ptr<Texture>& t, Vec2 pos, Color modulate = {});
    void texture_rect(const std::shared_ptr<Texture>& t, const Rect2& dst, const Rect2& src,
                      Color modulate = {}, bool flip_h = false, bool flip_v = false);
    void glyph(const std::shared_ptr<Texture>& t, const Rect2& dst, const Rect2& src, Color c, char32_t ch);

    // The view (camera) transform sits under the whole transform stack; shaders
    // see positions with it taken out as world positions.
    void set_view(const Transform2D& v);
    const Transform2D& view() const { return view_; }
    void push_transform(const Transform2D& t);
    void pop_transform();
    const Transform2D& transform() const;   // view * every pushed transform
    void push_clip(const Rect2& r);   // intersected with the current clip
    void pop_clip();
    void push_modulate(Color c);      // multiplied into every later colour
    void pop_modulate();
    // Every later request is drawn with this program (null: the plain sprite shader).
    void set_shader(std::shared_ptr<ShaderProgram> s) { shader_ = std::move(s); }
    const std::shared_ptr<ShaderProgram>& shader() const { return shader_; }
    bool has_clip() const { return !clips_.empty(); }
    Rect2 clip_rect() const { return clips_.empty() ? Rect2(0, 0, w_, h_) : clips_.back(); }
    const Color& modulate() const { return mods_.back(); }

    const std::vector<DrawCmd>& commands() const { return cmds_; }
    // Drops the requests and resets every stack, open groups, the view, shader
    // and layer (to 0, with layer 0's view). Camera and layer views stay.
    void clear();

private:
    DrawCmd& push(DrawKind k, Color c);
    int w_, h_;
    int layer_ = 0;
    std::vector<DrawCmd> cmds_;
    std::vector<Transform2D> xforms_{Transform2D{}};   // without the view
    Transform2D view_;
    Transform2D full_;                                 // view_ * xforms_.back()
    std::vector<Rect2> clips_;
    std::vector<Color> mods_{Color{}};
    std::shared_ptr<ShaderProgram> shader_;
    Transform2D camera_;
    std::map<int, LayerView> layer_views_;
    uint16_t group_ = 0;       // the open group's id
    int group_depth_ = 0;
    int groups_ = 0;           // groups begun since clear()
};

}  // namespace eng

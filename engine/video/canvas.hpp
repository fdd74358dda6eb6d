#pragma once
// Immediate-mode drawing: every request is recorded, never drawn at once.
// A painter (OpenGL or null) turns the records into pixels; tests read them.
#include <cstdint>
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

enum class DrawKind : uint8_t { Rect, RectOutline, Line, Polygon, Circle, Texture, Glyph };

struct DrawCmd {
    // What the painter's planning reads comes first, close together in memory.
    DrawKind kind = DrawKind::Rect;
    bool clipped = false;
    bool flip_h = false, flip_v = false;
    int layer = 0;
    std::shared_ptr<Texture> texture;   // Texture and Glyph
    std::shared_ptr<ShaderProgram> shader;  // null: the plain sprite shader
    Rect2 clip;                         // in canvas pixels, after transform
    Rect2 rect;                         // Rect, RectOutline, Texture and Glyph destination
    Rect2 src;                          // Texture/Glyph source region in pixels
    Color color;                        // fill or modulation (already multiplied by the modulate stack)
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

    void set_layer(int l) { layer_ = l; }
    int layer() const { return layer_; }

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
    void clear();   // drops the requests and resets every stack, the view, shader and layer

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
};

}  // namespace eng

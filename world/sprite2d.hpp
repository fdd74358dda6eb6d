#pragma once
// A textured node: one frame of a sheet (hframes x vframes cells) or a
// source region, drawn at its offset (the top-left corner relative to the
// node; the scenes give offsets, so sprites are not centred unless asked).
#include <memory>
#include <optional>
#include <string>

#include "engine/video/shader.hpp"
#include "engine/video/texture.hpp"
#include "world/node2d.hpp"

class Sprite2D : public Node2D {
public:
    explicit Sprite2D(std::string name = "Sprite") : Node2D(std::move(name)) {}
    Sprite2D(std::shared_ptr<eng::Texture> tex, eng::Vec2 offset_, int frames = 1, std::string name = "Sprite")
        : Node2D(std::move(name)), texture(std::move(tex)), hframes(frames < 1 ? 1 : frames), offset(offset_) {}

    std::shared_ptr<eng::Texture> texture;
    int hframes = 1, vframes = 1;
    int frame = 0;
    // A source rectangle in texture pixels instead of the frame grid.
    std::optional<eng::Rect2> region;
    eng::Vec2 offset;
    bool centered = false;
    bool flip_h = false, flip_v = false;
    // The material (shader program instance); null draws plainly.
    std::shared_ptr<eng::ShaderProgram> material;

    // The source rectangle drawn now, in texture pixels; empty without a texture.
    eng::Rect2 frame_rect() const;
    eng::Vec2 frame_size() const { return frame_rect().size; }
    // Where the frame lands, in local coordinates.
    eng::Rect2 dest_rect() const;

    Sprite2D* as_sprite() override { return this; }
    const Sprite2D* as_sprite() const override { return this; }
    void _draw2d(eng::Canvas& c) override;
    std::optional<eng::Rect2> local_bounds() const override { return dest_rect(); }
    void collect(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod) override;
    // Whether the sprite can go in as a plain request under this transform
    // (no children, not turned), and putting it in at a key (its own when none).
    bool plain_under(const eng::Transform2D& parent) const;
    void add_plain(SortContext& list, const eng::Transform2D& parent, eng::Color parent_mod,
                   std::optional<double> key = std::nullopt) const;
};

#pragma once
// Images and JSON files of the assets folder by name, each loaded once for
// the run. The textures live in the engine's texture library, so there is
// one texture cache for everything the game draws.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/video/texture.hpp"
#include "engine/video/texture_library.hpp"

class Assets {
public:
    // The PNG image of that name under the assets folder ("toast_bag",
    // "anim/toast_bag" or "toast_bag.png"). A missing or unreadable one, or a
    // name that would leave the assets folder, is logged once and stands as a
    // transparent 16 by 16 image.
    std::shared_ptr<eng::Texture> tex(const std::string& name);
    // A big picture that is only drawn (a world background, a water mask):
    // the painter frees its pixels once they are on the GPU. A name already
    // held gives what it has; a missing file is logged and stands as tex() does.
    std::shared_ptr<eng::Texture> tex_draw_only(const std::string& name);
    // The pixels of a picture, read again from its file when a draw-only
    // texture has given them up; nothing, logged, when missing.
    std::optional<eng::Image> pixels(const std::string& name);
    // Draw-only pictures keep only their size (headless runs, where nothing draws for real).
    void set_size_only(bool on) { textures_.set_size_only(on); }
    bool size_only() const { return textures_.size_only(); }
    // One byte a pixel made by `map` from the named picture, for pictures the
    // code only reads; nothing, logged, when missing.
    std::optional<eng::Image> mapped(const std::string& name, const eng::Image::PixelMap& map);
    // A mask the code reads (a water mask): its red channel, one byte a
    // pixel, decoded without an RGBA copy into a texture of the caller's own
    // that keeps its pixels, so a scene can paint its mask without touching
    // the next scene's. With `pixels` false only its size is read (nothing
    // draws or reads it for real). Missing: logged, and a transparent 16 by 16.
    std::shared_ptr<eng::Texture> mask(const std::string& name, bool pixels = true);
    // The JSON object of that name under the assets folder ("garden" or
    // "garden.json"). Missing, broken or not an object: logged once, and an
    // empty object. The reference stays valid until the JSON cache is emptied.
    const nlohmann::ordered_json& read_json(const std::string& name);

    // A texture made in code under a name (tests, generated images).
    void add_texture(const std::string& name, std::shared_ptr<eng::Texture> t);
    bool has_texture(const std::string& name) const { return textures_.has(name); }
    // Forget what was loaded, so the next use reads the files again (tests,
    // and a start-up after the assets folder changed).
    void clear_textures() { textures_.clear(); }
    void clear_json() { json_.clear(); }
    void clear() {
        clear_textures();
        clear_json();
    }

private:
    // Names tex() holds as draw-only textures: big pictures nothing reads.
    static bool drawn_only(const std::string& key);
    eng::TextureLibrary textures_;
    // JSON name (without ".json") -> parsed object.
    std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>> json_;
};

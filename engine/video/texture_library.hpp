#pragma once
// Textures by name: "ui/icons" is the PNG file ui/icons.png under the root
// folder, loaded once and shared. Names come from code and data files, so a
// name that could leave the root (absolute, "..", backslashes) is refused.
//
// With an atlas (use_atlas), a name the atlas holds gives the sprite's view
// on its page (Texture::atlas_view) instead of its own file; callers draw it
// the same way. Names the atlas does not hold still load from files.
//
// get() keeps a texture's pixels on the CPU for code that reads them;
// get_draw_only() is for pictures that are only drawn (the painter frees their
// pixels after the upload; with size_only set, as in headless runs, only the
// header is read). Code that needs pixels without a texture asks for an Image
// (image, channel).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/video/texture.hpp"

namespace eng {

class AtlasIndex;

class TextureLibrary {
public:
    explicit TextureLibrary(std::string root = {}) : root_(std::move(root)) {}
    void set_root(std::string root) { root_ = std::move(root); }
    const std::string& root() const { return root_; }

    // nullptr (and the reason) for a refused name or a missing or broken file;
    // failures are remembered, so a missing texture costs one attempt per name.
    std::shared_ptr<Texture> get(const std::string& name, std::string* err = nullptr);
    // A name already held, either way, gives the texture it has.
    std::shared_ptr<Texture> get_draw_only(const std::string& name, std::string* err = nullptr);
    // Pixels without a texture (not cached): the sprite's from the atlas, else
    // the file's; `channel` gives one byte a pixel (0 red .. 3 alpha).
    std::optional<Image> image(const std::string& name, std::string* err = nullptr);
    std::optional<Image> channel(const std::string& name, int channel, std::string* err = nullptr);
    // Draw-only textures keep only their size: nothing draws them for real.
    void set_size_only(bool on) { size_only_ = on; }
    bool size_only() const { return size_only_; }
    bool has(const std::string& name) const;
    // The texture already held under the name, without loading; nullptr otherwise.
    std::shared_ptr<Texture> find(const std::string& name) const;
    // Puts a texture made in code under a name (generated sprites, tests).
    void add(const std::string& name, std::shared_ptr<Texture> t);
    void forget(const std::string& name);
    void clear();
    size_t size() const { return cache_.size(); }

    // The atlas consulted before files (null: none). It must outlive the
    // library; textures already handed out stay as they are.
    void use_atlas(AtlasIndex* atlas) { atlas_ = atlas; }
    AtlasIndex* atlas() const { return atlas_; }

    static bool valid_name(const std::string& name);

private:
    std::string root_;
    enum class Use { Pixels, DrawOnly };
    std::shared_ptr<Texture> load(const std::string& name, Use use, std::string* err);
    // The draw-only texture of name's index file beside its PNG; null when
    // there is none, or (logged) when it is broken.
    std::shared_ptr<Texture> load_indexed(const std::string& name);
    std::string path_of(const std::string& name) const { return root_.empty() ? name + ".png" : root_ + "/" + name + ".png"; }
    bool refused(const std::string& name, std::string* err);   // an unsafe name, remembered
    AtlasIndex* atlas_ = nullptr;
    bool size_only_ = false;
    std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
    std::unordered_map<std::string, std::string> failed_;
};

}  // namespace eng

#pragma once
// Textures by name: "ui/icons" is the PNG file ui/icons.png under the root
// folder, loaded once and shared. Names come from code and data files, so a
// name that could leave the root (absolute, "..", backslashes) is refused.
//
// With an atlas (use_atlas), a name the atlas holds gives the sprite's view
// on its page (Texture::atlas_view) instead of its own file; callers draw it
// the same way. Names the atlas does not hold still load from files.
#include <functional>
#include <memory>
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
    bool has(const std::string& name) const;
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
    AtlasIndex* atlas_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
    std::unordered_map<std::string, std::string> failed_;
};

}  // namespace eng

#pragma once
// Sprite atlases: named sprites packed onto a few pages, so that sprites of
// many kinds share one texture and draw in one call.
//
// The bake writes the pages and a manifest into the assets folder:
//   atlas/index.json  {"format": 1, "padding": 2,
//                      "pages": ["atlas/page_0", ...],
//                      "sprites": {"tree_1": [page, x, y, w, h], ...}}
//   atlas/page_0.png  ...
// view(name) gives the sprite as a Texture (Texture::atlas_view), which draws
// exactly like the texture of its own file would. Pages load when the first
// sprite on them is asked for and stay loaded while the index lives.
//
// Which images the bake puts into atlases is its rule (tools/bake/atlas.hpp):
// every baked image of at most 65,536 pixels with no side over 1,000, apart
// from images that shaders or code read whole (backgrounds, masks).
//
// Anything wrong with the manifest (missing, broken, a page that will not
// load, a rectangle off its page) leaves those sprites out, so the callers
// fall back to the sprite's own file.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/video/texture.hpp"

namespace eng {

class JobPool;

class AtlasIndex {
public:
    static constexpr int PAGE_SIZE = 1024;
    static constexpr int PADDING = 2;

    struct Entry {
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;
    };

    AtlasIndex() = default;

    // Reads a manifest; page names in it are relative to root (the assets
    // folder). False, with the reason, when the file is missing or broken;
    // single bad entries are skipped and counted in skipped().
    bool load_manifest(const std::string& path, const std::string& root, std::string* err = nullptr);
    // Packs images in memory (generated sprites, tests, benchmarks), with the
    // bake's packer and edge padding.
    static AtlasIndex build(const std::vector<std::pair<std::string, Image>>& images, int page_size = PAGE_SIZE,
                            int padding = PADDING);

    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    const Entry* entry(const std::string& name) const;
    // The sprite as a texture, the same object on every call; null when the
    // name is not in the atlas or its page cannot be loaded.
    std::shared_ptr<Texture> view(const std::string& name);
    // Page i, loaded on first use; null when it cannot be.
    std::shared_ptr<Texture> page(int i);
    // Starts decoding every page not yet loaded on the pool's workers, so the
    // first frames that draw sprites wait for none (or for less) of it; page()
    // takes each result when it is first asked for.
    void decode_ahead(JobPool& pool);
    size_t size() const { return entries_.size(); }
    int page_count() const { return int(page_names_.size()); }
    int padding() const { return padding_; }
    int skipped() const { return skipped_; }
    std::vector<std::string> names() const;   // sorted
    void clear();

    // The index of the assets folder ("atlas/index.json" under
    // paths::assets_root()), read on first use and again after the root
    // changes. Without a manifest it is empty and every sprite loads from
    // its own file. A broken manifest is logged once.
    static AtlasIndex& assets();

private:
    std::string root_;
    std::vector<std::string> page_names_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::vector<bool> page_failed_;
    struct Decoded {
        std::optional<Image> img;
        std::string why;
    };
    std::vector<std::future<Decoded>> ahead_;   // by page; invalid when none is running
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> views_;
    int padding_ = 0;
    int skipped_ = 0;
};

}  // namespace eng

/*
 * Maps sprite names to rectangles on shared page textures, filled from a JSON manifest or by
 * packing images in memory. A lookup runs from view() to the entry, then to page(), which loads
 * the page on first need, and ends in a cached view of the rectangle. Page names, textures and
 * failure flags are parallel vectors indexed by page number. decode_ahead() can move file reading
 * and decoding to workers beforehand; page() then collects the result and makes the texture
 * itself.
 */
#include "engine/video/atlas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/job_pool.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/atlas_pack.hpp"
#include "engine/video/texture_library.hpp"

namespace eng {

namespace {

// Accepts 3 or 3.0 but not 3.5, and leaves out alone on refusal. The range is checked before the
// cast, because converting a double that int cannot hold is undefined.
bool whole_in(const json::Json& v, int lo, int hi, int& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
    out = int(d);
    return true;
}

}  // namespace

void AtlasIndex::clear() {
    root_.clear();
    page_names_.clear();
    pages_.clear();
    page_failed_.clear();
    ahead_.clear();
    entries_.clear();
    views_.clear();
    padding_ = 0;
    skipped_ = 0;
}

bool AtlasIndex::load_manifest(const std::string& path, const std::string& root, std::string* err) {
    // Cleared first, so a failed load leaves an empty index, not the sprites of the previous one.
    clear();
    std::string why;
    auto j = json::load_file(path, &why);
    if (!j || !j->is_object()) {
        if (err) *err = j ? "atlas manifest is not an object: " + path : why;
        return false;
    }
    const json::Json* pages = json::member(*j, "pages");
    const json::Json* sprites = json::member(*j, "sprites");
    if (!pages || !pages->is_array() || !sprites || !sprites->is_object()) {
        if (err) *err = "atlas manifest without pages or sprites: " + path;
        return false;
    }
    root_ = root;
    padding_ = int(std::clamp<int64_t>(json::get_int(*j, "padding", 0), 0, 64));
    for (const auto& p : *pages) {
        // A page name that could leave the assets folder is kept as a page that never loads.
        std::string name = p.is_string() ? p.get<std::string>() : std::string();
        // The empty name holds the page's place, so later pages keep the numbers that sprites
        // refer to.
        page_names_.push_back(TextureLibrary::valid_name(name) ? name : std::string());
    }
    pages_.assign(page_names_.size(), nullptr);
    page_failed_.assign(page_names_.size(), false);
    const int n_pages = int(page_names_.size());
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const json::Json& v = it.value();
        Entry e;
        // The value must be [page, x, y, w, h]. With no pages the upper bound for page is -1, so
        // every sprite is skipped. Whether the rectangle fits its page is left to view(), as the
        // page's size is not known until it loads.
        bool ok = v.is_array() && v.size() == 5 && whole_in(v[0], 0, n_pages - 1, e.page) &&
                  whole_in(v[1], 0, 16384, e.x) && whole_in(v[2], 0, 16384, e.y) &&
                  whole_in(v[3], 1, 16384, e.w) && whole_in(v[4], 1, 16384, e.h) &&
                  TextureLibrary::valid_name(it.key());
        if (!ok) {
            ++skipped_;
            continue;
        }
        entries_[it.key()] = e;
    }
    return true;
}

AtlasIndex AtlasIndex::build(const std::vector<std::pair<std::string, Image>>& images, int page_size, int padding) {
    AtlasIndex a;
    std::vector<PackSize> sizes;
    sizes.reserve(images.size());
    for (const auto& [name, img] : images) sizes.push_back({img.width(), img.height()});
    PackResult r = pack_rects(sizes, page_size, page_size, padding);
    std::vector<Image> pages;
    // Pages are cut to the area in use: one 10 by 10 sprite with padding 2 sits at (2, 2) and
    // makes a 14 by 14 page.
    for (const PackPage& p : r.pages) pages.emplace_back(std::max(1, p.w), std::max(1, p.h));
    a.padding_ = std::max(0, padding);
    for (size_t i = 0; i < images.size(); ++i) {
        const PackPlace& pl = r.places[i];
        // Images larger than a page, or with an empty side, come back from the packer unplaced.
        if (pl.page < 0) {
            ++a.skipped_;
            continue;
        }
        Image& page = pages[size_t(pl.page)];
        const Image& img = images[i].second;
        page.blit(img, pl.x, pl.y);
        // Must follow the blit, because the padding is copied from the sprite's pixels on the
        // page.
        extrude_edges(
            pl.x, pl.y, img.width(), img.height(), a.padding_, [&](int x, int y) { return page.rgba(x, y); },
            [&](int x, int y, uint32_t v) { page.set_rgba(x, y, v); });
        // If a name occurs twice, the later image wins, though both take up room on a page.
        a.entries_[images[i].first] = Entry{pl.page, pl.x, pl.y, img.width(), img.height()};
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        a.page_names_.push_back("atlas/page_" + std::to_string(p));
        a.pages_.push_back(Texture::from_image(std::move(pages[p]), a.page_names_.back()));
        a.page_failed_.push_back(false);
    }
    return a;
}

// The pointer holds until the entry is removed, as by clear(); unordered_map does not move its
// elements when it grows.
const AtlasIndex::Entry* AtlasIndex::entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> AtlasIndex::page(int i) {
    if (i < 0 || i >= int(pages_.size())) return nullptr;
    // A failed page returns its null pointer here, so it is neither read nor logged a second time.
    if (pages_[size_t(i)] || page_failed_[size_t(i)]) return pages_[size_t(i)];
    const std::string& name = page_names_[size_t(i)];
    std::string why = "refused page name";
    std::optional<Image> img;
    if (size_t(i) < ahead_.size() && ahead_[size_t(i)].valid()) {
        // Waits if the worker is still busy. get() also leaves the future invalid, so a result is
        // taken just once.
        Decoded d = ahead_[size_t(i)].get();
        img = std::move(d.img);
        why = std::move(d.why);
    } else if (!name.empty()) {
        img = Image::load_png(root_.empty() ? name + ".png" : root_ + "/" + name + ".png", &why);
    }
    if (!img) {
        page_failed_[size_t(i)] = true;
        log::warning("atlas page " + std::to_string(i) + " cannot be loaded (" + why +
                     "); its sprites load from their own files");
        return nullptr;
    }
    pages_[size_t(i)] = Texture::from_image(std::move(*img), name);
    return pages_[size_t(i)];
}

void AtlasIndex::decode_ahead(JobPool& pool) {
    ahead_.resize(pages_.size());
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Skips pages that are loaded, failed, already being decoded or refused by name, so
        // calling this again submits no page twice while its result is pending.
        if (pages_[i] || page_failed_[i] || ahead_[i].valid() || page_names_[i].empty()) continue;
        // The worker reads and decodes only; the log line of a broken page is page()'s.
        const std::string path = root_.empty() ? page_names_[i] + ".png" : root_ + "/" + page_names_[i] + ".png";
        // The path is captured by value and the result travels through the future, so the job
        // touches no member of the index.
        ahead_[i] = pool.submit([path] {
            Decoded d;
            std::vector<uint8_t> bytes;
            if (!files::read_bytes(path, bytes, &d.why)) {
                if (d.why.empty()) d.why = "cannot open " + path;
            } else {
                d.img = Image::decode_png(bytes.data(), bytes.size(), &d.why);
                if (!d.img) d.why = path + ": " + d.why;
            }
            return d;
        });
    }
}

std::shared_ptr<Texture> AtlasIndex::view(const std::string& name) {
    auto v = views_.find(name);
    // Repeated calls end here, which is what makes them return the same object.
    if (v != views_.end()) return v->second;
    const Entry* e = entry(name);
    if (!e) return nullptr;
    auto pg = page(e->page);
    if (!pg) return nullptr;
    // A rectangle that does not lie wholly on its page is a broken entry.
    if (e->x + e->w > pg->width() || e->y + e->h > pg->height()) return nullptr;
    auto t = Texture::atlas_view(pg, e->x, e->y, e->w, e->h, name);
    // Only successes are cached; after a null result the next call goes through the checks again.
    if (t) views_.emplace(name, t);
    return t;
}

std::vector<std::string> AtlasIndex::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [k, e] : entries_) out.push_back(k);
    // The map has no fixed order, so sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

AtlasIndex& AtlasIndex::assets() {
    static AtlasIndex idx;
    static std::string loaded_for;
    static bool loaded = false;
    const std::string root = paths::assets_root();
    // The flag tells the first call apart from a root that happens to be empty text.
    if (!loaded || root != loaded_for) {
        // Set before reading, so a missing or broken manifest is not tried again on every call,
        // only after the root changes.
        loaded = true;
        loaded_for = root;
        // Needed even though load_manifest() clears too: a new root without a manifest never gets
        // that far, and the old root's sprites would remain.
        idx.clear();
        const std::string path = paths::resolve_asset("atlas/index", ".json");
        std::string why;
        if (!path.empty() && files::is_file(path) && !idx.load_manifest(path, root, &why))
            log::warning("atlas manifest unreadable (" + why + "); sprites load from their own files");
    }
    return idx;
}

}  // namespace eng

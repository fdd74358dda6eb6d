/*
 * Hands out the player's sheet for a machete tier. The broken and plain sheets come straight from
 * the source on each call; a higher tier is built once by recolor() from the armed and unarmed
 * sheets and then served from the cache. The unarmed sheet is there only for comparison, to tell
 * the blade's light pixels from those of the clothes.
 */
#include "core/player_sheets.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/assets.hpp"
#include "core/rules/tools.hpp"

// Never gives null: an unset source or a failed read yields the blank image, so sheet() can use
// the result unchecked.
std::shared_ptr<eng::Texture> PlayerSheets::_read(const std::string& name) const {
    std::shared_ptr<eng::Texture> t = source ? source(name) : nullptr;
    return t ? t : eng::Texture::from_image(eng::Image(16, 16), name);
}

std::shared_ptr<eng::Texture> PlayerSheets::sheet(int tier, bool broken, Assets& assets) {
    // A broken tool wins over its tier.
    if (broken) return _read("player_broken");
    if (tier <= 0) return _read("player");
    auto it = cache.find(tier);
    if (it != cache.end()) return it->second;
    auto armed = _read("player");
    auto unarmed = _read("player_unarmed");
    const std::string name = "player_t" + std::to_string(tier);
    std::shared_ptr<eng::Texture> tex;
    if (!armed->has_pixels() && assets.size_only()) {
        // Nothing draws for real: the sheet's size is all it needs.
        tex = eng::Texture::size_only(armed->width(), armed->height(), name);
    } else {
        // The sheets are drawn only: once uploaded their pixels are read from the files again.
        std::optional<eng::Image> a_file, u_file;
        // A sheet still holding its indices gives its colours from them.
        if (armed->palette() && armed->has_pixels()) a_file = armed->colours();
        if (unarmed->palette() && unarmed->has_pixels()) u_file = unarmed->colours();
        // These point either into the copies held above or into the textures' own images, so both
        // must outlive the recolour.
        const eng::Image* a = a_file ? &*a_file : &armed->image();
        const eng::Image* u = u_file ? &*u_file : &unarmed->image();
        // Without usable four-channel pixels in memory they are read through the assets; if that
        // fails too, the pointer stays as it was.
        if ((a->empty() || a->channels() != 4) && (a_file = assets.pixels("player"))) a = &*a_file;
        if ((u->empty() || u->channels() != 4) && (u_file = assets.pixels("player_unarmed"))) u = &*u_file;
        eng::Image sheet = recolor(*a, *u, tier);
        // Drawn from its few colours, like the sheets it comes from.
        auto idx = eng::index_rgba(sheet.bytes().data(), sheet.width(), sheet.height());
        // The indexed form is tried first; when there is none, the full image is moved into a
        // texture instead, so it must not be moved earlier.
        tex = idx ? eng::Texture::indexed(std::move(*idx), name) : nullptr;
        if (!tex) tex = eng::Texture::draw_only(std::move(sheet), name);
    }
    // Kept for the run, but only once the real sheets could be read.
    if (source) cache[tier] = tex;
    return tex;
}

// A tier outside the colour table gets an unchanged copy. Colours are always read from armed and
// written to out, so painting cannot disturb a later lookup.
eng::Image PlayerSheets::recolor(const eng::Image& armed, const eng::Image& unarmed, int tier) {
    eng::Image out = armed;
    if (tier <= 0 || tier >= int(rules::BLADE_TO.size())) return out;
    const int w = armed.width(), h = armed.height();
    const bool same = unarmed.width() == w && unarmed.height() == h;
    constexpr uint32_t STEEL = 0x8497a8u;
    std::vector<int> steel, cand;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t px = armed.rgba(x, y);
            // Pixels are packed with alpha in the low byte; those less than half opaque are not
            // blade.
            if ((px & 0xffu) < 128) continue;
            const uint32_t rgb = px >> 8;
            if (rgb == STEEL) {
                steel.push_back(y * w + x);
            } else if (rgb == 0xf6efe0u || rgb == 0xd9d2c5u) {
                // Light pixels the unarmed body shares (clothes) are left alone.
                const uint32_t u = same ? unarmed.rgba(x, y) : 0;
                // With sheets of different sizes no comparison is possible, so each light pixel is
                // a candidate and nearness to steel alone decides.
                if (!same || (u & 0xffu) < 128 || (u >> 8) != rgb) cand.push_back(y * w + x);
            }
        }
    }
    // Marks an 11 by 11 square around each steel pixel, cut off at the edges: steel at (2, 10)
    // marks x 0 to 7 and y 5 to 15.
    std::vector<uint8_t> near(size_t(w) * size_t(h), 0);
    for (int p : steel) {
        const int sx = p % w, sy = p / w;
        for (int y = std::max(0, sy - 5); y <= std::min(h - 1, sy + 5); ++y)
            for (int x = std::max(0, sx - 5); x <= std::min(w - 1, sx + 5); ++x) near[size_t(y) * w + x] = 1;
    }
    const auto& to = rules::BLADE_TO[size_t(tier)];
    auto paint = [&](int p, uint32_t rgb) {
        const int x = p % w, y = p / w;
        // The new colour keeps the pixel's old alpha, so soft edges stay soft.
        out.set_rgba(x, y, (rgb << 8) | (armed.rgba(x, y) & 0xffu));
    };
    for (int p : steel) paint(p, to[2]);
    for (int p : cand) {
        // Light pixels far from steel are not the blade's glint and keep their colour.
        if (!near[size_t(p)]) continue;
        const uint32_t rgb = armed.rgba(p % w, p / w) >> 8;
        paint(p, to[size_t(rules::BLADE.at(rgb))]);
    }
    return out;
}

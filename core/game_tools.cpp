// The harvesting blade: wear, repairs, shop purchases and the player sheet.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/game.hpp"

void GameCore::use_tool(int n) {
    if (tool_broken() || n <= 0) return;
    int wear = n;
    if (has_flag("stone")) {
        // The whetstone halves wear; the half steps add up until they make one.
        _wear_rest += n * 0.5;
        wear = int(std::floor(_wear_rest));
        _wear_rest -= wear;
    }
    if (wear <= 0) return;
    tool_dur = std::max(0, tool_dur - wear);
    if (tool_dur == 0) {
        notice.emit("EGREK BROKEN - SEE DARMA OR UJANG");
        sfx("break");
    }
}

bool GameCore::repair() {
    const int cost = repair_cost();
    if (cost == 0 || money <= 0) return false;
    const int full = tool().dur;
    if (money >= cost) {
        money -= cost;
        tool_dur = full;
    } else {
        const int64_t missing = full - tool_dur;
        tool_dur = std::min(full, tool_dur + int(std::max<int64_t>(1, missing * money / cost)));
        money = 0;
    }
    money_changed.emit();
    return true;
}

bool GameCore::field_repair() {
    const int cost = field_repair_cost();
    if (cost == 0) return false;
    money = std::max(0, money - cost);   // short of coins, all of them
    tool_dur = tool().dur / 2;
    money_changed.emit();
    return true;
}

bool GameCore::buy_tool() {
    if (tool_lv < 0 || tool_lv + 1 >= int(TOOLS.size())) return false;
    const ToolTier& next = TOOLS[size_t(tool_lv + 1)];
    if (money < next.price) return false;
    money -= next.price;
    ++tool_lv;
    tool_dur = next.dur;
    money_changed.emit();
    check_goals();
    return true;
}

bool GameCore::buy_bag() {
    if (bag_lv < 0 || bag_lv + 1 >= int(BAGS.size())) return false;
    const BagTier& next = BAGS[size_t(bag_lv + 1)];
    if (money < next.price) return false;
    money -= next.price;
    ++bag_lv;
    money_changed.emit();
    basket_changed.emit();
    check_goals();
    return true;
}

bool GameCore::buy_extra(const std::string& id) {
    auto it = std::find_if(EXTRAS.begin(), EXTRAS.end(), [&](const ExtraRow& e) { return e.id == id; });
    if (it == EXTRAS.end() || has_flag(id) || money < it->price) return false;
    money -= it->price;
    flags.insert(id);
    money_changed.emit();
    return true;
}

std::string GameCore::_buy_loose(const std::string& id, int price) {
    if (money < price) return "NOT ENOUGH COINS";
    if (basket_full()) return "YOUR BAG IS FULL";
    money -= price;
    basket.push_back(id);
    money_changed.emit();
    basket_changed.emit();
    return "";
}

std::string GameCore::buy_seed() { return _buy_loose("seed", SEED_PRICE); }

std::string GameCore::buy_fseed() { return _buy_loose("fseed", FSEED_PRICE); }

std::shared_ptr<eng::Texture> GameCore::_sheet(const std::string& name) const {
    std::shared_ptr<eng::Texture> t = texture_source ? texture_source(name) : nullptr;
    return t ? t : eng::Texture::from_image(eng::Image(16, 16), name);
}

std::shared_ptr<eng::Texture> GameCore::player_tex(bool broken) {
    if (broken) return _sheet("player_broken");
    const int tier = std::clamp(tool_lv, 0, 2);
    if (tier == 0) return _sheet("player");
    auto it = _player_tex_cache.find(tier);
    if (it != _player_tex_cache.end()) return it->second;
    auto armed = _sheet("player");
    auto unarmed = _sheet("player_unarmed");
    const std::string name = "player_t" + std::to_string(tier);
    std::shared_ptr<eng::Texture> tex;
    if (!armed->has_pixels() && assets.size_only()) {
        // Nothing draws for real: the sheet's size is all it needs.
        tex = eng::Texture::size_only(armed->width(), armed->height(), name);
    } else {
        // The sheets are drawn only: once uploaded their pixels are read from the files again.
        std::optional<eng::Image> a_file, u_file;
        const eng::Image* a = &armed->image();
        const eng::Image* u = &unarmed->image();
        if (a->empty() && (a_file = assets.pixels("player"))) a = &*a_file;
        if (u->empty() && (u_file = assets.pixels("player_unarmed"))) u = &*u_file;
        tex = eng::Texture::draw_only(recolor_sheet(*a, *u, tier), name);
    }
    // Kept for the run, but only once the real sheets could be read.
    if (texture_source) _player_tex_cache[tier] = tex;
    return tex;
}

eng::Image GameCore::recolor_sheet(const eng::Image& armed, const eng::Image& unarmed, int tier) {
    eng::Image out = armed;
    if (tier <= 0 || tier >= int(_BLADE_TO.size())) return out;
    const int w = armed.width(), h = armed.height();
    const bool same = unarmed.width() == w && unarmed.height() == h;
    constexpr uint32_t STEEL = 0x8497a8u;
    std::vector<int> steel, cand;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t px = armed.rgba(x, y);
            if ((px & 0xffu) < 128) continue;
            const uint32_t rgb = px >> 8;
            if (rgb == STEEL) {
                steel.push_back(y * w + x);
            } else if (rgb == 0xf6efe0u || rgb == 0xd9d2c5u) {
                // Light pixels the unarmed body shares (clothes) are left alone.
                const uint32_t u = same ? unarmed.rgba(x, y) : 0;
                if (!same || (u & 0xffu) < 128 || (u >> 8) != rgb) cand.push_back(y * w + x);
            }
        }
    }
    std::vector<uint8_t> near(size_t(w) * size_t(h), 0);
    for (int p : steel) {
        const int sx = p % w, sy = p / w;
        for (int y = std::max(0, sy - 5); y <= std::min(h - 1, sy + 5); ++y)
            for (int x = std::max(0, sx - 5); x <= std::min(w - 1, sx + 5); ++x) near[size_t(y) * w + x] = 1;
    }
    const auto& to = _BLADE_TO[size_t(tier)];
    auto paint = [&](int p, uint32_t rgb) {
        const int x = p % w, y = p / w;
        out.set_rgba(x, y, (rgb << 8) | (armed.rgba(x, y) & 0xffu));
    };
    for (int p : steel) paint(p, to[2]);
    for (int p : cand) {
        if (!near[size_t(p)]) continue;
        const uint32_t rgb = armed.rgba(p % w, p / w) >> 8;
        paint(p, to[size_t(_BLADE.at(rgb))]);
    }
    return out;
}

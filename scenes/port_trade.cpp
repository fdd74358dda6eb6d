// The harbour city's trade: the depot with BU WULAN (sales, the deed, the
// contract, the last choice and the finale), the tool shop with MANG UJANG,
// and the signs, names, markers and prompts of the two counters.
#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "hud/hud.hpp"
#include "ui/hud_fmt.hpp"
#include "scenes/port_scene.hpp"
#include "story/story_log.hpp"
#include "world/player.hpp"
#include "seams/cinema_iface.hpp"

using eng::Vec2;

bool PortScene::depot_open() const { return Game.hour_in(DEPOT_OPEN[0], DEPOT_OPEN[1]); }

std::optional<double> PortScene::sale_opens_at() const {
    if (depot_open()) return std::nullopt;
    return DEPOT_OPEN[0];
}

bool PortScene::shop_open() const { return Game.hour_in(SHOP_OPEN[0], SHOP_OPEN[1]); }

// ---------------------------------------------------------------------------
// The use key at the counters
// ---------------------------------------------------------------------------

void PortScene::_use_depot() {
    if (!depot_open()) {
        Game.sfx("deny");
        return;
    }
    const int g = Game.goal;
    // The contract and the last meeting come before selling.
    if (g == 10 && Game.goal_locked() == 0) {
        hud->talk("contract", [] { Game.set_flag("contract"); });
        return;
    }
    if (g == GameCore::G_LAST) {
        hud->talk(Game.has_flag("seized") ? "sari_last_seized" : "sari_last",
                  [this] { call_next_frame([this] { _final_choice(); }); });
        return;
    }
    if (Game.has_sellable()) {
        _selling = true;
        _sell_t = SELL_FIRST;
        _sold_any = true;
        return;
    }
    // The deed after selling: with goods in the bag the first press sells.
    if (g == 9) {
        if (Game.money >= GameCore::DEED_PRICE) {
            hud->talk("deed_paid", [this] {
                // The star and the deed's end screen only for a deed really paid.
                if (!Game.pay_deed()) return;
                if (player) burst("star", player->pos_f + Vec2{0, -20});
                call_deferred([this] {
                    if (hud) hud->open_ending();
                });
            });
        } else {
            hud->talk("deed_short");
        }
        return;
    }
    hud->talk("sari_empty");
}

void PortScene::_use_shop() {
    if (!shop_open()) {
        Game.sfx("deny");
        return;
    }
    if (Game.has_flag("jaya")) {
        hud->open_shop();
        return;
    }
    hud->talk("jaya_first", [this] {
        Game.tool_dur = Game.tool().dur;
        Game.set_flag("jaya");
        Game.save_game();
        call_deferred([this] {
            if (hud) hud->open_shop();
        });
    });
}

// ---------------------------------------------------------------------------
// The sale run
// ---------------------------------------------------------------------------

void PortScene::_update_sell(double delta) {
    if (_selling) {
        _sell_t -= delta;
        if (_sell_t <= 0) {
            bool done = !Game.has_sellable();
            if (!done) {
                const size_t before = Game.basket.size();
                const std::string id = Game.next_sellable();
                const int price = Game.sell_one();
                if (Game.basket.size() >= before) {
                    // A sale that took nothing from the bag would freeze the
                    // player for good: the run ends here instead.
                    eng::log::error("Penjualan tidak mengambil barang: \"" + id + "\"");
                    done = true;
                } else {
                    _sell_t = SELL_EVERY;
                    const Vec2 at = player ? player->pos_f : sell_pt;
                    flying.push_back({0.0, at + Vec2{0, -16}, id});
                    add_float(at + Vec2{0, -36}, "+" + std::to_string(price), GameCore::GOLD);
                    Game.sfx("coin");
                }
            }
            if (done) {
                _selling = false;
                Game.save_game();
                if (_sold_any && !Game.has_flag("sari")) {
                    Game.set_flag("sari");
                    call_deferred([this] {
                        if (hud) hud->talk("sari_first");
                    });
                }
            }
        }
    }
    for (Flying& f : flying) f.t += delta;
    for (const Flying& f : flying)
        if (f.t >= FLY_TIME) burst("coin", scale_pt + Vec2{0, -4});
    flying.erase(std::remove_if(flying.begin(), flying.end(), [](const Flying& f) { return f.t >= FLY_TIME; }),
                 flying.end());
}

// ---------------------------------------------------------------------------
// The last choice and the finale
// ---------------------------------------------------------------------------

void PortScene::_final_choice() {
    // Made earlier, but the finale never ran: say the closing words again.
    const std::string made = Game.choice("final");
    if (!made.empty()) {
        hud->talk(made == "gold" ? "final_sold" : "final_kept", [this] { _finale(); });
        return;
    }
    if (Game.has_flag("seized")) {
        _finale();
        return;
    }
    hud->ask("sari", "THE BIG MILL OFFERS 8000 COINS FOR YOUR LAND PAPERS. BU WULAN WAITS FOR YOUR ANSWER.",
             {{"SELL THE LAND", "+8000 COINS. YOU LEAVE LINDUNG AND START OVER IN KELABU.", true},
              {"KEEP THE LAND", "NO COINS. YOU GO HOME TO WHAT IS LEFT, AND TO THE NEIGHBOURS.", true}},
             [this](int k) { _final_pick(k); });
}

void PortScene::_final_pick(int k) {
    // An answer that comes twice never pays twice.
    if (!Game.choice("final").empty()) {
        _final_choice();
        return;
    }
    const bool sell = k == 0;
    Game.set_choice("final", sell ? "gold" : "green");
    if (sell) {
        Game.set_flag("sold");
        // Not earned: the land's price is no sale of the harvest.
        Game.earn(LAND_OFFER, false);
    }
    Game.save_game();
    hud->talk(sell ? "final_sold" : "final_kept", [this] { _finale(); });
}

void PortScene::_finale() {
    Game.mark("ended");
    Game.set_stat("fplanted_end", Game.stats.get("fplanted"));
    // Judged afresh from the flags, choices and land health.
    Game.drop_stat("ending_k");
    const std::string kind = Game.ending_kind();
    Game.set_stat_text("ending_k", kind);
    StoryLog::add_ending(kind);
    Game.set_flag("left");
    // Queued before the save, so the save lists the film as pending.
    const std::string film = "end_" + kind;
    if (Game.cinema) Game.cinema->queue(film);
    Game.save_game();
    call_next_frame([film] {
        if (!Game.cinema) return;
        Game.cinema->play_now(film, [film] {
            if (Game.cinema) Game.cinema->complete_story_film(film);
        });
    });
}

// ---------------------------------------------------------------------------
// Signs, names, markers and prompts
// ---------------------------------------------------------------------------

namespace {

// Where a counter's "CLOSED" sign stands.
Vec2 depot_sign(const PortScene& s) { return s.scale_pt + Vec2{0, -48}; }
Vec2 shop_sign(const PortScene& s) { return s.shop_pt + Vec2{-4, -44}; }

eng::Rect2 sign_rect(Vec2 center, const std::string& text) {
    const double w = Game.text_width(text) + 8, h = 12;
    return {std::floor(center.x - w / 2), std::floor(center.y - h / 2), w, h};
}

}  // namespace

void PortScene::_sign(eng::Canvas& c, Vec2 center, const std::string& text) {
    const eng::Rect2 r = sign_rect(center, text);
    const double x = r.pos.x, y = r.pos.y, w = r.size.x, h = r.size.y;
    c.rect({x, y, w, h}, GameCore::INK);
    c.rect({x + 1, y + 1, w - 2, h - 2}, eng::Color::hex("a82a22"));
    Game.draw_text_centered(c, std::floor(center.x), y + 2, text, GameCore::CREAM);
}

void PortScene::_plate(eng::Canvas& c, Vec2 center, const std::string& text) {
    const double w = Game.text_width(text) + 10, h = 13;
    const double x = std::floor(center.x - w / 2), y = std::floor(center.y - h / 2);
    c.rect({x, y, w, h}, GameCore::INK);
    c.rect({x + 1, y + 1, w - 2, h - 2}, eng::Color::hex("7a3b24"));
    c.rect({x + 1, y + 1, w - 2, 1}, eng::Color::hex("a85a32"));
    Game.draw_text_centered(c, std::floor(center.x), y + 3, text, GameCore::CREAM);
}

void PortScene::_draw_trade_signs(eng::Canvas& c) {
    // The sold goods on their way to the scale.
    for (const Flying& f : flying) {
        const double u = std::clamp(f.t / FLY_TIME, 0.0, 1.0);
        const Vec2 p = f.from + (scale_pt - f.from) * u + Vec2{0, -std::sin(u * M_PI) * 14};
        auto tex = Game.tex(f.id);
        if (!tex) continue;
        c.texture(tex, (p - Vec2{8, 8}).floor());
    }
    // Closed, even while a menu is open.
    if (!depot_open()) _sign(c, depot_sign(*this), "CLOSED");
    if (!shop_open()) _sign(c, shop_sign(*this), "CLOSED");
}

void PortScene::_draw_trade_marks(eng::Canvas& c) {
    if (!player) return;
    const bool dep = depot_open(), shop = shop_open();
    const double d_shop = _iso_dist(player->pos_f, shop_pt), d_sell = _iso_dist(player->pos_f, sell_pt);
    if (dep && clerk) draw_name(c, clerk->position + Vec2{0, -30}, "BU WULAN");
    if (shop && keeper) draw_name(c, keeper->position + Vec2{0, -30}, "MANG UJANG");
    const int g = Game.goal;
    if (g == 3 && shop && d_shop >= SHOP_NEAR && keeper) draw_bang(c, keeper->position + Vec2{0, -26});
    if ((g == 9 || g == 10 || g == GameCore::G_LAST) && dep && d_sell >= DEPOT_NEAR && clerk)
        draw_bang(c, clerk->position + Vec2{0, -26});
    if (dep) {
        const double m = Game.market();
        if (std::fabs(m - 1.0) > 0.01) {
            const int pct = int(std::lround(std::fabs(m - 1.0) * 100));
            const bool more = m > 1.0;
            Game.draw_text_centered(c, std::floor(sell_pt.x), std::floor(sell_pt.y - 84),
                                    hud_fmt(more ? "KELABU PAYS %d PERCENT MORE" : "KELABU PAYS %d PERCENT LESS", pct),
                                    more ? GameCore::GOLD : eng::Color::hex("f08a2e"), GameCore::INK);
        }
    }
    if (d_shop >= SHOP_NEAR) _plate(c, shop_pt + Vec2{-4, -66}, "TOOL SHOP");
}

bool PortScene::_draw_trade_prompt(eng::Canvas& c) {
    if (!player) return false;
    const Vec2 above = player->pos_f + Vec2{0, -44};
    // The opening time over the player; standing right at the counter it
    // would cover the closed sign, so it goes above the sign instead.
    auto opens = [&](const char* text, Vec2 sign) {
        const double w = Game.text_width(text);
        double y = std::floor(above.y);
        const eng::Rect2 at(std::floor(above.x - w / 2) - 1, y - 1, w + 2, 12);
        const eng::Rect2 sr = sign_rect(sign, "CLOSED");
        if (at.intersects(sr)) y = sr.pos.y - 12;
        Game.draw_text_centered(c, std::floor(above.x), y, text, GameCore::CREAM, GameCore::INK);
    };
    if (near_depot()) {
        if (!depot_open()) {
            opens("DEPOT OPENS 06:00", depot_sign(*this));
            return true;
        }
        const int g = Game.goal;
        std::string label = "TALK";
        if (g == 10 || g == GameCore::G_LAST) label = "TALK";
        else if (Game.has_sellable()) label = "SELL";
        else if (g == 9) label = "PAY THE DEED";
        // Beside the scale, the prompt stands over the scale, where the player is.
        const bool at_clerk = _iso_dist(player->pos_f, sell_pt) < DEPOT_NEAR;
        const Vec2 over = at_clerk ? (clerk ? clerk->position : sell_pt) : scale_pt;
        draw_key_prompt(c, over + Vec2{0, -50}, label);
        return true;
    }
    if (near_shop()) {
        if (!shop_open()) {
            opens("SHOP OPENS 07:00", shop_sign(*this));
            return true;
        }
        draw_key_prompt(c, (keeper ? keeper->position : shop_pt) + Vec2{0, -50}, "SHOP");
        return true;
    }
    return false;
}

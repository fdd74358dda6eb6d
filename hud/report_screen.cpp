/*
 * Draws the two closing summaries of a run and turns the second into files or clipboard text. Both
 * screens read their figures from Game at each draw and time their rows by the HUD's _end_t.
 * Saving spans several frames: save_report picks the base path and clears the status line, update
 * counts down, and _finish_save captures the window and writes the picture before the text. The
 * status line and its failure flag carry the outcome back to the drawing. Closing the report also
 * starts what follows the finale.
 */
#include "hud/report_screen.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "seams/cinema_iface.hpp"
#include "core/rules/endings.hpp"
#include "core/game.hpp"
#include "engine/app/app.hpp"
#include "engine/core/log.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/paths.hpp"
#include "engine/os/desktop.hpp"
#include "engine/video/texture.hpp"
#include "hud/hud.hpp"

namespace fs = std::filesystem;

namespace {

const eng::Color LIGHT_PAPER = eng::Color::hex("e3dcce");

// Cubic ease-out of the opening, held to 0..1. Halfway, at t = 0.5, it already gives 1 - 0.125 =
// 0.875, so the fade starts fast and settles gently.
double ease(const Hud& hud) {
    const double t = std::clamp(hud._open_t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

// localtime_r fills the caller's own struct, where plain localtime would hand out a shared static
// one.
std::tm local(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    return tm;
}

std::string num(int v) { return std::to_string(v); }

// The logo, at most max_h high, centred on cx from y; the height drawn.
double draw_logo(eng::Canvas& c, Hud& hud, double cx, double y, double max_h, double alpha) {
    // A missing or empty logo takes no height, and callers place their next line from the returned
    // value.
    auto logo = hud.kit._icon("logo");
    if (!logo || logo->height() <= 0) return 0;
    // The cap at 1.0 means a small logo is never enlarged. One 160 high with max_h 80 is drawn at
    // half size.
    const double k = std::min(1.0, max_h / logo->height());
    const double w = std::floor(logo->width() * k), h = std::floor(logo->height() * k);
    c.texture_rect(logo, {std::floor(cx - w / 2), y, w, h}, {0, 0, double(logo->width()), double(logo->height())},
                   {1, 1, 1, float(alpha)});
    return h;
}

}  // namespace

// --- the ending screen ------------------------------------------------------------

void EndingScreen::draw(eng::Canvas& c) {
    const double e = ease(hud_);
    const double cx = c.width() / 2.0;
    const bool left = Game.has_flag("left");
    c.rect({0, 0, double(c.width()), double(c.height())}, GameCore::INK.with_alpha(float(0.8 * e)));
    // The logo slides down 20 pixels while it fades in, from y = -8 at e = 0 to y = 12 at e = 1.
    // It is drawn before push_modulate, so it has to be given the opacity itself.
    const double lh = draw_logo(c, hud_, cx, std::round(12 + 20 * e - 20), 80, e);
    // Measured from the logo's resting place, so the text stands still while the logo slides. At
    // least 40 pixels are kept for it: with no logo the title sits at y = 60, with one 80 high at
    // y = 100.
    double y = 12 + std::max(lh, 40.0) + 8;
    c.push_modulate({1, 1, 1, float(e)});
    Game.draw_text_centered(c, cx, y, left ? "LINDUNG IS BEHIND YOU" : "THE WIRA GROVE IS YOURS", GameCore::GOLD);
    Game.draw_text_centered(c, cx, y + 14,
                            left ? "THE FOREST WENT FIRST, THEN THE RAIN, THEN THE PALMS."
                                 : "THE DEED IS HOME, AND THE ISLAND HAS ITS PELGARO AGAIN.",
                            HudKit::PAPER);
    struct Row {
        const char* icon;
        const char* label;
        int value;
    };
    // The flag "left" decides both the wording and the rows: six figures when it is set, five when
    // it is not.
    std::vector<Row> rows{{"qi_star", "DAYS ON LINDUNG", Game.day}};
    if (left) rows.push_back({"qi_tool", "TREES LOST TO FIRE", Game.stats.get("burned")});
    else rows.push_back({"qi_ffb", "BUNCHES SOLD", Game.stats.get("ffb")});
    rows.push_back({"qi_log", "LOGS SOLD", Game.sold_wood()});
    rows.push_back({"qi_tool", "TREES FELLED", Game.stats.get("felled")});
    rows.push_back({"icon_coin", "COINS EARNED", Game.stats.get("earned")});
    if (left) rows.push_back({"qi_star", "DAYS UNDER CONTRACT", Game.days_since_contract()});
    const double w = 240, x0 = std::floor(cx - w / 2);
    y += 36;
    for (int i = 0; i < int(rows.size()); ++i) {
        // One row every quarter second from the opening.
        if (hud_._end_t * 4 < i) break;
        const double ry = y + 18 * i;
        HudKit::cut_rect(c, {x0, ry, w, 16}, GameCore::INK.with_alpha(0.55f));
        if (auto ic = hud_.kit._icon(rows[i].icon))
            c.texture_rect(ic, {x0 + 3, ry + 1, 14, 14}, {0, 0, double(ic->width()), double(ic->height())});
        Game.draw_text(c, x0 + 22, ry + 4, rows[i].label, HudKit::PAPER);
        const std::string v = num(rows[i].value);
        Game.draw_text(c, x0 + w - 5 - Game.text_width(v), ry + 4, v, GameCore::GOLD);
    }
    // Counts all the rows, including those not shown yet, so the closing lines hold their place
    // while the list fills in.
    y += 18 * rows.size() + 8;
    if (left) {
        Game.draw_text_centered(c, cx, y, "WHAT WE SOLD CHEAP MADE THE BIG MILLS RICH.", HudKit::PAPER);
        Game.draw_text_centered(c, cx, y + 13, "A LAND IS NOT A GIFT FROM THE OLD. IT IS A LOAN FROM THE YOUNG.",
                                GameCore::GOLD);
    }
    if (hud_.now_ms() % 800 < 400)
        Game.draw_keys(c, cx, c.height() - 24, left ? "E CLOSE" : "E KEEP FARMING", GameCore::CREAM);
    c.pop_modulate();
}

// --- the final report -----------------------------------------------------------------

ReportScreen::ReportScreen(Hud& hud) : hud_(hud) {
    // Both hooks can be replaced. Without a running App the picture is an empty Image, which
    // _finish_save takes as nothing to save.
    capture = [] {
        eng::App* a = eng::App::current();
        return a ? a->capture_full() : eng::Image();
    };
    clock = [] { return std::time(nullptr); };
}

// A choice that is neither "gold" nor "green", such as one not made yet, shows as a dash, and so
// does an unknown key.
std::string ReportScreen::_choice_text(const std::string& key) {
    const std::string v = Game.choice(key);
    const bool gold = v == "gold";
    if (v != "gold" && v != "green") return "-";
    if (key == "karang") return gold ? "HILL FELLED" : "HILL REPLANTED";
    if (key == "landai") return gold ? "SHORE CLEARED" : "SAND FENCE BUILT";
    if (key == "redam") return gold ? "NEW DRAINS DUG" : "DRAINS SHUT";
    return "-";
}

std::string ReportScreen::_ending_sub() { return _ending_sub_of(Game.ending_kind()); }

std::string ReportScreen::_ending_sub_of(const std::string& k) { return rules::ending_sub(k); }

eng::Color ReportScreen::_ending_color(const std::string& kind) {
    if (kind == "gemilang") return HudKit::ORANGE;
    if (kind == "lindung") return HudKit::GREEN;
    if (kind == "mati") return eng::Color::hex("9a8f86");
    return GameCore::GOLD;
}

std::vector<ReportScreen::ReportRow> ReportScreen::report_rows() {
    auto n = [](const char* k) { return num(Game.stats.get(k, 0)); };
    // "sold" is tested first, so it wins if "seized" is set as well.
    const char* papers = Game.has_flag("sold") ? "SOLD" : Game.has_flag("seized") ? "SEIZED" : "KEPT";
    // The order matters: _draw_report puts the first nine rows in the left column and the rest in
    // the right, and report_text writes them in the same sequence.
    return {
        {"qi_star", "PLAY TIME", Game.play_time_text()},
        {"qi_star", "DAYS ON THE ISLES", num(Game.day)},
        {"qi_ffb", "BUNCHES SOLD", n("ffb")},
        {"qi_log", "WOOD SOLD", num(Game.sold_wood())},
        {"qi_tool", "TREES FELLED", n("felled")},
        {"qi_ffb", "PALMS PLANTED", n("planted")},
        {"qi_ffb", "FOREST SEEDLINGS PLANTED", n("fplanted")},
        {"qi_tool", "FIRES BEATEN OUT", n("doused")},
        {"icon_coin", "COINS EARNED", n("earned")},
        {"icon_coin", "MOST COINS AT ONCE", n("max_money")},
        {"icon_coin", "SETORAN FINES PAID", n("fines")},
        {"qi_deed", "MARKS ON THE LAND PAPERS", n("land_marks") + "/" + num(GameCore::SETORAN_MARKS)},
        {"qi_talk", "TELUK", _choice_text("karang")},
        {"qi_talk", "PESISIR", _choice_text("landai")},
        {"qi_talk", "RAWA", _choice_text("redam")},
        {"qi_tool", "THE ELDER TREE", Game.has_flag("elder") ? "FELLED" : "STANDING"},
        {"qi_deed", "THE LAND PAPERS", papers},
        {"qi_star", "AVERAGE LAND HEALTH", num(Game.land_avg())},
    };
}

// Builds the text from the same rows the screen shows, each label and value passed through Game.t,
// then one line of health per isle. An ending kind with no entry in ENDING_NAMES appears under its
// raw key.
std::string ReportScreen::report_text() {
    const std::string kind = Game.ending_kind();
    auto name = GameCore::ENDING_NAMES.find(kind);
    std::string out;
    out += Game.t("PELGARO PLIMO - FINAL REPORT") + "\n";
    out += Game.t(name == GameCore::ENDING_NAMES.end() ? kind : name->second) + "\n";
    out += Game.t(_ending_sub()) + "\n\n";
    for (const auto& r : report_rows()) out += Game.t(r.label) + ": " + Game.t(r.value) + "\n";
    out += "\n";
    for (const auto& isle : GameCore::LAND_ISLES) out += isle + ": " + num(Game.isle_health(isle)) + "\n";
    return out;
}

// Tries the documents folder, then the user data folder, then the current directory, and appends
// FOLDER to whichever came first. Dev mode skips the documents folder. This only builds the path;
// save_report makes the directory.
std::string ReportScreen::report_dir() {
    std::string base = Game._dev_mode ? std::string() : eng::paths::documents_dir();
    if (base.empty()) {
        base = eng::paths::user_data_dir();
        if (!base.empty()) {
            std::error_code ec;
            // A relative data folder is made absolute here. If that fails, the path is used as it
            // was.
            const fs::path abs = fs::absolute(base, ec);
            if (!ec) base = abs.string();
        }
    }
    if (base.empty()) {
        // No home at all: beside the program, so the player can still find it.
        std::error_code ec;
        base = fs::current_path(ec).string();
    }
    return (fs::path(base) / FOLDER).string();
}

// Local time down to the second: 9:03:07 on 1 May 2024 gives laporan_20240501_090307. That is 23
// characters, which fits the buffer with its terminator.
std::string ReportScreen::_base_name(std::time_t when) {
    const std::tm tm = local(when);
    char buf[32];
    std::strftime(buf, sizeof buf, "laporan_%Y%m%d_%H%M%S", &tm);
    return buf;
}

std::string ReportScreen::save_report() {
    const std::string dir = report_dir();
    std::string err;
    // A failure here is only logged. The save goes on, and the picture's own write decides what
    // the player is told.
    if (!Game._ops().make_dirs(dir, &err)) eng::log::warning("report: cannot make " + dir + ": " + err);
    _pending = (fs::path(dir) / _base_name(clock ? clock() : std::time(nullptr))).string();
    // The picture must not show an earlier confirmation: wait for a frame drawn without it.
    _report_saved.clear();
    _report_failed = false;
    // The first update only lowers this to 1 and the second does the work, which leaves room for a
    // cleared frame between them. Saving again before then replaces the waiting path and restarts
    // the count.
    _wait = 2;
    return _pending;
}

void ReportScreen::update(double /*delta*/) {
    if (_pending.empty()) return;
    if (--_wait > 0) return;
    _finish_save();
}

void ReportScreen::_finish_save() {
    const std::string base = _pending;
    // Cleared before anything can fail, so each request is tried once and a failed save is not
    // repeated on every update.
    _pending.clear();
    eng::Image shot = capture ? capture() : eng::Image();
    if (shot.width() <= 0 || shot.height() <= 0) {
        eng::log::warning("report: no picture of the window; nothing saved");
        return;
    }
    // Small windows are brought up to the output size with nearest-neighbour sampling, which keeps
    // pixel edges hard. A picture already OUT_W wide or more is written as it is.
    if (shot.width() < OUT_W) shot = shot.resized(OUT_W, OUT_H, eng::Image::Filter::Nearest);
    std::string err;
    const auto png = shot.encode_png();
    // The encoder may return nothing, so png is tested before its bytes are read.
    const bool png_ok = png && Game._ops().write(base + ".png", std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), &err);
    if (!png_ok) {
        // Say so: a success line over a file that is not there would mislead the player.
        eng::log::error("report: cannot write " + base + ".png: " + err);
        _report_saved = Game.t(FAILED_LINE);
        _report_failed = true;
        Game.sfx("deny");
        return;
    }
    if (!Game._ops().write(base + ".txt", report_text(), &err))
        eng::log::warning("report: text skipped, cannot write " + base + ".txt: " + err);
    _report_saved = Game.t(SAVED_LINE);
    _report_failed = false;
    Game.sfx("goal");
    // Dev mode leaves the desktop alone and opens no file manager.
    if (!Game._dev_mode) eng::os::open_folder(fs::path(base).parent_path().string());
}

void ReportScreen::_report_input(eng::InputEvent& ev) {
    // Input in the first second is dropped, so a press carried over from the scene before cannot
    // close the report unread.
    if (hud_._end_t < WAIT_S) return;
    const bool key = ev.kind == eng::InputKind::Key && ev.pressed && !ev.echo;
    // Echoes are excluded, so holding the key down does not ask for save after save.
    if (key && ev.scan_code == eng::KEY_S) {
        save_report();
        return;
    }
    if (key && ev.scan_code == eng::KEY_C) {
        eng::os::set_clipboard(report_text());
        _report_saved = Game.t(COPIED_LINE);
        _report_failed = false;
        Game.sfx("pickup");
        return;
    }
    const bool click = ev.kind == eng::InputKind::MouseButton && ev.pressed && ev.button == eng::MOUSE_LEFT;
    if (!Hud::_act(ev, "interact") && !click) return;
    hud_._set_menu("");
    // The season of mending starts once, after the finale.
    if (!Game.has_flag("ended") || Game.has_flag("pulih_tip")) return;
    // Marked before the branch, so that closing the report again stops at the check above, and
    // before save_game, so that the save comes after the mark.
    Game.mark("pulih_tip");
    if (Game.ending_kind() == "gemilang") {
        if (Game.cinema) Game.cinema->queue("pulih_return");
        Game.save_game();
        // The film starts from a deferred call, after this input has been handled. The callbacks
        // capture nothing and test Game.cinema again, because it may have changed by the time they
        // run.
        hud_.call_deferred([] {
            if (Game.cinema)
                Game.cinema->play_now("pulih_return", [] {
                    if (Game.cinema) Game.cinema->complete_story_film("pulih_return");
                });
        });
    } else {
        hud_.talk("pulih_start");
    }
}

void ReportScreen::_draw_report(eng::Canvas& c) {
    const double e = ease(hud_);
    const double W = c.width(), cx = W / 2.0;
    c.rect({0, 0, W, double(c.height())}, GameCore::INK.with_alpha(float(0.95 * e)));
    c.push_modulate({1, 1, 1, float(e)});
    const std::string kind = Game.ending_kind();
    auto name = GameCore::ENDING_NAMES.find(kind);
    Game.draw_text_centered(c, cx, 12, "PELGARO PLIMO - FINAL REPORT", HudKit::PAPER);
    Game.draw_text_centered(c, cx, 26, name == GameCore::ENDING_NAMES.end() ? kind : name->second,
                            _ending_color(kind));
    Game.draw_text_centered(c, cx, 40, _ending_sub(), LIGHT_PAPER);
    // Two columns of nine, one row every tenth of a second.
    const auto rows = report_rows();
    // The two columns and their gap are centred together. On a canvas 640 wide the left one starts
    // at 320 - 280 - 8 = 32 and the right one at 328, ending at 608.
    const double colw = 280, gap = 16, x0 = std::floor(cx - colw - gap / 2), y0 = 58;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (hud_._end_t * 10 < i) break;
        const double x = i < 9 ? x0 : x0 + colw + gap;
        // The row within its column: index 10 is the second row on the right, at y = 58 + 15 = 73.
        const double y = y0 + 15 * (i % 9);
        c.rect({x, y, colw, 14}, eng::Color{1, 1, 1, (i % 2) ? 0.03f : 0.07f});
        if (auto ic = hud_.kit._icon(rows[i].icon))
            c.texture_rect(ic, {x + 2, y + 1, 12, 12}, {0, 0, double(ic->width()), double(ic->height())});
        Game.draw_text(c, x + 18, y + 3, rows[i].label, HudKit::PAPER);
        // Translated before it is measured, so the right edge lines up in any language.
        const std::string v = Game.t(rows[i].value);
        Game.draw_text(c, x + colw - 4 - Game.text_width(v), y + 3, v, GameCore::GOLD);
    }
    // The five isles side by side.
    const double iy = y0 + 15 * 9 + 10;
    // Centres five cells of 120. Each bar is 110 wide, and the extra 5 splits the spare 10 evenly
    // between the two sides. The 2.5 assumes five isles, so it must change with the size of
    // LAND_ISLES.
    const double ix0 = std::floor(cx - 120 * 2.5 + 5);
    for (int k = 0; k < int(GameCore::LAND_ISLES.size()); ++k) {
        const std::string& isle = GameCore::LAND_ISLES[k];
        const int h = Game.isle_health(isle);
        const double x = ix0 + 120 * k;
        Game.draw_text(c, x, iy, isle, HudKit::PAPER);
        const std::string hv = num(h);
        Game.draw_text(c, x + 110 - Game.text_width(hv), iy, hv, GameCore::isle_color(h));
        Game.draw_land_bar(c, x, iy + 11, 110, h);
    }
    // Opacity is 1.0 because the modulate pushed above already fades it. The date below follows
    // the returned height and moves up when there is no logo.
    const double lh = draw_logo(c, hud_, cx, iy + 26, 70, 1.0);
    const std::tm tm = local(clock ? clock() : std::time(nullptr));
    char date[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    std::snprintf(date, sizeof date, "%02d/%02d/%d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    Game.draw_text_centered(c, cx, iy + 30 + lh, date, HudKit::GREY);
    if (!_report_saved.empty())
        Game.draw_text_centered(c, cx, c.height() - 38, _report_saved, _report_failed ? HudKit::RED : HudKit::GREEN);
    const int64_t ms = hud_.now_ms();
    // The hint stays steady for the first 1.5 seconds, then blinks, shown for 450 ms of every 900.
    if (hud_._end_t < 1.5 || ms % 900 < 450)
        Game.draw_keys(c, cx, c.height() - 22, "S SAVE REPORT   C COPY TEXT   E CONTINUE", GameCore::CREAM);
    c.pop_modulate();
}

// The story journal's model: the timeline's layout, the states read off the
// run, the selection, the two scroll modes, the hit areas, what a selection
// replays and the thumbnail cache; and the endings record on disk.
#include "story/story_log.hpp"

#include <cmath>

#include "core/game.hpp"
#include "core/safe_writer.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "engine/io/variant.hpp"
#include "engine/video/atlas.hpp"

using eng::Rect2;
using eng::Vec2;

// Indexed by the zero-based chapter, in the same order as CH_ISLE, so an entry has to sit at the
// same place in both. CHAPTERS fixes the length: a forgotten text would leave a null pointer at
// the end, and _draw_panel would try to build a string from it.
const std::array<const char*, StoryLog::CHAPTERS> StoryLog::CH_TEXT = {
    "YOUR GRANDFATHER LEFT YOU A PALM GROVE ON LINDUNG, AND A DEBT. PAK DARMA SHOWS YOU THE WORK.",
    "KELABU BUYS THE FRUIT OF THE ISLES. BU WULAN WEIGHS IT, AND MANG UJANG SELLS THE TOOLS.",
    "SAVE 3000 COINS AND PAY BU WULAN. THEN THE DEED, AND THE GROVE, ARE YOURS.",
    "THE BIG MILLS WANT MORE FRUIT. THE CONTRACT PAYS WELL, IF THE COMMON FOREST OF RIMBA COMES DOWN.",
    "RIMBA FALLS TREE BY TREE. PALMS TAKE ITS PLACE, AND THE LAND STARTS TO KEEP COUNT.",
    "ON TELUK THE REEF IS DYING UNDER THE MUD. NOW THE MILLS WANT A SETORAN EVERY TWO DAYS.",
    "ON PESISIR THE WELLS TURN SALTY. MBAK LARAS NEEDS THE SHORE TREES THAT KELABU WANTS FOR SAND.",
    "THE DRAINED PEAT OF RAWA BURNS UNDER THE GROUND. BANG JALI WANTS TO SHUT THE DRAINS.",
    "KAKEK GUNTUR WATCHES THE MOUNTAIN OF BARA. IT IS WAKING, AND ITS ASH WILL FALL ON EVERY ISLE.",
    "AFTER THE ASH THE MILLS PAY LESS. BU WULAN HAS ONE LAST OFFER FOR YOUR LAND PAPERS.",
};

// The keys have to match Branch::key exactly. _draw_panel looks them up with find, and a key
// without an entry leaves the panel's body empty while its title and status still show.
const std::map<std::string, std::pair<const char*, const char*>> StoryLog::BRANCH_TEXT = {
    {"elder", {"+ IRONWOOD. THE RAIN OF RIMBA GOES WITH IT.", "NO WOOD. THE HILL KEEPS ITS RAIN."}},
    {"karang",
     {"+400 COINS. THE REEF GETS WORSE.", "+150 COINS. PLANT 5 FOREST SEEDLINGS. BU WULAN RAISES YOUR SETORAN."}},
    {"landai",
     {"+450 COINS. THE WELLS TURN SALTY.", "+150 COINS. GIVE HER 10 WOOD. BU WULAN RAISES YOUR SETORAN."}},
    {"redam",
     {"+600 COINS NOW. THE PEAT BURNS HARDER: 8 FIRES.", "PAY 300 COINS FOR THE WORK. WET PEAT: ONLY 4 FIRES."}},
    {"final",
     {"+8000 COINS. YOU LEAVE LINDUNG AND START OVER IN KELABU.",
      "NO COINS. YOU GO HOME TO WHAT IS LEFT, AND TO THE NEIGHBOURS."}},
};

// Covers the names used in CH_ISLE plus "ENDINGS". "LINDUNG" has to stay, because region_col falls
// back to it through at(), which throws when the entry is gone.
const std::map<std::string, eng::Color> StoryLog::REGION_COL = {
    {"LINDUNG", eng::Color::hex("2c5a3c")}, {"KELABU", eng::Color::hex("343a66")},
    {"RIMBA", eng::Color::hex("1d4a33")},   {"TELUK", eng::Color::hex("1e4d6e")},
    {"PESISIR", eng::Color::hex("6e5a33")}, {"RAWA", eng::Color::hex("463a52")},
    {"BARA", eng::Color::hex("63302a")},    {"ENDINGS", eng::Color::hex("2a2342")},
};

const std::map<std::string, eng::Color> StoryLog::END_COL = {
    {"gemilang", eng::Color::hex("f08a2e")}, {"setengah", eng::Color::hex("f7c552")},
    {"lindung", eng::Color::hex("58b548")},  {"mati", eng::Color::hex("9a8f86")},
};

const std::map<std::string, const char*> StoryLog::END_HINT = {
    {"lindung", "KEEP WHAT IS HELD IN TRUST"},
    {"setengah", "SAVE SOME OF IT"},
    {"gemilang", "LET THE LAND PAPERS GO"},
    {"mati", "TAKE EVERYTHING"},
};

// The result points into the static BRANCHES array, so it stays valid and is not freed. Chapter
// indexes 0 to 3 and 8 give null, which callers test before using it.
const StoryLog::Branch* StoryLog::branch_of(int chapter) {
    for (const Branch& b : BRANCHES)
        if (b.chapter == chapter) return &b;
    return nullptr;
}

StoryLog::StoryLog() { _build(); }

// Clamping first lets callers pass a plain time ratio such as t / 0.3, which keeps growing after
// the animation has ended. The curve starts fast and settles slowly: 0.5 gives 1 - 0.125 = 0.875.
double StoryLog::ease_out(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const double u = 1.0 - x;
    return 1.0 - u * u * u;
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void StoryLog::_build() {
    cols.clear();
    regions.clear();
    // This start value places no card: at k = 0 the empty region differs from the first name, so
    // the branch below sets x from its own marker.
    double prev = -9999;
    std::string region;
    for (int k = 0; k < CHAPTERS; ++k) {
        double x = prev + CH_STEP;
        // A region change widens the gap for its marker.
        if (CH_ISLE[k] != region) {
            // The marker stands 38 px clear of the cards on both sides, so centres across a region
            // change are 220 px apart instead of 184. The first marker at 40 gives centres 150,
            // 370, 590, 810 and then 994, the last step staying within one region.
            const double marker = k == 0 ? 40 : prev + CARD_W / 2 + 38;
            regions.push_back({marker, CH_ISLE[k]});
            x = marker + 38 + CARD_W / 2;
            region = CH_ISLE[k];
        }
        LogColumn col{x, "chapter", {{"chapter", k, "", ""}}};
        if (branch_of(k)) {
            // The order fixes the rows: the chapter is row 0, gold row 1 and green row 2. That
            // matches the screen from top to bottom, so a step down in move() also goes down on
            // screen.
            col.items.push_back({"choice", k, "gold", ""});
            col.items.push_back({"choice", k, "green", ""});
        }
        cols.push_back(std::move(col));
        prev = x;
    }
    const double marker = prev + CARD_W / 2 + 40;
    regions.push_back({marker, "ENDINGS"});
    const double e1 = marker + 44, e2 = e1 + END_W + 22;
    // Here x is the cards' left edge, as pick_at and _draw_ending expect. The last chapter centre
    // is 2094, which puts the marker at 2206 and the two ending columns at 2250 and 2392.
    cols.push_back({e1, "end", {{"ending", -1, "", "lindung"}, {"ending", -1, "", "gemilang"}}});
    cols.push_back({e2, "end", {{"ending", -1, "", "setengah"}, {"ending", -1, "", "mati"}}});
    // Two ending cards, the 22 px gap between them and a 40 px margin: 2250 + 240 + 22 + 40 =
    // 2552. max_scroll() is then 1912 for the 640 px wide view.
    total_w = e1 + 2 * END_W + 22 + 40;
}

// Gives null for the (-1, -1) of pick_at and for other cells off the timeline. The pointer goes
// into cols, so it must not be kept across open(), which rebuilds them.
const StoryLog::LogItem* StoryLog::item(Cell c) const {
    if (c.x < 0 || c.x >= int(cols.size()) || c.y < 0 || c.y >= rows(c.x)) return nullptr;
    return &cols[c.x].items[c.y];
}

// ---------------------------------------------------------------------------
// States read off the run
// ---------------------------------------------------------------------------

int StoryLog::cur_ch() {
    // A goal past the end of the list means the story is finished. The answer is then 10, one past
    // the last chapter index, so code that indexes with it has to cap it at CHAPTERS - 1 first.
    if (Game.goal >= int(Game.GOALS.size())) return CHAPTERS;
    return Game.chapter_of(Game.goal);
}

// Just the chapter right after the current one is "next". When cur_ch() is 10, each chapter index
// is below it and the whole timeline reads "done".
std::string StoryLog::ch_state(int k) {
    const int m = cur_ch();
    if (k < m) return "done";
    if (k == m) return "now";
    if (k == m + 1) return "next";
    return "hidden";
}

bool StoryLog::lit(int k) {
    const std::string s = ch_state(k);
    return s == "done" || s == "now";
}

// "elder" and "final" are worked out from flags and progress, while other keys go to Game.choice.
// In both blocks the gold flags are tested first, because green is inferred from their absence
// once the moment has passed.
std::string StoryLog::branch_pick(const std::string& key) {
    if (key == "elder") {
        if (Game.has_flag("elder")) return "gold";
        // The elder choice hangs under chapter index 4. Without its flag it stays undecided while
        // cur_ch() is 4 and counts as green from 5 on, or once the run has ended.
        if (Game.has_flag("ended") || cur_ch() > 4) return "green";
        return "";
    }
    if (key == "final") {
        if (Game.has_flag("seized") || Game.has_flag("sold")) return "gold";
        if (Game.has_flag("ended")) return "green";
        return "";
    }
    return Game.choice(key);
}

bool StoryLog::_seen_has(const std::string& e) const {
    return std::find(_seen.begin(), _seen.end(), e) != _seen.end();
}

// Chapter films are numbered from 1, so index 0 maps to "ch1" and needs the flag "cine_ch1". An
// ending replays just when it is this run's own, so a card lit by an earlier run gives "", as do
// choices.
std::string StoryLog::replay_of(const LogItem& it) const {
    if (it.kind == "chapter") {
        const std::string film = "ch" + std::to_string(it.k + 1);
        if (lit(it.k) && Game.has_flag("cine_" + film)) return film;
    } else if (it.kind == "ending") {
        if (Game.has_flag("ended") && Game.stats.text("ending_k") == it.e) return "end_" + it.e;
    }
    return "";
}

// ---------------------------------------------------------------------------
// Opening, steps and scrolling
// ---------------------------------------------------------------------------

double StoryLog::target_scroll() const {
    // Puts the column at the focus line, 200 px from the left, as far as the ends allow. Chapter 0
    // at 150 would need -50 and gets 0; the first ending column at 2250 would need 2050 and gets
    // 1912.
    const int c = std::clamp(sel.x, 0, int(cols.size()) - 1);
    return std::clamp(cols[c].x - FOCUS_X, 0.0, max_scroll());
}

// The columns are built before the selection is clamped, since the limits come from them. The
// scroll position is set last, from the final selection, so the view starts there instead of
// gliding in.
void StoryLog::open() {
    _seen = endings_seen();
    _build();
    t = sel_t = line_fill = 0;
    // A stored selection wins over the run's progress. Without one, a finished run starts on
    // column 10, the first ending column, and otherwise on the current chapter, capped because
    // cur_ch() can be 10.
    if (last_sel.x >= 0) sel = last_sel;
    else if (Game.has_flag("ended")) sel = {10, 0};
    else sel = {std::min(cur_ch(), CHAPTERS - 1), 0};
    sel.x = std::clamp(sel.x, 0, int(cols.size()) - 1);
    sel.y = std::clamp(sel.y, 0, rows(sel.x) - 1);
    scroll = target_scroll();
}

bool StoryLog::can_step(int dx) const {
    const int x = sel.x + dx;
    return x >= 0 && x < int(cols.size());
}

bool StoryLog::move(int dx, int dy) {
    // Done before the step is known to succeed: even a blocked step ends free scrolling, so
    // update() glides the view back to the selected column.
    free = false;
    vel = 0;
    Cell to = sel;
    if (dx != 0) {
        to.x = std::clamp(sel.x + dx, 0, int(cols.size()) - 1);
        // Columns differ in height, so the row is cut to the new column's last one. From the green
        // option (row 2) of chapter index 4, a step left lands on row 0 of index 3, which has no
        // choice.
        to.y = std::min(sel.y, rows(to.x) - 1);
    }
    if (dy != 0) to.y = std::clamp(to.y + dy, 0, rows(to.x) - 1);
    if (to == sel) return false;
    sel = to;
    sel_t = 0;
    last_sel = sel;
    return true;
}

// Picks the column whose x is nearest the focus line. The strict comparison keeps the earlier
// column on a tie, and an unchanged column returns early so its clock runs on.
void StoryLog::_follow_view() {
    const double focus = scroll + FOCUS_X;
    int best = 0;
    for (int i = 1; i < int(cols.size()); ++i)
        if (std::fabs(cols[i].x - focus) < std::fabs(cols[best].x - focus)) best = i;
    if (best == sel.x) return;
    sel.x = best;
    sel.y = std::min(sel.y, rows(best) - 1);
    // Restarts the selection's animation part of the way in, so the panel does not blink out at
    // each column passed in a swipe. Its fade over 0.2 s resumes at ease_out(0.6), about 0.94. A
    // clock that is already lower is left alone.
    sel_t = std::min(sel_t, 0.12);
    last_sel = sel;
}

void StoryLog::scroll_to(double v) {
    free = true;
    vel = 0;
    // Clamping would not catch NaN, since its comparisons are false, and a NaN scroll would spoil
    // every later position. The view therefore keeps its place.
    if (!std::isfinite(v)) return;
    scroll = std::clamp(v, -OVERSCROLL, max_scroll() + OVERSCROLL);
    _follow_view();
}

void StoryLog::fling(double v) {
    free = true;
    vel = std::isfinite(v) ? std::clamp(v, -MAX_FLING, MAX_FLING) : 0.0;
}

void StoryLog::update(double delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    t += delta;
    sel_t += delta;
    shake_t += delta;
    for (double& a : arrow_t) a += delta;
    line_fill = std::min(1.0, line_fill + 1.4 * delta);
    if (!free) {
        // The exponential form covers the same distance in the same time at any frame rate. At 60
        // frames a second each frame closes about 14% of the remaining gap.
        scroll += (target_scroll() - scroll) * (1.0 - std::exp(-9.0 * delta));
        return;
    }
    const double before = scroll;
    scroll += vel * delta;
    // The speed falls to about 1% within a second, so a fling at the 1600 px/s limit coasts
    // roughly 350 px. The cut-off below 6 px/s brings the view to a real stop, which the
    // comparison at the end relies on.
    vel *= std::exp(-4.5 * delta);
    if (std::fabs(vel) < 6) vel = 0;
    if (scroll < 0 || scroll > max_scroll()) {
        // Past an end the speed is damped much harder while the view is pulled back to the bound.
        // Both are needed: without the damping a strong fling would keep pushing against the pull.
        vel *= std::exp(-12.0 * delta);
        const double bound = scroll < 0 ? 0.0 : max_scroll();
        scroll += (bound - scroll) * (1.0 - std::exp(-10.0 * delta));
    }
    // Only a moving view carries the selection: a view at rest after a
    // reopening must keep the selection it was opened on (an ending card
    // is never the column nearest the focus line).
    if (scroll != before) _follow_view();
}

// ---------------------------------------------------------------------------
// Hit areas and activation
// ---------------------------------------------------------------------------

StoryLog::Cell StoryLog::pick_at(Vec2 p) const {
    // Works on the resting layout, without the entry slide, the shake or the growth of a selected
    // card. These boxes repeat the numbers of the drawing code, so both must change together. A
    // card's box includes its title tag: 68 + 2 + 15 px fit within the 86 of an ending.
    for (int ci = 0; ci < int(cols.size()); ++ci) {
        const double cx = cols[ci].x - scroll;
        for (int r = 0; r < rows(ci); ++r) {
            const LogItem& it = cols[ci].items[r];
            Rect2 box;
            if (it.kind == "chapter") box = {cx - 72, 47, 144, 111};
            else if (it.kind == "choice") box = {cx - 58, it.opt == "gold" ? 176.0 : 206.0, 130, 19};
            else box = {cx, r == 0 ? 40.0 : 150.0, 120, 86};
            if (box.has_point(p)) return {ci, r};
        }
    }
    return {-1, -1};
}

Rect2 StoryLog::arrow_rect(int k) { return k == 0 ? Rect2{12, 239, 96, 17} : Rect2{532, 239, 96, 17}; }

std::string StoryLog::activate() {
    const LogItem* it = selected();
    const std::string film = it ? replay_of(*it) : std::string();
    // Zero restarts the shake clock. _draw_chapter is what reads it, so a refused chapter card
    // shakes while choices and endings stay still.
    if (film.empty()) shake_t = 0;
    return film;
}

// ---------------------------------------------------------------------------
// Thumbnails
// ---------------------------------------------------------------------------

std::shared_ptr<eng::Texture> StoryLog::thumb(const std::string& id) {
    // _draw_picture asks for each visible card in every frame, so the file system is consulted
    // just on the first request for an id. A stored null counts as found, and a thumbnail added
    // later shows up only in a new StoryLog.
    if (auto it = _thumbs.find(id); it != _thumbs.end()) return it->second;
    // Asked only when it is there: a missing thumbnail is the normal case
    // until the thumbnail run has baked them, and must not log as a missing
    // picture. Cached either way, so a missing one is not looked for again.
    const std::string name = "banners/" + id;
    std::shared_ptr<eng::Texture> tex;
    const std::string file = eng::paths::resolve_asset(name, ".png");
    if (Game.assets.has_texture(name) || eng::AtlasIndex::assets().has(name) ||
        (!file.empty() && eng::files::is_file(file)))
        tex = Game.tex(name);
    _thumbs[id] = tex;
    return tex;
}

// ---------------------------------------------------------------------------
// The endings record
// ---------------------------------------------------------------------------

std::string StoryLog::meta_path() {
    // An active profile without a profiles root gives "" and does not fall back to the user
    // folder, so its endings cannot mix with that other record. Callers treat "" as no record at
    // all.
    if (Game.profile >= 0)
        return Game.profiles_root.empty() ? std::string() : Game.profile_dir() + Profiles::META_PATH;
    return Game.user_dir.empty() ? std::string() : Game.user_dir + Profiles::META_PATH;
}

std::vector<std::string> StoryLog::_read_record() {
    std::vector<std::string> out;
    const std::string path = meta_path();
    if (path.empty()) return out;
    // The file in place only: the safe writer replaces it whole, and a
    // backup from before a new game in the slot must not bring its endings back.
    std::string text;
    if (Game._ops().read(path, text, GAME_FILE_MAX_BYTES) != eng::files::ReadStatus::Ok) return out;
    eng::ConfigFile cf;
    if (!cf.parse(text)) return out;
    const eng::Variant* v = cf.find_value("story", "endings");
    if (!v || v->type() != eng::Variant::Type::Array) return out;
    for (const eng::Variant& e : v->array()) {
        // Entries that are not text, empty entries and repeats are dropped one by one, so a single
        // odd value does not cost the rest of the list. The first occurrence keeps its place.
        if (e.type() != eng::Variant::Type::Text) continue;
        const std::string k = e.text();
        if (!k.empty() && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    }
    return out;
}

void StoryLog::add_ending(const std::string& kind) {
    const std::string path = meta_path();
    if (path.empty() || kind.empty()) return;
    std::vector<std::string> list = _read_record();
    if (std::find(list.begin(), list.end(), kind) == list.end()) list.push_back(kind);
    eng::VariantArray arr;
    for (const auto& k : list) arr.emplace_back(k);
    // The file holds more than this record: every other key stays as it was.
    eng::ConfigFile cf;
    std::string text;
    // On a first ending there may be no file yet. When reading or parsing fails, the config is
    // reset to empty, so nothing from an incomplete parse is written back.
    if (Game._ops().read(path, text, GAME_FILE_MAX_BYTES) != eng::files::ReadStatus::Ok || !cf.parse(text)) cf = {};
    cf.set_value("story", "endings", eng::Variant(std::move(arr)));
    // A profile folder removed under the running game is made again.
    const std::string folder = eng::files::parent_dir(path);
    if (!folder.empty()) Game._ops().make_dirs(folder);
    // Written aside and renamed in: a crash never leaves half a record. A
    // failure is logged by the writer; the journal still shows the run's own
    // ending from the run state.
    Game.write_safely(cf, path);
}

std::vector<std::string> StoryLog::endings_seen() {
    std::vector<std::string> out = _read_record();
    auto add = [&out](const std::string& k) {
        if (!k.empty() && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    };
    for (const auto& k : dev_seen) add(k);
    // The run's own ending is added even when the record lacks it, for instance after a failed
    // write.
    if (Game.stats.has("ending_k")) add(Game.stats.text("ending_k"));
    return out;
}

/*
 * Places the characters and runs their talks by the current goal and the stored choices.
 * region_spot() finds a standing point, which plan_clearings() uses to keep ground open and
 * build() to fill npcs. A talk at the meeting goal leads through ask_region() to region_chosen(),
 * which stores the answer and applies its effects; later talks read that stored choice to decide
 * which favour is still open. cine_point() stands apart and works from the data handed to it.
 */
#include "scenes/isles_regions.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "scenes/isles_guide.hpp"
#include "scenes/isles_volcanoes.hpp"

using eng::Vec2;

namespace {
constexpr double PI = 3.14159265358979323846;

// Empty means the question is still unanswered; talk_region() and region_chosen() both rely on
// that.
std::string choice_now(const std::string& key) {
    auto it = Game.choices.find(key);
    return it == Game.choices.end() ? std::string() : it->second;
}
}  // namespace

IslesRegions::IslesRegions(Host& host) : _h(host) {}

std::optional<Vec2> IslesRegions::region_spot(const std::string& id) const {
    auto row = Game.REGION_NPC.find(id);
    if (row == Game.REGION_NPC.end()) return std::nullopt;
    const std::string& isle = row->second.isle;
    std::optional<Vec2> base;
    if (auto ends = _h.bridge_ends(isle)) {
        const Vec2 a = ends->first, b = ends->second;
        // Goes 34 units beyond the far plank end, in the bridge's direction: ends at (0,0) and
        // (100,0) give (134,0).
        base = b + (b - a).normalized() * 34.0;
    } else {
        base = IslesGuide::isle_centre(_h.isle_rows(), isle);
    }
    if (!base) return std::nullopt;
    if (id == "guntur") {
        const Vec2 to = IslesVolcanoes::VOLC.at("BARA") + Vec2(-40, 26);
        // Moves 60% of the way from the arrival point towards a spot beside the volcano.
        base = *base + (to - *base) * 0.6;
    }
    // Searches outward in rings 4 units apart, 12 directions each, so the first fit lies on the
    // smallest possible ring. The y offset is halved: r = 40 at 90 degrees tests a point 20 units
    // below the base.
    for (int r = 0; r <= 88; r += 4)
        for (int a = 0; a < 12; ++a) {
            const double ang = a * 30 * PI / 180;
            const Vec2 c = (*base + Vec2(std::cos(ang), 0.5 * std::sin(ang)) * r).round();
            if (_h.can_stand(c) && _h.kind_at(c) <= 2 && !IslesVolcanoes::in_volcano(c, 1.3) &&
                IslesGuide::isle_name(_h.isle_rows(), c) == isle)
                return c;
        }
    // With no fit the base itself is returned, unrounded and untested.
    return base;
}

void IslesRegions::plan_clearings(Vec2 home, std::optional<Vec2> elder) {
    clear_pts.clear();
    clear_pts.push_back(home + Vec2(-26, 12));
    if (elder) clear_pts.push_back(*elder + Vec2(-48, 16));
    // build() repeats this search later, so its points can differ from these if the answers of
    // can_stand() have changed in between.
    for (const auto& id : ORDER)
        if (auto p = region_spot(id)) clear_pts.push_back(*p);
}

bool IslesRegions::in_clearing(Vec2 p) const {
    for (const auto& q : clear_pts) {
        // The ellipse is centred 16 units below the point: 60 below is inside (44/48 < 1), 40
        // above is outside (56/48 > 1).
        const Vec2 d = p - q - Vec2(0, 16);
        if ((d.x / 58) * (d.x / 58) + (d.y / 48) * (d.y / 48) < 1) return true;
    }
    return false;
}

void IslesRegions::build() {
    npcs.clear();
    // A character without a spot gets no entry, and mirrored() and attention() then answer false
    // for it.
    for (const auto& id : ORDER)
        if (auto p = region_spot(id)) npcs[id] = *p;
}

bool IslesRegions::mirrored(const std::string& id) const {
    auto it = npcs.find(id);
    return it != npcs.end() && _h.player_pos().x < it->second.x;
}

bool IslesRegions::attention(const std::string& id) const {
    auto row = Game.REGION_NPC.find(id);
    if (row == Game.REGION_NPC.end() || !npcs.count(id)) return false;
    if (Game.goal == row->second.goal) return true;
    // Guntur has a second occasion besides his meeting goal: the mark returns at G_ASH until the
    // g_ash flag is set.
    return id == "guntur" && Game.goal == Game.G_ASH && !Game.has_flag("g_ash");
}

// The order of the tests matters: the meeting goal comes first, then the favours tied to one goal,
// and the idle or late line takes whatever is left.
void IslesRegions::talk_region(const std::string& id) {
    auto row = Game.REGION_NPC.find(id);
    if (row == Game.REGION_NPC.end()) return;
    const int meet = row->second.goal;
    const int last = Game.CHAPTERS[static_cast<size_t>(Game.chapter_of(meet))].last;
    const int g = Game.goal;
    // Copies the id into the callback, since the dialog may close after the caller's string is
    // gone.
    auto met = [id] { return [id] { Game.set_flag("m_" + id); }; };
    auto ck = CHOICE_OF.find(id);
    if (g == meet && ck != CHOICE_OF.end()) {
        const std::string v = choice_now(ck->second);
        // The choice is stored and saved before its closing talk sets the m_ flag. If that talk
        // was cut off, this replays it instead of asking again.
        if (!v.empty()) {
            _h.talk(id + "_" + v, met());
            return;
        }
        // Deferred so that a host can open the question at the end of the frame, not from inside
        // the closing dialog.
        _h.talk(id + "_meet", [this, id] { _h.defer([this, id] { ask_region(id); }); });
        return;
    }
    if (g == meet) {
        _h.talk("guntur_meet", met());
        return;
    }
    if (id == "bahar" && g == Game.G_TELUK + 2 && choice_now("karang") == "green") {
        // region_chosen() records how many of the 5 seedlings were handed over at first; this
        // gives the rest. With 3 recorded, 2 are still owed.
        const int owe = 5 - Game.stats.get("bahar_fs");
        if (owe > 0) {
            const int given = Game.give_fseed(owe);
            Game.add_stat("bahar_fs", given);
            _h.talk(given > 0 ? "bahar_seeds" : "bahar_full", nullptr);
        } else {
            _h.talk("bahar_plant", nullptr);
        }
        return;
    }
    if (id == "laras" && g == Game.G_PESISIR + 2 && choice_now("landai") == "green") {
        const int need = 10 - Game.stats.get("laras_wood");
        // Wood may come in parts: with 4 already given, up to 6 more are asked for, and 3 taken
        // bring the stat to 7.
        const int got = need > 0 ? Game.take_wood(need) : 0;
        if (got > 0) {
            Game.add_stat("laras_wood", got);
            char t[64];
            std::snprintf(t, sizeof t, Game.t("+%d WOOD FOR THE FENCE").c_str(), got);
            _h.float_text(t);
            _h.sfx("thud");
            Game.check_goals();
            _h.save();
            // Reads Game.goal afresh, because check_goals() may have moved it on since g was
            // copied.
            if (Game.goal > 22) _h.talk("laras_fence", nullptr);
        } else {
            _h.talk("laras_need", nullptr);
        }
        return;
    }
    if (id == "guntur" && g == Game.G_ASH) {
        _h.talk("guntur_ash", nullptr);
        Game.mark("g_ash");
        return;
    }
    _h.talk(id + (g > last ? "_late" : "_idle"), nullptr);
}

void IslesRegions::ask_region(const std::string& id) {
    auto ck = CHOICE_OF.find(id);
    if (ck == CHOICE_OF.end()) return;
    std::string q;
    std::vector<Option> opts;
    if (id == "bahar") {
        q = "BU WULAN WANTS THE HILL TREES OF TELUK FOR A NEW PIER. PAK BAHAR WANTS THEM STANDING.";
        opts = {{"FELL THE HILL", "+400 COINS. THE REEF GETS WORSE."},
                {"REPLANT RIMBA WITH BAHAR", "+150 COINS. PLANT 5 FOREST SEEDLINGS. BU WULAN RAISES YOUR SETORAN."}};
    } else if (id == "laras") {
        q = "THE DIGGERS NEED THE LAST SHORE TREES OF PESISIR CLEARED. MBAK LARAS NEEDS THEM TO KEEP THE SEA OUT.";
        opts = {{"CLEAR THE SHORE", "+450 COINS. THE WELLS TURN SALTY."},
                {"BUILD A SAND FENCE", "+150 COINS. GIVE HER 10 WOOD. BU WULAN RAISES YOUR SETORAN."}};
    } else {
        // Rawa alone gets here: CHOICE_OF has three ids, and the other two are handled above.
        q = "BU WULAN PAYS 600 COINS NOW FOR NEW DRAINS ON RAWA. BANG JALI WANTS TO SHUT THE OLD ONES.";
        // The second answer needs the money in hand: 299 coins leave it disabled, 300 enable it.
        opts = {{"DIG NEW DRAINS", "+600 COINS NOW. THE PEAT BURNS HARDER: 8 FIRES."},
                {"SHUT THE DRAINS", "PAY 300 COINS FOR THE WORK. WET PEAT: ONLY 4 FIRES.", Game.money >= 300}};
    }
    const std::string key = ck->second;
    // The option order is the contract with region_chosen(): index 0 is the money path, 1 the
    // restoring one.
    _h.ask(id, q, opts, [this, id, key](int k) { region_chosen(id, key, k); });
}

void IslesRegions::region_chosen(const std::string& id, const std::string& key, int k) {
    const std::string v = k == 0 ? "gold" : "green";
    auto met = [id] { Game.set_flag("m_" + id); };
    const std::string had = choice_now(key);
    if (!had.empty()) {
        // Asked once: a second answer (a stale question, a double press) changes nothing.
        _h.talk(id + "_" + had, met);
        return;
    }
    // Stored before the effects, so a repeated call stops at the check above and cannot apply them
    // twice.
    Game.set_choice(key, v);
    if (key == "redam") {
        if (v == "gold") Game.earn(600);
        else Game.pay_up_to(300);
    }
    // Records the number give_fseed() answers, not a flat 5, so talk_region() can work out the
    // remainder.
    if (key == "karang" && v == "green") Game.set_stat("bahar_fs", Game.give_fseed(5));
    if (v == "green" && Game.setoran_on()) Game.setoran->need += 150;
    _h.save();
    _h.talk(id + "_" + v, met);
}

std::optional<Vec2> IslesRegions::cine_point(const std::string& key, const CineData& d) {
    auto centre = [&](const std::string& n) { return IslesGuide::isle_centre(d.isles, n); };
    if (key == "hut") return d.home + Vec2(10, -24);
    if (key == "dock") return d.dock + Vec2(-40, -30);
    if (key == "mill") return d.mill_pt ? std::optional<Vec2>(*d.mill_pt + Vec2(0, -40)) : std::nullopt;
    if (key == "grove") {
        // Averages the palms within 420 units of home and lifts the point by 30: palms at (100,0)
        // and (200,40) give (150,-10). With none in range a fixed offset from home avoids dividing
        // by zero.
        Vec2 sum;
        int n = 0;
        for (const auto& p : d.lindung_palms)
            if (p.distance_to(d.home) <= 420) {
                sum += p;
                ++n;
            }
        return n > 0 ? sum / n + Vec2(0, -30) : d.home + Vec2(160, 40);
    }
    if (key == "wana") {
        if (d.elder) return *d.elder + Vec2(0, -60);
        return centre("RIMBA");
    }
    if (key == "wana_far") {
        auto c = centre("RIMBA");
        return c ? std::optional<Vec2>(*c + Vec2(140, 60)) : std::nullopt;
    }
    const Vec2 bara = IslesVolcanoes::VOLC.at("BARA");
    if (key == "volcano") return bara + Vec2(-20, -60);
    if (key == "volcano_far") {
        auto it = d.bridge_mid.find("BARA");
        return it != d.bridge_mid.end() ? it->second : bara + Vec2(-260, 40);
    }
    if (key.rfind("bridge_", 0) == 0) {
        // Cuts off the seven letters of the prefix, so "bridge_RAWA" looks up RAWA.
        auto it = d.bridge_mid.find(key.substr(7));
        return it != d.bridge_mid.end() ? std::optional<Vec2>(it->second) : std::nullopt;
    }
    if (key == "karang") return centre("TELUK");
    if (key == "landai") return centre("PESISIR");
    if (key == "redam") return centre("RAWA");
    // Any other key is taken as an isle name in capitals, so "rimba" asks for RIMBA.
    std::string up = key;
    for (auto& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return centre(up);
}

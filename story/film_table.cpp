// The film table: shots, conditions, cards and their looks. The texts are the
// English source lines; the overlay translates them when it draws.
#include "story/film_table.hpp"

#include <algorithm>

// Looks up a text option. A missing key and a numeric value both give def, so opt("art") on a card
// returns the default and not the digits; art() reads that one. A text that is present but empty
// comes back as it is, without falling back to def.
std::string ShotRow::opt(const std::string& key, const std::string& def) const {
    auto it = opts.find(key);
    if (it == opts.end() || it->second.is_num) return def;
    return it->second.text;
}

// The numeric counterpart of opt(). An empty result differs from 0, because 0 is a real
// illustration row: the card in ch1 uses it. Callers must therefore test whether there is a value,
// not whether it is nonzero. The range is checked in atlas_cell(), not here.
std::optional<int> ShotRow::art() const {
    auto it = opts.find("art");
    if (it == opts.end() || !it->second.is_num) return std::nullopt;
    return it->second.num;
}

// Splits the text at each bar and keeps empty parts, so n bars give n + 1 items and an empty text
// gives one empty item. In "PEAT DRAINED|THE GROUND DRIES|..." the first bar is at 12, so item 0
// is characters 0 to 11 and the next search starts at 13.
std::vector<std::string> ShotRow::items() const {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t bar = text.find('|', at);
        out.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        // A bar at the very end makes this equal to the text's length, which find and substr both
        // accept; the last item is then empty.
        at = bar + 1;
    }
    return out;
}

// Each row fills ShotRow by position: scene, point A, point B, shortest length, text, speaker,
// options. Trailing options may be left out, and the accessors then use their defaults. Card art
// has to be wrapped as ShotOpt(n) because the int constructor is explicit, while texts convert by
// themselves.
const std::map<std::string, Film>& FilmTable::FILMS() {
    // Built on the first call and kept until the program ends, so references to its films and rows
    // stay valid, and other statics may call this during start-up. The other tables below work the
    // same way.
    static const std::map<std::string, Film> films = {
        {"ch1", {
            {"garden", "dock", "hut", 5.0, "YOUR GRANDFATHER PLANTED THIS GROVE ON LINDUNG. NOW IT WAITS FOR YOU, AND SO DOES AN OLD DEBT.", ""},
            {"garden", "hut", "grove", 5.0, "I AM DARMA. I WORKED THESE PALMS BESIDE YOUR GRANDFATHER FOR FORTY YEARS.", "darma"},
            {"garden", "grove", "hut", 5.0, "HE BORROWED FROM THE PALM DEPOT IN KELABU. BU WULAN KEEPS THE DEED UNTIL 3000 COINS COME BACK.", "darma"},
            {"garden", "hut", "dock", 5.0, "HARVEST RIPE FRUIT|SELL IT IN KELABU|SAVE 3000 COINS|THE GROVE IS YOURS", "#chain", {{"art", ShotOpt(0)}, {"style", "plan"}, {"title", "THE PLAN"}}},
            {"garden", "dock", "dock", 3.0, "THEN I HAD BETTER START CUTTING FRUIT.", "player"},
        }},
        {"ch2", {
            {"port", "harbour", "street", 5.0, "KELABU, THE HARBOUR CITY. EVERYTHING THE ISLES GROW ENDS UP ON ITS SCALES.", ""},
            {"port", "depot", "depot", 4.0, "I AM WULAN. I WEIGH EVERY BUNCH THAT COMES OFF THE BOATS, AND I PAY FAIR.", "sari"},
            {"port", "shop", "shop", 4.0, "UJANG, AT YOUR SERVICE. A SHARP EGREK DOUBLES YOUR HARVEST. A DULL ONE DOUBLES YOUR SWEAT.", "jaya"},
            {"port", "shop", "plaza", 5.0, "BETTER TOOLS|MORE FRUIT EACH DAY|MORE COINS|THE DEED SOONER", "#chain", {{"art", ShotOpt(1)}, {"style", "plan"}, {"title", "THE PLAN"}}},
        }},
        {"ch3", {
            {"garden", "grove", "hut", 5.0, "DAY BY DAY THE BASKETS GO OUT FULL, AND THE PURSE COMES BACK A LITTLE HEAVIER.", ""},
            {"garden", "hut", "hut", 4.0, "KEEP THE BLADE SHARP AND THE BOAT BUSY. THE DEED IS CLOSER THAN IT LOOKS.", "darma"},
            {"port", "depot", "depot", 4.0, "3000 COINS AND THE DEED GOES HOME WITH YOU. UNTIL THEN IT STAYS SAFE IN MY DRAWER.", "sari"},
        }},
        {"ch4", {
            {"garden", "hut", "grove", 5.0, "THE DEED HANGS ON THE HUT WALL NOW. THE GROVE IS YOURS, EVERY LAST PALM.", ""},
            {"port", "harbour", "east", 5.0, "BUT IN KELABU THE BIG MILLS ARE HUNGRY. THEY WANT MORE FRUIT THAN THE ISLES HAVE EVER GROWN.", ""},
            {"port", "depot", "depot", 4.0, "THE MILLS OFFER A CONTRACT. BETTER PRICES, IF YOU CLEAR LAND FOR MORE PALMS.", "sari"},
            {"garden", "wana_far", "wana", 5.0, "ACROSS THE BROKEN BRIDGE LIES RIMBA, A FOREST THAT BELONGS TO NO ONE AND FEEDS EVERYONE.", ""},
            {"garden", "hut", "hut", 4.0, "RIMBA HOLDS OUR RAIN. THINK HARD BEFORE YOU TAKE AN EGREK TO IT.", "darma"},
        }},
        {"ch5", {
            {"garden", "wana_far", "wana", 5.0, "THE FIRST TREES OF RIMBA FALL. THE BOATS TO KELABU RIDE LOW, HEAVY WITH WOOD.", ""},
            {"garden", "wana", "wana", 4.0, "EVERY ROOT YOU CUT WAS HOLDING A CUP OF RAIN. NOW THE RAIN RUNS STRAIGHT TO THE SEA.", "ulin"},
            {"port", "plaza", "east", 4.0, "IN KELABU NEW HOUSES RISE FROM RIMBA TIMBER. NOBODY THERE ASKS WHERE IT GREW.", ""},
            {"garden", "wana", "wana_far", 4.0, "THE GROUND FEELS DIFFERENT HERE. DRIER. QUIETER.", "player"},
            {"garden", "wana_far", "wana_far", 5.0, "FOREST CUT|RAIN RUNS OFF|SOIL DRIES OUT|LAND HEALTH FALLS", "#chain", {{"art", ShotOpt(2)}, {"style", "forest"}, {"title", "WHAT HAPPENS"}, {"isle", "RIMBA"}}},
            {"garden", "wana_far", "hut", 4.0, "EVERY ISLE NOW KEEPS A NUMBER: ITS LAND HEALTH. WHAT YOU FELL, PLANT OR BURN MOVES IT.", ""},
        }},
        {"ch6", {
            {"garden", "karang", "bridge_TELUK", 5.0, "ON TELUK THE FISHERMEN WATCH THE WATER TURN BROWN AFTER EVERY RAIN.", ""},
            {"garden", "bridge_TELUK", "bridge_TELUK", 4.0, "MUD FROM THE BARE HILLS OF RIMBA SETTLES ON MY REEF. THE FISH HAVE NOWHERE LEFT TO HIDE.", "bahar"},
            {"garden", "bridge_TELUK", "karang", 5.0, "RIMBA HILLS LAID BARE|RAIN CARRIES MUD|THE REEF DIES|NETS COME UP EMPTY", "#chain", {{"art", ShotOpt(3)}, {"style", "coast"}, {"title", "WHAT HAPPENS"}, {"isle", "RIMBA"}}},
            {"port", "harbour", "street", 4.0, "IN KELABU THE CONTRACT HAS COME DUE. BU WULAN OPENS A NEW LEDGER.", ""},
            {"port", "depot", "depot", 4.0, "FROM TODAY YOU OWE THE MILLS A SETORAN. EVERY TWO DAYS YOU MUST EARN WHAT THE LEDGER ASKS.", "sari"},
            {"port", "depot", "depot", 4.0, "FALL SHORT AND THE GAP COMES OUT OF YOUR PURSE. AN EMPTY PURSE EARNS A MARK ON YOUR LAND PAPERS.", "sari"},
            {"port", "depot", "depot", 4.0, "THREE MARKS AND THE LAND BELONGS TO THE BIG MILL. I AM SORRY. THOSE ARE THEIR RULES, NOT MINE.", "sari"},
            {"port", "depot", "harbour", 5.0, "A SETORAN EVERY 2 DAYS|SHORT: PAY THE GAP|NO COINS: A MARK|3 MARKS: THE LAND IS GONE", "#chain", {{"art", ShotOpt(4)}, {"style", "ledger"}, {"title", "THE CATCH"}}},
            {"port", "harbour", "harbour", 3.0, "SO THE DEED WAS NEVER THE LAST PAYMENT.", "player"},
        }},
        {"ch7", {
            {"garden", "bridge_TELUK", "karang", 4.0, "THE SEEDLINGS ARE IN. IN TEN YEARS THIS HILL WILL HOLD ITS OWN RAIN AGAIN. THANK YOU.", "bahar", {{"if", "karang_green"}}},
            {"port", "harbour", "east", 4.0, "THE HILL OF TELUK BECOMES A NEW PIER IN KELABU. OUT ON THE REEF, THE WATER GOES QUIET.", "", {{"if", "karang_gold"}}},
            {"garden", "landai", "bridge_PESISIR", 5.0, "ON PESISIR THE SEA CREEPS A LITTLE FURTHER INLAND WITH EVERY TIDE.", ""},
            {"garden", "bridge_PESISIR", "bridge_PESISIR", 4.0, "THE SHORE TREES ARE ALL THAT KEEP THE SALT OUT OF OUR WELLS. KELABU WANTS THEM GONE FOR ITS SAND.", "laras"},
            {"garden", "bridge_PESISIR", "landai", 5.0, "SHORE TREES CUT|SAND DUG AWAY|THE SEA SEEPS IN|WELLS TURN SALTY", "#chain", {{"art", ShotOpt(5)}, {"style", "coast"}, {"title", "WHAT HAPPENS"}, {"isle", "PESISIR"}}},
            {"port", "east", "far", 4.0, "IN KELABU THE NEW SEAWALL GROWS TALLER, ONE BOATLOAD OF PESISIR SAND AT A TIME.", ""},
        }},
        {"ch8", {
            {"garden", "bridge_PESISIR", "landai", 4.0, "THE FENCE HOLDS. THE SAND STAYS WHERE IT BELONGS, AND THE WELLS TASTE SWEET AGAIN.", "laras", {{"if", "landai_green"}}},
            {"port", "east", "far", 4.0, "THE LAST SHORE TREES OF PESISIR LEAVE ON A BARGE. BY SPRING THE WELLS TASTE OF SALT.", "", {{"if", "landai_gold"}}},
            {"garden", "redam", "bridge_RAWA", 5.0, "RAWA IS A PEAT ISLE: SOFT BLACK GROUND THAT HOLDS WATER LIKE A SPONGE.", ""},
            {"garden", "bridge_RAWA", "bridge_RAWA", 4.0, "I DUG THE FIRST DRAIN MYSELF, TO PLANT PALMS. NOW THE DRY PEAT BURNS UNDER OUR FEET.", "rawa"},
            {"garden", "bridge_RAWA", "redam", 5.0, "PEAT DRAINED|THE GROUND DRIES|FIRE BURNS BELOW|SMOKE FOR MONTHS", "#chain", {{"art", ShotOpt(6)}, {"style", "fire"}, {"title", "WHAT HAPPENS"}, {"isle", "RAWA"}}},
            {"port", "plaza", "street", 4.0, "THE SMOKE OF RAWA DRIFTS OVER THE ISLES. IN KELABU THE SKY STAYS CLEAR.", ""},
        }},
        {"ch9", {
            {"garden", "bridge_RAWA", "redam", 4.0, "THE DRAINS ARE SHUT. THE PEAT DRINKS AGAIN, AND THE FIRES GROW SMALLER EVERY WEEK.", "rawa", {{"if", "redam_green"}}},
            {"garden", "redam", "bridge_RAWA", 4.0, "NEW DRAINS CUT ACROSS RAWA. THE PEAT DRIES OUT, AND THE FIRES CREEP BELOW THE GROUND.", "", {{"if", "redam_gold"}}},
            {"garden", "volcano_far", "volcano", 5.0, "EAST OF LINDUNG STANDS BARA, THE OLD MOUNTAIN. ITS ASH MADE THE SOIL OF EVERY ISLE.", ""},
            {"garden", "volcano", "volcano", 4.0, "I HAVE WATCHED THIS MOUNTAIN ALL MY LIFE. IT IS WAKING UP. WHEN IT SPEAKS, STAY INDOORS.", "guntur"},
            {"garden", "hut", "grove", 4.0, "THAT NIGHT THE MOUNTAIN RUMBLES, AND THE SKY OVER LINDUNG TURNS RED.", ""},
        }},
        {"ch10", {
            {"garden", "volcano", "hut", 5.0, "THE ASH SETTLES ON BARE GROUND. WITH NO FOREST TO HOLD IT, THE RAIN WASHES IT ALL AWAY.", "", {{"if", "bad"}}},
            {"garden", "hut", "grove", 5.0, "NO FOREST|NO RAIN|THE PALMS DIE|NOTHING LEFT TO SELL", "#chain", {{"art", ShotOpt(7)}, {"style", "dry"}, {"title", "WHAT HAPPENS"}, {"isle", "LINDUNG"}, {"if", "bad"}}},
            {"garden", "volcano", "hut", 5.0, "THE ASH SETTLES ON LIVING GROUND. THE FORESTS THAT STILL STAND DRINK THE RAIN AND KEEP IT.", "", {{"if", "good"}}},
            {"garden", "hut", "grove", 5.0, "THE ASH FALLS|SPARED HILLS HOLD RAIN|THE WELL KEEPS WATER|THE GROVE HOLDS ON", "#chain", {{"art", ShotOpt(8)}, {"style", "green"}, {"title", "WHAT HAPPENS"}, {"isle", "LINDUNG"}, {"if", "good"}}},
            {"port", "depot", "depot", 4.0, "THE BIG MILLS HAVE PLANTED GROVES OF THEIR OWN. FROM NOW ON KELABU PAYS FAR LESS FOR YOUR FRUIT.", "sari"},
            {"port", "street", "plaza", 4.0, "THE CITY THAT ASKED FOR EVERYTHING NOW NEEDS LESS OF IT. ON THE ISLES, THE BILL COMES DUE.", ""},
        }},
        {"end_gemilang", {
            {"port", "depot", "depot", 4.0, "THE COINS ARE COUNTED TWICE. YOUR LAND PAPERS GO INTO THE SAFE OF THE BIG MILL.", "sari", {{"if", "sold"}}},
            {"port", "depot", "depot", 4.0, "THE THIRD MARK. THE LAND PAPERS ARE NOT MINE TO GIVE BACK. THE BIG MILL OWNS LINDUNG NOW.", "sari", {{"if", "seized"}}},
            {"port", "harbour", "east", 5.0, "YOU TAKE A ROOM ABOVE THE HARBOUR AND A JOB ON THE DOCKS, LOADING FRUIT THAT IS NOT YOURS.", ""},
            {"port", "street", "plaza", 4.0, "KELABU IS BRIGHT AND LOUD AND NEVER SLEEPS. YOU SELDOM THINK OF THE ISLES. ALMOST NEVER.", ""},
            {"garden", "hut", "grove", 5.0, "ON LINDUNG A FENCE GOES UP AROUND THE GROVE. THE SIGN ON THE GATE BEARS THE NAME OF THE MILL.", ""},
            {"garden", "wana", "wana", 5.0, "I STILL SWEEP AROUND THE OLD STUMPS. SOMEONE SHOULD REMEMBER WHAT STOOD HERE.", "darma"},
            {"garden", "wana", "hut", 5.0, "FOREST SOLD|LAND SOLD|WORK FOR OTHERS|NOTHING LEFT AT HOME", "#chain", {{"art", ShotOpt(9)}, {"style", "ending_loss"}, {"title", "ENDING: THE CITY OF KELABU"}}},
        }},
        {"end_setengah", {
            {"garden", "dock", "hut", 5.0, "YOU KEEP THE LAND. IT IS THIN AND THIRSTY NOW, BUT IT IS STILL HOME.", ""},
            {"garden", "karang", "bridge_TELUK", 4.0, "SOME DAYS THE NETS COME UP FULL, SOME DAYS EMPTY. WE GET BY.", "bahar"},
            {"garden", "landai", "bridge_PESISIR", 4.0, "HALF THE WELLS ARE SWEET AND HALF ARE SALT. WE SHARE THE GOOD ONES.", "laras"},
            {"garden", "hut", "grove", 5.0, "WE SAVED SOMETHING. NOT ENOUGH, BUT WHAT WAS LOST WE CAN STILL PLANT AGAIN.", "darma"},
            {"garden", "grove", "hut", 5.0, "SOME FOREST LEFT|SOME RAIN STAYS|SOME NEIGHBOURS LEAVE|THE WORK GOES ON", "#chain", {{"art", ShotOpt(10)}, {"style", "ending_mixed"}, {"title", "ENDING: HALF WAY"}}},
        }},
        {"end_mati", {
            {"port", "depot", "depot", 4.0, "I AM SORRY. THE MILLS BUY NOTHING FROM THE ISLES ANY MORE. MY SCALE STANDS EMPTY.", "sari"},
            {"port", "harbour", "east", 5.0, "THE BOATS FROM LINDUNG STOP COMING. KELABU DOES NOT NOTICE.", ""},
            {"garden", "hut", "grove", 5.0, "THE LAND PAPERS ARE STILL YOURS. BUT THE PALMS STAND DRY, AND NO RAIN COMES.", ""},
            {"garden", "wana", "wana", 5.0, "WE TOOK EVERYTHING THE LAND COULD GIVE. NOW IT HAS NOTHING LEFT FOR US.", "darma"},
            {"garden", "wana", "hut", 5.0, "NO FOREST|NO RAIN|THE PALMS DIE|NOTHING LEFT TO SELL", "#chain", {{"art", ShotOpt(12)}, {"style", "ending_loss"}, {"title", "ENDING: DEAD LAND"}}},
        }},
        {"end_lindung", {
            {"garden", "dock", "hut", 5.0, "YOU TURN DOWN THE BIG MILL. THE LAND PAPERS STAY IN THE HUT ON LINDUNG, WHERE THEY BELONG.", ""},
            {"garden", "karang", "bridge_TELUK", 4.0, "THE WATER IS CLEARING. THIS MORNING I SAW YOUNG FISH ON THE REEF AGAIN.", "bahar"},
            {"garden", "redam", "bridge_RAWA", 4.0, "THE PEAT IS WET AND QUIET. MY CHILDREN WILL GROW UP WITHOUT THE SMOKE.", "rawa"},
            {"garden", "grove", "wana", 5.0, "THE GROVE AND THE FOREST GROW SIDE BY SIDE, AND THE NEIGHBOURS SHARE THE HARVEST.", ""},
            {"garden", "wana", "hut", 5.0, "YOUR GRANDFATHER WOULD BE PROUD. YOU KEPT WHAT WAS ONLY EVER LENT TO US.", "darma"},
            {"garden", "hut", "dock", 5.0, "FOREST STAYS|RAIN STAYS|FISH COME BACK|THE ISLES STAY HOME", "#chain", {{"art", ShotOpt(11)}, {"style", "ending_green"}, {"title", "ENDING: HELD IN TRUST"}}},
        }},
        {"pulih_return", {
            {"garden", "dock", "hut", 5.0, "YEARS LATER, A BOAT FROM KELABU TIES UP AT THE OLD DOCK OF LINDUNG.", ""},
            {"garden", "hut", "grove", 5.0, "THE GROVE IS QUIET AND OVERGROWN. THE OLD STUMPS ARE STILL THERE, WAITING FOR SEEDLINGS.", ""},
            {"garden", "wana", "wana", 5.0, "YOU CAME BACK. GOOD. BRING SEEDLINGS, AND WE WILL GIVE THE FOREST BACK ITS ROOTS.", "darma"},
        }},
    };
    return films;
}

// The story order has to be written out because the FILMS() map sorts its ids as text, which puts
// ch10 between ch1 and ch2. Neither list is built from the other, so a new film needs its id in
// both.
const std::vector<std::string>& FilmTable::FILM_ORDER() {
    static const std::vector<std::string> order = {
        "ch1", "ch2", "ch3", "ch4", "ch5", "ch6", "ch7", "ch8", "ch9", "ch10",
        "end_gemilang", "end_setengah", "end_mati", "end_lindung", "pulih_return"};
    return order;
}

// Holds only the ten chapters; the endings and pulih_return have no entry. Look an id up with find
// or count, since at() throws for those films. The values are indices into CH_ISLE().
const std::map<std::string, int>& FilmTable::TITLES() {
    static const std::map<std::string, int> titles = [] {
        std::map<std::string, int> m;
        // The ids count from 1 and the indices from 0: k = 0 makes "ch1" and k = 9 makes "ch10".
        for (int k = 0; k < 10; ++k) m["ch" + std::to_string(k + 1)] = k;
        return m;
    }();
    return titles;
}

// Runs parallel to TITLES(), so ch6 has index 5 and gives "TELUK". The entry is set by hand and
// need not agree with place() for the opening shot: ch4 says "RIMBA" here, though its first shot
// glides from hut to grove, which place() calls "LINDUNG". Keep all ten entries filled, because a
// shorter list still compiles and leaves null pointers at the end.
const std::array<const char*, 10>& FilmTable::CH_ISLE() {
    static const std::array<const char*, 10> isles = {
        "LINDUNG", "KELABU", "LINDUNG", "RIMBA", "RIMBA", "TELUK", "PESISIR", "RAWA", "BARA", "LINDUNG"};
    return isles;
}

// Shots and POINT_KEYS() use the key side of this map. Both keys equal their values at present, so
// renaming a scene means changing the value and leaving the rows alone.
const std::map<std::string, std::string>& FilmTable::SCENES() {
    static const std::map<std::string, std::string> scenes = {{"garden", "garden"}, {"port", "port"}};
    return scenes;
}

// Covers the points of the "garden" scene only. The "port" points need no entry, because place()
// answers for that scene before it looks here. A garden point added to POINT_KEYS() should be
// added here too, or place() moves on to the shot's other point and then to "LINDUNG".
const std::map<std::string, std::string>& FilmTable::POINT_ISLE() {
    static const std::map<std::string, std::string> isles = {
        {"hut", "LINDUNG"}, {"dock", "LINDUNG"}, {"grove", "LINDUNG"}, {"mill", "LINDUNG"},
        {"wana", "RIMBA"}, {"wana_far", "RIMBA"}, {"volcano", "BARA"}, {"volcano_far", "BARA"},
        {"bridge_TELUK", "TELUK"}, {"bridge_PESISIR", "PESISIR"}, {"bridge_RAWA", "RAWA"},
        {"karang", "TELUK"}, {"landai", "PESISIR"}, {"redam", "RAWA"}};
    return isles;
}

// Both points of a shot come from the list of that shot's own scene, since a glide cannot cross
// from one scene to the other. A row with scene "port" may name "depot" but not "hut".
const std::map<std::string, std::vector<std::string>>& FilmTable::POINT_KEYS() {
    static const std::map<std::string, std::vector<std::string>> keys = {
        {"garden", {"hut", "dock", "grove", "mill", "wana", "wana_far", "karang", "landai", "redam",
                    "bridge_TELUK", "bridge_PESISIR", "bridge_RAWA", "volcano", "volcano_far"}},
        {"port", {"harbour", "street", "plaza", "east", "far", "shop", "depot"}}};
    return keys;
}

// The position in this array is the Cell::atlas value from atlas_cell(), so reordering the names
// would give cards the wrong pictures. Four rows in each atlas leave room for 16 illustrations;
// with ART_COUNT at 13, the last atlas is used for row 0 only.
const std::array<const char*, 4>& FilmTable::CHAIN_ATLASES() {
    static const std::array<const char*, 4> atlases = {
        "story_chain/illustration_0", "story_chain/illustration_1", "story_chain/illustration_2",
        "story_chain/illustration_3"};
    return atlases;
}

std::optional<FilmTable::Cell> FilmTable::atlas_cell(int art, int k) {
    // The range is tested before the arithmetic, because a negative art would give a negative
    // remainder and a rectangle outside the atlas.
    if (art < 0 || art >= ART_COUNT || k < 0 || k > 3) return std::nullopt;
    // Art 6 with card 2 gives atlas 6 / 4 = 1 and row 6 % 4 = 2, so the source starts at x = 2 *
    // 120 = 240 and y = 2 * 80 = 160. Art 12 with card 0 gives atlas 3 at 0, 0.
    return Cell{art / 4, eng::Rect2(double(k * CELL_W), double((art % 4) * CELL_H), CELL_W, CELL_H)};
}

// The colours are parsed from their hex texts once, on the first call. The "plan" entry must stay,
// because palette() fetches it with at(), which throws when the key is missing.
const std::map<std::string, ChainPalette>& FilmTable::CHAIN_PALETTES() {
    static const std::map<std::string, ChainPalette> pals = [] {
        // Takes the three texts in the field order of ChainPalette: backdrop, fill, accent.
        auto p = [](const char* a, const char* b, const char* c) {
            return ChainPalette{eng::Color::hex(a), eng::Color::hex(b), eng::Color::hex(c)};
        };
        return std::map<std::string, ChainPalette>{
            {"plan", p("273a32", "385444", "f3ce77")},
            {"forest", p("2a332b", "434637", "eac578")},
            {"coast", p("20383e", "30535a", "9edac9")},
            {"ledger", p("352a25", "564236", "eac477")},
            {"fire", p("352a2b", "593130", "efa363")},
            {"dry", p("342c29", "544237", "edba83")},
            {"green", p("233a35", "35594b", "bddc8e")},
            {"ending_loss", p("362a2b", "533a39", "e7ad8d")},
            {"ending_mixed", p("32302a", "514837", "e5c483")},
            {"ending_green", p("233932", "3b5943", "c4dfa0")}};
    }();
    return pals;
}

// Returns a reference into the static map, so it stays valid after the call, for the fallback as
// well. Only the palette falls back: stacked() and impact() still judge the style name that was
// passed in.
const ChainPalette& FilmTable::palette(const std::string& style) {
    const auto& pals = CHAIN_PALETTES();
    auto it = pals.find(style);
    return it == pals.end() ? pals.at("plan") : it->second;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// takes in ending_loss, ending_mixed and ending_green, and a new ending style gets the grid just
// by its name.
bool FilmTable::stacked(const std::string& style) { return style == "ledger" || style.rfind("ending", 0) == 0; }

// Defined by what is left over, so it is never true together with stacked(). Of the styles in the
// palette table, forest, coast, fire and dry pass, while plan and green are neither stacked nor
// impact. A style name the table lacks also counts as impact, although palette() gives it the
// "plan" colours.
bool FilmTable::impact(const std::string& style) { return !stacked(style) && style != "plan" && style != "green"; }

// Copies the passing rows, so the caller owns the result and the table stays as it was. An unknown
// id gives an empty film. Rows for opposite outcomes sit in the same film, and ok chooses between
// them: ch10 has six rows, of which four remain when ok accepts "good" and refuses "bad".
Film FilmTable::kept(const std::string& id, const std::function<bool(const std::string&)>& ok) {
    Film out;
    auto it = FILMS().find(id);
    if (it == FILMS().end()) return out;
    for (const ShotRow& r : it->second)
        if (r.cond().empty() || !ok || ok(r.cond())) out.push_back(r);
    return out;
}

// Works from the camera points alone and ignores the row's "isle" option. The card in ch6 that
// starts at bridge_TELUK gives "TELUK" here, though its option says "RIMBA".
std::string FilmTable::place(const ShotRow& row) {
    if (row.scene == "port") return "KELABU";
    const auto& isles = POINT_ISLE();
    // Point A wins when the points lie on different isles: a glide from volcano to hut is "BARA",
    // and one from wana_far to hut is "RIMBA".
    if (auto it = isles.find(row.a); it != isles.end()) return it->second;
    if (auto it = isles.find(row.b); it != isles.end()) return it->second;
    return "LINDUNG";
}

// Hours are decimal, so 17.6 means 17:36. When such an hour is given to FilmPost::inputs() as
// clock_h it also sets the warm grade: 17.6 gives (17.6 - 15.5) / 3 = 0.7 and 16.5 gives about
// 0.33, while the morning hours give 0.
double FilmTable::film_hour(const std::string& id, const std::string& scene_key) {
    // Any key other than "port" is treated as the isles.
    const bool port = scene_key == "port";
    // Must come before the next test, whose "end" prefix also matches this id and would move the
    // film from morning to late afternoon.
    if (id == "end_lindung") return port ? 9.0 : 7.2;
    if (id == "ch10" || id.rfind("end", 0) == 0) return port ? 18.4 : 16.5;
    // The remaining films land here: ch1 to ch9, pulih_return and any unknown id. The ch10 test
    // above compares the whole id, so ch1 is not caught by it.
    return port ? 17.6 : 9.5;
}

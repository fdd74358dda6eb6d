/*
 * Turns the baked text rows into lookup maps and checks those rows for faults a writer could
 * introduce. Lookups go from a language code to one of three tables, each built on first use and
 * then kept for the life of the program. The checks work on the raw rows instead of the maps,
 * because a map drops duplicate keys and loses the order that the comparison of the two dialog
 * tables relies on. Each check gathers its findings as text and carries on, so one run can report
 * many rows. The fit check chains widest_fill, wrap and the caller's measure to judge a page at
 * its largest.
 */
#include "text/lang.hpp"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>

#include "engine/core/ascii.hpp"

namespace {

// Key words of the input hints: the drawing turns them into the current key
// or button, so a translation must keep them at the head of their group.
const std::unordered_set<std::string_view> HINT_WORDS = {
    "E", "ESC", "Q", "L", "M", "B", "T", "P", "SPACE", "SHIFT", "W/S", "A/D", "WASD", "X", "R"};

// Speakers that have a name tag; "" is the narrator.
const std::unordered_set<std::string_view> SPEAKERS = {
    "", "darma", "sari", "jaya", "ulin", "bahar", "laras", "rawa", "guntur"};

// Room kept for the widest key name a binding can show in a page.
constexpr std::string_view KEY_LABEL = "WWWWWWWW";

// widest_fill holds its own list of these four with a width for each. A name added only here would
// pass the page form check but be measured at the width of its braces and letters.
const std::array<std::string_view, 4> PLACEHOLDERS = {"{DAYS}", "{DAY}", "{N}", "{MARKS}"};

std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Plain ASCII ranges, so the answer does not depend on the locale, and each byte of a multi-byte
// character is refused.
bool is_upper_text_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// Without a space the whole text is the word; a text that begins with a space gives an empty word.
std::string_view first_word(std::string_view s) {
    size_t sp = s.find(' ');
    return sp == std::string_view::npos ? s : s.substr(0, sp);
}

// Empty items are kept: "A||B" gives "A", "" and "B", and an empty text gives one empty item. The
// count is thus the number of bars plus one. The views point into the caller's text.
std::vector<std::string_view> split_bars(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t b = s.find('|', start);
        out.push_back(s.substr(start, b == std::string_view::npos ? std::string_view::npos : b - start));
        if (b == std::string_view::npos) break;
        start = b + 1;
    }
    return out;
}

// Form of one side of an interface row; apostrophes belong to keys only.
void check_ui_text(std::string_view s, bool is_key, std::string_view key, std::vector<std::string>& out) {
    const char* side = is_key ? "key " : "value of ";
    // Leaving here keeps front() and back() below from being called on an empty text, which is
    // undefined.
    if (s.empty()) {
        out.push_back(std::string(side) + q(key) + " is empty");
        return;
    }
    if (s.front() == ' ' || s.back() == ' ') out.push_back(std::string(side) + q(key) + " begins or ends with a space");
    for (char c : s) {
        bool ok = is_upper_text_char(c) || std::string_view("!#+,-./:@_|").find(c) != std::string_view::npos ||
                  (is_key && c == '\'');
        if (!ok) {
            out.push_back(std::string(side) + q(key) + " holds the character '" + std::string(1, c) + "'");
            // One bad character is enough to name the row, so a text in the wrong case gives a
            // single message and not one per letter.
            break;
        }
    }
}

// Copies the views into strings, so the entry owns its text.
DialogEntry entry_of(const text_data::DialogRow& r) {
    DialogEntry e;
    e.speaker = std::string(r.speaker);
    for (auto p : r.pages) e.pages.emplace_back(p);
    return e;
}

// emplace leaves an existing entry alone, so for a key written twice the first row wins.
Lang::DialogTable build_dialogs(const Lang::DialogRows& rows) {
    Lang::DialogTable t;
    t.reserve(rows.size());
    for (const auto& r : rows) t.emplace(std::string(r.key), entry_of(r));
    return t;
}

}  // namespace

const Lang::UiTable& Lang::UI_ID() {
    // A function-local static is filled on the first call, once even if several threads arrive
    // together. The reference returned stays valid afterwards, so callers may keep it.
    static const UiTable table = [] {
        UiTable t;
        t.reserve(text_data::UI_ID_ROWS.size());
        for (const auto& [k, v] : text_data::UI_ID_ROWS) t.emplace(std::string(k), std::string(v));
        return t;
    }();
    return table;
}

const Lang::DialogTable& Lang::DIALOGS_EN() {
    static const DialogTable table = build_dialogs(text_data::DIALOGS_EN_ROWS);
    return table;
}

const Lang::DialogTable& Lang::DIALOGS_ID() {
    static const DialogTable table = build_dialogs(text_data::DIALOGS_ID_ROWS);
    return table;
}

const Lang::UiTable& Lang::ui(std::string_view code) {
    // Static because the function returns a reference; a plain local would be gone by the time the
    // caller used it.
    static const UiTable empty;
    return code == "id" ? UI_ID() : empty;
}

const Lang::DialogTable& Lang::dialogs(std::string_view code) {
    return code == "id" ? DIALOGS_ID() : DIALOGS_EN();
}

int Lang::marks(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '#'));
}

// Appends to both lists without clearing them, so pass empty ones. "E  OPEN MAP   Q" gives the
// groups "E", "OPEN MAP", "Q" and runs of two and three spaces; the single space stays inside its
// group.
void Lang::split_spaced(std::string_view s, std::vector<std::string_view>& groups, std::vector<std::string_view>& runs) {
    size_t start = 0, i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') {
            size_t j = i;
            while (j < s.size() && s[j] == ' ') ++j;
            groups.push_back(s.substr(start, i - start));
            runs.push_back(s.substr(i, j - i));
            // The next group starts after the whole run, so a run of three is not seen again as a
            // run of two.
            start = i = j;
        } else {
            ++i;
        }
    }
    // The last group is added even when empty. This keeps groups one ahead of runs when the text
    // ends in a run or is empty.
    groups.push_back(s.substr(start));
}

std::vector<std::string> Lang::placeholders(std::string_view page) {
    std::vector<std::string> out;
    size_t i = 0;
    while ((i = page.find('{', i)) != std::string_view::npos) {
        size_t j = page.find('}', i);
        // An opening brace with no close yields the rest of the page as one item, so it still
        // counts when two pages are compared.
        if (j == std::string_view::npos) {
            out.emplace_back(page.substr(i));
            break;
        }
        out.emplace_back(page.substr(i, j - i + 1));
        i = j + 1;
    }
    return out;
}

std::string Lang::widest_fill(std::string_view page) {
    // Days and a shortfall can run to four digits; marks stay below 3.
    static const std::array<std::pair<std::string_view, std::string_view>, 4> FILL = {{
        {"{DAYS}", "9999"}, {"{DAY}", "9999"}, {"{N}", "9999"}, {"{MARKS}", "2"}}};
    std::string s(page);
    for (const auto& [ph, val] : FILL) {
        size_t i = 0;
        while ((i = s.find(ph, i)) != std::string::npos) {
            s.replace(i, ph.size(), val);
            // Steps past the inserted value, so the search resumes behind it.
            i += val.size();
        }
    }
    // A key word after "PRESS" is drawn as the player's binding, which may be
    // a longer key name than the word itself.
    std::string out;
    // Views into s, which must not change from here on; the result is built in out instead.
    std::string_view prev;
    size_t start = 0;
    while (start <= s.size()) {
        size_t sp = s.find(' ', start);
        std::string_view w = std::string_view(s).substr(start, sp == std::string::npos ? std::string::npos : sp - start);
        if (!out.empty()) out += ' ';
        // The previous word decides: in "PRESS E TO OPEN" the E becomes eight W's, while an E
        // after another word stays as written. TEKAN plays the part of PRESS in Indonesian pages.
        out += (HINT_WORDS.count(w) && (prev == "PRESS" || prev == "TEKAN")) ? std::string(KEY_LABEL) : std::string(w);
        prev = w;
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return out;
}

// With one unit per character and a width of 5, "AA BB CC" gives "AA BB" and "CC": the first pair
// measures exactly 5, which still fits. An empty text gives no lines.
std::vector<std::string> Lang::wrap(std::string_view text, int width, const Measure& measure) {
    std::vector<std::string> lines;
    std::string cur;
    size_t start = 0;
    while (start <= text.size()) {
        size_t sp = text.find(' ', start);
        std::string_view word = text.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start);
        std::string cand = cur.empty() ? std::string(word) : cur + " " + std::string(word);
        // The test on cur lets a word wider than the box take a line of its own, without an empty
        // line before it. check_dialog_fit relies on this to find such words.
        if (measure(cand) > width && !cur.empty()) {
            lines.push_back(cur);
            cur = std::string(word);
        } else {
            cur = std::move(cand);
        }
        if (sp == std::string_view::npos) break;
        start = sp + 1;
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::vector<std::string> Lang::check_ui_rows(const UiRows& rows) {
    std::vector<std::string> out;
    // Both maps hold views into the rows, so the rows' text must outlive this call.
    std::unordered_map<std::string_view, std::string_view> by_key;
    std::unordered_map<std::string, std::string_view> by_folded;
    for (const auto& [k, v] : rows) {
        check_ui_text(k, true, k, out);
        check_ui_text(v, false, k, out);
        // The first row of a repeated key stays in the map, and the repeat skips the remaining
        // comparisons.
        if (!by_key.emplace(k, v).second) {
            out.push_back("key " + q(k) + " is written twice");
            continue;
        }
        // Keys that differ only in letter case or spacing would look alike.
        std::string folded;
        // Upper-cases and squeezes each run of spaces to one, so "Open  map" and "OPEN MAP" fold
        // to the same text.
        for (char c : k) {
            if (c == ' ' && !folded.empty() && folded.back() == ' ') continue;
            folded.push_back(eng::ascii::upper(c));
        }
        auto [it, fresh] = by_folded.emplace(folded, k);
        if (!fresh) out.push_back("keys " + q(it->second) + " and " + q(k) + " differ only in case or spacing");

        if (marks(k) != marks(v))
            out.push_back("key " + q(k) + " has " + std::to_string(marks(k)) + " marks but its value has " +
                          std::to_string(marks(v)));

        // Groups between runs of spaces, and the key words at their heads.
        std::vector<std::string_view> kg, kr, vg, vr;
        split_spaced(k, kg, kr);
        split_spaced(v, vg, vr);
        // Compares the number of runs and the length of each, so two spaces turned into three are
        // reported.
        if (kr != vr)
            out.push_back("value of " + q(k) + " does not keep the runs of spaces of its key");
        // Groups are paired by position, so unequal counts would index past the shorter list. That
        // case already shows up as differing runs.
        if (kg.size() == vg.size()) {
            for (size_t i = 0; i < kg.size(); ++i) {
                std::string_view w = first_word(kg[i]);
                if (HINT_WORDS.count(w) && first_word(vg[i]) != w)
                    out.push_back("value of " + q(k) + " does not lead with the key word " + q(w));
            }
        }

        if (!k.empty() && k.front() == '@' && first_word(v) != first_word(k))
            out.push_back("value of " + q(k) + " does not start with its icon word " + q(first_word(k)));

        // A bar on either side makes it a card row, so a translation that lost its bars is still
        // caught. Four items means three bars.
        if (k.find('|') != std::string_view::npos || v.find('|') != std::string_view::npos) {
            auto ki = split_bars(k), vi = split_bars(v);
            if (ki.size() != 4 || vi.size() != 4)
                out.push_back("card row " + q(k) + " needs four items on both sides");
        }
    }
    // A value looked up again must come back unchanged.
    for (const auto& [k, v] : rows) {
        // Needs the complete by_key, hence a second pass: the matching key may stand in a later
        // row. With A giving B and B giving C, looking A up twice would end at C. A row that gives
        // its own key back is fine.
        auto it = by_key.find(v);
        if (it != by_key.end() && it->second != v)
            out.push_back("value of " + q(k) + " is the key of another row that gives " + q(it->second));
    }
    return out;
}

std::vector<std::string> Lang::check_page_form(std::string_view page, std::string_view lang) {
    std::vector<std::string> out;
    const bool id = lang == "id";
    const int lo = id ? ID_PAGE_MIN : EN_PAGE_MIN, hi = id ? ID_PAGE_MAX : EN_PAGE_MAX;
    // Counts bytes of the page as written, with placeholders at their written length and not
    // filled in.
    const int n = static_cast<int>(page.size());
    if (n < lo || n > hi)
        out.push_back("is " + std::to_string(n) + " characters long, outside " + std::to_string(lo) + " to " +
                      std::to_string(hi));
    if (!page.empty() && (page.front() == ' ' || page.back() == ' ')) out.push_back("begins or ends with a space");
    if (page.find("  ") != std::string_view::npos) out.push_back("holds a run of two spaces");
    // Placeholders are the only braces a page may hold.
    std::string rest(page);
    // Each known placeholder becomes "0", an allowed character, so "{N} MARKS" is scanned as "0
    // MARKS". A brace that is left over belongs to an unknown or broken placeholder and is
    // reported below.
    for (auto ph : PLACEHOLDERS) {
        size_t i;
        while ((i = rest.find(ph)) != std::string::npos) rest.replace(i, ph.size(), "0");
    }
    for (char c : rest) {
        if (!(is_upper_text_char(c) || std::string_view(".,-:!").find(c) != std::string_view::npos)) {
            out.push_back("holds the character '" + std::string(1, c) + "'");
            break;
        }
    }
    return out;
}

std::vector<std::string> Lang::check_dialog_tables(const DialogRows& en, const DialogRows& id) {
    std::vector<std::string> out;
    auto check_table = [&](const DialogRows& rows, std::string_view lang) {
        // Created anew for each table, since both languages are meant to use the same keys.
        std::set<std::string_view> seen;
        for (const auto& r : rows) {
            std::string where = std::string(lang) + " " + std::string(r.key);
            if (!seen.insert(r.key).second) out.push_back(where + ": key written twice");
            if (r.key.empty() || !std::all_of(r.key.begin(), r.key.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                }))
                out.push_back(where + ": key uses more than lower-case letters, digits and underscores");
            if (!SPEAKERS.count(r.speaker)) out.push_back(where + ": unknown speaker " + q(r.speaker));
            if (r.pages.empty() || static_cast<int>(r.pages.size()) > MAX_PAGES)
                out.push_back(where + ": has " + std::to_string(r.pages.size()) + " pages");
            for (size_t p = 0; p < r.pages.size(); ++p)
                for (const auto& e : check_page_form(r.pages[p], lang))
                    out.push_back(where + " page " + std::to_string(p + 1) + ": " + e);
        }
    };
    check_table(en, "en");
    check_table(id, "id");

    if (en.size() != id.size())
        out.push_back("the tables hold " + std::to_string(en.size()) + " and " + std::to_string(id.size()) + " entries");
    // Entries are paired by position, not by key, and only as far as the shorter table goes. One
    // row missing in the middle therefore reports each later pair whose keys no longer line up.
    for (size_t i = 0; i < std::min(en.size(), id.size()); ++i) {
        const auto& a = en[i];
        const auto& b = id[i];
        if (a.key != b.key) {
            out.push_back("entry " + std::to_string(i + 1) + " is " + q(a.key) + " in English but " + q(b.key) +
                          " in Indonesian");
            continue;
        }
        std::string where(a.key);
        if (a.speaker != b.speaker) out.push_back(where + ": speakers differ");
        if (a.pages.size() != b.pages.size()) {
            out.push_back(where + ": page counts differ");
            // The page loop below indexes both lists with one counter, so it needs equal counts.
            continue;
        }
        for (size_t p = 0; p < a.pages.size(); ++p)
            if (placeholders(a.pages[p]) != placeholders(b.pages[p]))
                out.push_back(where + " page " + std::to_string(p + 1) + ": placeholders differ");
    }
    return out;
}

std::vector<std::string> Lang::check_dialog_fit(const DialogRows& rows, const Measure& measure) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        const int w = dialog_width(r.speaker);
        for (size_t p = 0; p < r.pages.size(); ++p) {
            // Placeholders and key words are widened before wrapping, because longer values can
            // move line breaks and add a line.
            auto lines = wrap(widest_fill(r.pages[p]), w, measure);
            std::string where = std::string(r.key) + " page " + std::to_string(p + 1);
            if (static_cast<int>(lines.size()) > DIALOG_LINES)
                out.push_back(where + ": " + std::to_string(lines.size()) + " lines");
            // Catches single words too wide for the column, which wrapping cannot break; the line
            // count alone would let them pass.
            for (const auto& l : lines)
                if (measure(l) > w) out.push_back(where + ": the line " + q(l) + " is wider than the box");
        }
    }
    return out;
}

#pragma once
// The text tables: the language list, the Indonesian interface table and the
// two dialog tables. The rows are data (text/data/*.json, baked into
// text_data); this holder turns them into lookup maps once and offers the
// checks that keep hand-written rows honest.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/text_data.hpp"

// Lets the maps be searched with a string_view without building a string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// One keyed dialog: who speaks ("" for the narrator) and the pages shown.
struct DialogEntry {
    std::string speaker;
    std::vector<std::string> pages;
};

class Lang {
public:
    Lang() = delete;

    using UiTable = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
    using DialogTable = std::unordered_map<std::string, DialogEntry, TextHash, std::equal_to<>>;
    using UiRows = std::vector<std::pair<std::string_view, std::string_view>>;
    using DialogRows = std::vector<text_data::DialogRow>;
    // Width in pixels of a text as the game draws it.
    using Measure = std::function<int(std::string_view)>;

    // Stepping order of the language setting: [code, display name].
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> LANGS{{
        {"en", "ENGLISH"},
        {"id", "INDONESIA"},
    }};

    // English upper-case source text -> Indonesian text.
    static const UiTable& UI_ID();
    static const DialogTable& DIALOGS_EN();
    static const DialogTable& DIALOGS_ID();

    // The interface table of a language: Indonesian for "id", empty otherwise
    // (English texts are their own keys).
    static const UiTable& ui(std::string_view code);
    // The dialog table of a language: Indonesian for "id", English for any
    // other code, unknown ones included.
    static const DialogTable& dialogs(std::string_view code);

    // ---- checks of the rows; each returns one line per fault, empty when sound

    // Interface rows: unique keys, text form, "#" counts, spacing, key words,
    // icon words, card items, and no value that another row would change.
    static std::vector<std::string> check_ui_rows(const UiRows& rows);
    // The two dialog tables: same keys in the same order, same speaker, page
    // count and placeholders per page; every page in page form.
    static std::vector<std::string> check_dialog_tables(const DialogRows& en, const DialogRows& id);
    // One page: allowed characters, no double spaces, no edge spaces, length
    // bounds of its language ("en" or "id").
    static std::vector<std::string> check_page_form(std::string_view page, std::string_view lang);
    // Every page fits the dialog box (four lines at the speaker's width) once
    // its placeholders hold the widest values they can take.
    static std::vector<std::string> check_dialog_fit(const DialogRows& rows, const Measure& measure);

    // ---- helpers shared by the checks and their tests

    // Splits at every run of two or more spaces: the groups between the runs
    // (one more than the runs) and the runs themselves, as written.
    static void split_spaced(std::string_view s, std::vector<std::string_view>& groups,
                             std::vector<std::string_view>& runs);
    // Number of "#" marks in a text.
    static int marks(std::string_view text);
    // The placeholders of a page in the order they appear.
    static std::vector<std::string> placeholders(std::string_view page);
    // A page as wide as it can be drawn: each placeholder replaced by the
    // widest value it can show, and each key word after "PRESS" by a long key
    // name.
    static std::string widest_fill(std::string_view page);
    // Greedy word wrap at single spaces, as the dialog box wraps a page.
    static std::vector<std::string> wrap(std::string_view text, int width, const Measure& measure);
    // Text column of the dialog box: beside the portrait, or the narrator's.
    static int dialog_width(std::string_view speaker) { return speaker.empty() ? 388 : 342; }

    static constexpr int DIALOG_LINES = 4;
    static constexpr int EN_PAGE_MIN = 30, EN_PAGE_MAX = 248;
    static constexpr int ID_PAGE_MIN = 36, ID_PAGE_MAX = 196;
    static constexpr int MAX_PAGES = 6;
};

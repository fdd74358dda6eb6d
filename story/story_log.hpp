#pragma once
// The story journal: one horizontal timeline of the ten chapters, the two
// options of each of the five choices hanging under their chapters, and two
// columns with the four endings. The HUD makes one with itself, opens it in
// menu state "log", feeds it steps, drags, flings and taps, and asks it which
// film a selection replays. What must outlive a HUD (the stored selection,
// the developer endings) belongs to the class.
//
// The endings record lives here too: meta.cfg beside a profile's save, the
// ending kinds a finale of that profile has reached, in the order first
// reached.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"

class StoryLog {
public:
    // ---- layout, canvas pixels -------------------------------------------------
    static constexpr double CARD_W = 144, CARD_H = 81;   // the journal thumbnail size
    static constexpr double LINE_Y = 134;
    static constexpr double CH_STEP = 184;
    static constexpr double END_W = 120, END_H = 68;
    static constexpr double FOCUS_X = 200;
    static constexpr int CHAPTERS = 10;
    static constexpr int COLUMNS = 12;
    // Drags may pull the view this far past either end before it springs back.
    static constexpr double OVERSCROLL = 30;
    static constexpr double MAX_FLING = 1600;

    // The region of each chapter (chapter index 0..9).
    static constexpr std::array<const char*, CHAPTERS> CH_ISLE = {
        "LINDUNG", "KELABU", "LINDUNG", "RIMBA", "RIMBA", "TELUK", "PESISIR", "RAWA", "BARA", "LINDUNG"};

    // A choice hanging under its chapter: the panel shows the title and the
    // option texts, the tags the short labels. "gold" is the money path,
    // "green" the restoring one.
    struct Branch {
        int chapter = 0;
        const char* key = "";
        const char* title = "";
        const char* gold = "";
        const char* green = "";
        const char* gold_tag = "";
        const char* green_tag = "";
    };
    static constexpr std::array<Branch, 5> BRANCHES = {{
        {4, "elder", "THE ELDER TREE", "FELL THE ELDER TREE", "LET IT STAND", "FELL IT", "LET IT STAND"},
        {5, "karang", "THE HILL OF TELUK", "FELL THE HILL", "REPLANT RIMBA WITH BAHAR", "FELL THE HILL",
         "REPLANT RIMBA"},
        {6, "landai", "THE SHORE OF PESISIR", "CLEAR THE SHORE", "BUILD A SAND FENCE", "CLEAR THE SHORE",
         "SAND FENCE"},
        {7, "redam", "THE DRAINS OF RAWA", "DIG NEW DRAINS", "SHUT THE DRAINS", "NEW DRAINS", "SHUT DRAINS"},
        {9, "final", "THE LAND PAPERS", "SELL THE LAND", "KEEP THE LAND", "SELL THE LAND", "KEEP THE LAND"},
    }};
    // The choice under a chapter, null for a chapter without one.
    static const Branch* branch_of(int chapter);

    // ---- the texts of the panel ---------------------------------------------------
    static const std::array<const char*, CHAPTERS> CH_TEXT;
    // Per choice key: the outcome of the gold option, then of the green one.
    static const std::map<std::string, std::pair<const char*, const char*>> BRANCH_TEXT;
    static const std::map<std::string, eng::Color> REGION_COL;
    static const std::map<std::string, eng::Color> END_COL;
    static const std::map<std::string, const char*> END_HINT;

    // ---- the timeline ---------------------------------------------------------------
    struct LogItem {
        std::string kind;   // "chapter", "choice" or "ending"
        int k = -1;         // chapter index (chapter and choice)
        std::string opt;    // "gold" or "green" (choice)
        std::string e;      // ending kind (ending)
    };
    struct LogColumn {
        double x = 0;       // card centre of a chapter column, cards' left edge of an ending column
        std::string kind;   // "chapter" or "end"
        std::vector<LogItem> items;
    };
    struct Region {
        double x = 0;
        std::string name;
    };
    // A place on the timeline: column and row.
    struct Cell {
        int x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };

    StoryLog();

    // ---- what the HUD calls -----------------------------------------------------------
    // Rereads the endings, rebuilds the columns, restores the stored
    // selection (or picks the current chapter) and jumps the view to it.
    void open();
    // Clocks and scrolling, every frame while the journal is open.
    void update(double delta);
    void draw(eng::Canvas& c);
    // One step of the selection; true when it changed.
    bool move(int dx, int dy);
    // Drag scrolling to v, 30 px of overscroll allowed.
    void scroll_to(double v);
    // Free scrolling at v px/s, clamped to 1600 either way.
    void fling(double v);
    // The item under a screen point, (-1, -1) for none.
    Cell pick_at(eng::Vec2 p) const;
    // The film to replay for the selection; "" (and a shake) when none.
    std::string activate();
    // The "PREVIOUS" (0) and "NEXT" (1) buttons.
    static eng::Rect2 arrow_rect(int k);
    // The "WATCH AGAIN" button as last drawn; none when that frame had none.
    std::optional<eng::Rect2> action_rect() const { return _act_r; }
    bool can_step(int dx) const;

    // ---- derived states -------------------------------------------------------------
    static int cur_ch();
    // "done", "now", "next" or "hidden".
    static std::string ch_state(int k);
    static bool lit(int k);
    // "gold", "green" or "" while undecided.
    static std::string branch_pick(const std::string& key);
    // The film that would replay for an item, "" for none.
    std::string replay_of(const LogItem& it) const;
    // The journal thumbnail of a film, null when none is baked.
    std::shared_ptr<eng::Texture> thumb(const std::string& id);
    double max_scroll() const { return std::max(0.0, total_w - 640.0); }
    double target_scroll() const;
    const LogItem* item(Cell c) const;
    const LogItem* selected() const { return item(sel); }
    static double ease_out(double x);

    // ---- the endings record -----------------------------------------------------------
    // meta.cfg of the current profile, or at the top of the user data folder
    // while none is active; "" while there is no data folder.
    static std::string meta_path();
    static void add_ending(const std::string& kind);
    // The record, then the developer entries, then the run's own ending,
    // each kind once.
    static std::vector<std::string> endings_seen();
    // The record's list alone (empty when missing, unreadable or malformed).
    static std::vector<std::string> _read_record();

    // ---- state ----------------------------------------------------------------------
    std::vector<LogColumn> cols;
    std::vector<Region> regions;
    double total_w = 0;
    Cell sel{0, 0};
    // The stored selection, for the whole run across HUDs; x -1 until the first change.
    static inline Cell last_sel{-1, 0};
    // Ending kinds only the developer movie run adds; never written.
    static inline std::vector<std::string> dev_seen;
    double scroll = 0;
    bool free = false;
    double vel = 0;
    double t = 0, sel_t = 0, shake_t = 9;
    std::array<double, 2> arrow_t{9, 9};
    double line_fill = 0;
    std::vector<std::string> _seen;
    std::map<std::string, std::shared_ptr<eng::Texture>> _thumbs;
    std::optional<eng::Rect2> _act_r;

private:
    void _build();
    // Free scrolling: the selected column follows the view.
    void _follow_view();
    int rows(int col) const { return col >= 0 && col < int(cols.size()) ? int(cols[col].items.size()) : 0; }
    bool _seen_has(const std::string& e) const;

    // Drawing (story_log_draw.cpp).
    void _draw_backdrop(eng::Canvas& c, double a);
    void _draw_timeline(eng::Canvas& c, double a);
    void _draw_markers(eng::Canvas& c, double a);
    void _draw_column(eng::Canvas& c, int ci);
    void _draw_chapter(eng::Canvas& c, int ci, int row, double cx, double lift);
    void _draw_choice(eng::Canvas& c, int ci, int row, double cx, double lift);
    void _draw_ending(eng::Canvas& c, int ci, int row, double cx, double lift);
    void _draw_picture(eng::Canvas& c, const eng::Rect2& r, const std::string& film, const std::string& region,
                       bool is_lit, bool on);
    void _tag(eng::Canvas& c, double x, double y, double w, const std::string& text, const std::string& icon,
              eng::Color stripe, bool on);
    void _draw_header(eng::Canvas& c, double a);
    void _draw_arrows(eng::Canvas& c, double a);
    void _draw_dots(eng::Canvas& c, double a);
    void _draw_panel(eng::Canvas& c, double a);
};

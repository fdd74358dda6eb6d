#pragma once
// Banners and toasts: one paper card at the top centre with a coloured badge,
// an animated icon and one or two wrapped lines, and a queue of those
// waiting; the morning news toast; and the queue of delivery-quota events,
// which become a toast or a dialog once the player is back in play.
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"

class Hud;

// One waiting toast; an empty kind is inferred from the title when it shows.
struct BannerEntry {
    std::string title;
    std::string sub;
    std::string kind;
};

class HudToasts {
public:
    static constexpr double _TOAST_TEXT_X = 44;
    static constexpr double _TOAST_LINE_H = 10;
    static constexpr double _TOAST_PADDING = 52;
    static constexpr double NEWS_S = 5.5;
    static constexpr double TOAST_Y = 28;

    // A kind's accent and badge colours and its animated icon.
    struct Style {
        eng::Color accent;
        eng::Color badge;
        std::string icon;
    };
    static const std::map<std::string, Style> _TOAST_STYLE;
    // The kinds of that table in the order they are listed (land_dry first,
    // info last); the map itself keeps them sorted by name.
    static const std::vector<std::string> TOAST_KINDS;
    // The style of a kind; any kind not in the table takes "info"'s.
    static const Style& style(const std::string& kind);
    // Seconds a toast of this kind shows.
    static double duration(const std::string& kind);
    // The kind a title announces.
    static std::string _banner_infer(const std::string& title);

    // Where the toast showing now goes, and its lines.
    struct Layout {
        eng::Rect2 rect;
        std::vector<std::string> title;
        std::vector<std::string> sub;
    };

    explicit HudToasts(Hud& hud) : hud_(hud) {}

    void queue_banner(const std::string& title, const std::string& sub = "", bool first = false,
                      const std::string& kind = "");
    void _show_banner(const std::string& title, const std::string& sub = "", const std::string& kind = "");
    bool showing() const { return _banner_t > 0.0; }

    // The frame's clock: the toast's time runs in every menu state.
    void decay(double delta);
    // The queue, the news and the quota events, while the player plays.
    void pump();

    Layout _toast_layout(double widest = 600.0);
    void _draw_toast(eng::Canvas& c, const Layout& lay);

    // Game's events.
    void _on_goal_done(const std::string& text, int reward);
    void _on_notice(const std::string& text);
    void _on_quest_unlocked();
    void _on_side_done(const std::string& name, int coins, int tp);
    void _on_morning_news(const std::vector<std::string>& lines);
    void _on_setoran(const std::string& kind, int amount);

    std::string _banner;
    std::string _banner_sub;
    std::string _banner_kind = "info";
    double _banner_dur = 3.2;
    double _banner_t = 0.0;
    std::deque<BannerEntry> _banner_q;
    std::vector<std::string> _news_q;
    std::deque<std::pair<std::string, int>> _setoran_q;

    // A film plays or is about to: toasts wait for it.
    static bool film_owed();

private:
    void _level_toast();
    // At once, unless a film is owed: then at the end of the queue.
    void _show_or_wait(const std::string& title, const std::string& sub, const std::string& kind = "");
    Hud& hud_;
};

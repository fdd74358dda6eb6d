#pragma once
// What a film shows over the picture (canvas layer 99): the letterbox, the
// chapter title banner, the place card, the goal card, typed narration,
// speech with a portrait, the cause-and-effect card boards with their
// illustration plates, the skip and next hints and the progress dots. It
// reads the film player's state and draws nothing outside films or when the
// player's `clean` switch is on. The geometry steps are pure and public, so
// tests can check them without a window.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/node/node.hpp"

class Cinema;
struct ShotRow;
namespace eng { class Canvas; }

class FilmOverlay : public eng::Node {
public:
    explicit FilmOverlay(Cinema& c);
    void _draw(eng::Canvas& c) override;

    using WidthFn = std::function<int(const std::string&)>;
    static double ease_out(double x);
    // Greedy lines at single spaces; a word wider than the width stands alone.
    static std::vector<std::string> wrap(const std::string& text, double width, const WidthFn& w);
    // Characters shown of a text of n characters at t seconds into the shot.
    static int typed_count(bool full, double t, int n);
    // Each line's shown part for a typed count (a break's space counts as one).
    static std::vector<std::string> typed_lines(const std::vector<std::string>& lines, int typed);
    // The top of a narration's first line.
    static double narration_top(int lines) { return 335.0 - 6.0 * lines; }
    // A card's rectangle as it rests, by layout.
    static eng::Rect2 card_rect(int k, bool stacked, bool impact);
    // A card's fade in, 0-1, at t (1 when the text shows whole).
    static double card_fade(int k, double t, bool full);
    // The place card's right text: "DAY 4  09:30" in the current language.
    static std::string place_day_text(int day, double clock_h);
    // Whether the blinking hints show at this tick time.
    static bool blink_on(int64_t ms) { return (ms / 400) % 2 == 0; }

    // Drawing pieces (in drawing order).
    void draw_letterbox(eng::Canvas& c);
    void draw_title_banner(eng::Canvas& c, int chapter);
    void draw_place_card(eng::Canvas& c);
    void draw_goal_card(eng::Canvas& c);
    void draw_narration(eng::Canvas& c, const ShotRow& row);
    void draw_speech(eng::Canvas& c, const ShotRow& row);
    void draw_card(eng::Canvas& c, const ShotRow& row);
    void draw_hints(eng::Canvas& c, bool whole);
    void draw_dots(eng::Canvas& c);

private:
    Cinema& cin_;
};

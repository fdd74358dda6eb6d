/*
 * Turns a hint string into a row of small pieces, then measures or draws that row. runs() does the
 * parsing, and width() and draw() both build on it and on run_width(), so a measured hint and a
 * drawn one take the same space. Text is translated once, at the start of runs(); after that it is
 * measured and drawn with the input manager's raw switch on, which RawText sets and puts back.
 * Nothing is kept between calls, so a changed scheme or binding shows at the next draw.
 */
#include "core/key_caps.hpp"

#include <algorithm>
#include <cmath>

#include "core/assets.hpp"
#include "seams/palette.hpp"
#include "core/text_kit.hpp"
#include "engine/core/ascii.hpp"
#include "engine/os/clock.hpp"
#include "services/input_manager.hpp"

namespace {

// Three spaces part two groups. Empty pieces are dropped, and a fourth space stays at the head of
// the next piece, where split_words skips it.
std::vector<std::string> split_groups(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find("   ", start);
        std::string piece = s.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty()) out.push_back(piece);
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return out;
}

std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t sp = s.find(' ', start);
        if (sp == std::string::npos) sp = s.size();
        if (sp > start) out.push_back(s.substr(start, sp - start));
        start = sp + 1;
    }
    return out;
}

// Restores the input manager's raw switch however the caller leaves.
class RawText {
public:
    // Remembers the switch instead of assuming it was off, so one of these may live inside
    // another. Without an input manager it does nothing.
    explicit RawText(InputManager* inp) : inp_(inp) {
        if (inp_) {
            was_ = inp_->raw;
            inp_->raw = true;
        }
    }
    ~RawText() {
        if (inp_) inp_->raw = was_;
    }
    RawText(const RawText&) = delete;
    RawText& operator=(const RawText&) = delete;
private:
    InputManager* inp_;
    bool was_ = false;
};

constexpr eng::Color LIP{0.64f, 0.61f, 0.61f, 1.f};
constexpr eng::Color ORANGE{0.94f, 0.54f, 0.18f, 1.f};

}  // namespace

// Parses group by group, word by word. Key words become caps only at the head of a group or
// straight after PRESS; the first plain word ends the head, and plain words gather in pending
// until a cap or the group's end flushes them.
std::vector<KeyRun> KeyCaps::runs(const std::string& hint) {
    std::string s = text_.t(eng::ascii::upper(hint));
    for (size_t at; (at = s.find("  -  ")) != std::string::npos;) s.replace(at, 5, "   ");
    // Also true without an input manager, which keeps the _token_label call below from going
    // through a null pointer.
    const bool as_written = !inp_ || (inp_->scheme == "kb" && inp_->_defaults_kb);
    // Both languages are listed because the hint has already been translated when its words are
    // compared.
    auto is_or = [](const std::string& w) { return w == "OR" || w == "ATAU"; };
    auto is_press = [](const std::string& w) { return w == "PRESS" || w == "TEKAN"; };

    std::vector<KeyRun> out;
    for (const std::string& group : split_groups(s)) {
        const std::vector<std::string> words = split_words(group);
        std::vector<KeyRun> runs;
        std::string pending;
        // lead: still among the keys at the head of the group. press: the word just before was
        // PRESS. drop: a key had no label and no run stands before it, so the group goes unless a
        // later key gets a label.
        bool lead = true, press = false, drop = false;
        for (const std::string& w : words) {
            if (w.size() >= 3 && w[0] == '@') {
                runs.push_back({"icon", eng::ascii::lower(w.substr(1))});
                continue;
            }
            if ((lead || press) && (w == "MOUSE" || w == "LMB")) {
                runs.push_back({w == "MOUSE" ? "mouse" : "lmb", ""});
                press = false;
                continue;
            }
            // An OR between leading keys is swallowed: "ENTER OR START OK" gives two caps side by
            // side, then the text OK.
            if (lead && is_or(w) && !runs.empty()) continue;
            std::string label;
            if ((lead || press) && InputManager::TOKENS.count(w)) {
                label = as_written ? w : inp_->_token_label(w);
                // The scheme has no such control. In "E OK" with no label for E, drop is set, OK
                // then breaks the loop and the group is skipped; after PRESS the gathered words go
                // too, as they would lead to nothing.
                if (label.empty()) {
                    if (runs.empty()) drop = true;
                    if (press) {
                        pending.clear();
                        press = false;
                    }
                    continue;
                }
            } else if ((lead || press) &&
                       (std::find(CAP_RAW.begin(), CAP_RAW.end(), w) != CAP_RAW.end() ||
                        (w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z' && words.size() > 1))) {
                label = w;
            }
            // Waiting words go out before the cap to keep the reading order: "PRESS ENTER" becomes
            // the text PRESS, then the cap ENTER.
            if (!label.empty()) {
                if (!pending.empty()) runs.push_back({"text", pending});
                pending.clear();
                runs.push_back({"cap", label});
                drop = false;
                press = false;
                continue;
            }
            if (drop) break;
            lead = false;
            press = is_press(w);
            pending += pending.empty() ? w : " " + w;
        }
        if (drop) continue;
        if (!pending.empty()) runs.push_back({"text", pending});
        if (runs.empty()) continue;
        // The gap is added only ahead of a group that kept something, so vanished groups leave no
        // double or leading gaps.
        if (!out.empty()) out.push_back({"gap", ""});
        out.insert(out.end(), runs.begin(), runs.end());
    }
    return out;
}

double KeyCaps::raw_width(const std::string& text) {
    RawText raw(inp_);
    return text_.text_width(text);
}

// The 11 must match the width draw_mouse paints. A gap's 8 plus the 4 after each run puts 16
// pixels between two groups.
double KeyCaps::run_width(const KeyRun& r) {
    if (r.kind == "cap") return cap_width(r.text);
    if (r.kind == "mouse" || r.kind == "lmb") return 11;
    if (r.kind == "icon") return assets_.tex(r.text)->width();
    if (r.kind == "gap") return 8;
    return raw_width(r.text);
}

// Each run brings 4 pixels of spacing and the last one's is taken off again: runs of 13 and 20
// give 37. An empty hint would come to -4, hence the floor at 0.
double KeyCaps::width(const std::string& hint) {
    double w = 0;
    for (const KeyRun& r : runs(hint)) w += run_width(r) + 4;
    return std::max(0.0, w - 4);
}

double KeyCaps::draw(eng::Canvas& ci, double x, double y, const std::string& hint, eng::Color col,
                           double align, std::optional<eng::Color> outline) {
    const std::vector<KeyRun> runs = this->runs(hint);
    std::vector<double> widths;
    double total = 0;
    for (const KeyRun& r : runs) {
        widths.push_back(run_width(r));
        total += widths.back() + 4;
    }
    total = std::max(0.0, total - 4);
    // align 0 puts the left edge at x, 0.5 the middle, 1 the right edge: x 100, total 37 and 0.5
    // start at 81.
    double cx = std::floor(x - total * align);
    // Starting at 0.45 skips the appearing frames, so icons in hints are always in their loop. The
    // wrap after 1000 seconds is seamless: 9000 steps are exactly 1125 loops of eight.
    const double age = 0.45 + std::fmod(double(eng::os::monotonic_ms()) / 1000.0, 1000.0);
    for (size_t i = 0; i < runs.size(); ++i) {
        const KeyRun& r = runs[i];
        if (r.kind == "cap") {
            draw_cap(ci, cx, y, r.text, col.a);
        } else if (r.kind == "mouse" || r.kind == "lmb") {
            draw_mouse(ci, cx, y, r.kind == "lmb", col.a);
        } else if (r.kind == "icon") {
            draw_anim_icon(ci, r.text, {cx + std::floor(widths[i] / 2), y + 7}, age, 9.0, col.a);
        } else if (r.kind == "text") {
            RawText raw(inp_);
            text_.draw_text(ci, cx, y + 3, r.text, col, outline);
        }
        cx += widths[i] + 4;
    }
    return total;
}

// The 8 leaves room on both sides of the label; labels up to 5 pixels wide share the smallest cap,
// 13.
double KeyCaps::cap_width(const std::string& label) { return std::max(13.0, raw_width(label) + 8); }

double KeyCaps::draw_cap(eng::Canvas& ci, double x, double y, const std::string& label, double alpha) {
    x = std::floor(x);
    y = std::floor(y);
    const double w = cap_width(label);
    // A held key's cap starts one pixel lower and is one pixel shorter, so its foot stays put
    // while the top and label sink.
    const bool down = inp_ && inp_->cap_down(label);
    const float a = float(alpha);
    const double top = down ? y + 1 : y;
    const double h = down ? CAP_H - 1 : CAP_H;
    // Outline with the four corner pixels left out, then the face.
    ci.rect({x + 1, top, w - 2, 1}, Palette::INK.with_alpha(a));
    ci.rect({x + 1, top + h - 1, w - 2, 1}, Palette::INK.with_alpha(a));
    ci.rect({x, top + 1, 1, h - 2}, Palette::INK.with_alpha(a));
    ci.rect({x + w - 1, top + 1, 1, h - 2}, Palette::INK.with_alpha(a));
    ci.rect({x + 1, top + 1, w - 2, h - 2}, (down ? Palette::GOLD : Palette::CREAM).with_alpha(a));
    if (!down) ci.rect({x + 1, top + h - 2, w - 2, 1}, LIP.with_alpha(a));
    RawText raw(inp_);
    const double lw = text_.text_width(label);
    text_.draw_text(ci, x + std::floor((w - lw) / 2), top + 3, label, Palette::INK.with_alpha(a));
    return w;
}

void KeyCaps::draw_mouse(eng::Canvas& ci, double x, double y, bool lit, double alpha) {
    x = std::floor(x);
    y = std::floor(y);
    const float a = float(alpha);
    const double w = 11, h = 14;
    ci.rect({x + 1, y, w - 2, 1}, Palette::INK.with_alpha(a));
    ci.rect({x + 1, y + h - 1, w - 2, 1}, Palette::INK.with_alpha(a));
    ci.rect({x, y + 1, 1, h - 2}, Palette::INK.with_alpha(a));
    ci.rect({x + w - 1, y + 1, 1, h - 2}, Palette::INK.with_alpha(a));
    ci.rect({x + 1, y + 1, w - 2, h - 2}, Palette::CREAM.with_alpha(a));
    // The lit button is filled in two pieces to leave its rounded corner cream. The seam is
    // painted afterwards, and the unlit mouse's orange stroke goes over the seam, so the order
    // matters.
    if (lit) {
        ci.rect({x + 2, y + 1, 3, 5}, ORANGE.with_alpha(a));
        ci.rect({x + 1, y + 2, 1, 4}, ORANGE.with_alpha(a));
    }
    // The buttons' seam and the line under them.
    ci.rect({x + 5, y + 1, 1, 5}, Palette::INK.with_alpha(a));
    ci.rect({x + 1, y + 6, w - 2, 1}, Palette::INK.with_alpha(a));
    if (!lit) ci.rect({x + 5, y + 2, 1, 3}, ORANGE.with_alpha(a));
}

int KeyCaps::anim_icon_frame(double age, double left) {
    if (left < 0.3) return std::clamp(int(std::floor(left / 0.3 * 7)), 0, 7);
    if (age < 0.45) return std::clamp(int(std::floor(age / 0.45 * 7.99)), 0, 7);
    return 8 + int(std::fmod(std::floor((age - 0.45) * 9), 8.0));
}

void KeyCaps::draw_anim_icon(eng::Canvas& ci, const std::string& name, eng::Vec2 centre, double age, double left,
                              double alpha) {
    // Turning a non-finite number into an int frame is undefined, so such times draw nothing, as
    // does an icon not yet begun or already over.
    if (!std::isfinite(age) || !std::isfinite(left) || age < 0 || left <= 0) return;
    const eng::Vec2 c = centre.round();
    const eng::Color mod{1.f, 1.f, 1.f, float(alpha)};
    if (std::find(ANIM_ICONS.begin(), ANIM_ICONS.end(), name) == ANIM_ICONS.end()) {
        std::shared_ptr<eng::Texture> still = assets_.tex(name);
        ci.texture(still, {c.x - std::floor(still->width() / 2.0), c.y - std::floor(still->height() / 2.0)}, mod);
        return;
    }
    const int frame = anim_icon_frame(age, left);
    // Frames lie side by side, so frame 12 is cut from x 288.
    ci.texture_rect(assets_.tex("anim/" + name), {c.x - 12, c.y - 12, 24, 24}, {frame * 24.0, 0, 24, 24}, mod);
}


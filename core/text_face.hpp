#pragma once
// The drawing side of the game object: the assets, the text kit (font,
// translation, measuring and drawing) and the key caps, under the names the
// HUD, the menus and the films draw through (`Game.t`, `Game.draw_text`,
// `Game.draw_keys`, `Game.tex`, ...). GameCore derives from it. It keeps no
// run state: the language and the input manager it reads at every use are
// the game's own, handed in as references.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/assets.hpp"
#include "core/key_caps.hpp"
#include "core/text_kit.hpp"
#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"

class InputManager;

class TextFace {
public:
    TextFace(const std::string& lang, InputManager* const& inp)
        : text_kit{lang, inp, assets}, key_caps{text_kit, inp, assets} {}
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    // Images and JSON files by name, loaded once for the run.
    Assets assets;
    // The font, the translation and the text drawing.
    TextKit text_kit;
    // The key caps, hint runs and animated icons.
    KeyCaps key_caps;

    static constexpr int CAP_H = KeyCaps::CAP_H;
    static inline const std::vector<std::string>& ANIM_ICONS = KeyCaps::ANIM_ICONS;

    std::shared_ptr<eng::Texture> tex(const std::string& name) { return assets.tex(name); }
    const nlohmann::ordered_json& read_json(const std::string& name) { return assets.read_json(name); }
    void _set_font(const std::string& chars, const std::vector<int>& widths) { text_kit.font.set(chars, widths); }

    std::string t(const std::string& text) { return text_kit.tr.t(text); }
    std::string _t_one(const std::string& text) const { return text_kit.tr.one(text); }
    DialogEntry dialog(const std::string& key) const { return text_kit.tr.dialog(key); }
    std::string lang_name() const { return text_kit.tr.lang_name(); }

    int text_width(const std::string& text) { return text_kit.text_width(text); }
    void draw_text(eng::Canvas& ci, double x, double y, const std::string& text, eng::Color col,
                   std::optional<eng::Color> outline = std::nullopt) {
        text_kit.draw_text(ci, x, y, text, col, outline);
    }
    void draw_text_centered(eng::Canvas& ci, double cx, double y, const std::string& text, eng::Color col,
                            std::optional<eng::Color> outline = std::nullopt) {
        text_kit.draw_text_centered(ci, cx, y, text, col, outline);
    }
    std::string fit_text(const std::string& text, double max_w) { return text_kit.fit_text(text, max_w); }

    // A hint split into runs for the current scheme (see KeyRun).
    std::vector<KeyRun> key_runs(const std::string& hint) { return key_caps.runs(hint); }
    double keys_width(const std::string& hint) { return key_caps.width(hint); }
    // Draws the hint from floor(x - width * align); the width drawn.
    double draw_keys(eng::Canvas& ci, double x, double y, const std::string& hint, eng::Color col,
                     double align = 0.5, std::optional<eng::Color> outline = std::nullopt) {
        return key_caps.draw(ci, x, y, hint, col, align, outline);
    }
    double cap_width(const std::string& label) { return key_caps.cap_width(label); }
    double draw_cap(eng::Canvas& ci, double x, double y, const std::string& label, double alpha = 1.0) {
        return key_caps.draw_cap(ci, x, y, label, alpha);
    }
    void _draw_mouse(eng::Canvas& ci, double x, double y, bool lit, double alpha = 1.0) {
        key_caps.draw_mouse(ci, x, y, lit, alpha);
    }
    void draw_anim_icon(eng::Canvas& ci, const std::string& name, eng::Vec2 centre, double age,
                        double left = 9.0, double alpha = 1.0) {
        key_caps.draw_anim_icon(ci, name, centre, age, left, alpha);
    }
    static int anim_icon_frame(double age, double left) { return KeyCaps::anim_icon_frame(age, left); }
};

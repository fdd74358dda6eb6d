#pragma once
// The story's fifteen films as data: each a list of shots, each shot one of
// the two world scenes, a camera glide between two named points and one
// line of text (narration, speech, or a card of four illustrated steps).
// The film player, its overlay, the story journal and the developer tools
// read these tables; nothing changes them at run time.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

// One option value of a shot: a text, or a whole number (the card art).
struct ShotOpt {
    std::string text;
    int num = 0;
    bool is_num = false;
    ShotOpt(const char* s) : text(s) {}   // NOLINT: the table writes texts bare
    ShotOpt(std::string s) : text(std::move(s)) {}   // NOLINT
    explicit ShotOpt(int n) : num(n), is_num(true) {}
};

// One shot: scene key, camera points A and B, the shortest length in
// seconds, the English source text (a card's four items joined by "|"), the
// speaker ("" narrator, "player", a character id, "#chain" a card) and the
// options "if", "art", "style", "title", "isle".
struct ShotRow {
    std::string scene;
    std::string a, b;
    double min_s = 3.0;
    std::string text;
    std::string speaker;
    std::map<std::string, ShotOpt> opts;

    bool is_card() const { return speaker == "#chain"; }
    bool is_speech() const { return !speaker.empty() && !is_card(); }
    // A text option, or `def` when absent (or not a text).
    std::string opt(const std::string& key, const std::string& def = "") const;
    // The card illustration row 0-12; nothing for plain plates.
    std::optional<int> art() const;
    std::string cond() const { return opt("if"); }
    std::string style() const { return opt("style", "plan"); }
    std::string title() const { return opt("title", "WHAT HAPPENS"); }
    std::string isle() const { return opt("isle"); }
    // A card's items in order.
    std::vector<std::string> items() const;
};

using Film = std::vector<ShotRow>;

struct ChainPalette {
    eng::Color backdrop, fill, accent;
};

struct FilmTable {
    // Film id to its shots, and the ids in the order of the story.
    static const std::map<std::string, Film>& FILMS();
    static const std::vector<std::string>& FILM_ORDER();
    static bool has_film(const std::string& id) { return FILMS().count(id) > 0; }
    // The chapter films and their chapter index (ch1 0 ... ch10 9).
    static const std::map<std::string, int>& TITLES();
    // The place under each chapter's title banner, by chapter index.
    static const std::array<const char*, 10>& CH_ISLE();
    // Scene key to the scene the player loads.
    static const std::map<std::string, std::string>& SCENES();
    // Isles point key to the isle the place card names.
    static const std::map<std::string, std::string>& POINT_ISLE();
    // Every point key a shot may name, by scene key.
    static const std::map<std::string, std::vector<std::string>>& POINT_KEYS();

    // The card illustrations: atlas n / 4, row n % 4, column = card index.
    static const std::array<const char*, 4>& CHAIN_ATLASES();
    static constexpr int CELL_W = 120, CELL_H = 80;
    static constexpr eng::Vec2 CHAIN_ATLAS_CELL{CELL_W, CELL_H};
    static constexpr int ART_COUNT = 13;
    struct Cell {
        int atlas = 0;
        eng::Rect2 src;
    };
    // The atlas and source rectangle of card k of art n; nothing outside 0-12 / 0-3.
    static std::optional<Cell> atlas_cell(int art, int k);

    static const std::map<std::string, ChainPalette>& CHAIN_PALETTES();
    // A style's palette, "plan" for a style the table lacks.
    static const ChainPalette& palette(const std::string& style);
    // Layouts: a two-by-two grid, or a row whose last card stands out.
    static bool stacked(const std::string& style);
    static bool impact(const std::string& style);

    // The shots of a film that pass their conditions, in table order.
    static Film kept(const std::string& id, const std::function<bool(const std::string&)>& ok);
    // The place a shot names: "KELABU" in the harbour city, else the isle of
    // point A, else of point B, else "LINDUNG".
    static std::string place(const ShotRow& row);
    // The hour a film shows in a scene.
    static double film_hour(const std::string& id, const std::string& scene_key);
};

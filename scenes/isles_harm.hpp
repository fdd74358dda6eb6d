#pragma once
// The land harm made visible on the isles: the dry-land shader's values (the
// whole group's dryness and each isle's), the banners of a new harm stage and
// of an isle drying or recovering, which palms stop bearing, the cracks and
// twigs of blighted ground, and the haze of smoke and dust.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/shader.hpp"
#include "scenes/garden_data.hpp"
#include "scenes/isles_tree_view.hpp"

class IslesHarm {
public:
    static constexpr std::array<double, 5> DRY = {0.0, 0.12, 0.4, 0.7, 1.0};
    static constexpr std::array<double, 5> DEAD = {0.0, 0.0, 0.08, 0.3, 0.65};
    static constexpr std::array<const char*, 5> HARM_NOTE = {
        "", "THE AIR SMELLS OF SMOKE", "THE GROUND IS CRACKING", "THE PALMS ARE DYING", "NOTHING GROWS HERE NOW"};
    static constexpr std::array<const char*, 5> HARM_SUB = {
        "", "FEWER BUTTERFLIES COME TO THE GROVE", "FRUIT RIPENS SLOWER AND FIRES BREAK OUT",
        "KELABU PAYS LESS FOR WHAT IS LEFT", "THE RAIN HAS FORGOTTEN LINDUNG"};
    static constexpr std::array<const char*, 5> ISLE_SUB = {
        "", "THE FOREST IS THINNING", "SOIL STRUGGLES TO HOLD RAIN", "ONLY DUST AND STUMPS REMAIN",
        "NOTHING WILD LIVES HERE NOW"};
    static constexpr int MAX_ISLES = 9;

    class Host {
    public:
        virtual ~Host() = default;
        virtual const std::vector<garden::IsleRow>& isle_rows() const = 0;
        virtual int tree_count() const = 0;
        virtual IslesTree tree(int i) const = 0;
        virtual bool palm_dead(int i) const = 0;
        // Sets the palm's dead mark: its bunches start over, its fruit and
        // tint follow, its saved state is written.
        virtual void set_palm_dead(int i, bool dead) = 0;
        virtual void tint_tree(int /*i*/) {}
        // A banner: at once (harm stages) or queued (land banners).
        virtual void banner(const std::string& title, const std::string& sub, const std::string& kind,
                            bool at_once) = 0;
        virtual void sfx(const std::string& /*name*/) {}
        // Land banners may show (outside developer mode, or with "--land").
        virtual bool land_banners() const { return true; }
        // For the blight: where nothing is drawn.
        virtual int kind_at(eng::Vec2 p) const = 0;
        virtual bool blight_blocked(eng::Vec2 /*p*/) const { return false; }
    };

    explicit IslesHarm(Host& host);

    static double isle_dry(double health);
    static double dead_risk_of(double health);
    // The dry formula on one colour, as the shader computes it (tests compare the two).
    static eng::Color dry_pixel(eng::Color col, eng::Vec2 wp, double dry, const std::vector<garden::IsleRow>& isl,
                                const std::vector<double>& idry);

    // The harm stage of Game, applied (at set-up, and whenever it changed).
    void apply();
    bool stage_changed() const;
    void isle_check();
    void update_palm_health();
    // Haze strength: from the harm stage, a fire near the player, and rain.
    static double haze_k(int stage, bool fire_near, double rain);

    void draw_blight(eng::Canvas& c, eng::Vec2 view_top_left) const;
    static void draw_haze(eng::Canvas& c, eng::Vec2 view_top_left, double time, double k);

    // The materials that take the dry values (the background's and the trees').
    void add_material(std::shared_ptr<eng::ShaderProgram> m);
    void push_uniforms();

    int harm_seen() const { return _harm_seen; }
    double dry() const { return _dry; }
    const std::vector<double>& isle_dryness() const { return _idry; }
    const std::vector<garden::IsleRow>& isle_slots() const { return _isl; }

private:
    void isle_values();
    Host& _h;
    int _harm_seen = -1;
    double _dry = 0.0;
    std::vector<garden::IsleRow> _isl;
    std::vector<double> _idry;
    std::map<std::string, int> _isle_seen;
    std::vector<std::shared_ptr<eng::ShaderProgram>> _mats;
};

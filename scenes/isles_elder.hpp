#pragma once
// The elder tree of RIMBA and its keeper NEK IJAH, and the packing bench by
// the hut. The elder tree has 140 hit points kept in Game's counter
// "elder_hp", turns away every blade below the master blade, costs extra
// stamina per blow, and when it falls drops ten ironwood and the elder seed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/image/image.hpp"
#include "engine/video/canvas.hpp"
#include "scenes/garden_data.hpp"

class IslesElder {
public:
    static constexpr int GIANT_HP = 140;
    static constexpr double GIANT_STAM = 9.0;

    class Host {
    public:
        virtual ~Host() = default;
        virtual int kind_at(eng::Vec2 p) const = 0;
        virtual bool can_stand(eng::Vec2 p) const = 0;
        virtual bool solid_at(eng::Vec2 p) const = 0;
        virtual double swing_range() const = 0;
        virtual double swing_arc() const = 0;
        virtual double stamina() const = 0;
        virtual void set_stamina(double s) = 0;
        // A bounced blow: sparks, "deny", "THE BLADE BOUNCES OFF", the hint.
        virtual void bounced(int /*side*/) {}
        // "TOO TIRED" and its hint.
        virtual void tired() {}
        // A real blow: sounds, bursts, chips, leaves, the jolt.
        virtual void blow(int /*side*/) {}
        // The fall: drops, breadcrumb, goal check, save, the animation.
        virtual void felled(int /*side*/) {}
        // The seed planted: sprout, dust, sound, banner, goal check, save.
        virtual void sprouted() {}
    };

    explicit IslesElder(Host& host);

    // The place of the elder tree on RIMBA; none when no ground fits.
    static std::optional<eng::Vec2> place_giant(const Host& h, const std::vector<garden::IsleRow>& rows);
    // NEK IJAH's standing point beside the tree.
    static eng::Vec2 place_ulin(const Host& h, eng::Vec2 giant);
    // The bench near the hut, when the yard plan found none.
    static std::optional<eng::Vec2> place_bench(const Host& h, eng::Vec2 home);
    // NEK IJAH's sheet: PAK DARMA's with his greens turned purple.
    static void recolour_ulin(eng::Image& img);

    void build(std::optional<eng::Vec2> at);
    bool exists() const { return giant.has_value(); }
    bool near_giant(eng::Vec2 p, double k) const;
    bool hit(eng::Vec2 origin, double aim, int power);
    void fell(int side);
    bool plant_seed();
    std::string ulin_key() const;
    void update(double delta);
    void draw_bar(eng::Canvas& c) const;

    std::optional<eng::Vec2> giant;
    int hp = GIANT_HP;
    double show = 0.0;    // seconds the bar stays shown
    double tired_cd = 0.0;

private:
    Host& _h;
};

#pragma once
// The four people across the broken bridges (PAK BAHAR on TELUK, MBAK LARAS
// on PESISIR, BANG JALI on RAWA, KAKEK GUNTUR on BARA): where they stand in
// their small clearings, what they say by goal and choice, the three choices
// between the money path and the restoring path with their immediate
// effects, and the film camera points of the isles.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "scenes/garden_data.hpp"

class IslesRegions {
public:
    static inline const std::vector<std::string> ORDER = {"bahar", "laras", "rawa", "guntur"};
    static inline const std::map<std::string, std::string> CHOICE_OF = {
        {"bahar", "karang"}, {"laras", "landai"}, {"rawa", "redam"}};

    struct Option {
        std::string title, desc;
        bool enabled = true;
    };

    class Host {
    public:
        virtual ~Host() = default;
        virtual const std::vector<garden::IsleRow>& isle_rows() const = 0;
        // The bridge to an isle: its near and far plank ends; none without one.
        virtual std::optional<std::pair<eng::Vec2, eng::Vec2>> bridge_ends(const std::string& isle) const = 0;
        virtual bool can_stand(eng::Vec2 p) const = 0;
        virtual int kind_at(eng::Vec2 p) const = 0;
        virtual eng::Vec2 player_pos() const = 0;
        // A keyed dialog; done runs when it closes.
        virtual void talk(const std::string& key, std::function<void()> done) = 0;
        // The two-way question; the callback gets the answer's index.
        virtual void ask(const std::string& who, const std::string& text, const std::vector<Option>& opts,
                         std::function<void(int)> cb) = 0;
        // Runs f at the end of the frame.
        virtual void defer(std::function<void()> f) { f(); }
        virtual void float_text(const std::string& /*text*/) {}
        virtual void sfx(const std::string& /*name*/) {}
        virtual void save() {}
    };

    explicit IslesRegions(Host& host);

    std::optional<eng::Vec2> region_spot(const std::string& id) const;
    void plan_clearings(eng::Vec2 home, std::optional<eng::Vec2> elder);
    bool in_clearing(eng::Vec2 p) const;
    // Places the characters (after the trees and props); their points land in npcs.
    void build();
    // Body frame of the k-th character, and whether it looks left.
    static int frame(int k, double time) { return static_cast<int>(std::floor(time / 0.5 + 0.37 * k)) % 2; }
    bool mirrored(const std::string& id) const;
    // The attention mark stands over the character.
    bool attention(const std::string& id) const;

    void talk_region(const std::string& id);
    void ask_region(const std::string& id);
    void region_chosen(const std::string& id, const std::string& key, int k);

    std::map<std::string, eng::Vec2> npcs;
    std::vector<eng::Vec2> clear_pts;

    // Film camera points. What the scene knows of its places:
    struct CineData {
        eng::Vec2 home, dock;
        std::optional<eng::Vec2> mill_pt, elder;
        std::vector<eng::Vec2> lindung_palms;   // palms (kinds 1-3) on LINDUNG, standing or not
        std::map<std::string, eng::Vec2> bridge_mid;
        std::vector<garden::IsleRow> isles;
    };
    static std::optional<eng::Vec2> cine_point(const std::string& key, const CineData& d);

private:
    Host& _h;
};

#pragma once
// The plank bridges from LINDUNG to its neighbours, found in the terrain-kind
// image: each unmended one gets a gap in its middle that cannot be stood on,
// painted over with the sea beside it (the water mask under the gap takes the
// sea's value, and gets its old values back exactly when the bridge is
// mended), with three loose planks floating in it.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/image/image.hpp"
#include "engine/video/canvas.hpp"
#include "scenes/garden_data.hpp"

class IslesBridges {
public:
    static constexpr int MAX_PATCH = 9000;
    static constexpr uint32_t DEFAULT_SEA = 0x1d3f5cff;
    static constexpr uint32_t DEFAULT_SEA_MASK = 0xff0000ff;

    // The sea beside a gap: the background's colour and the mask's level there.
    struct Sea {
        uint32_t colour = DEFAULT_SEA;
        uint32_t mask = DEFAULT_SEA_MASK;
        bool operator==(const Sea&) const = default;
    };

    class Host {
    public:
        virtual ~Host() = default;
        virtual int world_w() const = 0;
        virtual int world_h() const = 0;
        virtual int kind_at(int x, int y) const = 0;
        virtual const std::vector<garden::IsleRow>& isle_rows() const = 0;
        virtual bool dock_cell(int cx, int cy) const = 0;
        virtual bool bridge_done(const std::string& isle) const = 0;
        // The background picture's pixel (0xRRGGBBAA), 0 outside or once
        // its pixels have gone to the GPU.
        virtual uint32_t bg_rgba(int x, int y) const = 0;
        // The sea a gap was painted with the last time this background was
        // read, so a set-up that finds its pixels gone paints the same sea.
        virtual std::optional<Sea> kept_sea(const std::string& /*isle*/) const { return std::nullopt; }
        virtual void keep_sea(const std::string& /*isle*/, const Sea& /*sea*/) {}
        // The scene's own water mask (one byte a pixel, or RGBA), painted in
        // place under the gaps; null without one.
        virtual eng::Image* water_mask() = 0;
        // The rectangle of the mask that was painted or restored, for the
        // water and reflections to take up.
        virtual void mask_changed(const eng::Rect2& /*area*/) {}
        // Writes a rectangle of mask pixels at top_left: how a mended gap is
        // restored once the mask's own pixels have gone to the GPU.
        virtual void mask_patch(const eng::Image& /*patch*/, eng::Vec2 /*top_left*/) {}
        // The painted sea over a gap, to sit over the background and under the water.
        virtual void add_gap_picture(const std::string& /*isle*/, const eng::Image& /*img*/, eng::Vec2 /*top_left*/) {}
        // The mended bridge's picture fades out.
        virtual void fade_gap_picture(const std::string& /*isle*/) {}
        // The mending effect: dust at the points, a shake, "fall" and the banner.
        virtual void mended(const std::string& /*isle*/, const std::vector<eng::Vec2>& /*dust*/) {}
    };

    struct Plank {
        eng::Vec2 p;
        double ph = 0, rot = 0;
    };
    struct Record {
        std::string isle;
        eng::Vec2 a, b, ga, gb, mid;
        double len = 0;
        bool built = false;
        std::vector<int> gap;            // cell keys (cx + cy * cols)
        bool painted = false;
        eng::Rect2 picture;              // where the painted sea sits
        eng::Image mask_before;          // the mask under `picture` before the gap was painted
        uint32_t sea_mask = 0;           // the mask value painted under the gap
        std::vector<Plank> debris;
    };
    struct KeptPixel {
        int x, y;
        uint32_t old;
    };

    explicit IslesBridges(Host& host, uint32_t seed = 0x5eed);

    static double hash01(int64_t a, int64_t b);

    void scan();
    void finish(Record& r);
    bool in_gap(eng::Vec2 p) const;
    bool in_gap_cell(int cx, int cy) const;
    std::vector<eng::Vec2> gap_pins() const;
    int mended() const;
    Record* find(const std::string& isle);

    void draw_debris(eng::Canvas& c, double time) const;
    // "BROKEN BRIDGE" and its wood count or lock over each unmended bridge
    // within 300 px of the player, but the one whose prompt shows (`site_isle`).
    void draw_labels(eng::Canvas& c, eng::Vec2 player, const std::string& site_isle) const;

    std::vector<Record> bridges;
    // The mask's values under each gap before it was painted.
    std::map<std::string, std::vector<KeptPixel>> wm_keep;

private:
    void paint(Record& r, eng::Rect2& painted);
    Sea sample_sea(const Record& r, const eng::Image* mask) const;
    int cols() const { return (_h.world_w() + 3) / 4; }
    int rows() const { return (_h.world_h() + 3) / 4; }
    int kind_pt(eng::Vec2 p) const;

    Host& _h;
    std::mt19937 _rng;
    std::vector<uint8_t> _gap;   // per cell: 1 gap of an unmended bridge
};

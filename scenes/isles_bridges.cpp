/*
 * Finds the bridges in the map's ground kinds and keeps a gap open in those not yet mended. scan()
 * must run first: it flood-fills patches of bridge cells, keeps one per isle, marks the middle
 * cells in _gap and has paint() cover them with sea. The water mask pixels overwritten on the way
 * are saved in wm_keep, and finish() uses them to undo the painting when a bridge is mended. Cells
 * are 4 pixels wide and numbered row by row, and the host supplies the map, the mask and the
 * pictures.
 */
#include "scenes/isles_bridges.hpp"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <deque>
#include <limits>
#include <set>

#include "core/game.hpp"
#include "scenes/isles_guide.hpp"

using eng::Vec2;

namespace {
// The smallest rectangle holding both; an empty one holds nothing.
eng::Rect2 join(const eng::Rect2& a, const eng::Rect2& b) {
    // Only a is tested for being empty, so the running total goes first, as in paint().
    if (a.size.x <= 0 || a.size.y <= 0) return b;
    const double x0 = std::min(a.pos.x, b.pos.x), y0 = std::min(a.pos.y, b.pos.y);
    const double x1 = std::max(a.end().x, b.end().x), y1 = std::max(a.end().y, b.end().y);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

IslesBridges::IslesBridges(Host& host, uint32_t seed) : _h(host), _rng(seed) {}

double IslesBridges::hash01(int64_t a, int64_t b) {
    // The mask keeps 31 bits, so a negative lane also ends in the range 0 to 0.999. With no random
    // state involved, a gap has the same ragged edge on each scan.
    int64_t v = (a * 374761393LL + b * 668265263LL) & 2147483647LL;
    v = ((v ^ (v >> 13)) * 1274126177LL) & 2147483647LL;
    return static_cast<double>(v % 1000) / 1000.0;
}

int IslesBridges::kind_pt(Vec2 p) const {
    // Floor, not a plain cast: -0.5 must become -1, outside the map, and not pixel 0.
    return _h.kind_at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool IslesBridges::in_gap_cell(int cx, int cy) const {
    // Before scan() has run _gap is empty and no cell counts as a gap.
    if (_gap.empty() || cx < 0 || cy < 0 || cx >= cols() || cy >= rows()) return false;
    return _gap[static_cast<size_t>(cy) * cols() + cx] != 0;
}

bool IslesBridges::in_gap(Vec2 p) const {
    if (_gap.empty()) return false;
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0) return false;
    // Shifting by 2 divides by the cell size: pixel 13 lies in cell 3.
    return in_gap_cell(x >> 2, y >> 2);
}

std::vector<Vec2> IslesBridges::gap_pins() const {
    std::vector<Vec2> out;
    for (const auto& b : bridges)
        if (!b.built) out.push_back(b.mid);
    return out;
}

int IslesBridges::mended() const {
    int n = 0;
    for (const auto& b : bridges) n += b.built ? 1 : 0;
    return n;
}

// The pointer leads into bridges and holds until scan() rebuilds that list; an unknown isle gives
// null.
IslesBridges::Record* IslesBridges::find(const std::string& isle) {
    for (auto& b : bridges)
        if (b.isle == isle) return &b;
    return nullptr;
}

void IslesBridges::scan() {
    bridges.clear();
    wm_keep.clear();
    const int W = _h.world_w(), H = _h.world_h(), C = cols(), R = rows();
    _gap.assign(static_cast<size_t>(std::max(0, C * R)), 0);
    if (C <= 0 || R <= 0) return;
    const auto& rows_ = _h.isle_rows();
    // Distances from this point decide which end of a bridge is a and which is b.
    const Vec2 rc = IslesGuide::isle_centre(rows_, "LINDUNG").value_or(Vec2(1576, 896));
    std::vector<uint8_t> seen(static_cast<size_t>(C * R), 0);
    // Cell 3 covers pixels 12 to 15, and its centre is taken as 14.
    auto centre = [](int cx, int cy) { return Vec2(4 * cx + 2, 4 * cy + 2); };

    struct Patch {
        Record r;
        std::vector<int> cells;
    };
    std::vector<Patch> kept;
    eng::Rect2 painted;   // of the mask, over every gap
    // Seeds are tried in every second cell both ways; the fill from a seed then visits
    // neighbouring cells one by one.
    for (int y = 2; y < H; y += 8)
        for (int x = 2; x < W; x += 8) {
            const int cx = x >> 2, cy = y >> 2;
            const int key = cy * C + cx;
            if (seen[key] || _h.dock_cell(cx, cy) || _h.kind_at(x, y) != 5) continue;
            // Flood fill with an explicit queue: right, left, down, up.
            std::vector<int> cells;
            std::deque<int> q{key};
            seen[key] = 1;
            // A patch stops growing at MAX_PATCH cells. Cells still queued stay marked as seen, so
            // they do not seed a patch of their own.
            while (!q.empty() && static_cast<int>(cells.size()) < MAX_PATCH) {
                const int k = q.front();
                q.pop_front();
                cells.push_back(k);
                const int kx = k % C, ky = k / C;
                static const int DX[4] = {1, -1, 0, 0}, DY[4] = {0, 0, 1, -1};
                for (int d = 0; d < 4; ++d) {
                    const int nx = kx + DX[d], ny = ky + DY[d];
                    if (nx < 0 || ny < 0 || nx >= C || ny >= R) continue;
                    const int nk = ny * C + nx;
                    if (seen[nk] || _h.dock_cell(nx, ny)) continue;
                    const Vec2 c = centre(nx, ny);
                    if (kind_pt(c) != 5) continue;
                    // Marked when queued, not when taken out, so that two neighbours cannot queue
                    // the same cell twice.
                    seen[nk] = 1;
                    q.push_back(nk);
                }
            }
            if (cells.size() < 20) continue;
            Vec2 a, b;
            double dn = std::numeric_limits<double>::infinity(), df = -1;
            for (int k : cells) {
                const Vec2 c = centre(k % C, k / C);
                const double d = c.distance_to(rc);
                // a ends as the cell nearest to rc and b as the farthest, so dir points away from
                // rc.
                if (d < dn) { dn = d; a = c; }
                if (d > df) { df = d; b = c; }
            }
            const double len = a.distance_to(b);
            // Also keeps len well above zero for the divisions by it here, in paint() and in
            // sample_sea().
            if (len < 30) continue;
            const Vec2 dir = (b - a) / len;
            // Looks 36 pixels past the far end, because b itself still lies on the bridge and the
            // isle begins beyond it.
            const std::string isle = IslesGuide::isle_name(rows_, b + dir * 36.0);
            // Keeps out bridges without a price; draw_labels relies on this when it calls
            // BRIDGE_COST.at().
            if (!Game.BRIDGE_COST.count(isle)) continue;
            Patch p;
            p.r.isle = isle;
            p.r.a = a;
            p.r.b = b;
            p.r.len = len;
            p.cells = std::move(cells);
            auto it = std::find_if(kept.begin(), kept.end(), [&](const Patch& k) { return k.r.isle == isle; });
            // One bridge per isle: a longer patch replaces a shorter one, and on a tie the first
            // found stays.
            if (it == kept.end()) kept.push_back(std::move(p));
            else if (len > it->r.len) *it = std::move(p);
        }

    for (auto& p : kept) {
        Record& r = p.r;
        const Vec2 dir = (r.b - r.a) / r.len;
        r.ga = r.a + (r.b - r.a) * 0.27;
        r.gb = r.a + (r.b - r.a) * 0.73;
        r.mid = (r.a + r.b) * 0.5;
        r.built = _h.bridge_done(r.isle);
        if (!r.built) {
            const Vec2 nrm(-dir.y, dir.x);
            // Half the gap as a share of the length: a bridge of 100 gets 0.17, about 34 pixels in
            // all, while one of 40 gets 0.25, so the gap never spans less than about 20 before its
            // edges are roughened.
            const double hf = std::max(0.17, 10.0 / r.len);
            for (int k : p.cells) {
                const Vec2 w = centre(k % C, k / C);
                // s runs from 0 at a to 1 at b; lane numbers the 3-pixel strips across the bridge.
                const double s = (w - r.a).dot(dir) / r.len;
                const int lane = static_cast<int>(std::floor((w - r.a).dot(nrm) / 3.0));
                // Each lane moves both edges inwards by up to 0.05. At length 100 the gap then
                // starts between 33 and 38 and ends between 62 and 67.
                const double lo = 0.5 - hf + 0.05 * hash01(lane, 7);
                const double hi = 0.5 + hf - 0.05 * hash01(lane, 13);
                if (lo < s && s < hi) {
                    r.gap.push_back(k);
                    _gap[k] = 1;
                }
            }
            // The ragged ends of the gap leave odd planks that touch neither
            // end of the bridge: no one could ever reach them, so they go
            // into the gap (and its painted sea) too.
            std::set<int> plank;
            for (int k : p.cells)
                if (!_gap[k]) plank.insert(k);
            auto nearest = [&](Vec2 to) {
                int best = -1;
                double bd = std::numeric_limits<double>::infinity();
                for (int k : plank)
                    if (const double d = centre(k % C, k / C).distance_to(to); d < bd) { bd = d; best = k; }
                return best;
            };
            std::set<int> reached;
            std::deque<int> q;
            // The search starts from the plank nearest each end. nearest() gives -1 when no plank
            // is left, and insert() drops the second start if both ends share one.
            for (int k : {nearest(r.a), nearest(r.b)})
                if (k >= 0 && reached.insert(k).second) q.push_back(k);
            while (!q.empty()) {
                const int k = q.front();
                q.pop_front();
                // A sideways step must stay in its row: with C = 100, cell 199 must not reach 200,
                // which begins the next row. Steps off the map fail the plank lookup.
                for (int nk : {k + 1, k - 1, k + C, k - C})
                    if ((nk == k + 1 || nk == k - 1 ? nk / C == k / C : true) && plank.count(nk) && reached.insert(nk).second)
                        q.push_back(nk);
            }
            for (int k : plank)
                if (!reached.count(k)) {
                    r.gap.push_back(k);
                    _gap[k] = 1;
                }
            // Runs once the stray planks have joined r.gap, so they are painted over as well.
            if (!r.gap.empty()) paint(r, painted);
        }
        bridges.push_back(std::move(r));
    }
    // The water and reflections take the painted mask once, for all the gaps.
    if (painted.size.x > 0) _h.mask_changed(painted);
}

IslesBridges::Sea IslesBridges::sample_sea(const Record& r, const eng::Image* mask) const {
    const int C = cols();
    const Vec2 dir = (r.b - r.a) / r.len;
    Vec2 nrm(-dir.y, dir.x);
    // Screen y grows downwards, so the normal is flipped to point up.
    if (nrm.y > 0) nrm = -nrm;
    // The sea beside the gap, on its upper side: the colour seen most often.
    std::map<uint32_t, int> count;
    std::map<uint32_t, uint32_t> mask_of;
    std::vector<uint32_t> order;
    for (int k : r.gap) {
        const Vec2 c(4 * (k % C) + 2, 4 * (k / C) + 2);
        // Nine samples per gap cell, 4 to 20 pixels out. Those not on kind 4, inside a gap, or
        // with bridge 4 pixels below them are left out.
        for (int s = 4; s <= 20; s += 2) {
            const Vec2 q = c + nrm * s;
            const int qx = static_cast<int>(std::floor(q.x)), qy = static_cast<int>(std::floor(q.y));
            if (_h.kind_at(qx, qy) != 4) continue;
            if (qx >= 0 && qy >= 0 && in_gap_cell(qx >> 2, qy >> 2)) continue;
            if (_h.kind_at(qx, qy + 4) == 5) continue;
            // Nothing read (no pixels at hand) leaves the default sea, not black.
            const uint32_t raw = _h.bg_rgba(qx, qy);
            if (raw == 0) continue;
            // Alpha is the low byte and is forced to full, so pixels that differ only in alpha
            // count as one colour.
            const uint32_t col = raw | 0xffu;
            // The mask value comes from the first pixel seen with this colour, so colour and mask
            // belong to one place in the sea.
            if (!count.count(col)) {
                order.push_back(col);
                mask_of[col] = mask ? mask->rgba(qx, qy) : DEFAULT_SEA_MASK;
            }
            ++count[col];
        }
    }
    Sea sea;
    int best = 0;
    for (uint32_t col : order)
        if (count[col] > best) {
            best = count[col];
            sea = {col, mask_of[col]};
        }
    return sea;
}

void IslesBridges::paint(Record& r, eng::Rect2& painted) {
    const int C = cols();
    const Vec2 dir = (r.b - r.a) / r.len;
    Vec2 nrm(-dir.y, dir.x);
    if (nrm.y > 0) nrm = -nrm;
    int bx0 = std::numeric_limits<int>::max(), by0 = bx0, bx1 = std::numeric_limits<int>::min(), by1 = bx1;
    // Just this bridge's cells. _gap may also hold those of others, which can fall inside the same
    // rectangle and have their own sea.
    std::vector<uint8_t> mine(_gap.size(), 0);
    for (int k : r.gap) {
        const int cx = k % C, cy = k / C;
        bx0 = std::min(bx0, cx * 4);
        by0 = std::min(by0, cy * 4);
        bx1 = std::max(bx1, cx * 4 + 4);
        by1 = std::max(by1, cy * 4 + 4);
        mine[k] = 1;
    }
    // The picture reaches past the cells by 6 pixels at the sides, 18 above and 12 below. It can
    // start at negative coordinates, which the loop skips.
    const int left = bx0 - 6, top = by0 - 18, right = bx1 + 6, bottom = by1 + 12;
    eng::Image* mask = _h.water_mask();

    // A background read before keeps its sea: its pixels may be gone by now.
    Sea sea;
    if (auto kept = _h.kept_sea(r.isle)) {
        sea = *kept;
    } else {
        sea = sample_sea(r, mask);
        // A plain default is not kept, since it may mean that no pixel could be read; a later scan
        // can then sample again.
        if (sea.colour != DEFAULT_SEA || sea.mask != DEFAULT_SEA_MASK) _h.keep_sea(r.isle, sea);
    }

    eng::Image img(right - left, bottom - top);
    // Must be copied before the loop below overwrites the mask; finish() needs it when the mask
    // can no longer be written directly.
    if (mask) r.mask_before = mask->region(left, top, right - left, bottom - top);
    r.sea_mask = sea.mask;
    auto& keep = wm_keep[r.isle];
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (x < 0 || y < 0) continue;
            const int cx = x >> 2, cy = y >> 2;
            if (cx >= C || cy >= rows() || !mine[cy * C + cx]) continue;
            img.set_rgba(x - left, y - top, sea.colour);
            if (mask && x < mask->width() && y < mask->height()) {
                // The old value is saved before the pixel is changed.
                keep.push_back({x, y, mask->rgba(x, y)});
                mask->set_rgba(x, y, sea.mask);
            }
        }
    r.painted = true;
    r.picture = eng::Rect2(left, top, right - left, bottom - top);
    // Without a changed mask pixel the rectangle stays out of the total, and scan() reports no
    // change for it.
    if (mask && !keep.empty()) painted = join(painted, r.picture);
    _h.add_gap_picture(r.isle, img, Vec2(left, top));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < 3; ++k) {
        Plank pl;
        // Three planks at 43, 50 and 57 percent of the way from a to b, each up to 8 pixels to
        // either side of the middle line.
        pl.p = r.a + dir * (r.len * (0.43 + 0.07 * k)) + nrm * (-8 + 16 * u(_rng));
        pl.ph = u(_rng) * 2 * M_PI;
        pl.rot = -0.5 + u(_rng);
        r.debris.push_back(pl);
    }
}

// Mends one bridge: clears its cells from _gap, restores the mask, fades the gap picture and tells
// the host. A second call returns at once.
void IslesBridges::finish(Record& r) {
    if (r.built) return;
    r.built = true;
    for (int k : r.gap)
        if (k >= 0 && k < static_cast<int>(_gap.size())) _gap[k] = 0;
    auto it = wm_keep.find(r.isle);
    if (it != wm_keep.end()) {
        if (eng::Image* mask = _h.water_mask(); mask && !it->second.empty()) {
            // Back to front, so a pixel written twice ends at its first value.
            for (auto p = it->second.rbegin(); p != it->second.rend(); ++p) mask->set_rgba(p->x, p->y, p->old);
            _h.mask_changed(r.picture);
        } else if (!it->second.empty() && !r.mask_before.empty()) {
            // The mask lives on the GPU by now: its rectangle goes back as it
            // was before the gap, with any other gap still open in it painted again.
            eng::Image patch = r.mask_before;
            const int left = static_cast<int>(r.picture.pos.x), top = static_cast<int>(r.picture.pos.y);
            for (const Record& o : bridges) {
                // Gap rectangles can overlap, and the copy predates whatever was painted after it,
                // so the pixels of gaps still open get their sea value again.
                if (&o == &r || o.built || !o.painted) continue;
                if (auto ok = wm_keep.find(o.isle); ok != wm_keep.end())
                    for (const KeptPixel& p : ok->second) patch.set_rgba(p.x - left, p.y - top, o.sea_mask);
            }
            _h.mask_patch(patch, r.picture.pos);
            _h.mask_changed(r.picture);
        }
        // Both copies of the old mask are dropped; they have served their purpose once the bridge
        // is whole.
        r.mask_before = eng::Image();
        wm_keep.erase(it);
    }
    if (r.painted) _h.fade_gap_picture(r.isle);
    r.debris.clear();
    std::vector<Vec2> dust;
    // Seven points with both ends included: at length 100 they run from 27 to 73, about 7.7 pixels
    // apart.
    for (int k = 0; k <= 6; ++k) dust.push_back(r.ga + (r.gb - r.ga) * (k / 6.0));
    _h.mended(r.isle, dust);
}

void IslesBridges::draw_debris(eng::Canvas& c, double time) const {
    static const eng::Color wood = eng::Color::hex("866246"), ink = eng::Color::hex("1f1a24");
    const eng::Color line(0.6f, 0.84f, 0.78f, 0.5f);
    for (const auto& r : bridges) {
        if (r.built || r.debris.empty()) continue;
        const Vec2 dir = (r.b - r.a) / std::max(1e-9, r.len);
        for (const auto& pl : r.debris) {
            // Position follows from time and the plank's own phase alone, so nothing is stored
            // between frames. It drifts 2 pixels each way along the bridge and bobs by at most 1
            // pixel after rounding.
            const double bob = std::sin(1.3 * time + pl.ph);
            const Vec2 ctr = pl.p + dir * (2 * bob) + Vec2(0, std::round(0.6 * std::sin(2.1 * time + pl.ph)));
            // dir turned by the plank's rot, 5 pixels long; steps from -5 to 5 along it draw
            // eleven dots, with the two tips in ink.
            const Vec2 axis = Vec2(dir.x * std::cos(pl.rot) - dir.y * std::sin(pl.rot),
                                   dir.x * std::sin(pl.rot) + dir.y * std::cos(pl.rot)) * 5.0;
            for (int k = -5; k <= 5; ++k) {
                const Vec2 q = (ctr + axis * (k / 5.0)).round();
                c.rect(eng::Rect2(q.x, q.y, 1, 2), (k == -5 || k == 5) ? ink : wood);
                c.rect(eng::Rect2(q.x, q.y + 2, 1, 1), line);
            }
        }
    }
}

void IslesBridges::draw_labels(eng::Canvas& c, Vec2 player, const std::string& site_isle) const {
    const eng::Color cream = eng::Color::hex("f6efe0"), ink = eng::Color::hex("1f1a24"),
                     gold = eng::Color::hex("f7c552"), grey = eng::Color::hex("a39c9c");
    for (const auto& r : bridges) {
        // No label for a mended bridge, for the one at site_isle, or for one more than 300 away
        // from the player.
        if (r.built || r.isle == site_isle || garden::ground_dist(r.mid, player) > 300) continue;
        const std::string title = Game.t("BROKEN BRIDGE");
        const double tw = Game.text_width(title);
        c.rect(eng::Rect2(std::round(r.mid.x - tw / 2 - 3), std::round(r.mid.y - 34 - 2), tw + 6, 11), ink);
        Game.draw_text_centered(c, std::round(r.mid.x), std::round(r.mid.y - 34), title, cream);
        std::string sub;
        eng::Color col = grey;
        if (Game.bridge_open(r.isle)) {
            char t[48];
            auto it = Game.bridges.find(r.isle);
            // A translated text must keep two %d in this order, paid then price. An isle without
            // an entry in Game.bridges shows 0, and text past 47 bytes is cut off.
            std::snprintf(t, sizeof t, Game.t("WOOD %d/%d").c_str(), it == Game.bridges.end() ? 0 : it->second,
                          Game.BRIDGE_COST.at(r.isle));
            sub = t;
            col = gold;
        } else {
            sub = Game.bridge_lock_text(r.isle);
        }
        Game.draw_text_centered(c, std::round(r.mid.x), std::round(r.mid.y - 23), sub, col, ink);
    }
}

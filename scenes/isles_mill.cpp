/*
 * Runs the mill and its yard: it finds room for the shed, pile and bench, moves the workers
 * through their day, and makes the dust and smoke. plan_yard() has to run before the yard is used,
 * because the workers' home spot depends on pile_at. After that update() tops up the workers and
 * passes each one to update_worker(), whose states lead from rest through go, chop, carry and sell
 * back to rest, with home, off and inside for the breaks. Walking goes through worker_step(),
 * which calls worker_path() when steering alone makes no headway. Loads are mirrored in
 * Game.mill_cargo, from which new workers take them up again.
 */
#include "scenes/isles_mill.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "core/game.hpp"
#include "scenes/isles_guide.hpp"

using eng::Vec2;

namespace {
constexpr double PI = 3.14159265358979323846;
// Each list holds offsets from an anchor that stand in for the object's whole footprint. The
// planners and in_yard() test just these points, so a changed outline needs its points changed
// too.
const std::vector<Vec2> SHED_PTS = {{0, 0}, {44, -22}, {-24, -12}, {20, -34}, {10, -17}, {22, -11}, {-12, -6}, {32, -28}, {-2, -23}};
const std::vector<Vec2> PILE_PTS = {{0, 0}, {40, -16}, {20, -8}, {8, -14}, {30, -18}};
const std::vector<Vec2> BENCH_PTS = {{0, 0}, {-14, 7}, {15, -7}, {28, -14}, {-26, 13}, {0, 16}, {-20, 24},
                                     {20, 10}, {0, -14}, {36, -4}, {-36, 4}, {10, 28}, {40, -22}};
Vec2 turn(Vec2 v, double a) { return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)}; }
}  // namespace

IslesMill::IslesMill(Host& host, std::optional<garden::Mill> mill, uint32_t seed)
    : _h(host), _mill(std::move(mill)), _rng(seed) {
    if (_mill) {
        // The parameter hides the field of the same name and has already been moved from, so the
        // position is read from _mill and stored through this.
        this->mill = Vec2(_mill->x, _mill->y);
        mill_pt = this->mill + Vec2(-53, -11);
    }
}

bool IslesMill::in_mill(Vec2 p, double m) const {
    if (!_mill) return false;
    const double dx = (p.x - mill.x) / 16, dy = (p.y - mill.y) / 8;
    const double u = (dx + dy) / 2, v = (dy - dx) / 2;
    return -5 - m < u && u < m && -3.6 - m < v && v < m;
}

bool IslesMill::near_mill(Vec2 p) const { return _mill && garden::ground_dist(p, mill_pt) <= 40; }

// One failing point rejects the whole spot. The ground is also probed 6 px lower, so that a point
// just above an unfit edge does not pass.
bool IslesMill::yard_free(Vec2 base, const std::vector<Vec2>& pts) const {
    const Vec2 e = Vec2(16, 8).normalized();
    for (const auto& o : pts) {
        const Vec2 q = base + o;
        if (_h.kind_at(q) > 2 || _h.kind_at(q + Vec2(0, 6)) > 2) return false;
        if (_h.solid_at(q) || in_mill(q, 0.8) || _h.in_hut(q, 0.8)) return false;
        if (q.distance_to(_truck) < 50 || q.distance_to(_cart) < 40 || q.distance_to(_home) < 60 ||
            q.distance_to(mill_pt) < 34)
            return false;
        const Vec2 w = q - mill;
        // Keeps a strip along the mill's u axis clear, from 100 px behind the mill point to 12 px
        // in front and 26 px to either side. along is the distance on the axis and off the
        // distance from it: mill_pt has about -52 and 14, so it lies within the strip.
        const double along = w.dot(e);
        const double off = std::abs(w.x * e.y - w.y * e.x);
        if (along > -100 && along < 12 && off < 26) return false;
    }
    return true;
}

// Searches rings from the inside out, and the first fit wins, so the result lies on the smallest
// ring that has room. The rings are flattened to half height to suit the slanted ground. An empty
// result means that no spot fits.
std::optional<Vec2> IslesMill::find_yard(const std::vector<Vec2>& pts, const std::vector<Vec2>& avoid) const {
    for (int r = 70; r <= 250; r += 10)
        for (int a = 0; a < 24; ++a) {
            const double ang = a * 2 * PI / 24;
            const Vec2 c = (mill + Vec2(std::cos(ang), 0.5 * std::sin(ang)) * r).round();
            if (!yard_free(c, pts)) continue;
            bool far = true;
            for (const auto& v : avoid) far = far && c.distance_to(v) >= 70;
            if (far) return c;
        }
    return std::nullopt;
}

// Like find_yard(), but around _home and with stricter ground rules. Because the rings are
// flattened, one with r = 160 passes just 80 px above and below _home, so the distances must be
// tested for each spot and do not follow from r.
void IslesMill::plan_bench() {
    const Vec2 dpt = _home + Vec2(-26, 14);
    for (int r = 100; r <= 252; r += 8)
        for (int a = 0; a < 16; ++a) {
            const double ang = a * 2 * PI / 16;
            const Vec2 q = (_home + Vec2(std::cos(ang), 0.5 * std::sin(ang)) * r).round();
            if (q.distance_to(_truck) <= 90 || q.distance_to(_cart) <= 70 || q.distance_to(dpt) <= 80 ||
                q.distance_to(_home) <= 100 || q.distance_to(_pon) <= 120)
                continue;
            if (shed_at && q.distance_to(*shed_at) < 90) continue;
            bool ok = true;
            for (const auto& o : BENCH_PTS) {
                // The footprint is also tried at 1.5 and 2.2 times its size, which leaves a margin
                // of fit ground around the bench.
                ok = ok && _h.kind_at(q + o) == 1 && _h.kind_at(q + o * 1.5) == 1 && _h.kind_at(q + o * 2.2) <= 2 &&
                     !_h.in_hut(q + o, 2.5) && !in_mill(q + o, 1.5);
                if (!ok) break;
            }
            if (ok) {
                bench = q;
                return;
            }
        }
}

void IslesMill::plan_yard(Vec2 truck, Vec2 cart, Vec2 home, Vec2 pon) {
    _truck = truck;
    _cart = cart;
    _home = home;
    _pon = pon;
    // The four places are stored first because the searches below read them. Without a mill the
    // shed, pile and bench all stay unset.
    if (!_mill) return;
    shed_at = find_yard(SHED_PTS, {});
    std::vector<Vec2> avoid;
    if (shed_at) avoid.push_back(*shed_at);
    // The shed is placed first and has first choice; the pile then has to keep 70 px away from it.
    pile_at = find_yard(PILE_PTS, avoid);
    plan_bench();
}

bool IslesMill::in_yard(Vec2 p) const {
    auto near = [&](const std::optional<Vec2>& a, const std::vector<Vec2>& pts) {
        if (!a) return false;
        for (const auto& o : pts)
            if (p.distance_to(*a + o) < 20) return true;
        return false;
    };
    return near(shed_at, SHED_PTS) || near(pile_at, PILE_PTS) || near(bench, BENCH_PTS);
}

// Grows with the wood handled, where logs delivered by workers count a third. With 10 mill logs, 4
// sold and 3 delivered, n = 10 + 4 + 1 = 15, which is the first value of stage 2.
int IslesMill::yard_stage() const {
    const int n = Game.mill_logs + Game.sold_wood() + Game.stats.get("yard") / 3;
    if (n <= 0) return 0;
    if (n < 15) return 1;
    if (n < 40) return 2;
    if (n < 90) return 3;
    return 4;
}

Vec2 IslesMill::work_home() const { return pile_at ? *pile_at + Vec2(18, 12) : mill_pt + Vec2(-10, 10); }

// Gives p back unchanged if no ring up to rmax has a standable spot, so the result is not a
// promise that one can stand there.
Vec2 IslesMill::stand_near(Vec2 p, double rmax) const {
    if (_h.can_stand(p)) return p;
    for (double r = 3; r <= rmax; r += 3)
        for (int a = 0; a < 16; ++a) {
            const double ang = a * 22.5 * PI / 180;
            const Vec2 c = (p + Vec2(std::cos(ang), 0.6 * std::sin(ang)) * r).round();
            if (_h.can_stand(c)) return c;
        }
    return p;
}

// Places the workers in a zigzag so they don't overlap: offsets are (-24, 8), (-10, 15) and (4, 8)
// for the first three, before stand_near() adjusts them.
Vec2 IslesMill::worker_slot(int i) const { return stand_near(work_home() + Vec2(-24 + 14 * i, 8 + 7 * (i % 2))); }

Vec2 IslesMill::mill_door() const { return stand_near(mill_pt + Vec2(0, 2)); }

// Every new goal has to come through here. The huge bd makes the first step count as progress, and
// clearing pathed allows one new path search for this goal.
void IslesMill::set_goal(Worker& w, Vec2 to) {
    w.goal = to;
    w.bd = 1e9;
    w.stuck = 0;
    w.path.clear();
    w.pathed = false;
}

// Only adds workers, and gives each its index in the list as its number, which is also its key in
// Game.mill_cargo. A saved load goes straight to selling, even outside working hours; otherwise a
// worker created in the off or sleep phase starts hidden at the door. The waits grow with the
// index so they don't all set off together.
void IslesMill::refresh_workers() {
    while (static_cast<int>(workers.size()) < Game.mill_workers) {
        Worker w;
        w.i = static_cast<int>(workers.size());
        w.p = worker_slot(w.i);
        w.st = "rest";
        w.wait = 1.0 + 1.3 * w.i;
        w.goal = w.p;
        w.sd = w.i % 2 == 0 ? 1 : -1;
        w.k = rnd(0, 1);
        auto it = Game.mill_cargo.find(w.i);
        const int cargo = it == Game.mill_cargo.end() ? 0 : std::max(0, it->second);
        const std::string ph = Game.work_phase();
        if (cargo > 0) {
            w.load = cargo;
            w.st = "sell";
        } else if (ph == "off" || ph == "sleep") {
            w.st = "inside";
            w.vis = 0;
            w.p = mill_door();
        }
        workers.push_back(w);
    }
}

void IslesMill::add_puff(Vec2 p, double age, double drift, bool dark) { puffs.push_back({p, age, drift, dark}); }

void IslesMill::update(double delta, bool attract) {
    if (_mill) {
        refresh_workers();
        Game.workers_live = 1.0;
        // In attract mode the workers stand still, while the shed, chimney and smoke go on.
        if (!attract)
            for (auto& w : workers) update_worker(w, delta);
        const bool runs = Game.mill_fixed();
        if (pile_at) {
            const int st = yard_stage();
            if (st != _pile_stage) {
                // Dust marks growth seen while running; a _pile_stage below zero means no stage
                // has been noted yet, so taking up the first one is silent.
                if (_pile_stage >= 0 && st > _pile_stage)
                    for (int k = 0; k < 3; ++k) _h.burst("dust", *pile_at + Vec2(8 + 12 * k, -10 - 3 * k));
                _pile_stage = st;
            }
        }
        if (shed_at) {
            _shed_t += delta;
            if (!runs) _shed_frame = 0;
            else if (_shed_t >= 0.07) {
                _shed_t = 0;
                _shed_frame ^= 1;
            }
            // The saw's dust and sound are made only with the player within 260 px, and _saw_t
            // stands still otherwise.
            if (runs && garden::ground_dist(_h.player_pos(), *shed_at) <= 260) {
                _saw_t -= delta;
                if (_saw_t <= 0) {
                    _saw_t = rnd(0.5, 1.1);
                    _h.burst("dust", *shed_at + Vec2(20, -33));
                    if (rnd(0, 1) < 0.35) _h.sfx("chop", -16);
                }
            }
        }
        if (runs) {
            _chimney_t -= delta;
            if (_chimney_t <= 0) {
                _chimney_t = 0.55;
                add_puff(mill + Vec2(-19 + rnd(-1, 1), -139), 0, rnd(3, 8), false);
            }
        }
    }
    for (auto& p : puffs) p.t += delta;
    // This limit and the 3.2 in draw_smoke() belong together: they keep a puff's u from passing 1.
    // At one puff every 0.55 s the chimney has about six in the air.
    puffs.erase(std::remove_if(puffs.begin(), puffs.end(), [](const SmokePuff& p) { return p.t > 3.2; }), puffs.end());
}

void IslesMill::draw_smoke(eng::Canvas& c) const {
    for (const auto& p : puffs) {
        const double u = p.t / 3.2;
        // The start and the offset are rounded separately, which keeps puffs on whole pixels while
        // they rise 9 px a second, drift and sway by 2 px.
        const Vec2 q = p.p.round() + Vec2(std::round(p.dx * p.t + 2 * std::sin(2 * p.t)), std::round(-9 * p.t));
        if (p.dark) {
            // Dark smoke swells from radius 2 to 8 as it fades: at u = 0.5 the radius is 5 and the
            // alpha about 0.44. The wider, fainter circle softens its edge.
            const double r = 2 + std::floor(6 * u);
            eng::Color col = eng::Color::hex("4a4248").lerp(eng::Color::hex("8c8488"), float(u));
            const float a = float(0.7 * (1 - 0.75 * u));
            c.circle(q, r + 1, col.with_alpha(a * 0.45f));
            c.circle(q, r, col.with_alpha(a));
        } else {
            const double r = 1 + std::floor(3 * u);
            eng::Color col = eng::Color::hex(u < 0.5 ? "e3dcce" : "a39c9c").with_alpha(u < 0.7 ? 0.85f : 0.45f);
            // Two crossed rectangles make a square without corners; at r = 1 they form a plus sign
            // 3 px across.
            c.rect(eng::Rect2(q.x - r, q.y - r + 1, 2 * r + 1, 2 * r - 1), col);
            c.rect(eng::Rect2(q.x - r + 1, q.y - r, 2 * r - 1, 2 * r + 1), col);
        }
    }
}

// Picks the tree nearest to the work home, not to the worker, which keeps the carrying short.
// Trees another worker holds, trees in this worker's skip list and trees within 40 px of the
// player are passed over. Returns -1 if none lies within W_REACH.
int IslesMill::worker_target(const Worker& w) const {
    const Vec2 home = work_home(), pl = _h.player_pos();
    int best = -1;
    double bd = W_REACH;
    for (int i = 0; i < _h.tree_count(); ++i) {
        const IslesTree t = _h.tree(i);
        if (t.v < 4 || t.hp_max <= 0 || t.hp <= 0 || t.felled || t.wana || t.dead || t.burning) continue;
        if (w.skip.count(i)) continue;
        bool taken = false;
        for (const auto& o : workers) taken = taken || (o.i != w.i && o.tree == i);
        if (taken) continue;
        const double d = t.pos.distance_to(home);
        if (d < bd && t.pos.distance_to(pl) > 40) {
            bd = d;
            best = i;
        }
    }
    return best;
}

// Tries the side the worker comes from first, then the far side. With neither standable the caller
// puts the tree on the skip list.
std::optional<Vec2> IslesMill::chop_spot(const Worker& w, int tree) const {
    const Vec2 t = _h.tree(tree).pos;
    const double s = w.p.x < t.x ? -13 : 13;
    if (_h.can_stand(t + Vec2(s, 5))) return t + Vec2(s, 5);
    if (_h.can_stand(t + Vec2(-s, 5))) return t + Vec2(-s, 5);
    return std::nullopt;
}

// Breadth-first search on 6 px cells inside a box around both ends, padded so that detours fit. An
// empty result means no way was found or the box was too large; worker_step() then goes on
// steering straight at its goal.
std::vector<Vec2> IslesMill::worker_path(Vec2 from, Vec2 to) const {
    ++path_searches;
    const double x0 = std::max(4.0, std::min(from.x, to.x) - 200), x1 = std::min(_h.world_w() - 4.0, std::max(from.x, to.x) + 200);
    const double y0 = std::max(4.0, std::min(from.y, to.y) - 140), y1 = std::min(_h.world_h() - 4.0, std::max(from.y, to.y) + 140);
    const int cw = static_cast<int>(std::ceil((x1 - x0) / 6)), ch = static_cast<int>(std::ceil((y1 - y0) / 6));
    if (cw <= 0 || ch <= 0 || static_cast<long>(cw) * ch > MAX_PATH_CELLS) return {};
    auto centre = [&](int cx, int cy) { return Vec2(x0 + cx * 6 + 3, y0 + cy * 6 + 3); };
    auto cell = [&](Vec2 p) {
        return std::pair<int, int>(std::clamp(static_cast<int>((p.x - x0) / 6), 0, cw - 1),
                                   std::clamp(static_cast<int>((p.y - y0) / 6), 0, ch - 1));
    };
    const auto [sx, sy] = cell(from);
    const auto [gx, gy] = cell(to);
    // In parent, -2 is a cell not yet reached, -1 the start, and anything else the cell it was
    // reached from. standable starts at -1 for not yet asked, so can_stand() runs at most once per
    // cell.
    std::vector<int> parent(static_cast<size_t>(cw * ch), -2);
    std::vector<int8_t> standable(static_cast<size_t>(cw * ch), -1);
    auto ok = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= cw || cy >= ch) return false;
        int8_t& s = standable[cy * cw + cx];
        if (s < 0) s = _h.can_stand(centre(cx, cy)) ? 1 : 0;
        return s == 1;
    };
    std::deque<int> q{sy * cw + sx};
    parent[sy * cw + sx] = -1;
    int reached = -1;
    static const int DX[8] = {1, -1, 0, 0, 1, -1, 1, -1}, DY[8] = {0, 0, 1, -1, 1, 1, -1, -1};
    while (!q.empty()) {
        const int c = q.front();
        q.pop_front();
        const int cx = c % cw, cy = c / cw;
        // Reaching a neighbour of the goal cell is enough, diagonals included (1.41), because the
        // centre of the goal cell itself may not be standable.
        if ((cx == gx && cy == gy) || std::hypot(cx - gx, cy - gy) <= 1.5) {
            reached = c;
            break;
        }
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + DX[k], ny = cy + DY[k];
            if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
            const int n = ny * cw + nx;
            if (parent[n] != -2 || !ok(nx, ny)) continue;
            // A diagonal step needs both cells beside it free, or the worker would be led across a
            // blocked corner.
            if (k >= 4 && (!ok(cx + DX[k], cy) || !ok(cx, cy + DY[k]))) continue;
            parent[n] = c;
            q.push_back(n);
        }
    }
    if (reached < 0) return {};
    std::vector<int> cells;
    // Follows the parents back until the start's -1 ends the loop, hence the reversal after it.
    for (int c = reached; c >= 0; c = parent[c]) cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    std::vector<Vec2> out;
    for (size_t j = 1; j < cells.size(); ++j) {
        const size_t pos = j - 1;
        bool turn_here = false;
        if (j + 1 < cells.size()) {
            const int a = cells[j - 1], b = cells[j], c = cells[j + 1];
            turn_here = (b % cw - a % cw) != (c % cw - b % cw) || (b / cw - a / cw) != (c / cw - b / cw);
        }
        // Keeps a waypoint at each turn and at every third cell. A straight run of 8 cells keeps
        // cells 3 and 6, then the exact goal; the start cell is left out.
        if (pos % 3 == 2 || turn_here) out.push_back(centre(cells[j] % cw, cells[j] / cw));
    }
    out.push_back(to);
    return out;
}

// Moves one frame towards to and returns true on arrival. A worker who has been stuck for more
// than half a second may arrive from 9 px away instead of 3, so a spot that can't quite be reached
// doesn't hold him.
bool IslesMill::worker_step(Worker& w, Vec2 to, double delta) {
    const double dist = w.p.distance_to(to);
    w.mv = false;
    if (dist < 3 || (dist < 9 && w.stuck > 0.5)) {
        w.stuck = 0;
        return true;
    }
    const Vec2 pl = _h.player_pos();
    if (garden::ground_dist(pl, w.p) < 18) {
        w.blk += delta;
        // The worker waits and faces a player in his way for one second in all, then walks on. blk
        // is cleared only once the player is 18 px or more away, so he does not stop again at each
        // frame.
        if (w.blk < 1.0) {
            w.face = pl.x < w.p.x ? -1 : 1;
            return false;
        }
    } else {
        w.blk = 0;
    }
    if (!w.path.empty() && w.p.distance_to(w.path.front()) < 4) {
        w.path.erase(w.path.begin());
        // The next waypoint is farther off than the one just reached, so the best distance starts
        // afresh; otherwise the walk towards it would count as being stuck.
        w.bd = 1e9;
        w.stuck = 0;
    }
    Vec2 head = w.path.empty() ? to : w.path.front();
    // Searching is costly, so it happens once per goal and only after 0.9 s without progress. head
    // was chosen above, so the new path takes effect from the next call.
    if (w.path.empty() && w.stuck > 0.9 && !w.pathed) {
        w.pathed = true;
        w.path = worker_path(w.p, to);
        w.bd = 1e9;
        w.stuck = 0;
    }
    const Vec2 dir = (head - w.p).normalized();
    const double step = std::min(W_SPEED * delta, w.p.distance_to(head));
    // Angles in radians, tried in order: straight on, then up to 1.8 on the side given by sd, then
    // up to 1.35 on the other. Flipping sd swaps the sides, which helps a worker caught on the
    // wrong side of an obstacle.
    static const double TURNS[8] = {0, 0.45, 0.9, 1.35, 1.8, -0.45, -0.9, -1.35};
    Vec2 moved = w.p;
    bool any = false;
    for (double t : TURNS) {
        const Vec2 c = w.p + turn(dir, t * w.sd) * step;
        if (_h.can_stand(c)) {
            moved = c;
            any = true;
            break;
        }
    }
    if (!any) w.sd = -w.sd;
    const Vec2 mvec = moved - w.p;
    w.p = moved;
    w.mv = any && mvec.length() > 0;
    const double nd = w.p.distance_to(head);
    // Progress means getting at least 1.5 px closer than the best so far, so pacing to and fro
    // still counts as stuck. After each further 1.4 s of that the preferred side changes.
    if (nd < w.bd - 1.5) {
        w.bd = nd;
        w.stuck = 0;
    } else {
        const double before = w.stuck;
        w.stuck += delta;
        if (std::floor(w.stuck / 1.4) > std::floor(before / 1.4)) w.sd = -w.sd;
    }
    w.k += delta;
    if (std::abs(mvec.x) > 0.05) w.face = mvec.x > 0 ? 1 : -1;
    w.up = -mvec.y > 0.3 * std::abs(mvec.x);
    return false;
}

void IslesMill::leave_work(Worker& w) {
    w.tree = -1;
    w.st = "home";
    if (Game.work_phase() == "lunch") {
        set_goal(w, worker_slot(w.i));
        w.dest = "yard";
    } else {
        set_goal(w, mill_door());
        w.dest = "in";
    }
}

// Last resort for a worker who can't get through: he is put down at his goal, where the next
// worker_step() reports arrival if the goal is standable. vis starts at 0 so that he fades in
// there.
void IslesMill::unstick(Worker& w) {
    if (garden::ground_dist(w.p, _h.player_pos()) <= 260) _h.burst("dust", w.p);
    w.p = stand_near(w.goal);
    w.vis = 0;
    w.bd = 1e9;
    w.stuck = 0;
}

void IslesMill::sell(Worker& w) {
    const int each = Game.item_price("log", Game.MILL_RATE);
    const double room = std::max(0.0, Game.mill_cap() - Game.mill_stock);
    // Only whole logs that fit under the cap are delivered. With a price of 7, room for 20 and a
    // load of 4, two logs go in for 14 and two stay. The max guards against dividing by zero.
    const int delivered = std::min(w.load, static_cast<int>(std::floor(room / std::max(1, each))));
    const int got = delivered * each;
    Game.add_stat("yard", delivered);
    Game.mill_stock += got;
    w.load -= delivered;
    if (got > 0 && garden::ground_dist(w.p, _h.player_pos()) <= 260) {
        _h.float_text(w.p + Vec2(0, -30), "+" + std::to_string(got));
        _h.burst("dust", w.p);
    }
    if (w.load > 0) {
        // A worker with logs left stays in the sell state and tries again every 0.6 s until there
        // is room.
        Game.mill_cargo[w.i] = w.load;
    } else {
        Game.mill_cargo.erase(w.i);
        w.st = "rest";
        w.wait = rnd(3.5, 6.0);
    }
}

// One step of the worker's states, then his look. The end of working hours interrupts rest, go and
// chop, but carry and sell are always finished first, so a felled tree's logs are not dropped.
void IslesMill::update_worker(Worker& w, double delta) {
    const std::string ph = Game.work_phase();
    const bool work = ph == "work";
    auto tree_gone = [&] {
        if (w.tree < 0 || w.tree >= _h.tree_count()) return true;
        const IslesTree t = _h.tree(w.tree);
        return t.felled || t.burning;
    };
    if (w.st == "rest") {
        if (!work) {
            leave_work(w);
        } else if ((w.wait -= delta) <= 0) {
            const int t = worker_target(w);
            // With nothing to fell the skip list is emptied, so trees given up earlier get another
            // try after 3 s.
            if (t < 0) {
                w.wait = 3.0;
                w.skip.clear();
            } else if (auto spot = chop_spot(w, t)) {
                w.tree = t;
                set_goal(w, *spot);
                w.st = "go";
            } else {
                w.skip.insert(t);
                w.wait = 0.2;
            }
        }
    } else if (w.st == "go") {
        if (!work) {
            leave_work(w);
        } else if (tree_gone()) {
            w.tree = -1;
            w.st = "rest";
            w.wait = 0.5;
        } else if (worker_step(w, w.goal, delta)) {
            w.st = "chop";
            w.hit = 0;
            w.face = _h.tree(w.tree).pos.x < w.p.x ? -1 : 1;
        } else if (w.stuck > 2.2) {
            w.skip.insert(w.tree);
            w.tree = -1;
            w.st = "rest";
            w.wait = 0.3;
        }
    } else if (w.st == "chop") {
        if (tree_gone()) {
            w.tree = -1;
            w.st = "rest";
            w.wait = 1.0;
        } else if (!work) {
            leave_work(w);
        } else {
            const double before = w.hit;
            w.hit += delta;
            // The blow falls once per 1.15 s swing, in the frame where hit crosses 0.75. It falls
            // however far away the player is; distance affects just the sound and the flag handed
            // to worker_blow().
            if (before < 0.75 && w.hit >= 0.75) {
                const double d = garden::ground_dist(w.p, _h.player_pos());
                _h.worker_blow(w.tree, d <= 240);
                if (d <= 240) _h.sfx("chop", -10 - d / 30);
                if (_h.tree(w.tree).hp <= 0) {
                    w.load = _h.worker_fell(w.tree);
                    // The load is recorded as soon as the tree is down, so refresh_workers() can
                    // restore it if the worker is created anew on the way.
                    Game.mill_cargo[w.i] = w.load;
                    w.tree = -1;
                    set_goal(w, stand_near(work_home()));
                    w.st = "carry";
                }
            }
            // The state is checked again because felling has just changed it and the goal is
            // already set.
            if (w.st == "chop" && w.hit >= 1.15) w.hit = 0;
        }
    } else if (w.st == "carry") {
        if (worker_step(w, w.goal, delta)) {
            w.st = "sell";
            w.hit = 0;
        } else if (w.stuck > 3.0) {
            unstick(w);
        }
    } else if (w.st == "sell") {
        w.hit += delta;
        if (w.hit >= 0.6) {
            w.hit -= 0.6;
            sell(w);
        }
    } else if (w.st == "home") {
        if (worker_step(w, w.goal, delta)) {
            if (w.dest == "in") {
                w.st = "inside";
                if (garden::ground_dist(w.p, _h.player_pos()) <= 260) _h.burst("dust", w.p);
            } else {
                w.st = "off";
                w.face = mill_pt.x < w.p.x ? -1 : 1;
            }
        } else if (w.stuck > 3.0) {
            unstick(w);
        }
    } else if (w.st == "off") {
        if (work) {
            w.st = "rest";
            w.wait = 0.4 + 0.9 * w.i;
        } else if (ph != "lunch") {
            leave_work(w);
        }
    } else if (w.st == "inside") {
        w.p = mill_door();
        if (work) {
            w.wait -= delta;
            // wait is held at 0 outside working hours and then runs below it, so the workers come
            // out one by one: after 0.6 s, 1.7 s, 2.8 s and so on.
            if (w.wait <= -(0.6 + 1.1 * w.i)) {
                w.st = "rest";
                w.wait = 0.3;
                w.load = 0;
            }
        } else {
            w.wait = 0;
        }
    }
    // Look.
    int frame = static_cast<int>(std::floor(w.k / 0.45)) % 2;
    if (w.mv && (w.st == "go" || w.st == "home")) frame = 2 + static_cast<int>(std::floor(w.k / 0.16)) % 4;
    if (w.mv && w.st == "carry") frame = 2 + static_cast<int>(std::floor(w.k / 0.2)) % 4;
    if (w.st == "chop") frame = w.hit < 0.75 ? 12 : 13;
    // Frames 0 and 1 are standing, 2 to 5 walking, the same six plus 6 when facing up, and 12 and
    // 13 the swing, which has no upward form.
    if (frame < 12 && w.up) frame += 6;
    w.frame = frame;
    const double target = w.st == "inside" ? 0.0 : 1.0;
    // Moves vis towards its target at 1.5 a second without passing it, so a full fade takes about
    // 0.67 s.
    w.vis = w.vis < target ? std::min(target, w.vis + 1.5 * delta) : std::max(target, w.vis - 1.5 * delta);
}

std::vector<std::pair<Vec2, std::string>> IslesMill::status_labels() const {
    std::vector<std::pair<Vec2, std::string>> out;
    if (!_mill) return out;
    const std::string ph = Game.work_phase();
    int inside = 0;
    for (const auto& w : workers) inside += w.st == "inside" ? 1 : 0;
    if (inside > 0) {
        char t[64];
        std::snprintf(t, sizeof t, Game.t(ph == "sleep" ? "WORKERS ASLEEP %d" : "WORKERS RESTING %d").c_str(), inside);
        out.push_back({mill_pt + Vec2(0, -14), t});
    }
    std::vector<Vec2> done;
    for (const auto& w : workers) {
        if ((w.st != "off" && w.st != "home") || w.vis < 0.6) continue;
        bool near = false;
        // Workers within 70 px of one already labelled share that label, so a group leaving
        // together doesn't stack its texts.
        for (auto& d : done) near = near || d.distance_to(w.p) < 70;
        if (near) continue;
        done.push_back(w.p);
        out.push_back({w.p + Vec2(6, 0), ph == "lunch" ? "LUNCH" : "GOING HOME"});
    }
    return out;
}

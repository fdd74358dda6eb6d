#pragma once
// Ambience loops (.amb): layers of steady filtered noise and of small seeded
// events (swells, calls, slaps, bells, drops), rendered to one seamless mono
// loop. Lines are "key value..." with '#' comments.
//
//   loop 40               seconds
//   rate 22050
//   seed 3                every bake gives the same bytes
//
//   layer KIND            a layer; the keys after it set it:
//     every 2             mean seconds from one event to the next
//     jitter 1            each gap is that much longer or shorter, at random
//     vary 0.5            an event is up to this part quieter, at random
//     level 0.3
//     band 300 2000       high-pass and low-pass in Hz (0 = off)
//     pitch 2500 4000     lowest and highest pitch in Hz
//     count 2 5           fewest and most calls, pulses or strikes in an event
//     length 0.04 0.09    shortest and longest call (for bell: ring time)
//     gap 0.06            seconds between the calls of one event
//     sweep 5             semitones a chirp slides (up or down, at random)
//     pulses 30           pulses per second of a trill
//     buzz 0.5            0 pure tone .. 1 reedy
//     rise 1.5 2.5        seconds a swell takes to build
//     fall 2.5 4          seconds it takes to die away
//     wobble 10 0.3       a steady layer swells: period in seconds, depth 0..1
//
// Kinds: bed (steady noise: wind, far surf, rain hiss), surf, chirp (birds),
// cricket, frog, gull, slap (water on hulls and piles), bell, drops (rain).
// A kind takes only the keys that mean something to it.
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "tools/bake/loop.hpp"
#include "tools/bake/pix.hpp"
#include "tools/bake/synth.hpp"

namespace bake {

struct AmbLayer {
    std::string kind;
    std::map<std::string, std::array<double, 2>> v;   // every key of the kind, defaults filled in
    double get(const std::string& k) const { return v.at(k)[0]; }
    double lo(const std::string& k) const { return v.at(k)[0]; }
    double hi(const std::string& k) const { return v.at(k)[1]; }
};

struct Ambience {
    double seconds = 40;
    int rate = 22050;
    uint32_t seed = 1;
    std::vector<AmbLayer> layers;
    size_t loop_samples() const { return size_t(std::llround(seconds * rate)); }
};

namespace detail {

struct AmbKey {
    const char* name;
    int count;
    double min, max;
};

inline const std::vector<AmbKey>& amb_keys() {
    static const std::vector<AmbKey> k = {
        {"every", 1, 0.003, 60}, {"jitter", 1, 0, 60},     {"vary", 1, 0, 1},       {"level", 1, 0, 2},
        {"band", 2, 0, 11000},   {"pitch", 2, 20, 10000},  {"count", 2, 1, 40},     {"length", 2, 0.002, 10},
        {"gap", 1, 0.005, 5},    {"sweep", 1, -24, 24},    {"pulses", 1, 1, 100},   {"buzz", 1, 0, 1},
        {"rise", 2, 0.05, 20},   {"fall", 2, 0.05, 30},    {"wobble", 2, 0, 60},
    };
    return k;
}

using Defaults = std::map<std::string, std::array<double, 2>>;

// The keys of each kind with their defaults.
inline const std::map<std::string, Defaults>& amb_kinds() {
    static const std::map<std::string, Defaults> k = {
        {"bed", {{"level", {0.3, 0}}, {"band", {200, 2000}}, {"wobble", {10, 0.3}}}},
        {"surf", {{"every", {7, 0}}, {"jitter", {2, 0}}, {"vary", {0.4, 0}}, {"level", {0.6, 0}},
                  {"band", {80, 1400}}, {"rise", {1.5, 2.5}}, {"fall", {2.5, 4}}}},
        {"chirp", {{"every", {2, 0}}, {"jitter", {1, 0}}, {"vary", {0.6, 0}}, {"level", {0.3, 0}},
                   {"pitch", {2500, 4000}}, {"count", {2, 5}}, {"length", {0.04, 0.09}}, {"gap", {0.06, 0}},
                   {"sweep", {5, 0}}}},
        {"cricket", {{"every", {0.6, 0}}, {"jitter", {0.1, 0}}, {"vary", {0.3, 0}}, {"level", {0.2, 0}},
                     {"pitch", {4300, 4500}}, {"count", {3, 4}}, {"pulses", {30, 0}}, {"buzz", {0, 0}}}},
        {"frog", {{"every", {2, 0}}, {"jitter", {1, 0}}, {"vary", {0.4, 0}}, {"level", {0.3, 0}},
                  {"pitch", {280, 360}}, {"count", {6, 10}}, {"pulses", {16, 0}}, {"buzz", {0.7, 0}}}},
        {"gull", {{"every", {6, 0}}, {"jitter", {3, 0}}, {"vary", {0.6, 0}}, {"level", {0.3, 0}},
                  {"pitch", {800, 1100}}, {"count", {1, 4}}, {"length", {0.2, 0.4}}, {"gap", {0.12, 0}}}},
        {"slap", {{"every", {1.2, 0}}, {"jitter", {0.8, 0}}, {"vary", {0.6, 0}}, {"level", {0.4, 0}},
                  {"band", {300, 1500}}, {"length", {0.08, 0.2}}}},
        {"bell", {{"every", {12, 0}}, {"jitter", {4, 0}}, {"vary", {0.3, 0}}, {"level", {0.2, 0}},
                  {"pitch", {500, 700}}, {"count", {1, 3}}, {"gap", {1.2, 0}}, {"length", {3, 4}}}},
        {"drops", {{"every", {0.02, 0}}, {"jitter", {0.015, 0}}, {"vary", {0.9, 0}}, {"level", {0.2, 0}},
                   {"pitch", {1500, 4500}}, {"length", {0.006, 0.025}}}},
    };
    return k;
}

}  // namespace detail

inline bool parse_ambience(const std::string& text, Ambience& amb, std::string& err) {
    amb = Ambience{};
    const auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string l = strip_comment(lines[i]);
        if (l.empty()) continue;
        const auto w = words(l);
        auto fail = [&](const std::string& msg) {
            err = "line " + std::to_string(i + 1) + ": " + msg;
            return false;
        };
        std::vector<double> v;
        for (size_t k = 1; k < w.size() && w[0] != "layer"; ++k) {
            double d;
            if (!parse_number(w[k], d)) return fail("not a number: " + w[k]);
            v.push_back(d);
        }
        const std::string& k = w[0];
        if (k == "layer") {
            const auto& kinds = detail::amb_kinds();
            auto it = w.size() == 2 ? kinds.find(w[1]) : kinds.end();
            if (it == kinds.end())
                return fail("layer takes one kind: bed, surf, chirp, cricket, frog, gull, slap, bell or drops");
            amb.layers.push_back(AmbLayer{w[1], it->second});
        } else if (k == "loop") {
            if (v.size() != 1 || v[0] < 5 || v[0] > 120) return fail("loop takes seconds from 5 to 120");
            amb.seconds = v[0];
        } else if (k == "rate") {
            if (v.size() != 1 || (v[0] != 22050 && v[0] != 32000 && v[0] != 44100 && v[0] != 48000))
                return fail("rate must be 22050, 32000, 44100 or 48000");
            amb.rate = int(v[0]);
        } else if (k == "seed") {
            if (v.size() != 1 || v[0] < 0 || v[0] > 4294967295.0) return fail("seed takes one whole number");
            amb.seed = uint32_t(v[0]);
        } else {
            const detail::AmbKey* key = nullptr;
            for (const auto& a : detail::amb_keys())
                if (k == a.name) key = &a;
            if (!key) return fail("unknown key \"" + k + "\"");
            if (amb.layers.empty()) return fail("\"" + k + "\" before any layer");
            AmbLayer& layer = amb.layers.back();
            auto slot = layer.v.find(k);
            if (slot == layer.v.end()) return fail("a " + layer.kind + " layer has no \"" + k + "\"");
            if (int(v.size()) != key->count)
                return fail(k + " takes " + std::to_string(key->count) + (key->count == 1 ? " value" : " values"));
            for (double d : v)
                if (d < key->min || d > key->max) return fail(k + " out of range");
            if (key->count == 2 && k != "band" && k != "wobble" && v[0] > v[1])
                return fail(k + ": the first value is the smaller");
            if (k == "band" && v[0] > 0 && v[1] > 0 && v[0] >= v[1]) return fail("band: low must be below high");
            slot->second = {v[0], key->count == 2 ? v[1] : 0.0};
        }
    }
    if (amb.layers.empty()) {
        err = "no layers";
        return false;
    }
    for (const auto& layer : amb.layers)
        if (layer.v.count("band") && layer.hi("band") >= 0.49 * amb.rate) {
            err = "a " + layer.kind + " band reaches past half the rate";
            return false;
        }
    return true;
}

namespace detail {

constexpr double TAU = 2.0 * std::numbers::pi;

// Raised-cosine bump over u in [0, 1]: starts and ends at zero, smoothly.
inline double bump(double u) { return u <= 0 || u >= 1 ? 0.0 : 0.5 - 0.5 * std::cos(TAU * u); }

// Adds a steady layer: noise filtered round the loop twice, so the filters
// have settled when the kept second pass starts and its end meets its head.
inline void render_bed(const AmbLayer& L, int rate, size_t len, Rng& rng, std::vector<double>& out) {
    std::vector<double> noise(len);
    for (double& s : noise) s = rng.bipolar();
    Band band;
    band.set(L.lo("band"), L.hi("band"), rate);
    for (double s : noise) band.run(s);
    // The wobble fits a whole number of times in the loop.
    const double period = L.lo("wobble"), depth = L.hi("wobble");
    const double cycles = period > 0 ? std::max(1.0, std::round(double(len) / rate / period)) : 0.0;
    const double phase = rng.unit();
    for (size_t n = 0; n < len; ++n) {
        const double w =
            cycles > 0 ? 1.0 - depth * 0.5 * (1.0 + std::sin(TAU * (cycles * double(n) / len + phase))) : 1.0;
        out[n] += L.get("level") * 3.0 * w * band.run(noise[n]);
    }
}

// A wave breaking: band noise that brightens as it builds and darkens as it
// runs up the sand.
inline void render_swell(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const double rise = rng.range(L.lo("rise"), L.hi("rise")), fall = rng.range(L.lo("fall"), L.hi("fall"));
    ev.assign(size_t((rise + fall) * rate), 0.0);
    OnePole hp, lp1, lp2;
    hp.set(L.lo("band"), rate);
    const double lo = std::max(60.0, L.lo("band")), hi = L.hi("band") > 0 ? L.hi("band") : 0.45 * rate;
    for (size_t n = 0; n < ev.size(); ++n) {
        const double t = double(n) / rate;
        const double env = t < rise ? std::pow(std::sin(0.5 * std::numbers::pi * t / rise), 2.0)
                                    : std::pow(1.0 - (t - rise) / fall, 2.0);
        const double cut = lo + (hi - lo) * env * env;
        lp1.set(cut, rate);
        lp2.a = lp1.a;
        ev[n] = amp * 4.0 * env * lp2.low(lp1.low(hp.high(rng.bipolar())));
    }
}

// A bird's call: a run of short sliding whistles.
inline void render_chirps(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const int count = int(std::lround(rng.range(L.lo("count"), L.hi("count"))));
    const double base = rng.range(L.lo("pitch"), L.hi("pitch"));
    const double sweep = (rng.unit() < 0.5 ? -1.0 : 1.0) * L.get("sweep");
    std::vector<std::pair<double, double>> calls;   // start, length
    double t = 0;
    for (int c = 0; c < count; ++c) {
        const double len = rng.range(L.lo("length"), L.hi("length"));
        calls.push_back({t, len});
        t += len + L.get("gap") * rng.range(0.7, 1.3);
    }
    ev.assign(size_t(t * rate) + 1, 0.0);
    for (const auto& [start, len] : calls) {
        const double f0 = std::min(base * std::pow(2.0, rng.range(-2.0, 2.0) / 12.0), 0.4 * rate);
        double phase = 0;
        const size_t s0 = size_t(start * rate), n_len = size_t(len * rate);
        for (size_t n = 0; n < n_len && s0 + n < ev.size(); ++n) {
            const double u = double(n) / double(n_len);
            const double f = std::min(f0 * std::pow(2.0, sweep * u / 12.0), 0.45 * rate);
            phase += f / rate;
            const double h2 = 2.0 * f < 0.45 * rate ? 0.2 * std::sin(TAU * 2.0 * phase) : 0.0;
            ev[s0 + n] += amp * bump(u) * (std::sin(TAU * phase) + h2);
        }
    }
}

// A trill of pulses on one tone: crickets (pure) or frogs (reedy).
inline void render_trill(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const int count = int(std::lround(rng.range(L.lo("count"), L.hi("count"))));
    const double f = std::min(rng.range(L.lo("pitch"), L.hi("pitch")), 0.45 * rate);
    const double pulse = 1.0 / L.get("pulses");
    const double buzz = L.get("buzz");
    ev.assign(size_t(count * pulse * rate) + 1, 0.0);
    OnePole soft;
    soft.set(std::min(f * 4.0, 0.45 * rate), rate);
    double phase = 0;
    for (size_t n = 0; n < ev.size(); ++n) {
        const double t = double(n) / rate;
        const double u = std::fmod(t, pulse) / (pulse * 0.6);   // each pulse sounds for 60 % of its slot
        phase += f / rate;
        double s = std::sin(TAU * phase);
        if (buzz > 0) s = (1.0 - buzz) * s + buzz * std::tanh(6.0 * s) * 0.8;
        ev[n] = amp * (u < 1.0 ? bump(u) : 0.0) * soft.low(s);
    }
}

// A gull's cry: a reedy tone that leaps up and glides down, a few in a row.
inline void render_gull(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const int count = int(std::lround(rng.range(L.lo("count"), L.hi("count"))));
    const double peak = rng.range(L.lo("pitch"), L.hi("pitch"));
    std::vector<std::pair<double, double>> cries;
    double t = 0;
    for (int c = 0; c < count; ++c) {
        const double len = rng.range(L.lo("length"), L.hi("length")) * (c == 0 ? 1.3 : 1.0);
        cries.push_back({t, len});
        t += len + L.get("gap") * rng.range(0.8, 1.4);
    }
    ev.assign(size_t(t * rate) + 1, 0.0);
    Band band;
    band.set(500, 3500, rate);
    for (const auto& [start, len] : cries) {
        const double fp = peak * rng.range(0.92, 1.05);
        double phase = 0;
        const size_t s0 = size_t(start * rate), n_len = size_t(len * rate);
        for (size_t n = 0; n < n_len && s0 + n < ev.size(); ++n) {
            const double u = double(n) / double(n_len);
            const double f = fp * (0.62 + 0.38 * std::sin(std::numbers::pi * std::sqrt(u)));
            phase += f / rate;
            double s = 0;
            for (int h = 1; h <= 6; ++h)
                if (h * f < 0.45 * rate) s += std::sin(TAU * h * phase) / h;
            s += 0.15 * rng.bipolar();   // a rasp
            ev[s0 + n] += amp * std::pow(std::sin(std::numbers::pi * u), 0.7) * s;
        }
    }
    for (double& s : ev) s = band.run(s);
}

// Water slapping a hull or a pile: a dull splash with a small hollow "plop".
inline void render_slap(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const double len = rng.range(L.lo("length"), L.hi("length"));
    ev.assign(size_t(len * 1.5 * rate) + 1, 0.0);
    const double lo = std::max(40.0, L.lo("band")), hi = L.hi("band") > 0 ? L.hi("band") : 0.45 * rate;
    const double top = rng.range(lo + 0.5 * (hi - lo), hi);
    const double plop = rng.range(140, 260);
    OnePole hp, lp1, lp2;
    hp.set(lo, rate);
    double phase = 0;
    for (size_t n = 0; n < ev.size(); ++n) {
        const double t = double(n) / rate;
        const double env = std::min(1.0, t / 0.004) * std::pow(0.001, t / (len * 1.5));
        lp1.set(lo + (top - lo) * env, rate);
        lp2.a = lp1.a;
        phase += plop * (1.0 - 0.4 * std::min(1.0, t / len)) / rate;
        const double s = 2.5 * lp2.low(lp1.low(hp.high(rng.bipolar()))) + 0.35 * std::sin(TAU * phase);
        ev[n] = amp * env * s;
    }
}

// A far bell: a few strikes of inharmonic partials, muffled by distance.
inline void render_bell(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const int count = int(std::lround(rng.range(L.lo("count"), L.hi("count"))));
    const double f = rng.range(L.lo("pitch"), L.hi("pitch"));
    const double ring = rng.range(L.lo("length"), L.hi("length"));
    const double gap = L.get("gap");
    ev.assign(size_t(((count - 1) * gap * 1.1 + ring) * rate) + 1, 0.0);
    static const double ratio[5] = {1.0, 2.0, 2.4, 3.0, 4.2};
    static const double level[5] = {1.0, 0.6, 0.45, 0.3, 0.2};
    static const double life[5] = {1.0, 0.7, 0.55, 0.4, 0.25};
    for (int c = 0; c < count; ++c) {
        const size_t s0 = size_t(c * gap * rng.range(0.95, 1.1) * rate);
        const double a = amp * (c == 0 ? 1.0 : rng.range(0.7, 0.95));
        for (size_t n = 0; s0 + n < ev.size(); ++n) {
            const double t = double(n) / rate;
            double s = 0;
            for (int p = 0; p < 5; ++p)
                if (f * ratio[p] < 0.45 * rate)
                    s += level[p] * std::pow(0.001, t / (ring * life[p])) * std::sin(TAU * f * ratio[p] * t);
            ev[s0 + n] += a * std::min(1.0, t / 0.003) * s;
        }
    }
    OnePole far;
    far.set(1800, rate);
    for (double& s : ev) s = far.low(s);
}

// A rain drop: a tiny falling blip with a tick of noise.
inline void render_drop(const AmbLayer& L, int rate, Rng& rng, double amp, std::vector<double>& ev) {
    const double len = rng.range(L.lo("length"), L.hi("length"));
    const double f = std::min(rng.range(L.lo("pitch"), L.hi("pitch")), 0.4 * rate);
    ev.assign(size_t(len * rate) + 1, 0.0);
    double phase = 0;
    for (size_t n = 0; n < ev.size(); ++n) {
        const double t = double(n) / rate, u = t / len;
        phase += f * (1.0 - 0.35 * u) / rate;
        const double env = std::min(1.0, t / 0.0008) * std::pow(1.0 - u, 3.0);
        ev[n] = amp * env * (0.7 * std::sin(TAU * phase) + 0.3 * rng.bipolar());
    }
}

}  // namespace detail

// The layers mixed as written: loop_samples() long, what rings past the end
// folded into the head.
inline std::vector<float> mix_ambience(const Ambience& amb) {
    const int rate = amb.rate;
    const size_t len = amb.loop_samples();
    std::vector<double> buf(len, 0.0);
    std::vector<double> ev;
    for (size_t li = 0; li < amb.layers.size(); ++li) {
        const AmbLayer& L = amb.layers[li];
        Rng rng(amb.seed * 7919u + uint32_t(li) * 104729u + 1u);
        if (L.kind == "bed") {
            detail::render_bed(L, rate, len, rng, buf);
            continue;
        }
        const double every = L.get("every"), jitter = L.get("jitter");
        for (double t = rng.unit() * every; t < amb.seconds;
             t += std::max(0.25 * every, every + rng.range(-jitter, jitter))) {
            const double amp = L.get("level") * (1.0 - L.get("vary") * rng.unit());
            if (L.kind == "surf") detail::render_swell(L, rate, rng, amp, ev);
            else if (L.kind == "chirp") detail::render_chirps(L, rate, rng, amp, ev);
            else if (L.kind == "cricket" || L.kind == "frog") detail::render_trill(L, rate, rng, amp, ev);
            else if (L.kind == "gull") detail::render_gull(L, rate, rng, amp, ev);
            else if (L.kind == "slap") detail::render_slap(L, rate, rng, amp, ev);
            else if (L.kind == "bell") detail::render_bell(L, rate, rng, amp, ev);
            else detail::render_drop(L, rate, rng, amp, ev);
            const size_t s0 = size_t(t * rate);
            if (buf.size() < s0 + ev.size()) buf.resize(s0 + ev.size(), 0.0);
            for (size_t n = 0; n < ev.size(); ++n) buf[s0 + n] += ev[n];
        }
    }
    return fold_loop(buf, len);
}

// The loop at the common loudness.
inline std::vector<float> render_ambience(const Ambience& amb) {
    std::vector<float> loop = mix_ambience(amb);
    set_level(loop);
    return loop;
}

}  // namespace bake

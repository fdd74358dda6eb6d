/*
 * Turns the text of one sound description into a playable WAV file in three steps that hand plain
 * values along. parse_sound fills a SoundParams and enforces the ranges, render_sound computes the
 * samples one by one, and wav_bytes puts a header in front of them. The renderer guards against a
 * few zeros but otherwise relies on the parser's limits, so parameters built by hand should keep
 * to them. Nothing is kept between calls.
 */
#pragma once
// A small sound synthesizer: one voice from a short parameter list, rendered
// to 16-bit mono PCM. A .snd file holds "key value..." lines, '#' comments:
//
//   wave square        sine | square | triangle | saw | noise
//   freq 440           start pitch in Hz
//   freq_end 880       pitch at the end (log sweep), default = freq
//   arp 0 4 7          semitone steps played in turn, each arp_step seconds
//   arp_step 0.06
//   duty 0.5           square pulse width
//   vibrato 6 0.3      rate in Hz and depth in semitones
//   noise 0.2          white noise mixed in (0..1)
//   lowpass 0.4        one-pole smoothing (0 none .. 0.95 heavy)
//   attack 0.005  decay 0.08  sustain 0.4  release 0.05   envelope (s, level)
//   duration 0.2       whole length in seconds
//   volume 0.6         peak level (0..1)
//   seed 7             noise seed, so every bake gives the same bytes
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bake/pix.hpp"

namespace bake {

constexpr int SAMPLE_RATE = 44100;

struct SoundParams {
    std::string wave = "square";
    // The -1 in freq_end means "not set": render_sound then uses freq for both ends, which gives a
    // steady pitch.
    double freq = 440, freq_end = -1, duty = 0.5;
    std::vector<double> arp;
    double arp_step = 0.06;
    double vib_rate = 0, vib_depth = 0;
    double noise = 0, lowpass = 0;
    double attack = 0.005, decay = 0.05, sustain = 0.5, release = 0.05, duration = 0.2;
    double volume = 0.5;
    uint32_t seed = 1;
};

// strtod stops at the first character it can't use, so the end check rejects "0.5x", and isfinite
// rejects "inf" and "nan". v is overwritten even when the result is false.
inline bool parse_number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(v);
}

// Starts from the defaults, so absent keys keep them and a repeated key takes its last value. On
// false, p may hold the lines read before the faulty one.
inline bool parse_sound(const std::string& text, SoundParams& p, std::string& err) {
    p = SoundParams{};
    auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string l = trim(lines[i]);
        // Cuts a comment anywhere in the line, then trims again because "freq 440 # A" leaves a
        // trailing space.
        if (auto h = l.find('#'); h != std::string::npos) l = trim(l.substr(0, h));
        if (l.empty()) continue;
        auto w = words(l);
        auto fail = [&](const std::string& msg) {
            err = "line " + std::to_string(i + 1) + ": " + msg + " in \"" + l + "\"";
            return false;
        };
        // Values are converted before the key is looked at, so a non-number is reported ahead of
        // an unknown key. Only wave takes a word and skips this.
        std::vector<double> v;
        for (size_t k = 1; k < w.size(); ++k) {
            double d;
            if (w[0] == "wave") break;
            if (!parse_number(w[k], d)) return fail("not a number: " + w[k]);
            v.push_back(d);
        }
        // Writes dst only after both checks pass; on failure err is already set, so the caller
        // just returns false.
        auto one = [&](double& dst, double lo, double hi) {
            if (v.size() != 1) return fail("one value expected");
            if (v[0] < lo || v[0] > hi) return fail("value out of range");
            dst = v[0];
            return true;
        };
        const std::string& k = w[0];
        bool ok = true;
        if (k == "wave") {
            // The names are checked here because render_sound treats whatever it doesn't recognise
            // as noise; a new wave needs a change in both places.
            if (w.size() != 2 || (w[1] != "sine" && w[1] != "square" && w[1] != "triangle" && w[1] != "saw" && w[1] != "noise"))
                return fail("wave must be sine, square, triangle, saw or noise");
            p.wave = w[1];
        } else if (k == "freq") ok = one(p.freq, 1, 20000);
        else if (k == "freq_end") ok = one(p.freq_end, 1, 20000);
        else if (k == "duty") ok = one(p.duty, 0.01, 0.99);
        else if (k == "arp") {
            if (v.empty() || v.size() > 32) return fail("1 to 32 steps expected");
            for (double s : v) if (s < -48 || s > 48) return fail("step out of range");
            p.arp = v;
        } else if (k == "arp_step") ok = one(p.arp_step, 0.005, 5);
        else if (k == "vibrato") {
            if (v.size() != 2 || v[0] < 0 || v[0] > 50 || v[1] < 0 || v[1] > 12) return fail("rate and depth expected");
            p.vib_rate = v[0]; p.vib_depth = v[1];
        } else if (k == "noise") ok = one(p.noise, 0, 1);
        else if (k == "lowpass") ok = one(p.lowpass, 0, 0.99);
        else if (k == "attack") ok = one(p.attack, 0, 10);
        else if (k == "decay") ok = one(p.decay, 0, 10);
        else if (k == "sustain") ok = one(p.sustain, 0, 1);
        else if (k == "release") ok = one(p.release, 0, 10);
        else if (k == "duration") ok = one(p.duration, 0.005, 10);
        else if (k == "volume") ok = one(p.volume, 0, 1);
        else if (k == "seed") {
            // Read as a double, which holds every 32-bit integer exactly; a fraction is dropped by
            // the cast.
            double s;
            if (!one(s, 0, 4294967295.0)) return false;
            p.seed = uint32_t(s);
        } else return fail("unknown key \"" + k + "\"");
        if (!ok) return false;
    }
    return true;
}

inline std::vector<int16_t> render_sound(const SoundParams& p) {
    const int n = int(p.duration * SAMPLE_RATE);
    std::vector<int16_t> out(size_t(n > 0 ? n : 0));
    const double f_end = p.freq_end > 0 ? p.freq_end : p.freq;
    double phase = 0, lp = 0, held = 0;
    // Unsigned arithmetic wraps, spreading neighbouring seeds far apart: seed 1 starts at
    // 2654448106. Both uses of rnd below draw from this one sequence, so adding or reordering a
    // draw changes the later ones.
    uint32_t rng = p.seed * 2654435761u + 12345u;
    auto rnd = [&]() {   // xorshift: same bytes on every machine
        rng ^= rng << 13; rng ^= rng >> 17; rng ^= rng << 5;
        return double(rng) / 4294967295.0 * 2.0 - 1.0;
    };
    const double hold_end = p.duration - p.release;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / SAMPLE_RATE, u = p.duration > 0 ? t / p.duration : 0;
        // Equal times give equal pitch ratios: from 440 to 880 Hz the halfway point is about 622
        // Hz, not 660.
        double f = p.freq * std::pow(f_end / p.freq, u);
        if (!p.arp.empty()) {
            // The last step is held, not looped. With steps 0 4 7 of 0.06 s, t = 0.13 picks index
            // 2 (a factor of about 1.498), and so does any later time.
            size_t step = size_t(t / p.arp_step);
            if (step >= p.arp.size()) step = p.arp.size() - 1;
            f *= std::pow(2.0, p.arp[step] / 12.0);
        }
        if (p.vib_rate > 0) f *= std::pow(2.0, p.vib_depth / 12.0 * std::sin(2 * std::numbers::pi * p.vib_rate * t));
        const double prev = phase;
        // Phase is accumulated rather than computed from t, so a pitch change bends the wave
        // without a jump. It is kept in cycles, from 0 up to 1.
        phase += f / SAMPLE_RATE;
        phase -= std::floor(phase);
        double s;
        if (p.wave == "sine") s = std::sin(2 * std::numbers::pi * phase);
        else if (p.wave == "square") s = phase < p.duty ? 1.0 : -1.0;
        else if (p.wave == "triangle") s = 4.0 * std::fabs(phase - 0.5) - 1.0;
        else if (p.wave == "saw") s = 2.0 * phase - 1.0;
        else {   // pitched noise: a new random level each cycle
            // A drop in phase marks a new cycle. The first sample needs its own test, since
            // without it the first cycle would be silent.
            if (phase < prev || i == 0) held = rnd();
            s = held;
        }
        if (p.noise > 0) s = s * (1 - p.noise) + rnd() * p.noise;
        // With lowpass 0 the sample passes unchanged; at 0.9 just a tenth of each new sample gets
        // in. A value of 1 would stay at 0 forever, hence the parser's limit of 0.99.
        lp = lp * p.lowpass + s * (1 - p.lowpass);
        s = lp;
        double env;
        // A zero attack or decay makes its branch unreachable, so neither division sees a zero.
        if (t < p.attack) env = p.attack > 0 ? t / p.attack : 1;
        else if (t < p.attack + p.decay) env = 1 - (1 - p.sustain) * (t - p.attack) / p.decay;
        else env = p.sustain;
        // Release scales whatever level the envelope has reached, so it may overlap attack or
        // decay in a short sound. With the defaults it starts at 0.15 s, and at 0.175 s it halves
        // the sustain level 0.5 to 0.25.
        if (t > hold_end && p.release > 0) env *= std::max(0.0, (p.duration - t) / p.release);
        double v = s * env * p.volume;
        if (v > 1) v = 1;
        if (v < -1) v = -1;
        out[size_t(i)] = int16_t(std::lround(v * 32767));
    }
    return out;
}

// A RIFF/WAVE file of 16-bit mono PCM.
inline std::string wav_bytes(const std::vector<int16_t>& pcm, int rate = SAMPLE_RATE) {
    std::string b;
    // Bytes are shifted out lowest first, as RIFF requires, whatever the byte order of the host.
    auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) b.push_back(char((v >> (8 * k)) & 0xff)); };
    auto u16 = [&](uint16_t v) { b.push_back(char(v & 0xff)); b.push_back(char(v >> 8)); };
    const uint32_t data = uint32_t(pcm.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    b += "RIFF"; u32(36 + data); b += "WAVE";
    // In order: chunk length, PCM format, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. The 2s and the last 16 must change together with the sample
    // type.
    b += "fmt "; u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate) * 2); u16(2); u16(16);
    b += "data"; u32(data);
    for (int16_t s : pcm) u16(uint16_t(s));
    return b;
}

}  // namespace bake

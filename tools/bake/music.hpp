#pragma once
// A small music sequencer: a text score (.mus) rendered to one seamless
// mono loop. Lines are "key value..."; a '#' at the start or after a space
// begins a comment (so "F#4" stays a note).
//
//   tempo 96              beats per minute
//   grid 4                steps per beat: one token of a part is one step
//   swing 0.15            off-beat steps come this part of a step late
//   echo 0.75 0.3 0.2     delay in beats, feedback, wet level
//   reverb 0.5 0.2        room size 0..1, wet level
//   rate 44100
//   seed 5                noise of plucks and noise voices
//
//   voice marimba         a voice; the synth keys after it set it:
//     wave sine           sine | triangle | square | saw | noise | pluck
//     partial 4 0.3 0.15  an overtone: frequency ratio, level, seconds to fade 60 dB
//                         (partial, vibrato and detune are not for a pluck)
//     attack 0.002        seconds
//     decay 0.9           seconds to fall 60 dB towards the sustain level
//                         (for pluck: the string's ring time)
//     sustain 0           level held while the note lasts
//     release 0.2         seconds to silence once the note ends
//     lowpass 2400        Hz (0 = off)
//     highpass 80         Hz (0 = off)
//     vibrato 5 8         rate in Hz, depth in cents
//     detune 7            a second oscillator this many cents sharp
//     volume 0.4
//     pitch C4            the note of a bare hit "x"
//
//   pattern A             a pattern; each line after it is a part:
//     marimba | E5 . G5 . A5 - - . |
//     bass    | C3 - - - . . . .   |
//
//   song A A B A*2        the order; the loop is the whole song
//
// Tokens of a part: a note C4, F#3, Bb2 (a lower-case letter plays it
// softer); "x" a hit on the voice's own pitch, "o" a softer one; "-" holds
// the note before one step longer; "." a rest; "|" a bar line, only for the
// eye. Every part of a pattern has the same number of steps; a voice may
// have several parts in a pattern (chords).
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "tools/bake/loop.hpp"
#include "tools/bake/pix.hpp"
#include "tools/bake/synth.hpp"

namespace bake {

struct Partial {
    double ratio = 1, level = 0, decay = 1;
};

struct Voice {
    std::string name;
    std::string wave = "sine";
    std::vector<Partial> partials;
    double attack = 0.005, decay = 1.0, sustain = 0.0, release = 0.15;
    double lowpass = 0, highpass = 0;
    double vib_rate = 0, vib_cents = 0, detune = 0;
    double volume = 0.5;
    int pitch = 60;   // MIDI note of "x"
    int line = 0;     // where it is defined, for messages
};

struct SongNote {
    size_t voice = 0;
    int step = 0, steps = 1;
    int midi = 60;
    double vel = 1.0;
};

struct Pattern {
    std::string name;
    int steps = 0;
    std::vector<SongNote> notes;
};

struct Song {
    double tempo = 100;
    int grid = 4;
    double swing = 0;
    double echo_beats = 0, echo_feedback = 0, echo_mix = 0;
    double reverb_size = 0, reverb_mix = 0;
    int rate = 44100;
    uint32_t seed = 1;
    std::vector<Voice> voices;
    std::vector<Pattern> patterns;
    std::vector<size_t> order;   // indices into patterns

    double step_seconds() const { return 60.0 / tempo / grid; }
    int total_steps() const {
        int n = 0;
        for (size_t p : order) n += patterns[p].steps;
        return n;
    }
    // The loop's length in samples.
    size_t loop_samples() const { return size_t(std::llround(total_steps() * step_seconds() * rate)); }
};

constexpr double SONG_MAX_SECONDS = 120;
constexpr double SOFT_VELOCITY = 0.55;

// "C4" -> 60, "F#3" -> 54, "bb2" -> 46; -1 when it is no note.
inline int parse_note(const std::string& s, bool* soft = nullptr) {
    if (s.size() < 2 || s.size() > 4) return -1;
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    const char c = s[0];
    int idx;
    if (c >= 'A' && c <= 'G') idx = c - 'A';
    else if (c >= 'a' && c <= 'g') idx = c - 'a';
    else return -1;
    size_t i = 1;
    int acc = 0;
    if (s[i] == '#') { acc = 1; ++i; }
    else if (s[i] == 'b' && i + 1 < s.size()) { acc = -1; ++i; }
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return -1;
    if (soft) *soft = c >= 'a';
    return (s[i] - '0' + 1) * 12 + base[idx] + acc;
}

inline double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

inline bool parse_song(const std::string& text, Song& song, std::string& err) {
    song = Song{};
    enum class Block { Top, Voice, Pattern } block = Block::Top;
    std::map<std::string, size_t> voice_of, pattern_of;
    std::vector<std::string> order_names;
    int order_line = 0;
    static const std::vector<std::string> song_keys = {"tempo", "grid", "swing", "echo", "reverb", "rate",
                                                       "seed", "voice", "pattern", "song"};
    const auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string l = strip_comment(lines[i]);
        if (l.empty()) continue;
        const auto w = words(l);
        auto fail = [&](const std::string& msg) {
            err = "line " + std::to_string(i + 1) + ": " + msg;
            return false;
        };
        // Numbers after the key, checked for count and range.
        std::vector<double> v;
        auto nums = [&](size_t count, const std::vector<std::pair<double, double>>& ranges) {
            v.clear();
            if (w.size() != count + 1)
                return fail(w[0] + " takes " + std::to_string(count) + (count == 1 ? " value" : " values"));
            for (size_t k = 1; k < w.size(); ++k) {
                double d;
                if (!parse_number(w[k], d)) return fail("not a number: " + w[k]);
                if (d < ranges[k - 1].first || d > ranges[k - 1].second) return fail(w[0] + " out of range: " + w[k]);
                v.push_back(d);
            }
            return true;
        };
        const std::string& k = w[0];

        if (k == "voice" || k == "pattern") {
            if (w.size() != 2) return fail(k + " needs one name");
            const std::string& name = w[1];
            if (std::find(song_keys.begin(), song_keys.end(), name) != song_keys.end() || name == "x" || name == "o")
                return fail("\"" + name + "\" cannot be a name");
            if (k == "voice") {
                if (voice_of.count(name)) return fail("voice \"" + name + "\" defined twice");
                voice_of[name] = song.voices.size();
                song.voices.push_back(Voice{});
                song.voices.back().name = name;
                song.voices.back().line = int(i + 1);
                block = Block::Voice;
            } else {
                if (pattern_of.count(name)) return fail("pattern \"" + name + "\" defined twice");
                pattern_of[name] = song.patterns.size();
                song.patterns.push_back(Pattern{});
                song.patterns.back().name = name;
                block = Block::Pattern;
            }
            continue;
        }
        if (k == "song") {
            if (!order_names.empty()) return fail("song given twice");
            for (size_t j = 1; j < w.size(); ++j) {
                std::string n = w[j];
                int times = 1;
                if (auto star = n.find('*'); star != std::string::npos) {
                    double t;
                    if (!parse_number(n.substr(star + 1), t) || t < 1 || t > 64 || t != std::floor(t))
                        return fail("bad repeat in \"" + w[j] + "\"");
                    times = int(t);
                    n = n.substr(0, star);
                }
                for (int r = 0; r < times; ++r) order_names.push_back(n);
            }
            if (order_names.empty()) return fail("song names no pattern");
            order_line = int(i + 1);
            block = Block::Top;
            continue;
        }
        if (block == Block::Pattern && !std::count(song_keys.begin(), song_keys.end(), k)) {
            // A part: voice name, then one token per step.
            auto vit = voice_of.find(k);
            if (vit == voice_of.end()) return fail("unknown voice \"" + k + "\"");
            Pattern& pat = song.patterns.back();
            const Voice& voice = song.voices[vit->second];
            int step = 0;
            long last = -1;   // index of the note a "-" would hold
            for (size_t j = 1; j < w.size(); ++j) {
                const std::string& t = w[j];
                if (t == "|") continue;
                if (t == ".") { last = -1; ++step; continue; }
                if (t == "-") {
                    if (last < 0) return fail("\"-\" at step " + std::to_string(step + 1) + " holds no note");
                    ++pat.notes[size_t(last)].steps;
                    ++step;
                    continue;
                }
                SongNote n;
                n.voice = vit->second;
                n.step = step;
                if (t == "x" || t == "o") {
                    n.midi = voice.pitch;
                    if (t == "o") n.vel = SOFT_VELOCITY;
                } else {
                    bool soft = false;
                    n.midi = parse_note(t, &soft);
                    if (n.midi < 0) return fail("not a note: \"" + t + "\"");
                    if (soft) n.vel = SOFT_VELOCITY;
                }
                last = long(pat.notes.size());
                pat.notes.push_back(n);
                ++step;
            }
            if (step == 0) return fail("part of \"" + k + "\" has no steps");
            if (pat.steps == 0) pat.steps = step;
            else if (pat.steps != step)
                return fail("part has " + std::to_string(step) + " steps, the pattern " + std::to_string(pat.steps));
            continue;
        }
        if (k == "tempo") { if (!nums(1, {{30, 240}})) return false; song.tempo = v[0]; }
        else if (k == "grid") {
            if (!nums(1, {{1, 8}})) return false;
            if (v[0] != std::floor(v[0])) return fail("grid must be a whole number");
            song.grid = int(v[0]);
        } else if (k == "swing") { if (!nums(1, {{0, 0.5}})) return false; song.swing = v[0]; }
        else if (k == "echo") {
            if (!nums(3, {{0.05, 4}, {0, 0.85}, {0, 1}})) return false;
            song.echo_beats = v[0]; song.echo_feedback = v[1]; song.echo_mix = v[2];
        } else if (k == "reverb") {
            if (!nums(2, {{0, 0.9}, {0, 1}})) return false;
            song.reverb_size = v[0]; song.reverb_mix = v[1];
        } else if (k == "rate") {
            if (!nums(1, {{8000, 48000}})) return false;
            if (v[0] != 22050 && v[0] != 32000 && v[0] != 44100 && v[0] != 48000)
                return fail("rate must be 22050, 32000, 44100 or 48000");
            song.rate = int(v[0]);
        } else if (k == "seed") {
            if (!nums(1, {{0, 4294967295.0}})) return false;
            song.seed = uint32_t(v[0]);
        } else {
            // The rest are the keys of a voice.
            if (block != Block::Voice) return fail("\"" + k + "\" outside a voice");
            Voice& vo = song.voices.back();
            if (k == "wave") {
                static const std::vector<std::string> waves = {"sine", "triangle", "square", "saw", "noise", "pluck"};
                if (w.size() != 2 || std::find(waves.begin(), waves.end(), w[1]) == waves.end())
                    return fail("wave must be sine, triangle, square, saw, noise or pluck");
                vo.wave = w[1];
            } else if (k == "partial") {
                if (!nums(3, {{0.1, 32}, {0, 2}, {0.005, 20}})) return false;
                if (vo.partials.size() >= 8) return fail("at most 8 partials");
                vo.partials.push_back({v[0], v[1], v[2]});
            } else if (k == "attack") { if (!nums(1, {{0.0005, 5}})) return false; vo.attack = v[0]; }
            else if (k == "decay") { if (!nums(1, {{0.005, 20}})) return false; vo.decay = v[0]; }
            else if (k == "sustain") { if (!nums(1, {{0, 1}})) return false; vo.sustain = v[0]; }
            else if (k == "release") { if (!nums(1, {{0.005, 10}})) return false; vo.release = v[0]; }
            else if (k == "lowpass") { if (!nums(1, {{0, 20000}})) return false; vo.lowpass = v[0]; }
            else if (k == "highpass") { if (!nums(1, {{0, 20000}})) return false; vo.highpass = v[0]; }
            else if (k == "vibrato") {
                if (!nums(2, {{0, 20}, {0, 100}})) return false;
                vo.vib_rate = v[0]; vo.vib_cents = v[1];
            } else if (k == "detune") { if (!nums(1, {{0, 100}})) return false; vo.detune = v[0]; }
            else if (k == "volume") { if (!nums(1, {{0, 1}})) return false; vo.volume = v[0]; }
            else if (k == "pitch") {
                if (w.size() != 2 || (vo.pitch = parse_note(w[1])) < 0) return fail("pitch takes one note, like C4");
            } else return fail("unknown key \"" + k + "\"");
        }
    }
    auto whole = [&](const std::string& msg) {
        err = msg;
        return false;
    };
    // A plucked string rings by itself: keys that shape an oscillator would
    // be silently lost on it.
    for (const Voice& v : song.voices)
        if (v.wave == "pluck" && (!v.partials.empty() || v.vib_rate > 0 || v.detune > 0)) {
            err = "line " + std::to_string(v.line) + ": voice \"" + v.name +
                  "\" is a pluck: it takes no partial, vibrato or detune";
            return false;
        }
    if (order_names.empty()) return whole("no song line");
    for (const auto& n : order_names) {
        auto it = pattern_of.find(n);
        if (it == pattern_of.end()) {
            err = "line " + std::to_string(order_line) + ": unknown pattern \"" + n + "\"";
            return false;
        }
        if (song.patterns[it->second].steps == 0) {
            err = "line " + std::to_string(order_line) + ": pattern \"" + n + "\" has no parts";
            return false;
        }
        song.order.push_back(it->second);
    }
    if (song.total_steps() * song.step_seconds() > SONG_MAX_SECONDS) return whole("song longer than 120 seconds");
    return true;
}

namespace detail {

// PolyBLEP: takes the alias-making corner off a saw or square edge.
inline double blep(double t, double dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
    return 0.0;
}

enum class Wave { Sine, Triangle, Saw, Square, Noise, Pluck };

inline Wave wave_of(const std::string& w) {
    if (w == "triangle") return Wave::Triangle;
    if (w == "saw") return Wave::Saw;
    if (w == "square") return Wave::Square;
    if (w == "noise") return Wave::Noise;
    if (w == "pluck") return Wave::Pluck;
    return Wave::Sine;
}

struct Osc {
    double phase = 0;
    double next(Wave wave, double f, int rate) {
        const double dt = std::min(0.5, f / rate);
        double s;
        if (wave == Wave::Sine) s = std::sin(2 * std::numbers::pi * phase);
        else if (wave == Wave::Triangle) s = 4.0 * std::fabs(phase - 0.5) - 1.0;
        else if (wave == Wave::Saw) s = 2.0 * phase - 1.0 - blep(phase, dt);
        else {   // square
            s = phase < 0.5 ? 1.0 : -1.0;
            s += blep(phase, dt);
            s -= blep(std::fmod(phase + 0.5, 1.0), dt);
        }
        phase += dt;
        phase -= std::floor(phase);
        return s;
    }
};

// The level of a note sample by sample, its key held for `gate` seconds:
// a ramp up, a fall of 60 dB per `decay` towards the sustain level, and a
// straight line to silence from wherever it was when the key let go.
struct Envelope {
    const Voice& v;
    double gate, rate;
    double fall = 1.0, k = 1.0, at_gate = 0.0;
    size_t n = 0;
    Envelope(const Voice& voice, double gate_s, int rate_hz)
        : v(voice), gate(gate_s), rate(rate_hz), k(std::pow(0.001, 1.0 / (voice.decay * rate_hz))) {}
    double next() {
        const double t = double(n++) / rate;
        double held;
        if (t < v.attack) {
            held = t / v.attack;
        } else {
            held = v.sustain + (1.0 - v.sustain) * fall;
            fall *= k;
        }
        if (t < gate) return at_gate = held;
        const double r = 1.0 - (t - gate) / v.release;
        return r > 0 ? at_gate * r : 0.0;
    }
};

// A plucked string (Karplus-Strong): a burst of soft noise circulating in a
// delay of one period, losing a little each time round.
inline void render_pluck(const Voice& v, double f, double gate, int rate, Rng& rng, std::vector<double>& out) {
    const double period = rate / f;
    const double delay = period - 0.5;   // the averaging filter adds half a sample
    const double loss = std::pow(0.001, 1.0 / (f * v.decay));
    const size_t burst = size_t(std::ceil(period));
    std::vector<double> y(out.size(), 0.0);
    OnePole soft;
    soft.set(std::min(f * 5.0, 0.45 * rate), rate);
    double mean = 0;
    std::vector<double> ex(burst);
    for (auto& e : ex) mean += (e = soft.low(rng.bipolar()));
    mean /= double(burst);
    double peak = 1e-9;
    for (auto& e : ex) peak = std::max(peak, std::fabs(e -= mean));
    auto at = [&](double k) {
        if (k < 0) return 0.0;
        const size_t a = size_t(k);
        const double fr = k - double(a);
        return y[a] * (1 - fr) + (a + 1 < y.size() ? y[a + 1] : 0.0) * fr;
    };
    for (size_t n = 0; n < y.size(); ++n) {
        const double x = n < burst ? ex[n] / peak : 0.0;
        y[n] = x + loss * 0.5 * (at(double(n) - delay) + at(double(n) - delay - 1.0));
    }
    for (size_t n = 0; n < y.size(); ++n) {
        const double t = double(n) / rate;
        // The string rings by itself: the envelope only starts and damps it.
        double env = t < v.attack ? t / v.attack : 1.0;
        if (t >= gate) env *= std::max(0.0, 1.0 - (t - gate) / v.release);
        out[n] = y[n] * env;
    }
}

// One note into `out` (length set by the caller: gate + release).
inline void render_note(const Voice& v, double f, double gate, int rate, Rng& rng, std::vector<double>& out) {
    const Wave wave = wave_of(v.wave);
    if (wave == Wave::Pluck) {
        render_pluck(v, f, gate, rate, rng, out);
    } else {
        Osc a, b;
        b.phase = 0.25;   // the detuned twin starts apart, so the pair never cancels
        const double twin = std::pow(2.0, v.detune / 1200.0);
        struct Over {
            Osc osc;
            double level, k;
        };
        std::vector<Over> over;
        for (const Partial& p : v.partials) over.push_back({Osc{}, p.level, std::pow(0.001, 1.0 / (p.decay * rate))});
        Envelope env(v, gate, rate);
        double vib = 1.0;
        for (size_t n = 0; n < out.size(); ++n) {
            // Vibrato is slow: its pitch is worked out every 16 samples.
            if (v.vib_rate > 0 && n % 16 == 0)
                vib = std::exp2(v.vib_cents / 1200.0 * std::sin(2 * std::numbers::pi * v.vib_rate * double(n) / rate));
            const double fn = f * vib;
            double s;
            if (wave == Wave::Noise) {
                s = rng.bipolar();
            } else {
                s = a.next(wave, fn, rate);
                if (v.detune > 0) s = 0.5 * (s + b.next(wave, fn * twin, rate));
            }
            for (size_t p = 0; p < over.size(); ++p) {
                const double fp = fn * v.partials[p].ratio;
                if (fp < 0.45 * rate) s += over[p].level * over[p].osc.next(Wave::Sine, fp, rate);
                over[p].level *= over[p].k;
            }
            out[n] = s * env.next();
        }
    }
    Band band;
    band.set(v.highpass, v.lowpass, rate);
    for (double& s : out) s = band.run(s);
}

// A feedback echo whose repeats darken.
inline void add_echo(std::vector<double>& buf, size_t delay, double feedback, double mix) {
    if (delay == 0 || mix <= 0) return;
    std::vector<double> wet(buf.size(), 0.0);
    OnePole dark;
    dark.a = 0.35;
    for (size_t n = delay; n < buf.size(); ++n) wet[n] = buf[n - delay] + feedback * dark.low(wet[n - delay]);
    for (size_t n = 0; n < buf.size(); ++n) buf[n] += mix * wet[n];
}

// A small room: four damped combs and two all-passes (the Schroeder plan).
inline void add_reverb(std::vector<double>& buf, double size, double mix, int rate) {
    if (mix <= 0) return;
    const double scale = rate / 44100.0;
    const int comb_len[4] = {1116, 1188, 1277, 1356};
    const int ap_len[2] = {556, 441};
    const double fb = 0.7 + 0.28 * size;
    std::vector<double> wet(buf.size(), 0.0);
    for (int c = 0; c < 4; ++c) {
        std::vector<double> ring(size_t(comb_len[c] * scale), 0.0);
        OnePole damp;
        damp.a = 0.3;
        size_t at = 0;
        for (size_t n = 0; n < buf.size(); ++n) {
            const double back = ring[at];
            ring[at] = buf[n] + fb * damp.low(back);
            at = at + 1 == ring.size() ? 0 : at + 1;
            wet[n] += 0.25 * back;
        }
    }
    for (int a = 0; a < 2; ++a) {
        std::vector<double> ring(size_t(ap_len[a] * scale), 0.0);
        size_t at = 0;
        for (double& s : wet) {
            const double back = ring[at];
            ring[at] = s + 0.5 * back;
            at = at + 1 == ring.size() ? 0 : at + 1;
            s = back - s;
        }
    }
    for (size_t n = 0; n < buf.size(); ++n) buf[n] += mix * wet[n];
}

}  // namespace detail

// The score played as written: loop_samples() long, what rings past the end
// folded into the head.
inline std::vector<float> mix_song(const Song& song) {
    const int rate = song.rate;
    const size_t len = song.loop_samples();
    const double step_s = song.step_seconds();
    struct Placed {
        const SongNote* note;
        size_t start;
        double gate;
    };
    std::vector<Placed> placed;
    size_t end = len;
    int offset = 0;
    for (size_t p : song.order) {
        for (const SongNote& n : song.patterns[p].notes) {
            const int step = offset + n.step;
            double t = step * step_s;
            if (step % 2 == 1) t += song.swing * step_s;
            const double gate = n.steps * step_s;
            const Voice& v = song.voices[n.voice];
            const size_t start = size_t(std::llround(t * rate));
            placed.push_back({&n, start, gate});
            end = std::max(end, start + size_t(std::ceil((gate + v.release) * rate)) + 1);
        }
        offset += song.patterns[p].steps;
    }
    // Room for the echo and the room to die away.
    double fx_tail = 0;
    if (song.echo_mix > 0 && song.echo_feedback > 0)
        fx_tail = std::max(fx_tail, 60.0 / song.tempo * song.echo_beats *
                                        (1.0 + std::log(0.001) / std::log(song.echo_feedback)));
    else if (song.echo_mix > 0)
        fx_tail = std::max(fx_tail, 60.0 / song.tempo * song.echo_beats);
    if (song.reverb_mix > 0) fx_tail = std::max(fx_tail, 0.093 / -std::log10(0.7 + 0.28 * song.reverb_size) + 0.1);
    std::vector<double> buf(end + size_t(fx_tail * rate) + 1, 0.0);

    Rng rng(song.seed);
    std::vector<double> note;
    for (const Placed& pl : placed) {
        const Voice& v = song.voices[pl.note->voice];
        note.assign(size_t(std::ceil((pl.gate + v.release) * rate)) + 1, 0.0);
        detail::render_note(v, midi_hz(pl.note->midi), pl.gate, rate, rng, note);
        const double g = v.volume * pl.note->vel;
        for (size_t i = 0; i < note.size(); ++i) buf[pl.start + i] += g * note[i];
    }
    detail::add_echo(buf, size_t(std::llround(60.0 / song.tempo * song.echo_beats * rate)), song.echo_feedback,
                     song.echo_mix);
    detail::add_reverb(buf, song.reverb_size, song.reverb_mix, rate);
    return fold_loop(buf, len);
}

// The loop at the common loudness.
inline std::vector<float> render_song(const Song& song) {
    std::vector<float> loop = mix_song(song);
    set_level(loop);
    return loop;
}

}  // namespace bake

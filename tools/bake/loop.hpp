#pragma once
// What the music and ambience loops share: a seeded noise source, small
// filters, the fold that lets a rendering wrap without a click, one loudness
// for every loop, and the OGG Vorbis writer that gives the same bytes on
// every bake.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "tools/bake/synth.hpp"

namespace bake {

// A line without its comment: '#' at the start or after a space begins one
// ("F#4" is a note, not a comment).
inline std::string strip_comment(const std::string& line) {
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            end = i;
            break;
        }
    size_t a = 0;
    while (a < end && (line[a] == ' ' || line[a] == '\t' || line[a] == '\r')) ++a;
    while (end > a && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
    return line.substr(a, end - a);
}

// xorshift32: the same numbers on every machine.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {
        if (s == 0) s = 0x9e3779b9u;
    }
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double unit() { return double(next()) / 4294967296.0; }   // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    double bipolar() { return unit() * 2.0 - 1.0; }
};

// One-pole low-pass; a cutoff of 0 (or at Nyquist) passes everything.
struct OnePole {
    double a = 0, y = 0;
    void set(double hz, int rate) {
        a = (hz > 0 && hz < 0.49 * rate) ? std::exp(-2.0 * std::numbers::pi * hz / rate) : 0.0;
    }
    double low(double x) { return y = x + a * (y - x); }
    double high(double x) { return x - low(x); }
};

// Two-pole high-pass at `lo` and two-pole low-pass at `hi` (0 = off).
struct Band {
    OnePole h1, h2, l1, l2;
    bool use_lo = false, use_hi = false;
    void set(double lo, double hi, int rate) {
        use_lo = lo > 0;
        use_hi = hi > 0 && hi < 0.49 * rate;
        h1.set(lo, rate);
        h2.set(lo, rate);
        l1.set(hi, rate);
        l2.set(hi, rate);
    }
    double run(double x) {
        if (use_lo) x = h2.high(h1.high(x));
        if (use_hi) x = l2.low(l1.low(x));
        return x;
    }
};

// Everything rendered past `len` is added back onto the head, as many times
// round as it reaches: what rings over the end is heard when the loop starts
// again, so the wrap is as smooth as any other sample.
inline std::vector<float> fold_loop(const std::vector<double>& buf, size_t len) {
    std::vector<float> out(len, 0.0f);
    if (len == 0) return out;
    std::vector<double> acc(len, 0.0);
    for (size_t i = 0; i < buf.size(); ++i) acc[i % len] += buf[i];
    for (size_t i = 0; i < len; ++i) out[i] = float(acc[i]);
    return out;
}

struct Levels {
    double peak_db = -200, rms_db = -200;
};

inline double to_db(double v) { return v > 1e-10 ? 20.0 * std::log10(v) : -200.0; }

inline Levels measure(const std::vector<float>& pcm) {
    double peak = 0, sum = 0;
    for (float s : pcm) {
        peak = std::max(peak, double(std::fabs(s)));
        sum += double(s) * double(s);
    }
    Levels l;
    l.peak_db = to_db(peak);
    l.rms_db = pcm.empty() ? -200.0 : to_db(std::sqrt(sum / double(pcm.size())));
    return l;
}

// Every loop is brought to one loudness, so the buses alone set the mix; a
// loop whose peaks would pass the ceiling is left that much quieter.
constexpr double LOOP_RMS_DB = -20.0;
constexpr double LOOP_PEAK_DB = -3.0;   // the codec overshoots noisy peaks by a decibel or more

inline void set_level(std::vector<float>& pcm) {
    const Levels l = measure(pcm);
    if (l.rms_db < -150) return;   // silence stays silence
    const double gain_db = std::min(LOOP_RMS_DB - l.rms_db, LOOP_PEAK_DB - l.peak_db);
    const double g = std::pow(10.0, gain_db / 20.0);
    for (float& s : pcm) s = float(double(s) * g);
}

// The loop as a 16-bit WAV, for a sound library that cannot write Vorbis.
inline std::string wav16_bytes(const std::vector<float>& pcm, int rate) {
    std::vector<int16_t> s16(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) s16[i] = int16_t(std::lround(std::clamp(double(pcm[i]), -1.0, 1.0) * 32767.0));
    return wav_bytes(s16, rate);
}

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, MSB first, no reflection.
inline uint32_t ogg_crc(const unsigned char* p, size_t n) {
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xff];
    return crc;
}

// The encoder gives each stream a random serial number; a fixed one (and the
// page checksums made again) keeps the bytes the same from bake to bake.
// False when the bytes are not a well-formed run of Ogg pages.
inline bool set_ogg_serial(std::string& b, uint32_t serial) {
    size_t pos = 0;
    if (b.size() < 27) return false;
    while (pos < b.size()) {
        if (pos + 27 > b.size() || b.compare(pos, 4, "OggS") != 0) return false;
        auto* p = reinterpret_cast<unsigned char*>(b.data() + pos);
        const size_t nseg = p[26];
        if (pos + 27 + nseg > b.size()) return false;
        size_t body = 0;
        for (size_t k = 0; k < nseg; ++k) body += p[27 + k];
        const size_t len = 27 + nseg + body;
        if (pos + len > b.size()) return false;
        for (int k = 0; k < 4; ++k) p[14 + k] = (unsigned char)((serial >> (8 * k)) & 0xff);
        std::memset(p + 22, 0, 4);
        const uint32_t crc = ogg_crc(p, len);
        for (int k = 0; k < 4; ++k) p[22 + k] = (unsigned char)((crc >> (8 * k)) & 0xff);
        pos += len;
    }
    return true;
}

namespace detail {
struct MemFile {
    std::string data;
    sf_count_t pos = 0;
};
inline sf_count_t mem_len(void* u) { return sf_count_t(static_cast<MemFile*>(u)->data.size()); }
inline sf_count_t mem_seek(sf_count_t off, int whence, void* u) {
    auto* m = static_cast<MemFile*>(u);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? sf_count_t(m->data.size()) : 0;
    m->pos = std::max<sf_count_t>(0, base + off);
    return m->pos;
}
inline sf_count_t mem_read(void* ptr, sf_count_t n, void* u) {
    auto* m = static_cast<MemFile*>(u);
    const sf_count_t have = std::max<sf_count_t>(0, sf_count_t(m->data.size()) - m->pos);
    const sf_count_t got = std::min(n, have);
    if (got > 0) std::memcpy(ptr, m->data.data() + m->pos, size_t(got));
    m->pos += got;
    return got;
}
inline sf_count_t mem_write(const void* ptr, sf_count_t n, void* u) {
    auto* m = static_cast<MemFile*>(u);
    const size_t end = size_t(m->pos + n);
    if (m->data.size() < end) m->data.resize(end);
    std::memcpy(m->data.data() + m->pos, ptr, size_t(n));
    m->pos += n;
    return n;
}
inline sf_count_t mem_tell(void* u) { return static_cast<MemFile*>(u)->pos; }
}  // namespace detail

inline bool can_write_ogg(int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    return sf_format_check(&info) != 0;
}

// Mono OGG Vorbis at about quality 4; "" with `err` set when it fails.
inline std::string ogg_bytes(const std::vector<float>& pcm, int rate, uint32_t serial, std::string& err) {
    SF_VIRTUAL_IO io{detail::mem_len, detail::mem_seek, detail::mem_read, detail::mem_write, detail::mem_tell};
    detail::MemFile mem;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    if (!f) {
        err = std::string("cannot start OGG: ") + sf_strerror(nullptr);
        return "";
    }
    double level = 0.6;   // 0 best .. 1 smallest; 0.6 is Vorbis quality 0.4
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
    const sf_count_t n = sf_count_t(pcm.size());
    const sf_count_t wrote = sf_writef_float(f, pcm.data(), n);
    sf_close(f);
    if (wrote != n) {
        err = "OGG encoder took only part of the sound";
        return "";
    }
    if (!set_ogg_serial(mem.data, serial)) {
        err = "OGG encoder gave malformed pages";
        return "";
    }
    return mem.data;
}

// A name's fixed stream serial: FNV-1a of the name.
inline uint32_t name_serial(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace bake

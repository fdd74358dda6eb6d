// The music and ambience loops the build baked: every track the sound
// service can ask for is there, decodes, and sits at a comfortable,
// matching level with a smooth wrap.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "services/audio.hpp"

namespace {

const std::string AUDIO_DIR = std::string(ISLES_DATA_DIR) + "/audio";

// Every name pick() can give, and the rain.
std::set<std::string> asked_for() {
    std::set<std::string> names{Audio::RAIN_TRACK};
    for (const char* place : {"isles", "city", ""})
        for (bool night : {false, true})
            for (bool title : {false, true}) {
                const Audio::Tracks t = Audio::pick(place, night, title);
                for (const std::string& n : {t.music, t.ambience})
                    if (!n.empty()) names.insert(n);
            }
    return names;
}

struct Decoded {
    int rate = 0, channels = 0;
    std::vector<float> pcm;
};

Decoded decode(const std::string& path) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return d;
    d.rate = info.samplerate;
    d.channels = info.channels;
    d.pcm.resize(size_t(info.frames) * size_t(info.channels));
    d.pcm.resize(size_t(std::max<sf_count_t>(0, sf_readf_float(f, d.pcm.data(), info.frames))) * size_t(info.channels));
    sf_close(f);
    return d;
}

TEST(BakedLoops, EveryTrackTheSoundServiceAsksForIsThere) {
    Audio audio(nullptr, AUDIO_DIR);
    const auto names = asked_for();
    EXPECT_EQ(names.size(), 9u);   // five music tracks, four ambiences
    for (const auto& n : names) {
        ASSERT_EQ(audio.files_of(n).size(), 1u) << n << ": one file, or a stale one lies beside it";
        EXPECT_FALSE(decode(audio.files_of(n).front()).pcm.empty()) << n;
    }
}

TEST(BakedLoops, LevelsLengthsAndWraps) {
    Audio audio(nullptr, AUDIO_DIR);
    struct Row { std::string name; double seconds, peak_db, rms_db; };
    std::vector<Row> rows;
    for (const auto& n : asked_for()) {
        if (audio.files_of(n).empty()) continue;   // the test above names it
        const Decoded d = decode(audio.files_of(n).front());
        ASSERT_FALSE(d.pcm.empty()) << n;
        EXPECT_EQ(d.channels, 1) << n;
        EXPECT_EQ(d.rate, n.rfind("music_", 0) == 0 ? 44100 : 22050) << n;
        double peak = 0, sum = 0;
        for (float s : d.pcm) {
            peak = std::max(peak, double(std::fabs(s)));
            sum += double(s) * s;
        }
        const Row r{n, double(d.pcm.size()) / d.rate, 20 * std::log10(peak),
                    10 * std::log10(sum / double(d.pcm.size()))};
        rows.push_back(r);
        EXPECT_GE(r.seconds, 30) << n;
        EXPECT_LE(r.seconds, 60) << n;
        EXPECT_LT(r.peak_db, -1.0) << n << ": no clipping after the codec";
        EXPECT_GT(r.rms_db, -24) << n;
        EXPECT_LT(r.rms_db, -17) << n;
        // The wrap is no bigger a step than its neighbours: no click.
        double near = 0;
        for (size_t i = 1; i <= 32; ++i)
            near = std::max({near, double(std::fabs(d.pcm[i] - d.pcm[i - 1])),
                             double(std::fabs(d.pcm[d.pcm.size() - i] - d.pcm[d.pcm.size() - i - 1]))});
        EXPECT_LE(std::fabs(d.pcm.front() - d.pcm.back()), 1.5 * near) << n;
    }
    // Music matches music and ambience ambience, within 3 dB.
    for (const char* kind : {"music_", "amb_"}) {
        double lo = 1e9, hi = -1e9;
        for (const auto& r : rows)
            if (r.name.rfind(kind, 0) == 0) lo = std::min(lo, r.rms_db), hi = std::max(hi, r.rms_db);
        EXPECT_LE(hi - lo, 3.0) << kind;
    }
    for (const auto& r : rows)
        std::printf("%-18s %5.1f s  peak %6.1f dB  rms %6.1f dB\n", r.name.c_str(), r.seconds, r.peak_db, r.rms_db);
}

}  // namespace

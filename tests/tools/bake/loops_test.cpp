// The music sequencer and the ambience layers: scores are read exactly and
// refused with the line at fault, notes sound at their pitch, every bake
// gives the same bytes, and a loop wraps without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/bake/ambience.hpp"
#include "tools/bake/loop.hpp"
#include "tools/bake/music.hpp"

namespace {

// The reading, rendering and OGG tests share this score, so a change here moves the counts they
// expect. Bars take up no step: both parts of pattern a are 8 steps long. Pattern b has no part
// for tick, which the parser must accept.
const char* SMALL_SCORE = R"(# a small score
tempo 120
grid 2
seed 4

voice lead
  wave triangle
  attack 0.01
  decay 0.5
  sustain 0.5
  release 0.1
voice tick   # a noise hit
  wave noise
  pitch A4
  decay 0.05
  volume 0.2

pattern a
  lead | C4 - e4 . | G#3 . Bb3 - |
  tick | x  . o  . | x   . .   . |
pattern b
  lead | A4 . . . |
song a*2 b
)";

bake::Song parse_ok(const std::string& text) {
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed parse is
    // recorded and the song still goes back to the caller as parse_song left it.
    bake::Song s;
    std::string err;
    EXPECT_TRUE(bake::parse_song(text, s, err)) << err;
    return s;
}

// The step a player makes from the last sample back to the first when the loop repeats. The loop
// must not be empty.
double wrap_step(const std::vector<float>& pcm) { return std::fabs(double(pcm.front()) - double(pcm.back())); }

// The biggest step among the 32 on either side of the wrap: a click stands
// out against its neighbours, a loud high tone does not.
double steps_near_wrap(const std::vector<float>& pcm) {
    // Needs at least 33 samples. The step across the wrap itself is left out, so wrap_step can be
    // held against this value.
    double m = 0;
    for (size_t i = 1; i <= 32; ++i) {
        m = std::max(m, std::fabs(double(pcm[i]) - double(pcm[i - 1])));
        m = std::max(m, std::fabs(double(pcm[pcm.size() - i]) - double(pcm[pcm.size() - i - 1])));
    }
    return m;
}

// Looks at samples from up to but not including to, with to cut to the loop's length. An empty
// range gives 0.
double peak(const std::vector<float>& pcm, size_t from = 0, size_t to = SIZE_MAX) {
    double p = 0;
    for (size_t i = from; i < std::min(to, pcm.size()); ++i) p = std::max(p, double(std::fabs(pcm[i])));
    return p;
}

// The strongest period between lo and hi samples, refined between samples.
double period_of(const std::vector<float>& x, size_t from, size_t len, int lo, int hi) {
    // Correlates the sound with itself shifted by lag samples. It reads up to x[from + len + lag -
    // 1] with no bounds check, and the refinement below asks for lag hi + 1, so the caller must
    // leave that much sound after the window.
    auto corr = [&](int lag) {
        double s = 0;
        for (size_t i = from; i < from + len; ++i) s += double(x[i]) * double(x[i + size_t(lag)]);
        return s;
    };
    int best = lo;
    double best_c = -1e300;
    // Only whole lags are tried here. The range must leave out half and double the true period,
    // which can correlate about as well.
    for (int lag = lo; lag <= hi; ++lag)
        if (double c = corr(lag); c > best_c) { best_c = c; best = lag; }
    // Puts a parabola through the best lag and its two neighbours and takes its top. With a = 1, b
    // = 3, c = 2, den is -3 and the result is best + 0.17, leaning to the higher side. A den of 0
    // means the three lie on a line, and the whole lag stands.
    const double a = corr(best - 1), b = best_c, c = corr(best + 1);
    const double den = a - 2 * b + c;
    return best + (den != 0 ? 0.5 * (a - c) / den : 0.0);
}

TEST(MusicScore, ASmallScoreReadsAsWritten) {
    const bake::Song s = parse_ok(SMALL_SCORE);
    EXPECT_DOUBLE_EQ(s.tempo, 120);
    EXPECT_EQ(s.grid, 2);
    EXPECT_EQ(s.seed, 4u);
    ASSERT_EQ(s.voices.size(), 2u);
    EXPECT_EQ(s.voices[0].wave, "triangle");
    EXPECT_DOUBLE_EQ(s.voices[0].sustain, 0.5);
    EXPECT_EQ(s.voices[1].pitch, 69);
    ASSERT_EQ(s.patterns.size(), 2u);
    EXPECT_EQ(s.patterns[0].steps, 8);
    EXPECT_EQ(s.patterns[1].steps, 4);
    // The order holds indexes into patterns, so a*2 is written out as two entries.
    EXPECT_EQ(s.order, (std::vector<size_t>{0, 0, 1}));
    // 8 + 8 + 4 steps. At 120 beats a minute and 2 steps a beat, a step is 0.25 s, so the loop is
    // 5 s or 220500 samples at 44100 Hz.
    EXPECT_EQ(s.total_steps(), 20);
    EXPECT_DOUBLE_EQ(s.step_seconds(), 0.25);
    EXPECT_EQ(s.loop_samples(), 220500u);

    // A hold lengthens the note before it and a rest leaves no entry. The list runs voice by
    // voice, not by time: all of lead's notes come before tick's first, though both start at step
    // 0.
    struct Want { size_t voice; int step, steps, midi; double vel; };
    const Want want[] = {
        {0, 0, 2, 60, 1.0},                       // C4 held one step
        {0, 2, 1, 64, bake::SOFT_VELOCITY},       // e4: soft
        {0, 4, 1, 56, 1.0},                       // G#3
        {0, 6, 2, 58, 1.0},                       // Bb3 held
        {1, 0, 1, 69, 1.0},                       // x: the voice's pitch
        {1, 2, 1, 69, bake::SOFT_VELOCITY},       // o: softer
        {1, 4, 1, 69, 1.0},
    };
    const auto& notes = s.patterns[0].notes;
    ASSERT_EQ(notes.size(), std::size(want));
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].voice, want[i].voice) << i;
        EXPECT_EQ(notes[i].step, want[i].step) << i;
        EXPECT_EQ(notes[i].steps, want[i].steps) << i;
        EXPECT_EQ(notes[i].midi, want[i].midi) << i;
        EXPECT_DOUBLE_EQ(notes[i].vel, want[i].vel) << i;
    }
}

TEST(MusicScore, FaultsAreRefusedWithTheirLine) {
    const std::string head = "voice a\npattern p\n";
    std::string long_part = "  a |";
    // At tempo 30 and grid 1 a step lasts 2 s, so 61 notes make 122 s, just over the limit of 120;
    // 60 would only reach it.
    for (int i = 0; i < 61; ++i) long_part += " C4";
    struct Case { const char* what; std::string text; int line; const char* msg; };
    // A line of 0 marks a fault of the whole score, for which no line is checked. The one-line
    // cases lack a song as well, yet must report their own fault, so faults in a line have to be
    // found before those of the whole.
    const Case cases[] = {
        {"tempo too fast", "tempo 500\n", 1, "out of range"},
        {"tempo not a number", "tempo quick\n", 1, "not a number"},
        {"unknown voice in a part", head + "  b | C4 |\nsong p\n", 3, "unknown voice \"b\""},
        {"hold after a rest", head + "  a | . - |\nsong p\n", 3, "holds no note"},
        {"hold at the start", head + "  a | - C4 |\nsong p\n", 3, "holds no note"},
        {"parts of different lengths", head + "  a | C4 . |\n  a | C4 |\nsong p\n", 4, "1 steps"},
        {"no such note", head + "  a | H4 |\nsong p\n", 3, "not a note: \"H4\""},
        {"octave out of reach", head + "  a | C9 |\nsong p\n", 3, "not a note"},
        {"voice key outside a voice", "wave sine\n", 1, "outside a voice"},
        {"voice key in a pattern", head + "  decay 2\n", 3, "unknown voice"},
        {"unknown voice key", "voice a\n  loudness 3\n", 2, "unknown key"},
        {"bad wave", "voice a\n  wave organ\n", 2, "wave must be"},
        {"pitch not a note", "voice a\n  pitch high\n", 2, "pitch takes one note"},
        {"two voices of a name", "voice a\nvoice a\n", 2, "defined twice"},
        {"overtone on a pluck",
         "voice a\nvoice b\n  partial 2 0.5 1\n  wave pluck\n" + head.substr(8) + "  a | C4 |\nsong p\n", 2,
         "is a pluck"},
        {"a keyword as a name", "pattern song\n", 1, "cannot be a name"},
        {"song of an unknown pattern", head + "  a | C4 |\nsong p q\n", 4, "unknown pattern \"q\""},
        {"pattern without parts", "voice a\npattern p\npattern q\n  a | C4 |\nsong q p\n", 5, "has no parts"},
        {"bad repeat", head + "  a | C4 |\nsong p*0\n", 4, "bad repeat"},
        {"two song lines", head + "  a | C4 |\nsong p\nsong p\n", 5, "song given twice"},
        {"wrong count of echo values", "echo 0.5 0.3\n", 1, "takes 3 values"},
        {"no song", head + "  a | C4 |\n", 0, "no song line"},
        {"too long", "tempo 30\ngrid 1\n" + head + long_part + "\nsong p\n", 0, "longer than 120"},
    };
    for (const auto& c : cases) {
        bake::Song s;
        std::string err;
        EXPECT_FALSE(bake::parse_song(c.text, s, err)) << c.what;
        EXPECT_NE(err.find(c.msg), std::string::npos) << c.what << ": " << err;
        if (c.line > 0) {
            EXPECT_EQ(err.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << c.what << ": " << err;
        }
    }
}

TEST(MusicScore, ASharpIsANoteAndAHashAfterASpaceAComment) {
    // The first line and the part both end in a comment, while the # in F#4 follows a letter and
    // belongs to the note. Were each # a comment, the part would stop at F.
    const bake::Song s = parse_ok("voice a   # the only voice\npattern p\n  a | F#4 C#5 | # two notes\nsong p\n");
    ASSERT_EQ(s.patterns[0].notes.size(), 2u);
    EXPECT_EQ(s.patterns[0].notes[0].midi, 66);
    EXPECT_EQ(s.patterns[0].notes[1].midi, 73);
}

TEST(MusicRender, NotesSoundAtTheirPitch) {
    // A4 (440 Hz, a period of 100.2 samples) and E5 (659 Hz, 66.9 samples).
    for (const char* wave : {"sine", "triangle", "saw", "pluck"})
        for (const auto& [note, hz] : {std::pair{"A4", 440.0}, std::pair{"E5", 659.255}}) {
            // The note is held over both one-second steps, and the long decay and full sustain
            // keep it sounding where the period is measured.
            const std::string text = std::string("tempo 60\ngrid 1\nvoice v\n  wave ") + wave +
                                     "\n  decay 6\n  sustain 1\n  release 0.2\npattern p\n  v | " + note +
                                     " - |\nsong p\n";
            const auto pcm = bake::render_song(parse_ok(text));
            const double want = 44100.0 / hz;
            // Starts half a second in, past the attack, and spans about 41 periods of A4 or 61 of
            // E5. Lags from 0.7 to 1.3 of the wanted period, 70 to 130 for A4, shut out its half
            // and its double.
            const double got = period_of(pcm, 22050, 4096, int(want * 0.7), int(want * 1.3));
            // 0.3 percent is about 5 cents of pitch, or 0.2 of a sample for E5, finer than whole
            // lags could show.
            EXPECT_NEAR(got / want, 1.0, 0.003) << wave << " " << note << ": period " << got << ", want " << want;
        }
}

TEST(MusicRender, EveryRenderGivesTheSameSamplesAndTheSeedMatters) {
    const bake::Song s = parse_ok(SMALL_SCORE);
    const auto a = bake::render_song(s), b = bake::render_song(s);
    EXPECT_EQ(a.size(), s.loop_samples());
    EXPECT_EQ(a, b);
    bake::Song other = s;
    other.seed = 5;   // the noise voice changes
    EXPECT_NE(bake::render_song(other), a);
    // At the common loudness, or quieter with its peaks at the ceiling.
    const bake::Levels l = bake::measure(a);
    EXPECT_TRUE(std::fabs(l.rms_db - bake::LOOP_RMS_DB) < 0.01 || std::fabs(l.peak_db - bake::LOOP_PEAK_DB) < 0.01)
        << l.rms_db << " " << l.peak_db;
    // The check above passes when either level is on its mark, so both upper limits are tested on
    // their own.
    EXPECT_LE(l.rms_db, bake::LOOP_RMS_DB + 0.01);
    EXPECT_LE(l.peak_db, bake::LOOP_PEAK_DB + 0.01);
}

TEST(MusicRender, ANoteRingingOverTheEndCarriesOnAtTheStart) {
    // Two seconds: one long note on the last beat, its ring and echo run two
    // seconds past the end.
    const bake::Song s = parse_ok(
        "tempo 120\ngrid 1\necho 1 0.5 0.5\nvoice ring\n  wave sine\n  decay 8\n  release 2\n"
        "pattern p\n  ring | . . . C5 |\nsong p\n");
    const auto pcm = bake::render_song(s);
    ASSERT_EQ(pcm.size(), 88200u);
    const double top = peak(pcm);
    // The limits below are shares of this peak and would mean little on a nearly silent loop.
    ASSERT_GT(top, 0.1);
    // A C5 period is about 84 samples, so 100 samples hold at least one full swing of the wave.
    EXPECT_GT(peak(pcm, pcm.size() - 100), 0.3 * top) << "the note still sounds at the end";
    EXPECT_GT(peak(pcm, 0, 100), 0.3 * top) << "and goes on at the start";
    // A C5 sine moves at most 2 pi 523 / 44100 of its height a sample.
    EXPECT_LT(wrap_step(pcm), 0.08 * top);
}

TEST(FoldLoop, WhatRunsPastTheEndIsAddedFromTheStart) {
    // Sample i lands on i modulo 3, so a tail longer than the loop goes round more than once: 1 +
    // 4 + 7, 2 + 5 and 3 + 6.
    const auto out = bake::fold_loop({1, 2, 3, 4, 5, 6, 7}, 3);
    EXPECT_EQ(out, (std::vector<float>{12, 7, 9}));
    // Sound shorter than the loop is filled up with silence.
    EXPECT_EQ(bake::fold_loop({1, 2}, 4), (std::vector<float>{1, 2, 0, 0}));
}

// The tests find the layers by their place here. The wobble puts its larger value first and must
// still be read, so the smaller-first rule does not hold for every pair of values.
const char* SMALL_AMBIENCE = R"(# waves and birds
loop 6
rate 22050
seed 9
layer bed
  band 200 900
  level 0.2
  wobble 3 0.5
layer surf
  every 2
  jitter 0.5
  rise 1 1.5
  fall 2 3
layer chirp
  every 0.7
  pitch 3000 3500
)";

TEST(AmbienceSource, LayersTakeTheirKeysAndDefaults) {
    bake::Ambience a;
    std::string err;
    ASSERT_TRUE(bake::parse_ambience(SMALL_AMBIENCE, a, err)) << err;
    EXPECT_DOUBLE_EQ(a.seconds, 6);
    // 6 s at the score's own rate of 22050, not at the 44100 of the music.
    EXPECT_EQ(a.loop_samples(), 132300u);
    ASSERT_EQ(a.layers.size(), 3u);
    EXPECT_EQ(a.layers[0].kind, "bed");
    // lo and hi give the first and second value of a key that takes two, and get reads a key with
    // one.
    EXPECT_DOUBLE_EQ(a.layers[0].lo("band"), 200);
    EXPECT_DOUBLE_EQ(a.layers[0].hi("wobble"), 0.5);
    EXPECT_DOUBLE_EQ(a.layers[1].lo("fall"), 2);
    EXPECT_DOUBLE_EQ(a.layers[2].hi("pitch"), 3500);
    EXPECT_DOUBLE_EQ(a.layers[2].get("gap"), 0.06);   // the default of a chirp
}

TEST(AmbienceSource, FaultsAreRefusedWithTheirLine) {
    struct Case { const char* what; const char* text; int line; const char* msg; };
    const Case cases[] = {
        {"unknown kind", "layer thunder\n", 1, "layer takes one kind"},
        {"key before a layer", "every 2\nlayer bed\n", 1, "before any layer"},
        {"key the kind lacks", "layer bed\n  pitch 200 300\n", 2, "a bed layer has no \"pitch\""},
        {"range backwards", "layer chirp\n  pitch 4000 2000\n", 2, "the first value is the smaller"},
        {"band backwards", "layer bed\n  band 2000 200\n", 2, "low must be below high"},
        {"one value for two", "layer chirp\n  count 3\n", 2, "takes 2 values"},
        {"out of range", "layer chirp\n  level 5\n", 2, "out of range"},
        {"not a number", "layer bed\n  level loud\n", 2, "not a number"},
        {"unknown key", "layer bed\n  colour 3\n", 2, "unknown key"},
        {"loop too long", "loop 400\nlayer bed\n", 1, "loop takes"},
        {"odd rate", "rate 12345\nlayer bed\n", 1, "rate must be"},
        {"band past half the rate", "layer bed\n  band 100 11000\n", 0, "past half the rate"},
        {"no layers", "loop 10\n", 0, "no layers"},
    };
    for (const auto& c : cases) {
        bake::Ambience a;
        std::string err;
        EXPECT_FALSE(bake::parse_ambience(c.text, a, err)) << c.what;
        EXPECT_NE(err.find(c.msg), std::string::npos) << c.what << ": " << err;
        if (c.line > 0) {
            EXPECT_EQ(err.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << c.what << ": " << err;
        }
    }
}

TEST(AmbienceRender, RepeatsExactlyAndWrapsLikeAnyOtherSample) {
    bake::Ambience a;
    std::string err;
    ASSERT_TRUE(bake::parse_ambience(SMALL_AMBIENCE, a, err)) << err;
    const auto pcm = bake::render_ambience(a);
    ASSERT_EQ(pcm.size(), a.loop_samples());
    EXPECT_EQ(bake::render_ambience(a), pcm);
    // The wrap may be somewhat larger than the steps around it, since it is one more step of the
    // same sound, but a click would stand well above them.
    EXPECT_LE(wrap_step(pcm), 1.5 * steps_near_wrap(pcm));
    // Each kind of layer sounds on its own and its wrap is as smooth.
    const char* kinds[] = {
        "layer bed\n", "layer surf\n  every 2\n", "layer chirp\n  every 0.5\n", "layer cricket\n",
        "layer frog\n  every 1\n", "layer gull\n  every 2\n", "layer slap\n  every 0.5\n",
        "layer bell\n  every 3\n  length 2 3\n", "layer drops\n",
    };
    for (const char* k : kinds) {
        bake::Ambience one;
        ASSERT_TRUE(bake::parse_ambience(std::string("loop 6\nseed 2\n") + k, one, err)) << k << err;
        const auto p = bake::render_ambience(one);
        const bake::Levels l = bake::measure(p);
        // A silent layer would pass the wrap check below with 0 on both sides, so the layer must
        // be heard first.
        EXPECT_GT(l.rms_db, -40) << k;
        EXPECT_LE(l.peak_db, bake::LOOP_PEAK_DB + 0.01) << k;
        // The small allowance matters when a sparse layer is quiet around the wrap and the steps
        // beside it are close to 0.
        EXPECT_LE(wrap_step(p), 1.5 * steps_near_wrap(p) + 1e-4) << k;
    }
}

// Reads OGG bytes back the way the game will.
std::vector<float> decode(const std::string& bytes, int* rate = nullptr) {
    // The callbacks are given by position and must keep the order of libsndfile's struct: length,
    // seek, read, write, tell.
    SF_VIRTUAL_IO io{bake::detail::mem_len, bake::detail::mem_seek, bake::detail::mem_read,
                     bake::detail::mem_write, bake::detail::mem_tell};
    // The sound library keeps a pointer to this while the file is open, so it has to outlive
    // sf_close.
    bake::detail::MemFile mem{bytes, 0};
    // libsndfile wants the format field to be zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &mem);
    // On failure rate is left as the caller set it, so a caller that starts from 0 can tell.
    if (!f) return {};
    // Room for one value a frame, so the bytes must hold a mono sound.
    std::vector<float> out(size_t(info.frames));
    // Cut to the frames really read, so a short decode shows up in the size; a negative count
    // becomes 0 before the cast could make it huge.
    out.resize(size_t(std::max<sf_count_t>(0, sf_readf_float(f, out.data(), info.frames))));
    sf_close(f);
    if (rate) *rate = info.samplerate;
    return out;
}

TEST(LoopFile, OggBytesAreTheSameEveryBakeAndDecodeToTheLoop) {
    if (!bake::can_write_ogg(44100)) GTEST_SKIP() << "the sound library writes no Vorbis here";
    const auto pcm = bake::render_song(parse_ok(SMALL_SCORE));
    std::string err;
    const std::string one = bake::ogg_bytes(pcm, 44100, 77, err);
    ASSERT_FALSE(one.empty()) << err;
    EXPECT_EQ(bake::ogg_bytes(pcm, 44100, 77, err), one);
    // A different number must change the bytes, which shows that the equality above does not come
    // from the number being ignored.
    EXPECT_NE(bake::ogg_bytes(pcm, 44100, 78, err), one);

    int rate = 0;
    const auto back = decode(one, &rate);
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(back.size(), pcm.size()) << "the checksums were made again, so no page is dropped";
    // The same music, give or take the codec's rounding.
    double err2 = 0, sig2 = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        err2 += (double(back[i]) - pcm[i]) * (double(back[i]) - pcm[i]);
        sig2 += double(pcm[i]) * pcm[i];
    }
    // The energy of the error must stay under about 3 percent of the music's.
    EXPECT_LT(10 * std::log10(err2 / sig2), -15.0);
    // The codec must not bring in a click at the wrap that the samples did not have.
    EXPECT_LE(wrap_step(back), 1.5 * steps_near_wrap(back));
}

TEST(LoopFile, WaveFallbackKeepsTheRateAndClampsOvers) {
    const std::string b = bake::wav16_bytes({0.5f, -2.0f, 1.0f}, 22050);
    // A 44-byte header and three samples of two bytes each.
    ASSERT_EQ(b.size(), 44u + 6u);
    auto u32 = [&](size_t o) {
        // Each char goes through uint8_t first, because a signed char of 0x80 or more would spread
        // its sign over the higher bytes.
        return uint32_t(uint8_t(b[o])) | uint32_t(uint8_t(b[o + 1])) << 8 | uint32_t(uint8_t(b[o + 2])) << 16 |
               uint32_t(uint8_t(b[o + 3])) << 24;
    };
    auto s16 = [&](size_t o) { return int16_t(uint16_t(uint8_t(b[o]) | uint8_t(b[o + 1]) << 8)); };
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u);   // bytes per second
    // 0.5 * 32767 is 16383.5, rounded up. Full scale is 32767 on both sides, so -32768 is not
    // used.
    EXPECT_EQ(s16(44), 16384);
    EXPECT_EQ(s16(46), -32767);   // clamped, not wrapped round
    EXPECT_EQ(s16(48), 32767);
}

TEST(LoopFile, SerialRewriteRefusesWhatIsNotOgg) {
    std::string junk(64, 'x');
    EXPECT_FALSE(bake::set_ogg_serial(junk, 1));
    std::string page = "OggS";
    page.resize(27, '\0');
    // Byte 26 of an Ogg page header counts the entries of the segment table, which starts right
    // after these 27 bytes.
    page[26] = 2;   // two segments promised, none there
    EXPECT_FALSE(bake::set_ogg_serial(page, 1));
    // The length is given because the zero byte would otherwise end the text. The two entries, 3
    // and 0, add up to the three bytes of abc, which completes the page.
    page += std::string("\x03\x00", 2) + "abc";
    EXPECT_TRUE(bake::set_ogg_serial(page, 0x01020304u));
    // The serial sits at bytes 14 to 17, lowest byte first.
    EXPECT_EQ(page.substr(14, 4), std::string("\x04\x03\x02\x01", 4));
}

}  // namespace

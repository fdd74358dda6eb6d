// Buses, players and streams: the dB math on its own, everything as a quiet
// no-op without a device, and real playback on OpenAL Soft's null output.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/audio/audio_buses.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_buffer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/audio/sound_stream.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// ISLES_TEST_TMP wins when it is set and not empty, otherwise the system's temp directory is used.
// Creating directories that already exist is no error, so tests can ask for the path repeatedly.
fs::path tmp_dir() {
    const char* t = std::getenv("ISLES_TEST_TMP");
    fs::path p = t && *t ? fs::path(t) : fs::temp_directory_path() / "isles_test";
    p /= "audio";
    fs::create_directories(p);
    return p;
}

// A short tone, written with libsndfile so the test needs no asset.
fs::path write_wav(const std::string& name, int channels, int rate, int frames) {
    fs::path p = tmp_dir() / name;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr);
    // Samples are interleaved, so the size is frames times channels: 4410 stereo frames take 8820
    // shorts. The cast comes first so that the product is computed as size_t.
    std::vector<short> s(size_t(frames) * channels);
    // Both channels of a frame get the same value, and the peak of 8000 stays well inside the
    // 16-bit range.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) s[size_t(i) * channels + c] = short(8000 * std::sin(i * 0.05));
    // The writef call counts frames, not single samples. The file must be closed before a test
    // decodes it, since closing finishes the header and flushes the data.
    sf_writef_short(f, s.data(), frames);
    sf_close(f);
    return p;
}

}  // namespace

TEST(AudioBuses, DecibelsToGain) {
    struct Row { double db, gain; };
    // Gain is 10^(dB/20), so -6.0206 dB halves and +6.0206 dB doubles. The ends are clamped: -80
    // dB and below expect silence, and 100 dB expects the gain of 24 dB, about 15.85.
    const Row rows[] = {
        {0.0, 1.0}, {-6.0206, 0.5}, {6.0206, 2.0}, {-20.0, 0.1}, {-40.0, 0.01},
        {-80.0, 0.0}, {-200.0, 0.0}, {100.0, std::pow(10.0, 24.0 / 20.0)},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(AudioBuses::db_to_gain(r.db), r.gain, 1e-4) << r.db;
        // The way back is checked only where nothing was clamped. The 100 dB row gives the gain of
        // 24 dB, from which 100 cannot be recovered, and zero gain has no finite level.
        if (r.gain > 0 && r.db <= AudioBuses::MAX_DB) {
            EXPECT_NEAR(AudioBuses::gain_to_db(r.gain), r.db, 1e-3);
        }
    }
    // Levels that are not finite must end as plain silence, since a NaN gain would spread through
    // each product along the sends.
    EXPECT_EQ(AudioBuses::db_to_gain(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(AudioBuses::db_to_gain(std::nan("")), 0.0);
    EXPECT_EQ(AudioBuses::gain_to_db(0.0), AudioBuses::SILENT_DB);
}

TEST(AudioBuses, EffectiveGainMultipliesAlongTheSendsAndMuteSilences) {
    AudioBuses b;
    ASSERT_TRUE(b.add_bus("SFX"));
    ASSERT_TRUE(b.add_bus("UI", "SFX"));
    ASSERT_TRUE(b.add_bus("Music", "nowhere"));   // unknown send: Master
    EXPECT_FALSE(b.add_bus("SFX"));
    EXPECT_FALSE(b.add_bus(""));
    // UI sends to SFX and SFX to Master, each at half gain, so the chain reads 0.5, then 0.25,
    // then 0.125. Music keeps its default level and gets just Master's 0.5, as does a bus name
    // nobody added.
    b.set_volume_db("Master", -6.0206);
    b.set_volume_db("SFX", -6.0206);
    b.set_volume_db("UI", -6.0206);
    EXPECT_NEAR(b.effective_gain("Master"), 0.5, 1e-4);
    EXPECT_NEAR(b.effective_gain("SFX"), 0.25, 1e-4);
    EXPECT_NEAR(b.effective_gain("UI"), 0.125, 1e-4);
    EXPECT_NEAR(b.effective_gain("Music"), 0.5, 1e-4);
    EXPECT_NEAR(b.effective_gain("no such bus"), 0.5, 1e-4);

    uint64_t v = b.version();
    b.set_mute("SFX", true);
    EXPECT_GT(b.version(), v);
    // UI itself is not muted; its zero comes from SFX further along its send. Music goes straight
    // to Master, so it keeps its gain until Master is muted.
    EXPECT_EQ(b.effective_gain("UI"), 0.0);
    EXPECT_NEAR(b.effective_gain("Music"), 0.5, 1e-4);
    b.set_mute("SFX", false);
    b.set_mute("Master", true);
    EXPECT_EQ(b.effective_gain("Music"), 0.0);

    // NaN is refused and leaves the old level in place, while a finite level that is too low is
    // accepted and clamped to SILENT_DB.
    EXPECT_FALSE(b.set_volume_db("SFX", std::nan("")));
    EXPECT_NEAR(b.volume_db("SFX"), -6.0206, 1e-9);
    EXPECT_TRUE(b.set_volume_db("SFX", -1000));
    EXPECT_EQ(b.volume_db("SFX"), AudioBuses::SILENT_DB);
    EXPECT_FALSE(b.set_mute("nope", true));
}

TEST(AudioSilent, EveryCallIsAQuietNoOpWithoutADevice) {
    AudioDevice dev;   // never opened, as in a headless run
    EXPECT_FALSE(dev.is_open());
    // The file is real and readable, so the null result below comes from the closed device and not
    // from a missing sound.
    fs::path wav = write_wav("silent.wav", 1, 22050, 2000);
    EXPECT_EQ(dev.load(wav.string()), nullptr);
    EXPECT_FALSE(dev.play(wav.string(), "SFX", -3.0, 1.2));
    EXPECT_EQ(dev.voices_playing(), 0);
    dev.buses().add_bus("Music");
    dev.buses().set_volume_db("Music", -10);
    dev.stop_effects();
    dev.update(0.016);

    SoundPlayer p(&dev);
    EXPECT_FALSE(p.set_sound(wav.string()));
    p.set_volume_db(-4);
    p.set_pitch(0.8);
    p.play();
    EXPECT_FALSE(p.is_playing());
    p.stop();

    SoundPlayer orphan(nullptr);
    orphan.play();
    EXPECT_FALSE(orphan.is_playing());
    dev.close();
}

TEST(AudioSilent, StreamFadesKeepTimeWithoutADevice) {
    AudioDevice dev;
    SoundStream s(&dev);
    EXPECT_TRUE(s.open("music/none.ogg"));   // not read without a device
    // The target gain is 0.5 and the fade in lasts one second, so 0.25 s gives 0.25 * 0.5 = 0.125.
    // The next update runs past the end of the fade and must hold at 0.5.
    s.set_volume_db(-6.0206);
    s.play(1.0);
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.current_gain(), 0.0);
    dev.update(0.25);
    EXPECT_NEAR(s.current_gain(), 0.125, 1e-4);
    dev.update(1.0);
    EXPECT_NEAR(s.current_gain(), 0.5, 1e-4);
    // Fades are linear in gain, not in decibels: halfway from 0.5 to 1.0 is 0.75, where the
    // midpoint in decibels would give about 0.71.
    s.fade_to(0.0, 2.0);
    dev.update(1.0);
    EXPECT_NEAR(s.current_gain(), 0.75, 1e-4);
    // The stream counts as playing until the fade out has run its 0.5 s: 0.25 s is not enough,
    // 0.55 s is. The last stop then meets a stream that has already ended.
    s.stop(0.5);
    dev.update(0.25);
    EXPECT_TRUE(s.is_playing());   // still fading out
    dev.update(0.3);
    EXPECT_FALSE(s.is_playing());
    s.stop();
}

TEST(SoundBufferDecode, ReadsWavAndRefusesBrokenFiles) {
    fs::path wav = write_wav("stereo.wav", 2, 44100, 4410);
    std::string err;
    auto pcm = SoundBuffer::decode(wav.string(), &err);
    ASSERT_TRUE(pcm) << err;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->rate, 44100);
    EXPECT_EQ(pcm->samples.size(), 4410u * 2);
    EXPECT_NEAR(pcm->seconds(), 0.1, 1e-9);

    fs::path junk = tmp_dir() / "junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // decode reads it. It begins with the RIFF tag but has no valid header after it.
    std::ofstream(junk) << "RIFF not really a wave file";
    EXPECT_FALSE(SoundBuffer::decode(junk.string(), &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(SoundBuffer::decode((tmp_dir() / "missing.ogg").string()));
}

TEST(SoundBufferDecode, SamplesPastFullScaleClipInsteadOfWrapping) {
    // A float file can hold a sine louder than full scale; read as 16-bit it
    // must flatten at the top, never flip sign.
    fs::path p = tmp_dir() / "loud.wav";
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 22050;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f);
    std::vector<float> s(2205);
    // The peak of 1.3 scales to about 42600, past the 16-bit limit of 32767; a plain wrap would
    // turn it into a negative sample.
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(1.3 * std::sin(2.0 * 3.14159265358979 * 220.0 * double(i) / 22050.0));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);

    auto pcm = SoundBuffer::decode(p.string());
    ASSERT_TRUE(pcm);
    ASSERT_EQ(pcm->samples.size(), s.size());
    int flips = 0;
    // Samples near zero are left out, because rounding there says nothing about wrapping. The file
    // is mono, so both lists share one index.
    for (size_t i = 0; i < s.size(); ++i)
        if ((s[i] > 0.5f && pcm->samples[i] < 0) || (s[i] < -0.5f && pcm->samples[i] > 0)) ++flips;
    EXPECT_EQ(flips, 0);
}

// OpenAL Soft's null output (ALSOFT_DRIVERS=null, set by the test run) mixes
// without a sound card, so the real paths run.
class AudioNullOutput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!dev.open()) GTEST_SKIP() << "no OpenAL output at all";
    }
    // As a fixture member the device outlives the players and streams declared inside a test body,
    // which hold its address.
    AudioDevice dev;
};

TEST_F(AudioNullOutput, EffectsAreCachedAndPlayOnVoices) {
    fs::path wav = write_wav("blip.wav", 1, 22050, 22050);
    auto a = dev.load(wav.string());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(dev.load(wav.string()), a);   // one decode per path
    EXPECT_NEAR(a->seconds(), 1.0, 1e-6);
    dev.buses().add_bus("SFX");
    EXPECT_TRUE(dev.play(wav.string(), "SFX", -6.0, 1.5));
    EXPECT_EQ(dev.voices_playing(), 1);
    // The clip lasts a second, so these starts pile up on the voice still playing and ask for more
    // than MAX_VOICES. Each start must still succeed.
    for (int i = 0; i < AudioDevice::MAX_VOICES + 5; ++i) EXPECT_TRUE(dev.play(wav.string()));
    EXPECT_LE(dev.voices_playing(), AudioDevice::MAX_VOICES);   // the oldest were cut
    dev.buses().set_mute("SFX", true);
    dev.update(0.016);
    EXPECT_FALSE(dev.play((tmp_dir() / "missing.wav").string()));
    EXPECT_EQ(dev.load((tmp_dir() / "missing.wav").string()), nullptr);
    dev.stop_effects();
    EXPECT_EQ(dev.voices_playing(), 0);
}

TEST_F(AudioNullOutput, PlayersAndStreamsSurviveTheDeviceClosingFirst) {
    fs::path wav = write_wav("loop.wav", 2, 22050, 5000);   // shorter than one stream piece
    SoundPlayer p(&dev);
    ASSERT_TRUE(p.set_sound(wav.string()));
    p.set_loop(true);
    p.play();
    EXPECT_TRUE(p.is_playing());

    SoundStream s(&dev);
    ASSERT_TRUE(s.open(wav.string()));
    s.play();
    for (int i = 0; i < 5; ++i) dev.update(0.016);
    EXPECT_TRUE(s.is_playing());   // loops on through pieces longer than the file

    SoundStream once(&dev);
    ASSERT_TRUE(once.open(wav.string()));
    once.set_loop(false);
    once.play();
    EXPECT_TRUE(once.is_playing());

    SoundStream broken(&dev);
    EXPECT_FALSE(broken.open((tmp_dir() / "missing.ogg").string()));

    // The player and streams are still alive here and are destroyed after the close, so their
    // later calls and their destructors must cope with a closed device.
    dev.close();
    EXPECT_FALSE(p.is_playing());
    p.play();
    s.play();
    dev.update(0.016);
}

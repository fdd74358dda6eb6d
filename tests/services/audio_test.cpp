// The sound service: the repeat gap, variants, missing sounds, the switches
// and the choice of music and ambience.
#include <gtest/gtest.h>

#include <set>

#include "core/game.hpp"
#include "engine/io/files.hpp"
#include "support/temp_dir.hpp"
#include "services/audio.hpp"

namespace {

// Checks the sound service by what it would start rather than by what is heard. CountingAudio
// replaces the last step of an effect's start, so a call to play runs the service's own choices
// and ends as a path in a list. The fixture gives it a temporary folder of sound files and a clock
// that moves only when a test moves it. The switches are read from the global Game, while the
// choice of tracks needs no service object.
class CountingAudio : public Audio {
public:
    using Audio::Audio;
    std::vector<std::string> started;
protected:
    void _start_effect(const std::string& path, double, double) override { started.push_back(path); }
};

class AudioTest : public ::testing::Test {
protected:
    TempDir dir;
    double now = 100.0;
    std::unique_ptr<CountingAudio> audio;

    void SetUp() override {
        // The files stay empty: only their names count, since the override never opens them.
        for (const char* f : {"coin.wav", "step_grass.1.wav", "step_grass.2.wav", "notes.txt"})
            eng::files::write_text(dir / f, "");
        audio = std::make_unique<CountingAudio>(nullptr, dir.path);
        audio->clock = [this] { return now; };
    }
    // Game outlives each test, so switches turned off here would carry over into the next one.
    void TearDown() override {
        Game.music_on = true;
        Game.sound_on = true;
    }
};

TEST_F(AudioTest, TheSameEffectDoesNotStartAgainWithinSeventyMilliseconds) {
    audio->play("coin");
    now += 0.05;
    audio->play("coin");
    EXPECT_EQ(audio->started.size(), 1u);
    // Another effect is not held back by it.
    audio->play("step_grass");
    EXPECT_EQ(audio->started.size(), 2u);
    // Only 0.03 s have passed since the refused coin at 100.05, so a refusal must not restart the
    // gap.
    now += 0.03;   // 0.08 s after the first coin
    audio->play("coin");
    EXPECT_EQ(audio->started.size(), 3u);
}

TEST_F(AudioTest, VariantsShareOneNameAndOtherFilesAreNotSounds) {
    EXPECT_EQ(audio->files_of("step_grass").size(), 2u);
    EXPECT_EQ(audio->files_of("coin").size(), 1u);
    EXPECT_TRUE(audio->files_of("notes").empty());
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        // A whole second is well past the gap, so no repeat is refused.
        now += 1.0;
        audio->play("step_grass");
    }
    seen.insert(audio->started.begin(), audio->started.end());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AudioTest, AMissingSoundStaysSilent) {
    audio->play("no_such_sound");
    now += 1.0;
    audio->play("no_such_sound");
    EXPECT_TRUE(audio->started.empty());
}

TEST_F(AudioTest, SwitchesMuteTheirBuses) {
    Game.music_on = false;
    Game.sound_on = true;
    audio->apply_settings();
    EXPECT_TRUE(audio->buses().is_muted(Audio::MUSIC));
    EXPECT_FALSE(audio->buses().is_muted(Audio::SFX));
    EXPECT_FALSE(audio->buses().is_muted(Audio::AMBIENCE));
    Game.music_on = true;
    Game.sound_on = false;
    audio->apply_settings();
    EXPECT_FALSE(audio->buses().is_muted(Audio::MUSIC));
    EXPECT_TRUE(audio->buses().is_muted(Audio::SFX));
    // The one sound switch mutes effects and ambience together.
    EXPECT_TRUE(audio->buses().is_muted(Audio::AMBIENCE));
}

TEST(AudioTracks, ChosenByPlaceHourAndTitle) {
    using T = Audio::Tracks;
    EXPECT_EQ(Audio::pick("isles", false, false), (T{"music_isles_day", "amb_isles_day"}));
    EXPECT_EQ(Audio::pick("isles", true, false), (T{"music_isles_night", "amb_isles_night"}));
    EXPECT_EQ(Audio::pick("city", true, false), (T{"music_city_night", "amb_city"}));
    // The title replaces the music only; the ambience stays the city's.
    EXPECT_EQ(Audio::pick("city", false, true), (T{"music_title", "amb_city"}));
    EXPECT_EQ(Audio::pick("", false, false), (T{"", ""}));
}

}  // namespace

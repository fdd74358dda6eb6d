#pragma once
// What the game rules use of the sound service. The audio service derives
// from this; Game.audio may be null (tests, start-up before the service), and
// GameCore::sfx() then stays silent.
#include <string>

class AudioIface {
public:
    virtual ~AudioIface() = default;
    // Plays an effect at its own volume plus vol_db, at the given pitch.
    virtual void play(const std::string& name, double vol_db = 0.0, double pitch = 1.0) = 0;
    // Mutes or unmutes the buses after a sound switch changed.
    virtual void apply_settings() = 0;
};

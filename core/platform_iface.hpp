#pragma once
// What the game rules use of the platform account service. The platform
// layer derives from this; Game.platform may be null (tests, start-up before
// the service), and then nothing is unlocked.
#include <string>

class PlatformIface {
public:
    virtual ~PlatformIface() = default;
    // Unlocks an achievement by its key ("CH1_DONE" ... "THE_END"), once per run.
    virtual void unlock(const std::string& key) = 0;
};

#pragma once
// What the game uses of the platform account service. The platform layer
// derives from this; Game.platform may be null (tests, start-up before the
// service), and then nothing is unlocked and the account reads as offline.
#include <string>

class PlatformIface {
public:
    virtual ~PlatformIface() = default;
    // Unlocks an achievement by its key ("CH1_DONE" ... "THE_END"), once per run.
    virtual void unlock(const std::string& key) = 0;
    virtual void set_stat(const std::string& /*key*/, int /*value*/) {}
    // "OFFLINE", the signed-in user's name (or the service's name), or "SIGN IN".
    virtual std::string status_text() const { return "OFFLINE"; }
    virtual bool can_sign_in() const { return false; }
    // The outcome arrives later and changes status_text.
    virtual void sign_in() {}
    virtual std::string user_name() const { return ""; }
    virtual std::string user_id() const { return ""; }
};

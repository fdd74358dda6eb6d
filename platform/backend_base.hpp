#pragma once
// An account backend, and at the same time the offline one: it can always be
// used, is never signed in, answers a sign-in at once with false, has no
// names and sends nothing. The Steam and Play Games backends derive from it
// and replace what their platform offers.
#include <string>

#include "engine/core/signal.hpp"

class backend_base {
public:
    virtual ~backend_base() = default;

    virtual std::string id() const { return "offline"; }
    virtual std::string display() const { return "OFFLINE"; }
    // The answer to sign_in, and any later change of the signed-in state.
    eng::Signal<bool> signed_in;

    // True when the backend can be used.
    virtual bool init() { return true; }
    // Once per frame.
    virtual void tick() {}
    virtual bool is_signed_in() const { return false; }
    virtual void sign_in() { signed_in.emit(false); }
    virtual std::string user_name() const { return ""; }
    virtual std::string user_id() const { return ""; }
    virtual void unlock(const std::string& /*api_id*/) {}
    virtual void set_stat(const std::string& /*api_id*/, int /*value*/) {}
    virtual bool cloud_supported() const { return false; }
};

// The account service: backend choice, per-frame tick, status for the front
// menu and achievements once per run.
#include "platform/platform.hpp"

#include "engine/os/system.hpp"
#include "platform/backend_play_games.hpp"
#include "platform/backend_steam.hpp"

// Owns one account backend for its whole life and puts a single interface in front of it. The
// constructors hand candidates to choose, which keeps the first that starts or falls back to the
// offline base class. After that backend_ is never null, so the other methods use it unchecked,
// and its sign-in answers are passed on as account_changed.
Platform::Platform(bool offline) : eng::Node("platform") {
    set_process_mode(eng::ProcessMode::Always);
    // When offline, the native backends are not even constructed.
    choose(offline, offline ? std::vector<std::unique_ptr<backend_base>>{} : native_candidates());
}

Platform::Platform(bool offline, std::vector<std::unique_ptr<backend_base>> candidates) : eng::Node("platform") {
    set_process_mode(eng::ProcessMode::Always);
    choose(offline, std::move(candidates));
}

Platform::~Platform() = default;

std::vector<std::unique_ptr<backend_base>> Platform::native_candidates() {
    std::vector<std::unique_ptr<backend_base>> out;
    if (eng::os::has_feature("android")) out.push_back(std::make_unique<backend_play_games>());
    else out.push_back(std::make_unique<backend_steam>());
    return out;
}

void Platform::choose(bool offline, std::vector<std::unique_ptr<backend_base>> candidates) {
    if (!offline) {
        for (auto& c : candidates) {
            // init runs on the candidates in order and stops at the first success, so later ones
            // are never started. Null entries are skipped.
            if (c && c->init()) {
                backend_ = std::move(c);
                break;
            }
        }
    }
    if (!backend_) {
        backend_ = std::make_unique<backend_base>();
        backend_->init();
    }
    // Connected only once the choice is made, so signals sent during a candidate's init are not
    // passed on.
    relay_ = backend_->signed_in.connect([this](bool ok) { account_changed.emit(ok); });
}

void Platform::_process(double /*delta*/) { backend_->tick(); }

std::string Platform::status_text() const {
    if (backend_->id() == "offline") return "OFFLINE";
    if (backend_->is_signed_in()) {
        const std::string n = backend_->user_name();
        // The name may arrive after the sign-in itself, or not at all; until then the service's
        // own name is shown.
        return n.empty() ? backend_->display() : n;
    }
    return "SIGN IN";
}

bool Platform::can_sign_in() const { return backend_->id() != "offline" && !backend_->is_signed_in(); }

void Platform::sign_in() { backend_->sign_in(); }

std::string Platform::user_name() const { return backend_->user_name(); }

std::string Platform::user_id() const { return backend_->user_id(); }

void Platform::unlock(const std::string& key) {
    auto it = ACHIEVEMENTS.find(key);
    // Unknown keys are ignored, and a key already in _unlocked is not sent again in this run.
    if (it == ACHIEVEMENTS.end() || _unlocked.count(key)) return;
    _unlocked.insert(key);
    // Every backend but Steam gets the play_games id; the offline one ignores it.
    backend_->unlock(backend_->id() == "steam" ? it->second.steam : it->second.play_games);
}

void Platform::set_stat(const std::string& key, int value) { backend_->set_stat(key, value); }

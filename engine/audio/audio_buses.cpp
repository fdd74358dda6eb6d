/*
 * Holds the buses in a flat vector searched by name and works out a bus's gain on demand, by
 * walking from it through its sends. The setters store decibels and raise version_ when a stored
 * value really changes. AudioDevice::update compares that number with the last one it saw to
 * decide whether gains must be applied again.
 */
#include "engine/audio/audio_buses.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

double AudioBuses::db_to_gain(double db) {
    if (!(db > SILENT_DB)) return 0.0;   // also NaN
    // The cap bounds the result: +24 dB gives 10^1.2, about 15.85, while -6 dB gives about 0.5.
    return std::pow(10.0, std::min(db, MAX_DB) / 20.0);
}

double AudioBuses::gain_to_db(double gain) {
    if (!(gain > 0.0)) return SILENT_DB;
    return std::clamp(20.0 * std::log10(gain), SILENT_DB, MAX_DB);
}

// Master's empty send is what ends the walk in effective_gain.
AudioBuses::AudioBuses() { buses_.push_back({MASTER, "", 0.0, false}); }

const AudioBuses::Bus* AudioBuses::find(const std::string& name) const {
    for (const auto& b : buses_)
        if (b.name == name) return &b;
    return nullptr;
}

AudioBuses::Bus* AudioBuses::find(const std::string& name) {
    for (auto& b : buses_)
        if (b.name == name) return &b;
    return nullptr;
}

bool AudioBuses::add_bus(const std::string& name, const std::string& send) {
    if (name.empty() || find(name)) return false;
    // The send is looked up before the new bus is in the list, so a bus naming itself goes to
    // Master and no cycle can form. Growing the vector may move the buses, so a pointer from find
    // must not be kept across this call.
    buses_.push_back({name, find(send) ? send : MASTER, 0.0, false});
    ++version_;
    return true;
}

bool AudioBuses::has_bus(const std::string& name) const { return find(name) != nullptr; }

std::vector<std::string> AudioBuses::names() const {
    std::vector<std::string> out;
    for (const auto& b : buses_) out.push_back(b.name);
    return out;
}

bool AudioBuses::set_volume_db(const std::string& name, double db) {
    Bus* b = find(name);
    if (!b || !std::isfinite(db)) return false;
    double v = std::clamp(db, SILENT_DB, MAX_DB);
    // Compared after clamping: asking for 30 dB twice stores 24 and raises the version once.
    if (v != b->db) {
        b->db = v;
        ++version_;
    }
    return true;
}

double AudioBuses::volume_db(const std::string& name) const {
    const Bus* b = find(name);
    return b ? b->db : 0.0;
}

bool AudioBuses::set_mute(const std::string& name, bool mute) {
    Bus* b = find(name);
    if (!b) return false;
    if (b->mute != mute) {
        b->mute = mute;
        ++version_;
    }
    return true;
}

bool AudioBuses::is_muted(const std::string& name) const {
    const Bus* b = find(name);
    return b && b->mute;
}

double AudioBuses::effective_gain(const std::string& name) const {
    const Bus* b = find(name);
    if (!b) b = find(MASTER);
    double g = 1.0;
    // Sends only ever point at buses made earlier, so the walk ends; the
    // count guards it all the same.
    for (size_t hops = 0; b && hops <= buses_.size(); ++hops) {
        if (b->mute) return 0.0;
        // Decibels add up as gains multiply: a bus at -6 dB sending into Master at -6 dB gives
        // 0.501 * 0.501, about 0.25.
        g *= db_to_gain(b->db);
        b = b->send.empty() ? nullptr : find(b->send);
    }
    return g;
}

}  // namespace eng

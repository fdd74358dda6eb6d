#pragma once
// Named mixing buses: a volume in dB and a mute switch each, every bus
// sending into another (by default "Master"). The gain a bus gives its
// players is its own gain times that of every bus it sends into; a mute
// anywhere along the way silences it. Data only, no sound device needed.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioBuses {
public:
    static constexpr const char* MASTER = "Master";
    // Volumes at or below this are silence.
    static constexpr double SILENT_DB = -80.0;
    static constexpr double MAX_DB = 24.0;

    // 10^(dB/20); 0 at or below SILENT_DB (and for NaN).
    static double db_to_gain(double db);
    // 20 log10(gain); SILENT_DB for a gain of 0 or less.
    static double gain_to_db(double gain);

    AudioBuses();
    // False when the name is taken or empty. An unknown send goes to Master.
    bool add_bus(const std::string& name, const std::string& send = MASTER);
    bool has_bus(const std::string& name) const;
    std::vector<std::string> names() const;

    // Volumes are kept within SILENT_DB..MAX_DB; a non-finite value is refused.
    bool set_volume_db(const std::string& name, double db);
    double volume_db(const std::string& name) const;
    bool set_mute(const std::string& name, bool mute);
    bool is_muted(const std::string& name) const;

    // Linear gain for players on this bus; an unknown bus counts as Master.
    double effective_gain(const std::string& name) const;
    // Grows on every change, so players know to take their gains again.
    uint64_t version() const { return version_; }

private:
    struct Bus { std::string name, send; double db = 0.0; bool mute = false; };
    const Bus* find(const std::string& name) const;
    Bus* find(const std::string& name);
    std::vector<Bus> buses_;
    uint64_t version_ = 1;
};

}  // namespace eng

#pragma once
// Game.audio: effects by name, and music and ambience chosen by place, hour
// and weather. Three buses: Music (muted by the music switch), Ambience and
// SFX (both muted by the sound switch). Sounds come from the baked "audio/"
// folder: "name.wav", or variants "name.1.wav", "name.2.wav", ... of which one
// is picked at random. A sound that is missing is logged once and stays silent.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "seams/audio_iface.hpp"
#include "engine/audio/audio_buses.hpp"
#include "engine/node/node.hpp"

namespace eng { class AudioDevice; class SoundStream; }

class Audio : public eng::Node, public AudioIface {
public:
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* AMBIENCE = "Ambience";
    static constexpr const char* SFX = "SFX";
    // The same effect does not start again sooner than this.
    static constexpr double REPEAT_GAP = 0.07;
    static constexpr double CROSS_FADE = 1.5;
    static constexpr double MUSIC_DB = -6.0;
    static constexpr double AMBIENCE_DB = -8.0;
    // Rain ambience below this rain amount is stopped.
    static constexpr double RAIN_MIN = 0.02;
    // The rain ambience, mixed in over the place's own by rain strength.
    static constexpr const char* RAIN_TRACK = "amb_rain";

    // What plays for a place and hour: "" for nothing.
    struct Tracks {
        std::string music;
        std::string ambience;
        bool operator==(const Tracks&) const = default;
    };
    // place: "isles", "city" or "" (no world scene).
    static Tracks pick(const std::string& place, bool night, bool title);

    // A null device stays silent; `dir` is the folder of the baked sounds
    // ("" for the "audio" folder inside the assets root or beside it).
    explicit Audio(eng::AudioDevice* device, std::string dir = "");
    ~Audio() override;

    void play(const std::string& name, double vol_db = 0.0, double pitch = 1.0) override;
    void apply_settings() override;

    void _ready() override;
    void _process(double delta) override;

    eng::AudioBuses& buses() { return *_buses; }
    // Seconds of the clock that spaces repeated effects; tests replace it.
    std::function<double()> clock;
    // The files known for an effect or track name.
    const std::vector<std::string>& files_of(const std::string& name) const;
    const Tracks& playing() const { return _now; }
    // Where music and ambience are now: the current scene's place.
    std::string place() const;

protected:
    // Starts one effect file; the device plays it. Tests count these.
    virtual void _start_effect(const std::string& path, double vol_db, double pitch);

private:
    void scan();
    bool known(const std::string& name);   // logs a missing name once
    std::unique_ptr<eng::SoundStream> start_stream(const std::string& name, const char* bus, double db);
    void switch_tracks(const Tracks& want);
    void update_rain();

    eng::AudioDevice* _device;
    std::string _dir;
    eng::AudioBuses _own_buses;       // kept when there is no device
    eng::AudioBuses* _buses;
    std::map<std::string, std::vector<std::string>> _files;
    std::map<std::string, double> _last;
    std::set<std::string> _missing_logged;
    Tracks _now;
    double _rain_db = 0.0;
    std::unique_ptr<eng::SoundStream> _music, _ambience, _rain;
    std::vector<std::unique_ptr<eng::SoundStream>> _fading;
};

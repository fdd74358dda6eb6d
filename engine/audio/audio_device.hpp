#pragma once
// The sound device: one OpenAL Soft device and context, the named buses, a
// cache of decoded effects by path, a pool of voices for fire-and-forget
// effects, and the players and streams that are alive.
//
// When no device can be opened (headless runs, CI without sound, a machine
// without audio) the object stays closed and every call is a quiet no-op:
// nothing plays, nothing crashes, and bus settings are still kept.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_buses.hpp"
#include "engine/audio/sound_buffer.hpp"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace eng {

class SoundPlayer;
class SoundStream;

class AudioDevice {
public:
    static constexpr int MAX_VOICES = 32;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    static AudioDevice* current();   // the device made last and still alive

    // Opens the default output (or the named one). False, with one log
    // line, when there is none; the device then stays silent.
    bool open(const std::string& device_name = "");
    void close();
    bool is_open() const { return context_ != nullptr; }
    const std::string& device_name() const { return name_; }

    AudioBuses& buses() { return buses_; }
    const AudioBuses& buses() const { return buses_; }

    // The decoded sound of a file, cached by path for the run. Null when
    // silent or when the file is missing or broken (logged once per path).
    std::shared_ptr<SoundBuffer> load(const std::string& path);
    void clear_cache();

    // Plays an effect once on a free voice (the oldest is cut when all are
    // busy). False when silent or the sound cannot be loaded.
    bool play(const std::string& path, const std::string& bus = AudioBuses::MASTER, double volume_db = 0.0,
              double pitch = 1.0);
    void stop_effects();
    int voices_playing() const;

    // Once a frame: refills streams, runs fades, frees finished voices and
    // passes bus changes on to every player.
    void update(double delta);

    // Players and streams announce themselves; the device silences them
    // when it closes first.
    void _attach(SoundPlayer* p);
    void _detach(SoundPlayer* p);
    void _attach(SoundStream* s);
    void _detach(SoundStream* s);
    // A new OpenAL source with the settings every source here shares; 0 when silent.
    uint32_t _new_source();
    static double clamp_pitch(double pitch);

private:
    struct Voice {
        uint32_t source = 0;
        std::string bus;
        double gain = 1.0;
        std::shared_ptr<SoundBuffer> buffer;
        uint64_t started = 0;
    };
    void apply_voice_gain(Voice& v);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::string name_;
    AudioBuses buses_;
    uint64_t seen_bus_version_ = 0;
    std::unordered_map<std::string, std::shared_ptr<SoundBuffer>> cache_;
    std::vector<std::weak_ptr<SoundBuffer>> made_;
    std::vector<Voice> voices_;
    uint64_t voice_counter_ = 0;
    std::vector<SoundPlayer*> players_;
    std::vector<SoundStream*> streams_;
};

}  // namespace eng

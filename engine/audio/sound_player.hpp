#pragma once
// An effect player the game keeps: one sound, a bus, a volume in dB and a
// pitch; it can loop. Silent and harmless without a sound device.
#include <memory>
#include <string>

#include "engine/audio/audio_buses.hpp"
#include "engine/audio/sound_buffer.hpp"

namespace eng {

class AudioDevice;

class SoundPlayer {
public:
    explicit SoundPlayer(AudioDevice* device);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Loads through the device's cache; false when silent or unreadable.
    bool set_sound(const std::string& path);
    void set_buffer(std::shared_ptr<SoundBuffer> b);
    void set_bus(const std::string& bus);
    const std::string& bus() const { return bus_; }
    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }
    void set_pitch(double pitch);
    double pitch() const { return pitch_; }
    void set_loop(bool loop);

    void play();   // from the start
    void stop();
    bool is_playing() const;

    // The device calls these.
    void _apply_gain();
    void _lost_device();     // the device closed: sources are gone
    void _forget_device();   // the device itself is gone

private:
    bool ensure_source();
    AudioDevice* device_;
    uint32_t source_ = 0;
    std::shared_ptr<SoundBuffer> buffer_;
    std::string bus_ = AudioBuses::MASTER;
    double volume_db_ = 0.0, pitch_ = 1.0;
    bool loop_ = false;
};

}  // namespace eng

#pragma once
// A looping stream for music and ambience: read from the file in pieces as
// it plays (libsndfile: WAV or OGG), with fades in dB-set volumes.
//
// Fades run on the stream's own clock in update(), with or without a sound
// device, so the game sees the same volumes and states either way; only
// the sound itself is missing when silent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_buses.hpp"

typedef struct sf_private_tag SNDFILE;

namespace eng {

class AudioDevice;

class SoundStream {
public:
    static constexpr int BUFFERS = 4;
    static constexpr int FRAMES_PER_BUFFER = 16384;

    explicit SoundStream(AudioDevice* device);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Opens the file (stopping what played). False when it cannot be read;
    // without a device the file is not touched and this answers true.
    bool open(const std::string& path);
    const std::string& path() const { return path_; }
    void set_loop(bool loop) { loop_ = loop; }
    void set_bus(const std::string& bus);
    const std::string& bus() const { return bus_; }
    void set_pitch(double pitch);

    // Target volume; a fade in progress is replaced.
    void set_volume_db(double db);
    double volume_db() const { return target_db_; }
    // Starts from the beginning, fading in from silence over `fade_in` s.
    void play(double fade_in = 0.0);
    // Fades out over `fade_out` s, then stops.
    void stop(double fade_out = 0.0);
    // Moves the volume to `db` over `seconds`.
    void fade_to(double db, double seconds);

    // Playing as far as the game is concerned (true during a fade-out).
    bool is_playing() const { return playing_; }
    // The stream's own linear gain now (volume and fade, before the bus).
    double current_gain() const { return gain_; }
    bool fading() const { return fade_t_ < fade_len_; }

    // The device calls these.
    void _update(double delta);
    void _apply_gain();
    void _lost_device();     // the device closed: sources are gone
    void _forget_device();   // the device itself is gone

private:
    void fill_and_queue(uint32_t buffer);
    bool read_piece(std::vector<int16_t>& out);
    void halt();

    AudioDevice* device_;
    std::string path_;
    SNDFILE* file_ = nullptr;
    int channels_ = 0, rate_ = 0;
    uint32_t source_ = 0;
    uint32_t buffers_[BUFFERS] = {};
    int primed_ = 0;          // buffers_[0, primed_) have been queued since the start
    bool loop_ = true;
    bool playing_ = false;
    bool ended_ = false;      // the file ran out (not looping)
    bool stop_after_fade_ = false;
    std::string bus_ = AudioBuses::MASTER;
    double pitch_ = 1.0;
    double target_db_ = 0.0;
    // Fades go linearly in gain, which sounds even on the way out, from
    // `fade_from_` to `fade_goal_` over `fade_len_` seconds.
    double gain_ = 1.0, fade_from_ = 1.0, fade_goal_ = 1.0, fade_len_ = 0.0, fade_t_ = 0.0;
    void start_fade(double goal, double seconds);
    std::vector<int16_t> scratch_;
};

}  // namespace eng

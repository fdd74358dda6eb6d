/*
 * Plays one sound on a source of its own, made at the first play rather than at construction.
 * Settings are stored in fields and also sent to the source if there is one, so they can be set
 * while silent and outlive a closed device. The device calls back to apply bus changes and to take
 * the source away.
 */
#include "engine/audio/sound_player.hpp"

#include <al.h>

#include "engine/audio/audio_device.hpp"

namespace eng {

SoundPlayer::SoundPlayer(AudioDevice* device) : device_(device) {
    if (device_) device_->_attach(this);
}

SoundPlayer::~SoundPlayer() {
    // Frees the source while the device is still known, then leaves its list so that no update
    // reaches a dead player.
    _lost_device();
    if (device_) device_->_detach(this);
}

void SoundPlayer::_lost_device() {
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    source_ = 0;
}

void SoundPlayer::_forget_device() {
    _lost_device();
    device_ = nullptr;
}

bool SoundPlayer::ensure_source() {
    if (source_) return true;
    if (!device_ || !device_->is_open()) return false;
    source_ = device_->_new_source();
    if (!source_) return false;
    // A new source knows nothing of earlier settings, so gain, pitch and loop are sent to it here.
    _apply_gain();
    alSourcef(source_, AL_PITCH, float(AudioDevice::clamp_pitch(pitch_)));
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    return true;
}

bool SoundPlayer::set_sound(const std::string& path) {
    if (!device_) return false;
    auto b = device_->load(path);
    // A failed load passes null on, which stops the old sound and leaves the player empty.
    set_buffer(b);
    return b != nullptr;
}

void SoundPlayer::set_buffer(std::shared_ptr<SoundBuffer> b) {
    // The source lets go of the old buffer before the assignment below may destroy it.
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    buffer_ = std::move(b);
}

void SoundPlayer::set_bus(const std::string& bus) {
    bus_ = bus;
    _apply_gain();
}

void SoundPlayer::set_volume_db(double db) {
    volume_db_ = db;
    _apply_gain();
}

void SoundPlayer::set_pitch(double pitch) {
    // The clamped value is what pitch() reports: setting 10 reads back as 4.
    pitch_ = AudioDevice::clamp_pitch(pitch);
    if (source_) alSourcef(source_, AL_PITCH, float(pitch_));
}

void SoundPlayer::set_loop(bool loop) {
    loop_ = loop;
    if (source_) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void SoundPlayer::_apply_gain() {
    if (!source_ || !device_) return;
    alSourcef(source_, AL_GAIN, float(AudioBuses::db_to_gain(volume_db_) * device_->buses().effective_gain(bus_)));
}

void SoundPlayer::play() {
    // A buffer released by a closing device reports 0, so after a reopen the sound must be set
    // again before it plays.
    if (!buffer_ || !buffer_->al_buffer() || !ensure_source()) return;
    // Rewinds a sound already playing, and lets the buffer be attached.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, ALint(buffer_->al_buffer()));
    alSourcePlay(source_);
}

void SoundPlayer::stop() {
    if (source_) alSourceStop(source_);
}

bool SoundPlayer::is_playing() const {
    if (!source_) return false;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace eng

#include "engine/audio/sound_stream.hpp"

#include <al.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"

namespace eng {

SoundStream::SoundStream(AudioDevice* device) : device_(device) {
    if (device_) device_->_attach(this);
}

SoundStream::~SoundStream() {
    _lost_device();
    if (file_) sf_close(file_);
    if (device_) device_->_detach(this);
}

void SoundStream::_lost_device() {
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(BUFFERS, buffers_);
    }
    source_ = 0;
    std::fill(std::begin(buffers_), std::end(buffers_), 0u);
}

void SoundStream::_forget_device() {
    _lost_device();
    device_ = nullptr;
}

bool SoundStream::open(const std::string& path) {
    halt();
    playing_ = false;
    if (file_) sf_close(file_);
    file_ = nullptr;
    path_ = path;
    if (!device_ || !device_->is_open()) return true;   // silent: nothing to read
    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!file_) {
        log_error("audio", path + ": cannot read stream: " + sf_strerror(nullptr));
        return false;
    }
    // Samples past full scale are clipped, not wrapped round into clicks.
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1000 || info.samplerate > 192000) {
        log_error("audio", path + ": stream must be mono or stereo");
        sf_close(file_);
        file_ = nullptr;
        return false;
    }
    channels_ = info.channels;
    rate_ = info.samplerate;
    return true;
}

void SoundStream::set_bus(const std::string& bus) {
    bus_ = bus;
    _apply_gain();
}

void SoundStream::set_pitch(double pitch) {
    pitch_ = AudioDevice::clamp_pitch(pitch);
    if (source_) alSourcef(source_, AL_PITCH, float(pitch_));
}

void SoundStream::start_fade(double goal, double seconds) {
    fade_from_ = gain_;
    fade_goal_ = goal;
    fade_t_ = 0.0;
    fade_len_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    if (fade_len_ <= 0.0) gain_ = goal;
    _apply_gain();
}

void SoundStream::set_volume_db(double db) {
    if (!std::isfinite(db)) return;
    target_db_ = db;
    // During a fade-out the new volume waits for the next play.
    if (!stop_after_fade_) start_fade(AudioBuses::db_to_gain(db), 0.0);
}

void SoundStream::fade_to(double db, double seconds) {
    if (!std::isfinite(db)) return;
    target_db_ = db;
    stop_after_fade_ = false;
    start_fade(AudioBuses::db_to_gain(db), seconds);
}

void SoundStream::play(double fade_in) {
    halt();
    if (file_) sf_seek(file_, 0, SEEK_SET);
    playing_ = true;
    ended_ = false;
    stop_after_fade_ = false;
    gain_ = fade_in > 0.0 ? 0.0 : AudioBuses::db_to_gain(target_db_);
    start_fade(AudioBuses::db_to_gain(target_db_), fade_in);
    _update(0.0);
}

void SoundStream::stop(double fade_out) {
    if (!playing_) return;
    if (fade_out > 0.0 && std::isfinite(fade_out)) {
        stop_after_fade_ = true;
        start_fade(0.0, fade_out);
        return;
    }
    halt();
    playing_ = false;
}

void SoundStream::halt() {
    stop_after_fade_ = false;
    if (!source_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);   // unqueues everything
}

void SoundStream::_apply_gain() {
    if (!source_ || !device_) return;
    alSourcef(source_, AL_GAIN, float(gain_ * device_->buses().effective_gain(bus_)));
}

bool SoundStream::read_piece(std::vector<int16_t>& out) {
    out.resize(size_t(FRAMES_PER_BUFFER) * size_t(channels_));
    sf_count_t have = 0;
    // A loop reads on from the start; two empty reads in a row mean the file
    // has no frames at all, which must not spin.
    int empty_reads = 0;
    while (have < FRAMES_PER_BUFFER) {
        sf_count_t got = sf_readf_short(file_, out.data() + have * channels_, FRAMES_PER_BUFFER - have);
        if (got > 0) {
            have += got;
            empty_reads = 0;
            continue;
        }
        if (!loop_ || ++empty_reads > 1) break;
        sf_seek(file_, 0, SEEK_SET);
    }
    out.resize(size_t(have) * size_t(channels_));
    return have > 0;
}

void SoundStream::fill_and_queue(uint32_t buffer) {
    if (!read_piece(scratch_)) {
        ended_ = true;
        return;
    }
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 ALsizei(scratch_.size() * sizeof(int16_t)), rate_);
    ALuint b = buffer;
    alSourceQueueBuffers(source_, 1, &b);
}

void SoundStream::_update(double delta) {
    // Fades keep time whether or not there is sound.
    if (fade_t_ < fade_len_) {
        fade_t_ = std::min(fade_len_, fade_t_ + delta);
        double k = fade_len_ > 0 ? fade_t_ / fade_len_ : 1.0;
        gain_ = fade_from_ + (fade_goal_ - fade_from_) * k;
        _apply_gain();
        if (fade_t_ >= fade_len_ && stop_after_fade_) {
            halt();
            playing_ = false;
            gain_ = AudioBuses::db_to_gain(target_db_);
            return;
        }
    }
    if (!playing_ || !file_ || !device_ || !device_->is_open()) return;

    if (!source_) {
        source_ = device_->_new_source();
        if (!source_) return;
        alGetError();
        alGenBuffers(BUFFERS, buffers_);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source_);
            source_ = 0;
            std::fill(std::begin(buffers_), std::end(buffers_), 0u);
            return;
        }
        alSourcef(source_, AL_PITCH, float(pitch_));
        _apply_gain();
    }

    ALint queued = 0, processed = 0, state = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    if (queued == 0) {
        // Fresh start (or after halt): one piece starts the sound, so the
        // frame that starts it (often the game's first) decodes little.
        primed_ = 0;
        if (!ended_) fill_and_queue(buffers_[primed_++]);
    } else {
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            if (!ended_) fill_and_queue(b);
        }
        // The rest of the pieces from the next frame on, all at once, so a
        // long frame after it cannot run the queue dry.
        while (primed_ < BUFFERS && !ended_) fill_and_queue(buffers_[primed_++]);
    }
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        if (queued > 0) alSourcePlay(source_);   // first start, or the queue ran dry in a long frame
        else if (ended_) playing_ = false;       // played out to the end
    }
}

}  // namespace eng

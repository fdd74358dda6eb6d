/*
 * Owns the OpenAL device and context, and plays one-shot effects on a pool of sources that grows
 * on demand and is then reused. A played path goes through load and its cache to a voice, which
 * holds the buffer until update sees that it has finished. Players and streams register by raw
 * pointer, so that update can pass bus changes on and close can take their sources back. Teardown
 * depends on order: sources first, then buffers, then the context that both live in.
 */
#include "engine/audio/audio_device.hpp"

#include <al.h>
#include <alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_player.hpp"
#include "engine/audio/sound_stream.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {
AudioDevice* g_current = nullptr;
// Source gains above 1 must not be clipped by OpenAL's default limit, or
// positive dB would do nothing.
constexpr float SOURCE_MAX_GAIN = 16.f;
}  // namespace

AudioDevice::AudioDevice() { g_current = this; }

AudioDevice::~AudioDevice() {
    // Closing comes first, while the lists still hold the players and streams. Forgetting then
    // nulls their device pointer, so their own destructors skip _detach on a dead object.
    close();
    // Players that outlive us must not call back.
    for (auto* p : players_) p->_forget_device();
    for (auto* s : streams_) s->_forget_device();
    if (g_current == this) g_current = nullptr;
}

AudioDevice* AudioDevice::current() { return g_current; }

// The finite check comes first because std::clamp would pass NaN through; NaN and infinity both
// become normal pitch.
double AudioDevice::clamp_pitch(double pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.05, 4.0) : 1.0; }

bool AudioDevice::open(const std::string& wanted) {
    if (is_open()) return true;
    device_ = alcOpenDevice(wanted.empty() ? nullptr : wanted.c_str());
    if (!device_) {
        log_warning("audio", "no sound device, playing silently");
        return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    // A half-made start is undone completely, since is_open looks at context_ alone and a later
    // open must begin from nothing.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log_warning("audio", "cannot start the sound device, playing silently");
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = n ? n : "";
    // The bus version starts at 1, so zero makes the first update after opening apply the gains
    // once.
    seen_bus_version_ = 0;
    return true;
}

void AudioDevice::close() {
    if (!is_open()) return;
    // Detaches the buffers from the voices; OpenAL refuses to delete a buffer that a source still
    // uses.
    stop_effects();
    for (auto& v : voices_) alDeleteSources(1, &v.source);
    voices_.clear();
    for (auto* p : players_) p->_lost_device();
    for (auto* s : streams_) s->_lost_device();
    cache_.clear();
    // Players may still share ownership of buffers after the cache is emptied. The weak list
    // reaches those too, and frees their OpenAL side while the context is still current.
    for (auto& w : made_)
        if (auto b = w.lock()) b->release();
    made_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
    name_.clear();
}

std::shared_ptr<SoundBuffer> AudioDevice::load(const std::string& path) {
    if (!is_open()) return nullptr;
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    std::string err;
    std::shared_ptr<SoundBuffer> b;
    if (auto pcm = SoundBuffer::decode(path, &err)) {
        b = SoundBuffer::upload(*pcm, path);
        if (!b) err = "cannot hand the sound to the device";
    }
    // A failure is kept too, so a missing file is reported once, not every play.
    if (!b) log_error("audio", path + ": " + err);
    else made_.push_back(b);
    // Drops entries whose buffers have died, so repeated clearing and loading doesn't make the
    // list grow without end.
    std::erase_if(made_, [](const auto& w) { return w.expired(); });
    cache_[path] = b;
    return b;
}

// Voices and players keep the buffers they hold. The next load of a path decodes it again, and a
// path that failed before gets another try.
void AudioDevice::clear_cache() { cache_.clear(); }

uint32_t AudioDevice::_new_source() {
    if (!is_open()) return 0;
    ALuint s = 0;
    // Clears any older error, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Plain stereo playback: no distance falloff, no panning by position.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    alSourcef(s, AL_MAX_GAIN, SOURCE_MAX_GAIN);
    return s;
}

void AudioDevice::apply_voice_gain(Voice& v) {
    alSourcef(v.source, AL_GAIN, float(v.gain * buses_.effective_gain(v.bus)));
}

bool AudioDevice::play(const std::string& path, const std::string& bus, double volume_db, double pitch) {
    if (!is_open()) return false;
    auto buf = load(path);
    if (!buf || !buf->al_buffer()) return false;
    Voice* v = nullptr;
    for (auto& cand : voices_) {
        ALint state = 0;
        alGetSourcei(cand.source, AL_SOURCE_STATE, &state);
        // A paused voice counts as busy; one that has stopped or never started can be taken.
        if (state != AL_PLAYING && state != AL_PAUSED) { v = &cand; break; }
    }
    if (!v && int(voices_.size()) < MAX_VOICES) {
        uint32_t s = _new_source();
        if (s) {
            voices_.push_back({});
            v = &voices_.back();
            v->source = s;
        }
    }
    // Reached when the pool is full or the device gave no further source. The voice with the
    // smallest start number is cut, and with no voices at all the effect is dropped.
    if (!v) {
        if (voices_.empty()) return false;
        v = &*std::min_element(voices_.begin(), voices_.end(),
                               [](const Voice& a, const Voice& b) { return a.started < b.started; });
    }
    // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the stop must come first.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, ALint(buf->al_buffer()));
    // Assigned after the source has switched over: this may drop the last reference to the old
    // buffer, which can't be deleted while still attached.
    v->buffer = buf;
    v->bus = bus;
    v->gain = AudioBuses::db_to_gain(volume_db);
    v->started = ++voice_counter_;
    alSourcef(v->source, AL_PITCH, float(clamp_pitch(pitch)));
    alSourcei(v->source, AL_LOOPING, AL_FALSE);
    apply_voice_gain(*v);
    alSourcePlay(v->source);
    return true;
}

void AudioDevice::stop_effects() {
    for (auto& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.buffer.reset();
    }
}

int AudioDevice::voices_playing() const {
    int n = 0;
    for (const auto& v : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING;
    }
    return n;
}

void AudioDevice::update(double delta) {
    // A bad frame time counts as no time passed, so fades neither jump nor run backwards.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    // Copies: a stream's update must not see the list change under it.
    auto streams = streams_;
    for (auto* s : streams) s->_update(delta);
    // Checked after the streams have run, because their fades keep time on a closed device too.
    if (!is_open()) return;
    bool buses_changed = buses_.version() != seen_bus_version_;
    // Remembered even when nothing differs; several bus changes within one frame cost a single
    // pass over the gains.
    seen_bus_version_ = buses_.version();
    for (auto& v : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && v.buffer) {   // finished: let the buffer go
            // Detached before the reference is dropped, as that may delete the buffer.
            alSourcei(v.source, AL_BUFFER, 0);
            v.buffer.reset();
        } else if (buses_changed && v.buffer) {
            apply_voice_gain(v);
        }
    }
    if (buses_changed) {
        for (auto* p : players_) p->_apply_gain();
        for (auto* s : streams_) s->_apply_gain();
    }
}

void AudioDevice::_attach(SoundPlayer* p) { players_.push_back(p); }
void AudioDevice::_detach(SoundPlayer* p) { std::erase(players_, p); }
void AudioDevice::_attach(SoundStream* s) { streams_.push_back(s); }
void AudioDevice::_detach(SoundStream* s) { std::erase(streams_, s); }

}  // namespace eng

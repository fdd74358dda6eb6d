/*
 * Turns a sound file into an OpenAL buffer in two steps: decode reads it into 16-bit samples
 * without touching OpenAL, and upload copies those into a new buffer object. The shared object
 * then owns the OpenAL name until release or its destructor frees it.
 */
#include "engine/audio/sound_buffer.hpp"

#include <al.h>
#include <sndfile.h>

namespace eng {

std::optional<PcmData> SoundBuffer::decode(const std::string& path, std::string* err) {
    auto fail = [&](const std::string& why) -> std::optional<PcmData> {
        if (err) *err = why;
        return std::nullopt;
    };
    // Zeroed because libsndfile expects a clear format field when opening for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return fail(std::string("cannot read sound: ") + sf_strerror(nullptr));
    // Closes the file on each return below, failures included.
    struct Closer { SNDFILE* f; ~Closer() { sf_close(f); } } closer{f};
    // A float or OGG file may hold samples past full scale; clip them
    // instead of letting them wrap round into loud clicks.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (info.channels < 1 || info.channels > 2) return fail("sound must be mono or stereo");
    if (info.samplerate < 1000 || info.samplerate > 192000) return fail("sound has a strange sample rate");
    // Compared as doubles before any memory is asked for. At 44100 Hz the limit is 13,230,000
    // frames.
    if (info.frames < 0 || double(info.frames) > MAX_SECONDS * info.samplerate)
        return fail("sound too long for an effect");
    PcmData pcm;
    pcm.channels = info.channels;
    pcm.rate = info.samplerate;
    pcm.samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_short(f, pcm.samples.data(), info.frames);
    if (got < 0) return fail("sound data broken");
    // The header may promise more frames than the file delivers, so the vector shrinks to what was
    // read.
    pcm.samples.resize(size_t(got) * size_t(info.channels));
    if (got == 0) return fail("sound is empty");
    return pcm;
}

std::shared_ptr<SoundBuffer> SoundBuffer::upload(const PcmData& pcm, const std::string& path) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<SoundBuffer> b(new SoundBuffer());
    alGetError();
    alGenBuffers(1, &b->buffer_);
    if (alGetError() != AL_NO_ERROR) {
        b->buffer_ = 0;
        return nullptr;
    }
    alBufferData(b->buffer_, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
    // Dropping b here runs its destructor, which deletes the buffer just generated.
    if (alGetError() != AL_NO_ERROR) return nullptr;
    b->seconds_ = pcm.seconds();
    b->path_ = path;
    return b;
}

void SoundBuffer::release() {
    if (buffer_) alDeleteBuffers(1, &buffer_);
    // Zero marks it as freed, so the destructor doesn't delete it again after the device has
    // closed.
    buffer_ = 0;
}

SoundBuffer::~SoundBuffer() { release(); }

}  // namespace eng

#pragma once
// A whole sound in memory: decoded once from WAV or OGG (libsndfile) and,
// when a sound device is open, uploaded into an OpenAL buffer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct PcmData {
    int channels = 0;      // 1 or 2
    int rate = 0;          // frames per second
    std::vector<int16_t> samples;   // interleaved
    double seconds() const { return rate > 0 && channels > 0 ? double(samples.size()) / channels / rate : 0.0; }
};

class SoundBuffer {
public:
    // Effects longer than this belong in a stream; longer files are refused
    // (this also stops a broken header from asking for gigabytes).
    static constexpr double MAX_SECONDS = 300.0;

    // Reads the whole file; nullopt (and the reason) when it is missing,
    // broken, not mono or stereo, or too long.
    static std::optional<PcmData> decode(const std::string& path, std::string* err = nullptr);

    // Needs the caller's OpenAL context to be current; null when upload fails.
    static std::shared_ptr<SoundBuffer> upload(const PcmData& pcm, const std::string& path);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    uint32_t al_buffer() const { return buffer_; }
    double seconds() const { return seconds_; }
    const std::string& path() const { return path_; }
    // Frees the OpenAL buffer now (the device closes); the object stays, silent.
    void release();

private:
    SoundBuffer() = default;
    uint32_t buffer_ = 0;
    double seconds_ = 0.0;
    std::string path_;
};

}  // namespace eng

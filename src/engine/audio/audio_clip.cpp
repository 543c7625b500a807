/*
 * Turns WAV or Ogg Vorbis bytes into clips of interleaved float samples and writes a clip back as
 * 16-bit WAV. FromBytes picks a decoder by the first four bytes; both decoders check the header,
 * gather samples and hand them to Create, which makes the final checks and numbers the clip. Data
 * that cannot be decoded raises AudioFormatError, while bad arguments to Create raise
 * std::invalid_argument.
 */
#include "engine/audio/audio_clip.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace {

// Starts at 1 so that 0, the field's default, stays free for a clip not yet numbered; atomic so
// that clips made on several threads get different numbers.
std::atomic<std::uint64_t> g_nextSerial{1};

// Little-endian read without a bounds check: the caller makes sure four bytes exist. The top byte
// is widened first because a value of 128 or more shifted by 24 does not fit an int.
std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Read cursor over the caller's bytes. OggRead relies on `at` staying within data.size(), or its
// subtraction would wrap; OggSeek refuses targets outside that range.
struct OggMemory {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

// Works like fread: near the end it copies what is left and returns the whole items read, so 0
// tells the decoder that the data is over.
std::size_t OggRead(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<OggMemory*>(source);
    std::size_t want = size * count;
    std::size_t n = std::min(want, m->data.size() - m->at);
    std::memcpy(ptr, m->data.data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}
int OggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<OggMemory*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                            : static_cast<ogg_int64_t>(m->data.size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->data.size())) return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}
long OggTell(void* source) {
    return static_cast<long>(static_cast<OggMemory*>(source)->at);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip " + name + ": channels must be 1 or 2");
    if (frequency <= 0)
        throw std::invalid_argument("AudioClip " + name + ": frequency must be positive");
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip " + name +
                                    ": sample count is not a whole number of frames");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->data_ = std::move(samples);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->serial_ = g_nextSerial++;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> d) {
    auto fail = [&](const std::string& why) {
        return AudioFormatError("WAV clip " + name + ": " + why);
    };
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
        std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF WAVE file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> pcm;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= d.size()) {
        std::uint32_t size = U32(d, at + 4);
        std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the data.
        if (size > d.size() - body) throw fail("chunk runs past the end of the data");
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0) {
            if (size < 16) throw fail("format chunk too short");
            format = U16(d, body);
            channels = U16(d, body + 2);
            rate = U32(d, body + 4);
            bits = U16(d, body + 14);
            // The extensible header keeps the real format at offset 24, so it needs 26 bytes; a
            // shorter one keeps its code and is refused below.
            if (format == 0xFFFE && size >= 26) format = U16(d, body + 24);  // extensible
            haveFormat = true;
        } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
            pcm = d.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) throw fail("no format chunk");
    if (!haveData) throw fail("no data chunk");
    if (channels != 1 && channels != 2) throw fail("only mono and stereo are supported");
    if (rate == 0) throw fail("sample rate is zero");
    if (rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw fail("sample rate " + std::to_string(rate) + " is too high");
    bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24)) && !(isFloat && bits == 32))
        throw fail("unsupported sample format");
    std::size_t bytes = static_cast<std::size_t>(bits / 8);
    std::size_t count = pcm.size() / bytes;
    // Drops a trailing partial frame, which Create would refuse: 7 bytes of 16-bit stereo give 3
    // samples, cut to 2.
    count -= count % static_cast<std::size_t>(channels);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = pcm.data() + i * bytes;
        float v = 0.0f;
        if (isFloat) {
            std::memcpy(&v, p, 4);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 gives -1, 255 about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
        } else {
            // The bytes fill the top of the word so that shifting down by 8 carries the sign: 00
            // 00 80 becomes -8388608, hence -1.
            std::int32_t s = (p[0] << 8) | (p[1] << 16) | (static_cast<std::int32_t>(p[2]) << 24);
            v = static_cast<float>(s >> 8) / 8388608.0f;
        }
        out[i] = v;
    }
    return Create(std::move(name), std::move(out), channels, static_cast<int>(rate));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string name,
                                              std::span<const std::uint8_t> data) {
    OggMemory mem{data, 0};
    OggVorbis_File file;
    // No close callback, since the bytes belong to the caller.
    ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    if (ov_open_callbacks(&mem, &file, nullptr, 0, callbacks) != 0)
        throw AudioFormatError("Ogg clip " + name + ": not an Ogg Vorbis stream");
    // Frees the decoder on every way out, throws included; set up only once the open has
    // succeeded.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};
    vorbis_info* info = ov_info(&file, -1);
    if (!info || (info->channels != 1 && info->channels != 2))
        throw AudioFormatError("Ogg clip " + name + ": only mono and stereo are supported");
    if (info->rate <= 0 || info->rate > std::numeric_limits<int>::max())
        throw AudioFormatError("Ogg clip " + name + ": sample rate " + std::to_string(info->rate) +
                               " is out of range");
    std::vector<float> out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Reads at most 4096 frames per call. A negative result, which includes a gap in the data,
        // ends the load instead of being skipped.
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) throw AudioFormatError("Ogg clip " + name + ": damaged stream");
        // The decoder gives one array per channel; this interleaves them, so stereo becomes L0 R0
        // L1 R1.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < info->channels; ++c) out.push_back(pcm[c][i]);
    }
    return Create(std::move(name), std::move(out), info->channels, static_cast<int>(info->rate));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name,
                                                std::span<const std::uint8_t> data) {
    if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0)
        return FromOgg(std::move(name), data);
    return FromWav(std::move(name), data);
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    std::vector<std::uint8_t> out;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(data_.size() * 2);
    PutTag(out, "RIFF");
    // Counts all that follows this field: 4 for the WAVE tag, 24 for the format chunk, 8 for the
    // data header, then the samples. 200 samples give 400 + 36 = 436.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels_));
    Put32(out, static_cast<std::uint32_t>(frequency_));
    Put32(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2));
    Put16(out, static_cast<std::uint16_t>(channels_ * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float v : data_) {
        float c = std::clamp(v, -1.0f, 1.0f);
        // FromWav divides by 32768, so a round trip is slightly quieter: 1 is stored as 32767 and
        // read back as about 0.99997.
        auto s = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace engine

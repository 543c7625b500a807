/*
 * Plays voices through OpenAL, either on an output device or on a loopback device that Render
 * reads from. OpenDevice and OpenLoopback build an Impl that owns the device, context, sources and
 * buffers, and hand it to the constructor, which looks up the filter functions. CreateBuffer must
 * come before StartVoice, whose id the update, seek, pause and stop calls then take. Sources are
 * pooled: StopVoice frees a slot for reuse, and a generation number inside the id makes calls with
 * an outdated id do nothing.
 */
#include "engine/audio/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/audio_clip.hpp"

namespace engine {

namespace {
constexpr std::uint32_t kSlotBits = 8;  // voice id = slot + 1 in the low bits, generation above

// Takes the place of ALSA's error handler and discards what it is given.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Where there is no sound card, opening a device lets ALSA print every step of
// its failed search to the console, and the sound library adds its own line.
// Both are kept quiet (a player's own ALSOFT_LOGLEVEL still holds): the game
// says once that it runs silently.
void QuietSoundLibraries() {
    // The static initializer runs its body once per process, however many devices are opened.
    // OpenDevice calls this first because the messages come from the opening itself.
    static const bool quiet = [] {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept open
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        // Looked up at run time, so the program needs no link to ALSA and carries on when the
        // library or the symbol is absent.
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&DropAlsaMessage) == 0;
    }();
    (void)quiet;
}
}  // namespace

struct OpenALBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set by OpenLoopback only.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    struct Voice {
        ALuint source = 0;
        ALuint filter = 0;
        std::uint32_t generation = 0;
        // Stays true when a sound runs out by itself; StopVoice or DestroyBuffer has to free the
        // slot.
        bool busy = false;
    };
    std::vector<Voice> voices;
    std::vector<ALuint> buffers;  // index + 1 is the buffer id; 0 marks a freed entry

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, and the
    // context has to go before its device. The null checks also let a half-built Impl, with a
    // device but no context, clean up when opening fails.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& v : voices) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
                if (v.filter && deleteFilters) deleteFilters(1, &v.filter);
            }
            for (ALuint b : buffers)
                if (b) alDeleteBuffers(1, &b);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    Voice* Find(VoiceId id) {
        // Reverses the packing in StartVoice: id 1283 has low bits 3, hence slot 2, and generation
        // 1283 >> 8 = 5. Low bits of 0 wrap to a huge slot number, which the size check rejects.
        std::uint32_t slot = (id & ((1u << kSlotBits) - 1)) - 1;
        if (id == 0 || slot >= voices.size()) return nullptr;
        Voice& v = voices[slot];
        return v.busy && v.generation == (id >> kSlotBits) ? &v : nullptr;
    }
};

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl, bool loopback, int frequency)
    : impl_(std::move(impl)), loopback_(loopback), frequency_(frequency) {
    MakeCurrent();
    alDistanceModel(AL_NONE);  // the audio system works out distances itself
    if (alcIsExtensionPresent(impl_->device, "ALC_EXT_EFX")) {
        impl_->genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        impl_->deleteFilters =
            reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        impl_->filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        impl_->filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        // Filters count as available only with all four functions; otherwise Apply ignores cutoffs
        // and sounds play unfiltered.
        efx_ = impl_->genFilters && impl_->deleteFilters && impl_->filteri && impl_->filterf;
    }
}

OpenALBackend::~OpenALBackend() = default;

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice() {
    QuietSoundLibraries();
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) return nullptr;
    // Remains the reported frequency if the query below writes nothing.
    ALCint rate = 44100;
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl), false, rate));
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw std::runtime_error("OpenAL: the loopback device is not available");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->device = open ? open(nullptr) : nullptr;
    if (!impl->device) throw std::runtime_error("OpenAL: cannot open the loopback device");
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(impl->device, "alcRenderSamplesSOFT"));
    // Plain stereo panning (no head-related filtering), so levels can be measured.
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      frequency,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      0};
    // When this fails, the exception destroys impl, which closes the device.
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context || !impl->renderSamples)
        throw std::runtime_error("OpenAL: cannot render on the loopback device");
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl), true, frequency));
}

// OpenAL calls act on the current context, which the process shares by default. With two backends
// alive, each has to select its own before it touches sources or buffers.
void OpenALBackend::MakeCurrent() const {
    if (alcGetCurrentContext() != impl_->context) alcMakeContextCurrent(impl_->context);
}

float OpenALBackend::HighFrequencyGainFor(float cutoffHz) {
    if (cutoffHz <= 0.0f) return 1.0f;
    // A first-order low-pass at `cutoffHz` passes this much at the 5 kHz reference.
    float ratio = 5000.0f / cutoffHz;
    // A cutoff of 5000 Hz gives 1 / sqrt(2), about 0.71; 500 Hz gives about 0.1.
    return std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
}

OpenALBackend::BufferId OpenALBackend::CreateBuffer(const AudioClip& clip) {
    MakeCurrent();
    std::vector<std::int16_t> pcm(clip.data().size());
    // Clamping first keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, just as 1.0
    // does.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(clip.data()[i], -1.0f, 1.0f) * 32767.0f));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so pcm may be dropped afterwards. Anything other than two
    // channels is passed as mono.
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Entries are only appended, and a freed one stays as 0, so an id is never given to a second
    // buffer.
    impl_->buffers.push_back(buffer);
    return static_cast<BufferId>(impl_->buffers.size());
}

void OpenALBackend::DestroyBuffer(BufferId id) {
    if (id == 0 || id > impl_->buffers.size() || impl_->buffers[id - 1] == 0) return;
    MakeCurrent();
    ALuint b = impl_->buffers[id - 1];
    // A buffer in use cannot be deleted, so the voices playing it are stopped and detached first.
    // Their ids go stale, and later calls with them are ignored.
    for (auto& v : impl_->voices) {
        ALint attached = 0;
        alGetSourcei(v.source, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == b) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.busy = false;
        }
    }
    alDeleteBuffers(1, &b);
    impl_->buffers[id - 1] = 0;
}

void OpenALBackend::Apply(int index, const VoiceSettings& s) {
    auto& v = impl_->voices[static_cast<std::size_t>(index)];
    alSourcef(v.source, AL_GAIN, std::max(0.0f, s.gain));
    // OpenAL accepts only positive pitches, so 0 and negative values become very slow playback.
    alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 16.0f));
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    float pan = std::clamp(s.pan, -1.0f, 1.0f);
    // Puts the source on a half circle of radius 1 in front of the listener: pan 0.6 gives x 0.6
    // and z -0.8. Clamping the pan beforehand keeps the root's argument from going negative.
    alSource3f(v.source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    if (efx_) {
        if (s.lowPassCutoff > 0.0f) {
            impl_->filterf(v.filter, AL_LOWPASS_GAIN, 1.0f);
            impl_->filterf(v.filter, AL_LOWPASS_GAINHF, HighFrequencyGainFor(s.lowPassCutoff));
            // Attaching copies the filter's settings into the source, so this has to follow the
            // two gain calls and be repeated after each change.
            alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
        } else {
            alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        }
    }
}

// Returns 0 when the buffer id is unknown or freed, when all kMaxVoices slots are busy, or when
// OpenAL cannot make another source.
OpenALBackend::VoiceId OpenALBackend::StartVoice(BufferId buffer, const VoiceSettings& settings,
                                                 double offset) {
    if (buffer == 0 || buffer > impl_->buffers.size() || impl_->buffers[buffer - 1] == 0) return 0;
    MakeCurrent();
    int index = -1;
    // Prefers an idle slot; a new OpenAL source is made only when none is free, and it then stays
    // in the pool until the backend is destroyed.
    for (std::size_t i = 0; i < impl_->voices.size(); ++i) {
        auto& v = impl_->voices[i];
        if (!v.busy) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        if (impl_->voices.size() >= static_cast<std::size_t>(kMaxVoices)) return 0;
        Impl::Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Positions are relative to the listener, so Apply can express pan as a fixed offset.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (efx_) {
            impl_->genFilters(1, &v.filter);
            impl_->filteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        impl_->voices.push_back(v);
        index = static_cast<int>(impl_->voices.size() - 1);
    }
    auto& v = impl_->voices[static_cast<std::size_t>(index)];
    v.busy = true;
    // A new generation on each reuse makes ids from the slot's earlier sounds fail in Find. The
    // mask keeps it to the 24 bits left above the slot.
    v.generation = (v.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
    // The buffer of a playing source cannot be changed, hence the stop. The offset refers to the
    // attached buffer, so it is set after that and before playing.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(impl_->buffers[buffer - 1]));
    Apply(index, settings);
    alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(v.source);
    // Slot 2 in generation 5 gives 3 | (5 << 8) = 1283. Adding 1 to the slot keeps a valid id from
    // being 0, and 128 slots fit well within the 8 low bits.
    return (static_cast<std::uint32_t>(index) + 1) | (v.generation << kSlotBits);
}

void OpenALBackend::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
    MakeCurrent();
    // The distance from the start of the vector gives back the slot index that Apply expects.
    if (auto* v = impl_->Find(id)) Apply(static_cast<int>(v - impl_->voices.data()), settings);
}

void OpenALBackend::SeekVoice(VoiceId id, double offset) {
    MakeCurrent();
    if (auto* v = impl_->Find(id)) alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(offset));
}

void OpenALBackend::PauseVoice(VoiceId id, bool paused) {
    MakeCurrent();
    if (auto* v = impl_->Find(id)) {
        // Playing a source that is already playing would restart it from the beginning, so only
        // real changes of state are passed on.
        ALint state = 0;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING)
            alSourcePause(v->source);
        else if (!paused && state == AL_PAUSED)
            alSourcePlay(v->source);  // a voice that already ran out stays quiet
    }
}

void OpenALBackend::StopVoice(VoiceId id) {
    MakeCurrent();
    if (auto* v = impl_->Find(id)) {
        alSourceStop(v->source);
        // Detaching lets the buffer be deleted later while the source waits in the pool.
        alSourcei(v->source, AL_BUFFER, 0);
        v->busy = false;
    }
}

void OpenALBackend::SetMasterGain(float gain) {
    MakeCurrent();
    // The listener's gain scales the whole context, so single voices need no update.
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

std::vector<float> OpenALBackend::Render(int frames) {
    if (!loopback_) throw std::logic_error("OpenAL: only the loopback device renders into memory");
    MakeCurrent();
    // Two floats per frame: 441 frames give 882 values.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return out;
}

}  // namespace engine

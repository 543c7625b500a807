/*
 * Keeps the playback state and settings of sound components, and leaves the output voices to
 * AudioSystem. The play calls record a state, a position and pending one-shots, and no voice is
 * started here; only stopping reaches the voices, through StopVoices. The play calls require the
 * audio service, while Stop and the Awake methods look it up with Find and carry on without it.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"

namespace engine {

// Members not listed take their defaults, so the copy is stopped, unregistered and holds no voice
// id; sharing one would let two sources control the same voice.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_),
      mute_(o.mute_),
      spatialBlend_(o.spatialBlend_),
      panStereo_(o.panStereo_),
      rolloffMode_(o.rolloffMode_),
      minDistance_(o.minDistance_),
      maxDistance_(o.maxDistance_),
      dopplerLevel_(o.dopplerLevel_),
      spread_(o.spread_),
      priority_(o.priority_),
      playOnAwake_(o.playOnAwake_),
      bypassEffects_(o.bypassEffects_),
      bypassListenerEffects_(o.bypassListenerEffects_),
      bypassReverbZones_(o.bypassReverbZones_) {}

// Setting the same clip again changes nothing, so playback runs on. A different clip stops the
// source first, since the position belongs to the old one.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (state_ != State::Stopped) Stop();
    clip_ = std::move(clip);
    time_ = 0.0;
}
void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
}
void AudioSource::SetSpatialBlend(float b) {
    spatialBlend_ = std::clamp(b, 0.0f, 1.0f);
}
void AudioSource::SetPanStereo(float p) {
    panStereo_ = std::clamp(p, -1.0f, 1.0f);
}
void AudioSource::SetMinDistance(float d) {
    minDistance_ = std::max(0.0f, d);
}
void AudioSource::SetMaxDistance(float d) {
    maxDistance_ = std::max(0.0f, d);
}
void AudioSource::SetDopplerLevel(float d) {
    dopplerLevel_ = std::clamp(d, 0.0f, 5.0f);
}
void AudioSource::SetPriority(int p) {
    priority_ = std::clamp(p, 0, 256);
}

// Clamped to the clip: with 2 seconds of sound, 5 becomes 2 and -1 becomes 0; without a clip it is
// 0. A running voice also needs the seek flag to learn of the jump.
void AudioSource::SetTime(float seconds) {
    double len = clip_ ? clip_->length() : 0.0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
    if (voice_) seek_ = true;
}

// Registers the source on first use, in case it is played before Awake has done so.
AudioSystem& AudioSource::System() {
    AudioSystem& sys = Engine::Current().Service<AudioSystem>();
    if (!registered_) sys.Register(*this);
    return sys;
}

// Starts from the beginning even after Pause, and drops pending one-shots.
void AudioSource::Play() {
    AudioSystem& sys = System();
    sys.StopVoices(*this);
    oneShots_.clear();
    if (!clip_) return;
    state_ = State::Playing;
    time_ = 0.0;
    started_ = false;
}

// A delay of 0 or less goes straight to Playing. During a real delay isPlaying() is false.
void AudioSource::PlayDelayed(float delay) {
    AudioSystem& sys = System();
    sys.StopVoices(*this);
    if (!clip_) return;
    state_ = delay > 0.0f ? State::Delayed : State::Playing;
    delay_ = delay;
    time_ = 0.0;
    started_ = false;
}

// Leaves the state alone, so isPlaying() stays false when only one-shots sound.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    System();
    if (!clip) return;
    oneShots_.push_back(
        OneShot{std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), 0.0, 0, false});
}

void AudioSource::Stop() {
    if (auto* sys = AudioSystem::Find()) sys->StopVoices(*this);
    oneShots_.clear();
    state_ = State::Stopped;
    time_ = 0.0;
    started_ = false;
    voicesPaused_ = false;
    mix_.audible = false;
}

// Keeps the position and the voice id; a stopped source stays stopped.
void AudioSource::Pause() {
    if (state_ == State::Playing || state_ == State::Delayed) state_ = State::Paused;
}

void AudioSource::Awake() {
    if (auto* sys = AudioSystem::Find()) {
        if (!registered_) sys->Register(*this);
        if (playOnAwake_ && clip_) Play();
    }
}

// Disabling rewinds the source and drops its one-shots; it does not pause it.
void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

// The lower bound keeps the cutoff above 0, which means no filter in the mix.
void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    cutoffFrequency_ = std::clamp(hz, 10.0f, 22000.0f);
}

float AudioListener::volume() {
    return Engine::Current().Service<AudioSystem>().volume();
}
void AudioListener::SetVolume(float v) {
    Engine::Current().Service<AudioSystem>().SetVolume(v);
}
bool AudioListener::pause() {
    return Engine::Current().Service<AudioSystem>().paused();
}
void AudioListener::SetPause(bool p) {
    Engine::Current().Service<AudioSystem>().SetPaused(p);
}

void AudioListener::Awake() {
    if (auto* sys = AudioSystem::Find()) sys->Register(*this);
}

// Properties are written through the setters, so the clamps above hold for those values too; pitch
// and loop are stored as given.
KAVOX_REGISTER(AudioSource) {
    t.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    t.Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
    t.Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend);
    t.Property("minDistance", &AudioSource::minDistance, &AudioSource::SetMinDistance);
    t.Property("maxDistance", &AudioSource::maxDistance, &AudioSource::SetMaxDistance);
    t.Property("priority", &AudioSource::priority, &AudioSource::SetPriority);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}
KAVOX_REGISTER(AudioLowPassFilter) {
    t.Property("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency,
               &AudioLowPassFilter::SetCutoffFrequency);
}
KAVOX_REGISTER(AudioListener) {}

}  // namespace engine

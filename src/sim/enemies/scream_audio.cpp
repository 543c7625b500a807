/*
 * Builds a positional scream source on an enemy and, called each frame with the time left, fits
 * its start, volume and pitch to the burst.
 */
#include "enemies/scream_audio.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"

namespace scream_audio {

engine::AudioSource* Add(engine::GameObject& go, std::shared_ptr<engine::AudioClip> clip,
                         float volume, float pitch, bool loop) {
    if (!clip || !engine::Engine::Current().FindService<engine::AudioSystem>()) return nullptr;
    auto& audio = go.AddComponent<engine::AudioSource>();
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMaxDistance(360.0f);
    audio.SetMinDistance(200.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetDopplerLevel(0.0f);
    audio.SetVolume(volume);
    audio.SetClip(std::move(clip));
    audio.SetLoop(loop);
    audio.SetPlayOnAwake(false);
    audio.SetPitch(pitch);
    audio.Stop();
    return &audio;
}

void RampToBurst(engine::AudioSource& audio, float left) {
    // Capped so that one long frame cannot make volume or pitch jump.
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // Checked before the start below, which would otherwise play the ended clip again.
    if (left <= 0.0f && !audio.isPlaying()) {
        audio.Stop();
        return;
    }
    if (!audio.isPlaying()) {
        // Counts the clip as one second long: at pitch 1.25 it starts with 0.8 s left.
        if (left < 1.0f / audio.pitch()) audio.Play();
        return;
    }
    if (audio.volume() < 0.09f) {
        audio.SetVolume(audio.volume() + dt * 0.05f);
        if (left < 0.3f && audio.volume() < 0.09f) audio.SetVolume(audio.volume() + dt * 0.09f);
    }
    // At pitch 1 and 0.4 s in, 0.6 s remain; with 0.5 s left the pitch climbs.
    if (left < (1.0f - audio.time()) / audio.pitch())
        audio.SetPitch(std::min(1.5f, audio.pitch() + dt));
}

}  // namespace scream_audio

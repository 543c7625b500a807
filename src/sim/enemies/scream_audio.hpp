#pragma once
// The screams some enemies let out as they dive or burst: a sound source of
// their own on the enemy, which the scream's component starts, swells and
// raises in pitch.

#include <memory>

#include "engine/audio/audio_source.hpp"
#include "engine/object/game_object.hpp"

namespace scream_audio {

// The scream's source on `go`, heard fully within 200 units and fading out to
// 360, without doppler, not started; null without a sound device or a clip.
engine::AudioSource* Add(engine::GameObject& go, std::shared_ptr<engine::AudioClip> clip,
                         float volume, float pitch, bool loop);

// A death scream timed to end as its owner bursts `left` seconds from now: it
// starts once its clip would last that long, swells toward 0.09 (faster in the
// last 0.3 s) and rises in pitch, to 1.5 at most, so that it ends with the
// burst; once the time has run out and the clip has ended, it stops.
void RampToBurst(engine::AudioSource& audio, float left);

}  // namespace scream_audio

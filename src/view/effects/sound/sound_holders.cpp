/*
 * Small scene components that start or shape sound on their own. SpatialSound and SoundLooper run
 * audio sources on their own objects, the first setting its volume by hero distance and the second
 * limiting how many clips overlap. PlaySoundOnAwake and FadeMusicOnStart go through the current
 * Sound instance and do nothing when there is none, so that player has to wake before them.
 */
#include "effects/sound/sound_holders.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/random/effects_random.hpp"
#include "effects/sound/sound.hpp"
#include "map/map.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(SoundHolderAmbient) {}
KAVOX_REGISTER(FadeMusicOnStart) {}
KAVOX_REGISTER(SpatialSound) {
    t.Method("Play", &SpatialSound::Play);
}
KAVOX_REGISTER(SoundLooper) {}
KAVOX_REGISTER(SoundStartSkip) {}
KAVOX_REGISTER(PlaySoundOnAwake) {}

namespace {
engine::EngineLocal<engine::Ref<SoundLooper>> g_looper;

// The smallest distance from `at` to a hero of one of the four player slots.
float NearestHeroDistance(engine::Vector3 at) {
    // Stays infinite when no hero is found, which SpatialSound::Update turns into silence.
    float best = std::numeric_limits<float>::infinity();
    auto& units = Map::State().units;
    if (!units.Exists()) return best;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        Unit* u = units[i].get();
        if (!u || !Map::IsPlayerSlot(u->playerNum())) continue;
        best = std::min(best, engine::Vector3::Distance(at, u->transform().position()));
    }
    return best;
}
}  // namespace

void SpatialSound::Start() {
    auto& s = gameObject().AddComponent<engine::AudioSource>();
    s.SetClip(sound);
    s.SetPlayOnAwake(autoPlay);
    s.SetLoop(true);
    s.SetDopplerLevel(0.2f);
    s.SetMaxDistance(maxDistance * 1.5f);
    SoundSource = &s;
    if (autoPlay) s.Play();
}

void SpatialSound::Play() {
    if (SoundSource) SoundSource->Play();
}

void SpatialSound::Update() {
    if (!SoundSource) return;
    const float d = NearestHeroDistance(transform().position());
    // Falls in a straight line to zero at maxDistance: with volume 1 and a maxDistance of 200, a
    // hero 50 units away gives 0.75. A volume above 1 widens the full-volume zone, since the clamp
    // comes last.
    const float v =
        std::isfinite(d) ? std::clamp(volume * (1.0f - d / maxDistance), 0.0f, 1.0f) : 0.0f;
    SoundSource->SetVolume(v);
}

SoundLooper* SoundLooper::instance() {
    return g_looper->get();
}

void SoundLooper::Awake() {
    // The latest looper to wake replaces the one before.
    g_looper.get() = this;
}

void SoundLooper::TryPlay(bool useCityClips) {
    ClipArray& list = useCityClips ? cityAssMouthClips : clips;
    if (list.empty()) return;
    int playing = 0;
    for (auto& s : audioSources)
        if (s && s->isPlaying()) ++playing;
    if (playing >= maxSimultaneousClips) return;
    // A clip from the front third; it then waits at the back.
    const float third = static_cast<float>(list.size()) / 3.0f;
    // With 9 clips the index is 0 to 3. A played clip moves to index 8, so five others must play
    // before it can be drawn again.
    auto i = static_cast<std::size_t>(std::lround(EffectsRandom::value() * third));
    i = std::min(i, list.size() - 1);
    AudioClipRef clip = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.push_back(clip);
    engine::AudioSource* source = nullptr;
    // Sources are added one by one up to the limit and then reused, searching from the newest for
    // an idle one.
    if (static_cast<int>(audioSources.size()) < maxSimultaneousClips) {
        source = &gameObject().AddComponent<engine::AudioSource>();
        audioSources.emplace_back(*source);
    } else {
        for (auto it = audioSources.rbegin(); it != audioSources.rend(); ++it)
            if (*it && !(*it)->isPlaying()) {
                source = it->get();
                break;
            }
    }
    if (!source) return;
    source->SetClip(clip);
    source->Play();
    source->SetVolume(0.6f);
    source->SetPitch(EffectsRandom::Range(0.6f, 0.8f));
    source->SetLoop(false);
}

void SoundStartSkip::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    // Relies on an audio source already present on the same object; it doesn't add one.
    if (!audioSource) return;
    audioSource->SetTime(startTime);
    if (playOnStart) audioSource->Play();
}

void PlaySoundOnAwake::Awake() {
    Sound* player = Sound::GetInstance();
    if (!player) return;
    engine::AudioSource* s = player->PlaySoundEffectAt(sounds, volume, transform().position(),
                                                       pitch, true, false, false, 0.0f);
    // Replaces the zero blend set by PlayAudioClip, so the engine's own spatial treatment can join
    // the volume and pan already worked out. The source is null when the array is empty or the
    // bank has none free.
    if (s) s->SetSpatialBlend(ThreeDAmount);
}

void FadeMusicOnStart::Start() {
    if (Sound* player = Sound::GetInstance()) player->FadeOutMusic();
}

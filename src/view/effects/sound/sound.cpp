/*
 * Plays one-shot sounds through a bank of reusable sources and keeps the global pitch and low-pass
 * state of the current player. The effect and announcer calls all end in PlayAudioClip, which
 * borrows a source from the bank or creates an object of its own; a timed Repool brings a borrowed
 * source back. The static pitch and muffle calls mostly store targets, and LateUpdate moves the
 * real values toward them frame by frame. Awake has to run before the other callbacks, because it
 * creates the sources they use and makes this object the instance that the static calls reach.
 */
#include "effects/sound/sound.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "effects/sound/sound_options.hpp"
#include "effects/sound/sound_player_feedback.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/camera.hpp"
#include "presentation/camera/sort_of_follow.hpp"

KAVOX_REGISTER(ReusableOneShotSound) {
    // Registered by name because DestroyAfter passes the string "Repool" to Invoke; the two names
    // have to stay equal.
    t.Method("Repool", &ReusableOneShotSound::Repool);
}
KAVOX_REGISTER(Sound) {}

namespace {
// Held per engine, not per Sound object. Sound::Awake resets fading but leaves musicOn alone, so
// the player's music choice outlives a change of Sound instance.
struct PlayerState {
    engine::Ref<Sound> instance;
    bool fading = false;
    bool musicOn = true;
};
engine::EngineLocal<PlayerState> g_player;

// Seconds added to a clip's computed playing time before its source is taken back or its object
// destroyed.
constexpr float kTail2D = 1.1f;
constexpr float kTailPositioned = 0.01f;

// An empty array gives a null clip, which the callers treat as nothing to play.
AudioClipRef RandomOf(const ClipArray& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

// ---- ReusableOneShotSound ----

void ReusableOneShotSound::Awake() {
    if (!Source) Source = &gameObject().AddComponent<engine::AudioSource>();
}

void ReusableOneShotSound::DestroyAfter(float time) {
    Invoke("Repool", time);
}

void ReusableOneShotSound::Repool() {
    // Drops the pending timed return. Without this, a source handed back early and lent out again
    // would be cut off by the old timer.
    CancelInvoke();
    if (Source) Source->Stop();
    SetEnabled(false);
    gameObject().SetActive(false);
    Sound::Repool(*this);
}

// ---- the player ----

Sound* Sound::GetInstance() {
    return g_player->instance.get();
}
bool Sound::musicOn() {
    return g_player->musicOn;
}
void Sound::SetMusicOn(bool on) {
    g_player->musicOn = on;
}
bool Sound::fading() {
    return g_player->fading;
}
void Sound::SetFading(bool on) {
    g_player->fading = on;
}
float Sound::Option() {
    return SoundOptions::MusicVolume();
}
bool Sound::MusicEnabled() {
    return Option() > 0.01f;
}

void Sound::Awake() {
    PlayerState& state = g_player.get();
    // The latest Sound to wake becomes the instance, even if an older one still exists.
    state.instance = this;
    // From now on the simulation's sound feedback reaches this engine's sound.
    SoundFeedback::Install(&SoundPlayerFeedback::Shared());
    state.fading = false;
    fadingOutMusic = fadingInMusic = false;
    currentIntensityMusicVolume = Option();

    auto add = [&](bool loop, float blend, int priority) {
        auto& s = gameObject().AddComponent<engine::AudioSource>();
        s.SetRolloffMode(engine::AudioRolloffMode::Linear);
        s.SetDopplerLevel(0.0f);
        s.SetMaxDistance(250.0f);
        s.SetPlayOnAwake(false);
        s.SetLoop(loop);
        s.SetSpatialBlend(blend);
        s.SetPriority(priority);
        return engine::Ref<engine::AudioSource>(s);
    };
    music = add(true, 1.0f, 1);
    const float option = Option();
    // An override of zero or less, such as the default -1, means none. With the option at 0.5, an
    // override of 0.8 gives 0.4, the menu gives 0.215 and a level gives 0.15.
    if (overrideVolumeLevel > 0.0f)
        music->SetVolume(std::clamp(option * overrideVolumeLevel, 0.0f, overrideVolumeLevel));
    else if (isInMenuScreen)
        music->SetVolume(std::clamp(option * 0.43f, 0.0f, 0.43f));
    else
        music->SetVolume(std::clamp(option * 0.3f, 0.0f, 0.36f));
    highIntensityMusic = add(true, 0.0f, 1);
    highIntensityMusic->SetClip(highIntensityMusicClip);
    highIntensityMusic->SetVolume(currentIntensityMusicVolume * 0.666f);
    lowIntensityMusic = add(true, 1.0f, 1);
    lowIntensityMusic->SetClip(lowIntensityMusicClip);
    lowIntensityMusic->SetVolume(currentIntensityMusicVolume * 0.5f);
    ambientBackground = add(true, 0.0f, 128);
    ambientBackground->SetVolume(0.0f);
    ambientEffects = add(false, 0.0f, 128);
    ambientEffects->SetVolume(0.75f);

    // The bank starts with all its sources parked and inactive; GetPoolClip activates one when it
    // lends it.
    _oneShotBank.clear();
    _oneShotBank.reserve(OneShotPoolSize);
    engine::Engine& e = gameObject().engine();
    for (int i = 0; i < OneShotPoolSize; ++i) {
        auto& go = e.CreateObject("One shot audio " + std::to_string(i));
        auto& one = go.AddComponent<ReusableOneShotSound>();
        go.SetActive(false);
        _oneShotBank.emplace_back(one);
    }
}

void Sound::OnDestroy() {
    PlayerState& state = g_player.get();
    // Cleared only while this object is still the instance, so the late destruction of an old
    // player can't unhook a newer one.
    if (state.instance.get() == this) state.instance = nullptr;
}

// Lends the source at the back, which is the one returned last. The caller must arrange its
// return, as PlayAudioClip does with DestroyAfter; null means the bank is empty.
ReusableOneShotSound* Sound::GetPoolClip() {
    while (!_oneShotBank.empty()) {
        engine::Ref<ReusableOneShotSound> last = _oneShotBank.back();
        _oneShotBank.pop_back();
        if (!last) continue;  // gone with its scene
        last->gameObject().SetActive(true);
        last->SetEnabled(true);
        return last.get();
    }
    return nullptr;
}

// The source joins the bank of the current instance, whichever player lent it. With no instance it
// is simply not kept.
void Sound::Repool(ReusableOneShotSound& sound) {
    if (Sound* s = GetInstance()) s->_oneShotBank.emplace_back(sound);
}

// Sets up a source completely, schedules its end and then starts it. The returned source is only
// lent: a pooled one goes back to the bank when its time is up and may then carry another sound.
engine::AudioSource* Sound::PlayAudioClip(const Clip& clip, engine::Vector3 position, float volume,
                                          float pitch, bool bypassReverb, bool bypassEffects,
                                          float delay, bool announcerSound, bool neverPool) {
    if (!clip) return nullptr;
    engine::Engine& e = gameObject().engine();
    ReusableOneShotSound* pooled = nullptr;
    engine::AudioSource* source = nullptr;
    engine::GameObject* go = nullptr;
    // A source outside the bank gets an object of its own, so a full house of busy sources can't
    // drop it; the object is destroyed at the end instead of being repooled.
    if (neverPool) {
        go = &e.CreateObject("One shot audio");
        source = &go->AddComponent<engine::AudioSource>();
    } else {
        pooled = GetPoolClip();
        if (!pooled) return nullptr;  // every source is busy: the sound is dropped
        source = pooled->Source.get();
        go = &pooled->gameObject();
    }
    go->transform().SetPosition(position);
    source->SetClip(clip);
    // Announcer lines follow the global pitch only half way. At a global pitch of 0.6 a line of
    // pitch 1 plays at 0.8 and another sound at 0.6; at 0.4 the line plays at 0.7, while the other
    // sound is held at the floor of 0.5.
    if (announcerSound)
        pitch = pitch * (currentPitch + 1.0f) * 0.5f;
    else
        pitch = currentPitch > 0.5f ? pitch * currentPitch : pitch * 0.5f;
    source->SetPitch(pitch);
    source->SetRolloffMode(engine::AudioRolloffMode::Linear);
    source->SetBypassListenerEffects(bypassEffects);
    source->SetBypassEffects(bypassEffects);
    source->SetBypassReverbZones(bypassReverb);
    float tail;
    if (announcerSound) {
        source->SetMaxDistance(500000.0f);
        source->SetMinDistance(400000.0f);
        source->SetSpread(0.001f);
        source->SetPriority(64);
        tail = kTail2D;
    } else {
        source->SetMaxDistance(286.0f);
        source->SetMinDistance(64.0f);
        source->SetPriority(255);
        tail = kTailPositioned;
    }
    // A blend of zero leaves the engine's own distance fall-off and panning out, so the volume and
    // pan worked out below are not applied twice.
    source->SetSpatialBlend(0.0f);
    source->SetDopplerLevel(0.0f);
    // Uses the final pitch, since a slower clip lasts longer: 2 seconds at pitch 0.5 take 4
    // seconds plus the tail. The absolute value covers negative pitch and the 0.01 floor prevents
    // a division by zero.
    const float lifetime = clip->length() / std::max(std::abs(pitch), 0.01f) + tail;
    if (pooled)
        pooled->DestroyAfter(lifetime);
    else
        e.Destroy(*go, lifetime);

    // The program's own fall-off and pan, worked out once at the start.
    float pan = 0.0f;
    if (!announcerSound) {
        if (SortOfFollow* cam = SortOfFollow::GetInstance()) {
            const engine::Vector3 to = position - cam->transform().position();
            const float d = to.magnitude();
            // At zero distance there is no direction to divide by, so the sound keeps its full
            // volume and a centred pan.
            if (d > 0.0f) {
                // Full volume up to 64 units, half at 207 and a floor of one tenth from about 321
                // on, so distant sounds never fade out entirely.
                volume *= std::clamp(1.0f - (d - 64.0f) / 286.0f, 0.1f, 1.0f);
                // The pan is the sideways share of the direction: 60 units right and 80 up is a
                // distance of 100 and a pan of 0.6.
                pan = to.x / d;
            }
        }
    }
    source->SetVolume(volume);
    source->SetPanStereo(pan);
    source->SetPlayOnAwake(false);
    if (delay > 0.0f) {
        source->Stop();
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
    return source;
}

engine::AudioSource* Sound::PlaySoundEffectAt(const Clip& clip, float v, engine::Vector3 pos,
                                              float pitch, bool bypassReverb, bool bypassEffects,
                                              bool neverPool, float delay) {
    // The limit of one two-dimensional sound a frame holds only for those: a
    // positioned sound still plays after one in the same frame.
    if (!clip) return nullptr;
    // The argument order differs here: PlayAudioClip takes delay before the two flags. Bools and
    // floats convert silently, so a swap would still compile.
    return PlayAudioClip(clip, pos, v, pitch, bypassReverb, bypassEffects, delay, false, neverPool);
}

engine::AudioSource* Sound::PlaySoundEffectAt(const ClipArray& clips, float v, engine::Vector3 pos,
                                              float pitch, bool bypassReverb, bool bypassEffects,
                                              bool neverPool, float delay) {
    return PlaySoundEffectAt(RandomOf(clips), v, pos, pitch, bypassReverb, bypassEffects, neverPool,
                             delay);
}

// Passes announcerSound as true to skip the distance fall-off, yet still borrows from the bank, so
// it can be dropped when that is empty.
void Sound::PlaySoundEffect(const Clip& clip, float v, float p) {
    if (!clip || hasPlayedEffectSound) return;
    engine::AudioSource* s =
        PlayAudioClip(clip, transform().position(), v, p, false, false, 0.0f, true, false);
    // A dropped sound returns before the flag is set, so it doesn't use up this frame's one effect
    // sound.
    if (!s) return;
    s->transform().SetParent(&transform(), true);
    hasPlayedEffectSound = true;
}

void Sound::PlaySoundEffect(const ClipArray& clips, float v, float p) {
    if (AudioClipRef c = RandomOf(clips)) PlaySoundEffect(c, v, p);
}

// Plays as a positioned sound at the player's own place, so camera distance and the full global
// pitch still apply to it.
void Sound::PlaySoundEffectSpecial(const Clip& clip, float v) {
    if (!clip) return;
    engine::AudioSource* s =
        PlayAudioClip(clip, transform().position(), v, 1.0f, true, false, 0.0f, false, false);
    if (s) s->transform().SetParent(&transform(), true);
}

void Sound::PlaySoundEffectSpecial(const ClipArray& clips, float v) {
    if (AudioClipRef c = RandomOf(clips)) PlaySoundEffect(c, v, 1.0f);
}

// Asks for an object of its own, because DontDestroyOnLoad on a borrowed source would carry a
// piece of the bank into the next scene.
engine::AudioSource* Sound::PlayAnnouncer(const Clip& clip, float v, float pitch, float delay) {
    engine::Vector3 at = transform().position();
    engine::AudioSource* s = PlayAudioClip(clip, at, v, pitch, true, true, delay, true, true);
    if (s) gameObject().engine().DontDestroyOnLoad(s->gameObject());
    return s;
}

engine::AudioSource* Sound::PlayAnnouncer(const ClipArray& clips, float v, float pitch,
                                          float delay) {
    AudioClipRef c = RandomOf(clips);
    return c ? PlayAnnouncer(c, v, pitch, delay) : nullptr;
}

// ---- place, pitch and muffle ----

void Sound::SetPosition(engine::Vector3 position) {
    if (Sound* s = GetInstance()) s->transform().SetPosition(position);
}

// Only stores the target; RunPitch glides there at 0.5 per second, so going from 1 to 0.5 takes
// one second.
void Sound::SetPitch(float p) {
    if (Sound* s = GetInstance()) {
        s->desiredPitch = p;
        s->shiftingPitch = true;
    }
}

void Sound::SetPitchNearInstant(float p) {
    if (Sound* s = GetInstance()) {
        // Jumps three quarters of the way at once and leaves the rest to the glide: from 1 toward
        // 0.2 the pitch lands on 0.4 immediately.
        s->currentPitch = (3.0f * p + s->currentPitch) / 4.0f;
        SetPitch(p);
    }
}

void Sound::RunLowPassFilter(float m) {
    if (!audioLowPass) return;
    audioLowPass->SetEnabled(true);
    // A factor of 0.5 aims at a cutoff of 5000; 1 or more aims at the open value of 10000. The
    // cutoff itself moves in RunLowPassFade.
    lowPassFreqTarget = m >= 1.0f ? 10000.0f : m * 10000.0f;
    lowPassFading = true;
}

void Sound::LowPassFilter(float m, float duration) {
    if (Sound* s = GetInstance()) {
        // RunPitch counts this time down and keeps applying the factor, then eases it back to 1
        // once the time has run out.
        s->lowPassTimeOut = duration;
        s->lowPassM = m;
        s->RunLowPassFilter(m);
        s->lowPassFading = true;
    }
}

void Sound::SuddenLowPass(float m) {
    if (Sound* s = GetInstance()) SuddenLowPass(m, s->transform().position());
}

void Sound::SuddenLowPass(float m, engine::Vector3 pos) {
    Sound* s = GetInstance();
    // Ignored while any low-pass fade is running, so a string of blasts doesn't restart the muffle
    // each time.
    if (!s || !s->useSuddenLowPass || s->lowPassFading) return;
    const engine::Vector3 me = s->transform().position();
    const float dx = std::abs(me.x - pos.x), dy = std::abs(me.y - pos.y);
    // Distance here is the larger of the two axis offsets. With the default ranges, 230 units give
    // c = 0.5 and keep 65 percent of m, and 300 units keep 30 percent; c may pass 1, and from 360
    // units on nothing is left and the call returns below.
    const float c =
        std::clamp(std::max(dx - s->lowPassMinRange, dy - s->lowPassMinRange), 0.0f, 10000.0f) /
        (s->lowPassMaxRange - s->lowPassMinRange);
    if (c > 0.0f) m = m * (1.0f - 0.7f * c);
    if (m <= 0.0f) return;
    s->lowPassFreqTarget = 12500.0f;
    // With m at 0.5 the loss is 6187.5 and the cutoff drops at once to 6312.5. The 0.99 keeps this
    // first cutoff at 125 instead of zero when m is 1.
    s->lowPassFreqLoss = m * 12500.0f * 0.99f;
    s->lowPassFading = true;
    s->lowPassFreqCurrent = 12500.0f - s->lowPassFreqLoss;
    if (s->audioLowPass) {
        s->audioLowPass->SetCutoffFrequency(s->lowPassFreqCurrent);
        s->audioLowPass->SetEnabled(true);
    }
}

void Sound::DisableLowPass() {
    Sound* s = GetInstance();
    if (s && s->audioLowPass) s->audioLowPass->SetEnabled(false);
}

void Sound::Pause() {
    if (Sound* s = GetInstance()) s->gameObject().SetActive(false);
}

void Sound::Resume() {
    Sound* s = GetInstance();
    if (!s) return;
    s->gameObject().SetActive(true);
    if (SortOfFollow* cam = SortOfFollow::GetInstance())
        s->transform().SetPosition(cam->transform().position());
    // A boss pulse track restarts even when music is switched off.
    if (musicOn() || s->playingBossPulse) s->music->Play();
}

// Has two modes: during a pitch glide the muffle follows the pitch, and otherwise only a timed
// muffle is carried on and released.
void Sound::RunPitch() {
    const float dt = engine::Time::deltaTime();
    if (shiftingPitch) {
        if (currentPitch < desiredPitch) {
            currentPitch += 0.5f * dt;
            if (currentPitch >= desiredPitch) {
                currentPitch = desiredPitch;
                shiftingPitch = false;
            }
        } else if (currentPitch > desiredPitch) {
            currentPitch -= 0.5f * dt;
            if (currentPitch <= desiredPitch) {
                currentPitch = desiredPitch;
                shiftingPitch = false;
            }
        }
        const float f = lowPassTimeOut > 0.0f ? lowPassM : 1.0f;
        // The fifth power makes slow motion muffle strongly: pitch 0.5 gives a factor of about
        // 0.031, a cutoff target near 312.
        RunLowPassFilter(std::pow(currentPitch, 5.0f) * f);
        // Music bends half as far as the effects, so a global pitch of 0.5 plays it at 0.75.
        const float musicPitch = (currentPitch + 1.0f) * 0.5f;
        for (auto* s : {&music, &lowIntensityMusic, &highIntensityMusic})
            if (*s) (*s)->SetPitch(musicPitch);
        if (lowPassTimeOut > 0.0f) lowPassTimeOut -= dt;
    } else if (lowPassTimeOut > -1.0f) {
        // The time keeps running down to -1, which leaves about a second to ease the factor back
        // to 1. After that this branch rests and no longer switches the filter on each frame.
        if (lowPassTimeOut < 0.0f) lowPassM = engine::Mathf::Lerp(lowPassM, 1.0f, 10.0f * dt);
        RunLowPassFilter(lowPassM);
        lowPassTimeOut -= dt;
    }
}

void Sound::RunLowPassFade() {
    const float ts = engine::Time::timeScale();
    // Also guards the divisions by the time scale below. Dividing by it turns game time back into
    // real time, so the muffle fades at the same speed in slow motion.
    if (!lowPassFading || ts <= 0.0f || !audioLowPass) return;
    const float dt = engine::Time::deltaTime();
    lowPassFreqLoss *= 1.0f - dt * lowPassFrequencyJitterDampening / ts;
    // The filter closes faster than it opens again.
    const float k = lowPassFreqTarget > lowPassFreqCurrent ? 5.0f : 12.0f;
    lowPassFreqCurrent = engine::Mathf::Lerp(lowPassFreqCurrent, lowPassFreqTarget, dt * k / ts);
    audioLowPass->SetCutoffFrequency(lowPassFreqCurrent - lowPassFreqLoss);
    // Both the glide and the extra loss must be nearly spent before the cutoff snaps to its
    // target. Above 3000 the filter is then switched off; a deeper muffle stays on.
    if (std::abs(lowPassFreqCurrent - lowPassFreqTarget) < 20.0f && lowPassFreqLoss < 25.0f) {
        audioLowPass->SetCutoffFrequency(lowPassFreqTarget);
        lowPassFading = false;
        if (lowPassFreqTarget > 3000.0f) audioLowPass->SetEnabled(false);
    }
}

void Sound::LateUpdate() {
    RunAmbience();
    RunAutomaticStart();
    RunMusicToggleKey();
    // Layered music waits until playDelay has run out; until then the single-track branch may run,
    // provided the volume option is above 0.01.
    if (musicOn() && useMusicIntensity && playDelay <= 0.0f)
        RunLayeredMusic();
    else if (MusicEnabled())
        RunSingleTrackMusic();
    RunVictoryStingCheck();
    RunPitch();
    RunLowPassFade();
    // Cleared as the last step, so each flag covers the sounds asked for since the previous
    // LateUpdate.
    hasPlayedExplosionSound = hasPlayedEffectSound = hasPlayedCreatureSound = hasPlayedHeroSound =
        hasPlayedChargeSound = false;
}

void Sound::Start() {
    if (playDelay <= 0.0f && playAutomatically && musicOn() &&
        (!music->isPlaying() || !music->clip()))
        PlayMusic();
    if (audioLowPass) audioLowPass->SetEnabled(false);
}

void Sound::OnEnable() {
    // The source doesn't exist until Awake has made it, so an earlier enable has nothing to
    // restart.
    if (!music) return;
    if (musicClip && Option() > 0.1f && !music->isPlaying() && playAutomatically &&
        playDelay <= 0.0f)
        music->Play();
}

// The sound player's music: two layers that follow the fighting, boss tracks and
// pulses, stings and the defeat track. The ambient loops are in sound_ambience.cpp.

#include <algorithm>

#include "effects/sound/sound.hpp"
#include "engine/input/input_system.hpp"
#include "engine/math/mathf.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

using engine::Mathf;

namespace {
// The frame time clamped as the single-track rules step their volume.
float VolumeStep() {
    // A 60 fps frame of 0.0167 s is raised to 0.0333 and a hitch of 0.2 s is cut to 0.045, so the
    // volume moves by a nearly fixed amount per frame, not per second.
    return std::clamp(engine::Time::deltaTime(), 0.0333f, 0.045f);
}
// False as well when the engine has no input service, so the key rules below then do nothing.
bool KeyDown(engine::KeyCode key) {
    auto* input = engine::Engine::Current().FindService<engine::InputSystem>();
    return input && input->GetKeyDown(key);
}
}  // namespace

// The level is read from Option(), whatever the caller passes. In the menu only the single source
// follows it; the level of the two layers is left as it was.
void Sound::SetMusicVolume(float) {
    music->SetVolume(std::clamp(Option(), 0.0f, 1.0f));
    if (!isInMenuScreen) currentIntensityMusicVolume = Option();
}

// Resolves the map's music kind to a pair of layer clips, then picks one of four ways to play: the
// VekDown track, a boss track, the two layers or the plain track. Nothing starts while the map is
// being edited or when the map asks for silence.
void Sound::PlayMusic() {
    if (Map::State().isEditing) return;
    SetMusicVolume(Option());
    MapData* data = Map::GetMapData();
    if (data && data->musicType == MusicType::Silence) {
        music->Stop();
        return;
    }
    MusicType type = data ? data->musicType : MusicType::JungleBlueSky;
    // The fallback above is never Default, so Default can only have come from the map data, and
    // `data` is not null inside this branch.
    if (type == MusicType::Default) {
        switch (data->theme) {
            case LevelTheme::Jungle:
                type = MusicType::KavoxDrums;
                break;
            case LevelTheme::BurningJungle:
                type = MusicType::JungleRedSky;
                break;
            case LevelTheme::Hell:
                type = MusicType::Hell;
                break;
            case LevelTheme::Desert:
                type = MusicType::Desert;
                break;
            default:
                type = MusicType::Factory;
                break;
        }
    }
    // Reset on each start, or the 1.25 of the alien pair would carry over to the next map's music.
    musicVolumeCaseSpecificMultiplier = 1.0f;
    switch (type) {
        case MusicType::JungleRedSky:
            lowIntensityMusicClip = lowJungleRedSkyClip;
            highIntensityMusicClip = highJungleRedSkyClip;
            break;
        case MusicType::Factory:
            lowIntensityMusicClip = lowFactoryClip;
            highIntensityMusicClip = highFactoryClip;
            break;
        case MusicType::Alien:
            lowIntensityMusicClip = lowAlienClip;
            highIntensityMusicClip = highAlienClip;
            musicVolumeCaseSpecificMultiplier = 1.25f;
            break;
        case MusicType::KavoxDrums:
            lowIntensityMusicClip = lowOriginalMusicClip;
            highIntensityMusicClip = highOriginalMusicClip;
            break;
        case MusicType::Hell:
            lowIntensityMusicClip = lowHellClip;
            highIntensityMusicClip = highHellClip;
            break;
        case MusicType::Desert:
            lowIntensityMusicClip = lowDesertClip;
            highIntensityMusicClip = highDesertClip;
            break;
        default:  // the blue-sky pair: also boss fights, the intensity test and unknown kinds
            lowIntensityMusicClip = lowJungleBlueSkyClip;
            highIntensityMusicClip = highJungleBlueSkyClip;
            break;
    }
    const float option = Option();
    if (GameModeController::GetGameMode() == GameMode::VekDown && vekdownMusic) {
        playingBossPulse = false;
        useMusicIntensity = false;
        music->SetClip(vekdownMusic);
        SetMusicVolume(option);
    } else if (data && data->musicType == MusicType::Bossfight && bossFightClipJungle) {
        // Default lets the map's music kind and theme choose the track; the call also stops the
        // layers and turns useMusicIntensity off.
        PlayBossFightMusic(BossMusicType::Default);
    } else if (data && lowIntensityMusicClip) {
        playingBossPulse = false;
        useMusicIntensity = true;
        lowIntensityMusic->SetClip(lowIntensityMusicClip);
        // With a level of 0.6 and an option of 0.6 the low layer is set to about 0.24 and the high
        // one to 0.36; RunLayeredMusic then eases both from there.
        lowIntensityMusic->SetVolume(currentIntensityMusicVolume * 0.666f * option);
        highIntensityMusic->SetClip(highIntensityMusicClip);
        highIntensityMusic->SetVolume(currentIntensityMusicVolume * option);
        // Time left over from earlier fighting makes the music start on the high layer; only one
        // of the two starts here.
        if (highIntensityTime > 0.0f)
            highIntensityMusic->Play();
        else
            lowIntensityMusic->Play();
        playingIntensityIntro = false;
        music->Stop();
        // With the clip cleared, PlayBossFightMusic cannot mistake a leftover boss track for one
        // that is still playing and return early.
        music->SetClip(nullptr);
    } else {
        // Reached without map data, or when the chosen pair has no low clip.
        music->SetClip(musicClip);
    }
    music->SetTime(musicStartTime);
    music->Play();
}

// Counts playDelay down and starts the music once, in the frame where it reaches zero; after that
// the first test fails. A delay that is zero from the beginning starts nothing here.
void Sound::RunAutomaticStart() {
    if (playDelay > 0.0f && playAutomatically && musicOn()) {
        // The cap keeps one long frame from using up the delay: a 2 s loading hitch takes off only
        // 0.0334 s.
        playDelay -= std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
        if (playDelay <= 0.0f) PlayMusic();
    }
}

void Sound::RunMusicToggleKey() {
    if (!KeyDown(engine::KeyCode::F2)) return;
    if (musicOn()) {
        SetMusicOn(false);
        // Either the single source or the layers may be sounding, so all three are stopped.
        music->Stop();
        highIntensityMusic->Stop();
        lowIntensityMusic->Stop();
    } else {
        music->SetTime(musicStartTime);
        SetMusicOn(true);
        PlayMusic();
    }
}

// Cross-fades the two layers once per frame. Both are scaled from the shared level v, the track's
// own multiplier m and the duck factor k; the fighting decides which layer rises and which sinks.
void Sound::RunLayeredMusic() {
    const float dt = engine::Time::deltaTime();
    const float option = Option();
    // The keys move the shared level in steps of 0.05, with 0 as the floor and 0.7 as the ceiling.
    if (KeyDown(engine::KeyCode::PageDown))
        currentIntensityMusicVolume = std::max(0.0f, currentIntensityMusicVolume - 0.05f);
    if (KeyDown(engine::KeyCode::PageUp))
        currentIntensityMusicVolume = std::min(0.7f, currentIntensityMusicVolume + 0.05f);
    if (fadingInMusic) {
        currentIntensityMusicVolume =
            std::clamp(currentIntensityMusicVolume + dt * fadeSpeed, 0.0f, option);
        if (currentIntensityMusicVolume >= option) fadingInMusic = false;
    } else if (fadingOutMusic) {
        // The flag is not cleared at zero, so the layers are held silent until something else ends
        // the fade, such as FadeInMusic or a boss track.
        currentIntensityMusicVolume =
            std::clamp(currentIntensityMusicVolume - dt * fadeSpeed, 0.0f, option);
    }
    const float v = currentIntensityMusicVolume, m = musicVolumeCaseSpecificMultiplier,
                k = dippingMusicVolumeM;
    const float intensity = StatisticsController::GetMusicIntensity();
    engine::AudioSource& high = *highIntensityMusic;
    engine::AudioSource& low = *lowIntensityMusic;
    // highIntensityTime holds the high layer after the intensity has dropped to zero. It runs down
    // during the fighting too, so only what is left of it then counts.
    if (intensity > 0.0f || highIntensityTime > 0.0f) {
        highIntensityTime -= dt;
        // The incoming layer jumps to a floor so that it is heard at once, then eases on. With v
        // at 0.5 and m and k at 1 it starts at 0.2 and heads for 0.3.
        if (high.volume() < v * 0.4f * k) high.SetVolume(v * 0.4f * k);
        if (!high.isPlaying()) {
            // On leaving the intro both sources get their layer clips back before one starts, and
            // that one plays from its beginning instead of taking over the other's time.
            if (playingIntensityIntro) {
                low.SetClip(lowIntensityMusicClip);
                high.SetClip(highIntensityMusicClip);
                high.Play();
                playingIntensityIntro = false;
            } else {
                high.Play();
                high.SetTime(low.time());  // the layers keep in step
            }
        }
        // Each frame covers a share of the remaining distance, 4% at a frame time of 0.02 s, so
        // the change is quick at first and then flattens out.
        high.SetVolume(Mathf::Lerp(high.volume(), v * 0.6f * m * k, 2.0f * dt));
        low.SetVolume(Mathf::Lerp(low.volume(), 0.0f, 2.0f * dt));
        // The easing only approaches zero, so a threshold has to stop the source. From 0.3 this
        // takes about 1.7 s. It comes after the time was copied above, while the outgoing layer
        // could still be running.
        if (low.volume() < 0.01f) low.Stop();
    } else {
        // The calm case mirrors the one above with a lower floor (0.2) and target (0.5), and it
        // eases at half the speed, so the music calms down more slowly than it flares up: a high
        // layer at 0.3 needs about 3.4 s to stop.
        if (low.volume() < v * 0.2f * k) low.SetVolume(v * 0.2f * k);
        if (!low.isPlaying()) {
            if (playingIntensityIntro) {
                low.SetClip(lowIntensityMusicClip);
                high.SetClip(highIntensityMusicClip);
                low.Play();
                playingIntensityIntro = false;
            } else {
                low.Play();
                low.SetTime(high.time());
            }
        }
        high.SetVolume(Mathf::Lerp(high.volume(), 0.0f, dt));
        low.SetVolume(Mathf::Lerp(low.volume(), v * 0.5f * m * k, dt));
        if (high.volume() < 0.01f) high.Stop();
    }
}

// Applies exactly one volume rule per frame, the first that matches: fade in, fade out, dim, final
// fade, override, rise, duck. A later rule has no effect while an earlier one holds.
void Sound::RunSingleTrackMusic() {
    const float dt = engine::Time::deltaTime();
    const float option = Option();
    // The level the track aims for. With an option of 0.8 that is 1.0 for a loud track, 0.528 for
    // a boss pulse and 0.8 for the rest.
    const float b = playingMusicLoud ? option * 1.25f : playingBossPulse ? option * 0.66f : option;
    const float k = dippingMusicVolumeM;
    engine::AudioSource& s = *music;
    const float volume = s.volume();
    if (fadingInMusic) {
        s.SetVolume(std::clamp(volume + dt * fadeSpeed, 0.0f, b * k));
        // The rise is capped at b * k but ends only at b, so under a duck the fade stays on until
        // the duck has lifted.
        if (s.volume() >= b) fadingInMusic = false;
    } else if (fadingOutMusic) {
        s.SetVolume(std::clamp(volume - dt * fadeSpeed, 0.0f, option));
    } else if (musicDimTime > 0.0f) {
        musicDimTime -= dt;
        if (musicDimTime > 0.0f) {
            // With more than 0.225 s left the target is a tenth of b. Over the remainder it climbs
            // back: at 0.1 s c is 0.4 and the target 60% of b. When the time runs out the level is
            // set exactly.
            const float c = std::clamp(musicDimTime * 4.0f, 0.0f, 0.9f);
            s.SetVolume(Mathf::Lerp(volume, b * (1.0f - c) * k, 20.0f * dt));
        } else {
            s.SetVolume(b * k);
        }
    } else if (fading()) {
        // Any frame shorter than 0.0666 s takes off the minimum of 0.0333, so a track at 1.0 is
        // stopped after about 30 frames.
        s.SetVolume(volume - std::clamp(dt * 0.5f, 0.0333f, 0.045f));
        if (s.volume() <= 0.01f) s.Stop();
    } else if (overrideVolumeLevel > 0.0f) {
        // The duck factor caps the rise once, rather than scaling the volume again
        // every frame (which would sink it far below the ducked level).
        s.SetVolume(std::clamp(volume + VolumeStep(), 0.0f, b * overrideVolumeLevel * k));
    } else if (option * k > volume) {
        // A track set above the option, such as a boss track at 1.15 times it, does not match here
        // and keeps its level. Once a duck has cut it, it climbs back no higher than b.
        s.SetVolume(std::clamp(volume + VolumeStep(), 0.0f, b * k));
    } else if (k < 1.0f && volume > b * k) {
        // Ducking cuts the volume at once; the way back goes through the stepped rise above.
        s.SetVolume(b * k);
    }
}

void Sound::FadeInMusic() {
    if (!MusicEnabled()) return;
    // Must come before the flags below: PlayMusic may start a boss track, and that clears
    // fadingInMusic.
    if (!lowIntensityMusic->isPlaying() && !music->isPlaying()) PlayMusic();
    playingMusicLoud = false;
    fadingOutMusic = false;
    fadingInMusic = true;
    // Volume units per second, so the way from silence to the full option takes one second.
    fadeSpeed = Option();
}

// Stops every source first, so that FadeInMusic finds nothing playing and calls PlayMusic, which
// chooses again from the current map.
void Sound::FadeInLevelMusic() {
    if (!MusicEnabled()) return;
    useMusicIntensity = true;
    lowIntensityMusic->Stop();
    highIntensityMusic->Stop();
    music->Stop();
    FadeInMusic();
}

void Sound::FadeOutMusic() {
    if (!MusicEnabled()) return;
    fadingOutMusic = true;
    fadingInMusic = false;
    // Keeps RunAutomaticStart from bringing the music back while its delay is still running.
    playAutomatically = false;
    // Half the option per second: from the full option to silence in two seconds.
    fadeSpeed = Option() * 0.5f;
}

// Only sets the flag; RunSingleTrackMusic lowers the volume and stops the source, once no other
// fade or dim comes before it.
void Sound::FadeMusic() {
    SetFading(true);
    playAutomatically = false;
}

void Sound::PlayBossFightMusic(BossMusicType type) {
    playingMusicLoud = false;
    if (!MusicEnabled()) return;
    Clip clip;
    switch (type) {
        case BossMusicType::Jungle:
            clip = bossFightClipJungle;
            break;
        case BossMusicType::Forest:
            clip = bossFightClipForest;
            break;
        case BossMusicType::Charlie:
            clip = bossFightClipCharlie;
            break;
        case BossMusicType::Delta:
            clip = bossFightClipDelta;
            break;
        case BossMusicType::Alien:
            clip = bossFightClipAlien;
            break;
        case BossMusicType::Hell:
            clip = bossFightClipHell;
            break;
        case BossMusicType::Final:
            clip = bossFightClipFinal;
            break;
        case BossMusicType::Desert:
            clip = bossFightClipDelta;
            break;
        // Alien music on the map outranks its theme; without map data the jungle track plays.
        case BossMusicType::Default: {
            MapData* data = Map::GetMapData();
            if (!data) {
                clip = bossFightClipJungle;
            } else if (data->musicType == MusicType::Alien) {
                clip = bossFightClipAlien;
            } else {
                switch (data->theme) {
                    case LevelTheme::City:
                        clip = bossFightClipCharlie;
                        break;
                    case LevelTheme::BurningJungle:
                        clip = bossFightClipDelta;
                        break;
                    case LevelTheme::Forest:
                    case LevelTheme::America:
                    case LevelTheme::Desert:
                        clip = bossFightClipForest;
                        break;
                    case LevelTheme::Hell:
                        clip = bossFightClipHell;
                        break;
                    default:
                        clip = bossFightClipJungle;
                        break;
                }
            }
            break;
        }
        default:
            clip = bossFightClipJungle;
            break;
    }
    // Asking again for the boss track that plays changes nothing; another boss's
    // track replaces it.
    if (music->clip() && music->clip() == clip) return;
    // A fade still under way would overrule the volume set below on the next frame.
    fadingInMusic = fadingOutMusic = playingBossPulse = false;
    currentIntensityMusicVolume = Option();
    music->SetClip(clip);
    // Has to follow SetClip, because the volume depends on whether the final boss's track is the
    // one loaded.
    SetBossMusicVolume();
    music->SetLoop(true);
    music->Play();
    useMusicIntensity = false;
    highIntensityMusic->Stop();
    lowIntensityMusic->Stop();
}

// With an option of 0.8 the final boss's track plays at 0.8, the others at 0.68 in a death match
// and at 0.92 elsewhere.
void Sound::SetBossMusicVolume() {
    const float option = Option();
    if (music->clip() && music->clip() == bossFightClipFinal)
        music->SetVolume(option);
    else
        music->SetVolume(option * (GameModeController::IsDeathMatchMode() ? 0.85f : 1.15f));
}

void Sound::PlayBossPulse(BossPulseType type, bool fadeIn) {
    if (!MusicEnabled()) return;
    const float option = Option();
    playAutomatically = false;
    fadingInMusic = fadeIn;
    currentIntensityMusicVolume = option;
    if (fadeIn) {
        // A very slow rise: with an option of 0.5 a pulse aims for 0.33 and needs about 16 s to
        // get there.
        fadeSpeed = 0.02f;
        music->SetVolume(0.0f);
    }
    fadingOutMusic = false;
    playingMusicLoud = false;
    playingBossPulse = true;
    // While the layers are in use the clip in the single source is not what is heard, so it counts
    // as none and the pulse is started even if it is the same clip. Otherwise asking again for the
    // current pulse does not restart it.
    const Clip before = useMusicIntensity ? nullptr : music->clip();
    Clip clip;
    switch (type) {
        case BossPulseType::Mech:
            clip = bossPulseGoliath;
            break;
        case BossPulseType::Helicockter:
        case BossPulseType::SatanicChant:
            clip = bossPulseHelicockter;
            break;
        case BossPulseType::Tank:
            clip = bossPulseMammoth;
            break;
        case BossPulseType::Miltary:
            clip = bossPulseTerrorkockter;
            break;
        case BossPulseType::Machine:
            clip = bossPulseElevator;
            break;
        case BossPulseType::BattleStation:
            clip = bossPulseSwissArmy;
            break;
        case BossPulseType::War:
            clip = bossPulseHeavy;
            break;
        case BossPulseType::Alien:
            clip = bossPulseAlienEpic;
            break;
        case BossPulseType::Hell:
            clip = bossPulseSatan;
            break;
        case BossPulseType::StarSpangledBanner:
            clip = starSpangledBanner;
            // Swaps the pulse's 0.66 for the loud factor of 1.25 in RunSingleTrackMusic.
            playingBossPulse = false;
            playingMusicLoud = true;
            break;
        case BossPulseType::AlienCreepy:
            clip = bossPulseAlien;
            break;
        case BossPulseType::ChasedInHell:
            clip = bossPulseChaseHell;
            // Without the pulse flag the track aims for the full option instead of 0.66 of it.
            playingBossPulse = false;
            break;
        case BossPulseType::VictorySting:
            clip = victorySting;
            playingBossPulse = false;
            break;
        case BossPulseType::ShopMusicElevatorJingle:
            clip = shopMusicElevatorJingle;
            break;
        case BossPulseType::MuscleTemple:
            clip = bossPulseMuscleTemple;
            break;
        default:
            clip = bossPulseKarsk;
            break;
    }
    music->SetClip(clip);
    music->SetLoop(true);
    // Slightly under the pulse's target: with an option of 0.5 it starts at 0.3 and the stepped
    // rise takes it to 0.33.
    music->SetVolume(fadeIn ? 0.0f : option * 0.6f);
    if (clip != before) music->Play();
    useMusicIntensity = false;
    highIntensityMusic->Stop();
    lowIntensityMusic->Stop();
}

// Knows the boss by the fight track still loaded in the single source, so it must be asked before
// that clip is replaced. A track without a sting of its own gets the general one.
Sound::Clip Sound::GetVictorySting() {
    playingMusicLoud = false;
    const Clip now = music->clip();
    if (now) {
        if (now == bossFightClipJungle) return bossVictoryClipJungle;
        if (now == bossFightClipAlien) return bossVictoryClipAlien;
        if (now == bossFightClipForest) return bossVictoryClipForest;
        if (now == bossFightClipHell) return bossVictoryClipHell;
        if (now == bossFightClipCharlie) return bossVictoryClipCharlie;
        if (now == bossFightClipDelta) return bossVictoryClipDelta;
    }
    return victorySting;
}

float Sound::GetBossMusicVolumeM(const Clip& clip) {
    playingMusicLoud = false;
    if (clip && clip == bossFightClipAlien) return 1.6666f;
    if (clip && clip == bossFightClipForest) return 1.28f;
    return 1.1f;
}

void Sound::PlayVictoryStingNow() {
    playingMusicLoud = false;
    if (isVictoryStingPlaying) return;
    isVictoryStingPlaying = true;
    highIntensityMusic->Stop();
    lowIntensityMusic->Stop();
    playingBossPulse = false;
    useMusicIntensity = false;
    // Chosen before SetClip below overwrites the fight track that identifies the boss.
    const Clip sting = GetVictorySting();
    music->Stop();
    music->SetClip(sting);
    music->SetVolume(GetBossMusicVolumeM(sting) * Option());
    music->SetLoop(false);
    music->Play();
    // Otherwise a running fade would go on changing the sting's volume.
    fadingInMusic = fadingOutMusic = false;
    currentIntensityMusicVolume = Option();
}

// The level stays finished over many frames; isVictoryStingPlaying makes the sting start in only
// one of them. A silent switch of level skips it.
void Sound::RunVictoryStingCheck() {
    if (GameModeController::IsLevelFinished() &&
        GameModeController::GetLevelResult() == LevelResult::Success && !isVictoryStingPlaying &&
        !GameModeController::switchSilently())
        PlayVictoryStingNow();
}

void Sound::PlayVictorySting() {
    if (Sound* s = GetInstance()) s->PlayVictoryStingNow();
}

bool Sound::IsVictoryStingPlaying() {
    Sound* s = GetInstance();
    return s && s->isVictoryStingPlaying;
}

void Sound::PlayDeathMusic() {
    Sound* s = GetInstance();
    if (!s || !MusicEnabled()) return;
    s->music->SetClip(s->deathClip);
    s->music->SetLoop(false);
    s->music->SetVolume(Option());
    s->music->Play();
}

void Sound::PlayMainMusic() {
    playingMusicLoud = false;
    if (!MusicEnabled()) return;
    music->SetClip(musicClip);
    // The sting and the death track leave looping off on this shared source, so it is turned on
    // again.
    music->SetLoop(true);
    music->SetVolume(Option());
    music->Play();
}

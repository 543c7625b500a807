// The sound player's ambience: the theme's or the weather's bed, faded in, with
// calls played over it now and then.

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "effects/sound/sound.hpp"
#include "effects/sound/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"

// NoChange keeps the present bed, None lets it fade out and Auto picks one by the map's theme; the
// other values each name a fixed holder.
void Sound::SwitchAmbienceTo(AmbienceType type) {
    switch (type) {
        case AmbienceType::NoChange:
            break;
        case AmbienceType::None:
            StopAmbience();
            break;
        case AmbienceType::Auto:
            PlayAutomaticAmbient();
            break;
        case AmbienceType::Jungle:
            SetAmbientToJungle();
            break;
        case AmbienceType::City:
            SetAmbientToCity();
            break;
        case AmbienceType::BurningJungle:
            SetAmbientToBurningJungle();
            break;
        case AmbienceType::Cave:
            SetAmbientToCave();
            break;
        case AmbienceType::AlienCave:
            SetAmbientToAlienCave();
            break;
        case AmbienceType::Hell:
            SetAmbientToHell();
            break;
        case AmbienceType::Rain:
            SetAmbientToLightRain();
            break;
        case AmbienceType::HeavyRain:
            SetAmbientToHeavyRain();
            break;
        case AmbienceType::HellFire:
            SetAmbientToHellFirey();
            break;
        case AmbienceType::Desert:
            SetAmbientToDesert();
            break;
    }
}

// Doesn't silence the source itself. RunAmbience sees the cleared flag and fades out the bed that
// is still playing.
void Sound::StopAmbience() {
    playingAmbient = false;
    soundHolderAmbient = nullptr;
}

// Leaves the volume as it is, so a new bed carries on at the level of the old one and RunAmbience
// raises it from there. With no holder or no background clip nothing is touched.
void Sound::PlayAmbientSource() {
    if (!soundHolderAmbient || soundHolderAmbient->background.empty()) return;
    ambientBackground->SetClip(soundHolderAmbient->background.front());
    ambientBackground->Play();
    playingAmbient = true;
}

void Sound::SetAmbientTo(const engine::Ref<SoundHolderAmbient>& holder) {
    // Asking again for the current holder must not restart its bed from the beginning.
    if (soundHolderAmbient && soundHolderAmbient == holder) return;
    soundHolderAmbient = holder;
    if (soundHolderAmbient) PlayAmbientSource();
}

void Sound::SetAmbientToJungle() {
    SetAmbientTo(soundholderAmbientJungle);
}
void Sound::SetAmbientToCity() {
    SetAmbientTo(soundholderAmbientCity);
}
void Sound::SetAmbientToBurningJungle() {
    SetAmbientTo(soundholderAmbientJungleBurning);
}
void Sound::SetAmbientToCave() {
    SetAmbientTo(soundholderAmbientCave);
}
void Sound::SetAmbientToAlienCave() {
    SetAmbientTo(soundholderAmbientCaveAlien);
}
void Sound::SetAmbientToHell() {
    SetAmbientTo(soundholderAmbientHell);
}
void Sound::SetAmbientToLightRain() {
    SetAmbientTo(soundholderAmbientRainy);
}
void Sound::SetAmbientToHeavyRain() {
    SetAmbientTo(soundholderAmbientHeavyRain);
}
void Sound::SetAmbientToHellFirey() {
    SetAmbientTo(soundholderAmbientHellFirey);
}
void Sound::SetAmbientToDesert() {
    SetAmbientTo(soundholderAmbientDesert);
}

// Chooses the holder by theme and starts its bed from silence. It bypasses SetAmbientTo, so the
// bed restarts even when the holder is the same as before.
void Sound::PlayAutomaticAmbient() {
    MapData* data = Map::GetMapData();
    if (!data) return;
    switch (data->theme) {
        case LevelTheme::Jungle:
        case LevelTheme::Forest:
            soundHolderAmbient = soundholderAmbientJungle;
            break;
        case LevelTheme::City:
            soundHolderAmbient = soundholderAmbientCity;
            break;
        case LevelTheme::BurningJungle:
            soundHolderAmbient = soundholderAmbientJungleBurning;
            break;
        case LevelTheme::Hell:
            soundHolderAmbient = soundholderAmbientHell;
            break;
        case LevelTheme::Desert:
            soundHolderAmbient = soundholderAmbientDesert;
            break;
        case LevelTheme::America:
            soundHolderAmbient = nullptr;
            break;
        // A theme without a case keeps the holder set earlier, and that one is started again
        // below.
        default:
            break;
    }
    if (soundHolderAmbient && !soundHolderAmbient->background.empty()) {
        ambientBackground->SetClip(soundHolderAmbient->background.front());
        ambientBackground->SetVolume(0.0f);
        ambientBackground->Play();
        playingAmbient = true;
    }
}

void Sound::StopRainAmbience() {
    // The null test comes first because an unset rain holder is null too and would otherwise match
    // having no ambience at all.
    if (soundHolderAmbient && (soundHolderAmbient == soundholderAmbientRainy ||
                               soundHolderAmbient == soundholderAmbientHeavyRain)) {
        soundHolderAmbient = nullptr;
        // Cleared before the theme's bed is tried, so the rain still fades out if the theme has
        // none.
        playingAmbient = false;
        PlayAutomaticAmbient();
    }
}

void Sound::CheckInitialAmbience() {
    if (MapData* data = Map::GetMapData()) SwitchAmbienceTo(data->ambience);
}

// Runs once a frame from LateUpdate in three steps: the delayed first choice, the fade of the bed,
// and the occasional calls over it.
void Sound::RunAmbience() {
    const float dt = engine::Time::deltaTime();
    if (ambienceStartDelay > 0.0f) {
        // One long frame, as after loading, can take off at most 0.0334 seconds, so the default
        // delay of 0.1 lasts at least three frames.
        ambienceStartDelay -= std::clamp(dt, 0.0f, 0.0334f);
        // An ambience started during the delay is kept and not replaced by the map's own.
        if (ambienceStartDelay <= 0.0f && !playingAmbient) CheckInitialAmbience();
    }
    engine::AudioSource& bg = *ambientBackground;
    if (playingAmbient) {
        if (!bg.isPlaying()) {
            bg.SetVolume(0.0f);
            bg.Play();
        }
        // Rises by 0.15 a second, so the default volume of 0.6 is reached after four seconds.
        bg.SetVolume(std::min(ambienceVolume, bg.volume() + 0.15f * dt));
    } else if (bg.isPlaying()) {
        // Falls ten times as fast as it rises: from 0.6 to silence in 0.4 seconds.
        bg.SetVolume(bg.volume() - 1.5f * dt);
        if (bg.volume() <= 0.0f) bg.Stop();
    }
    if (playingAmbient && soundHolderAmbient && !soundHolderAmbient->effects.empty() &&
        !ambientEffects->isPlaying()) {
        // Counts only while no call is sounding, so the pause of 1 to 5 seconds runs from the end
        // of one call to the start of the next. The delay begins at zero, so the first call comes
        // almost at once.
        ambientEffectDelay -= dt;
        if (ambientEffectDelay < 0.0f) {
            ambientEffectDelay = EffectsRandom::Range(1.0f, 5.0f);
            const ClipArray& fx = soundHolderAmbient->effects;
            ambientEffects->SetClip(
                fx[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(fx.size())))]);
            // Each call comes from a random side; the bed's own pan is untouched.
            ambientEffects->SetPanStereo(EffectsRandom::Range(-1.0f, 1.0f));
            ambientEffects->Play();
        }
    }
}

/*
 * Gives the option menus one way in to settings held in two places: the player's options record
 * and the extra fields in g_extra. Each getter and setter goes straight to its holder, so a change
 * is seen by the next read.
 */
#include "menus/options_access.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "persistence/player_options.hpp"

namespace {
engine::EngineLocal<MenuOptions> g_extra;
}

// A writable reference: a master volume written through it skips the clamp in SetMasterVolume.
MenuOptions& OptionsAccess::Extra() {
    return g_extra.get();
}

float OptionsAccess::MasterVolume() {
    return g_extra->masterVolume;
}
// Values outside the range are pulled to its ends, so 1.4 is stored as 1.
void OptionsAccess::SetMasterVolume(float v) {
    g_extra->masterVolume = std::clamp(v, 0.0f, 1.0f);
}
float OptionsAccess::MusicVolume() {
    return PlayerOptions::Instance().musicVolume;
}
void OptionsAccess::SetMusicVolume(float v) {
    PlayerOptions::Instance().musicVolume = std::clamp(v, 0.0f, 1.0f);
}
bool OptionsAccess::SuppressAnnouncer() {
    return PlayerOptions::Instance().suppressAnnouncer;
}
void OptionsAccess::SetSuppressAnnouncer(bool on) {
    PlayerOptions::Instance().suppressAnnouncer = on;
}
float OptionsAccess::CameraShake() {
    return PlayerOptions::Instance().cameraShakeAmount;
}
// Stored as given, without the clamp the volumes have.
void OptionsAccess::SetCameraShake(float v) {
    PlayerOptions::Instance().cameraShakeAmount = v;
}
bool OptionsAccess::Rumble() {
    return PlayerOptions::Instance().controllerRumble;
}
void OptionsAccess::SetRumble(bool on) {
    PlayerOptions::Instance().controllerRumble = on;
}
// Refers to the record's own lists, one entry per keyboard player; the key-binding menu edits them
// in place.
std::array<PlayerKeys, 4>& OptionsAccess::Keys() {
    return PlayerOptions::Instance().keys;
}
void OptionsAccess::Persist() {
    // The options record has no file of its own yet: what the menus set lasts
    // for the run.
}
// Copies fields one by one from freshly made records, so the defaults stay defined in those types
// alone. The resolution, full-screen mode and language are not among them and keep their values.
void OptionsAccess::ResetToDefault() {
    PlayerOptions& o = PlayerOptions::Instance();
    const PlayerOptions defaults;
    o.musicVolume = defaults.musicVolume;
    o.suppressAnnouncer = defaults.suppressAnnouncer;
    o.cameraShakeAmount = defaults.cameraShakeAmount;
    o.controllerRumble = defaults.controllerRumble;
    o.keys = defaults.keys;
    const MenuOptions extra;
    g_extra->masterVolume = extra.masterVolume;
    g_extra->vSync = extra.vSync;
    g_extra->hardMode = extra.hardMode;
}

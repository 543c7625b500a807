/*
 * Passes the menus' reads and changes on to the single options record. A setter changes the record
 * in memory only; Persist is what writes it out, and making a change audible or visible is left to
 * the caller.
 */
#include "menus/options_access.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "persistence/player_options.hpp"

MenuOptions& OptionsAccess::Extra() {
    return PlayerOptions::Instance();
}

float OptionsAccess::MasterVolume() {
    return PlayerOptions::Instance().masterVolume;
}
void OptionsAccess::SetMasterVolume(float v) {
    // Out-of-range values are pulled in, so 0.95 plus a step of 0.1 is stored as 1.
    PlayerOptions::Instance().masterVolume = std::clamp(v, 0.0f, 1.0f);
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
void OptionsAccess::SetCameraShake(float v) {
    // Stored without a limit: the options screen keeps its own steps between 0 and 5.
    PlayerOptions::Instance().cameraShakeAmount = v;
}
bool OptionsAccess::Rumble() {
    return PlayerOptions::Instance().controllerRumble;
}
void OptionsAccess::SetRumble(bool on) {
    PlayerOptions::Instance().controllerRumble = on;
}
std::array<PlayerKeys, 4>& OptionsAccess::Keys() {
    // A reference, so a key changed through it is changed in the record at once.
    return PlayerOptions::Instance().keys;
}
void OptionsAccess::Persist() {
    PlayerOptions::Instance().Persist();
}

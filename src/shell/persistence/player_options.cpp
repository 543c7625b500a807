/*
 * Loads, corrects, resets and saves the settings record, one for each engine. Instance() triggers
 * InitializeOptions(), which waits for the file layer, reads the file or falls back to defaults,
 * fills in missing values and then applies the result to the running game. The effects hook is
 * shared by the whole process and may arrive before or after the load; either way it runs on a
 * loaded record.
 */
#include "persistence/player_options.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "localisation/language_manager.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "persistence/file_io.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/store_switches.hpp"
#include "players/hero_controller.hpp"

namespace {

// A null instance means not loaded yet; IsLoaded() and InitializeOptions() both rely on that.
struct OptionsHolder {
    std::unique_ptr<PlayerOptions> instance;
    // What Instance() answers before the file layer is ready.
    PlayerOptions unloaded;
};

engine::EngineLocal<OptionsHolder> g_options;

OptionsEffects& Effects() {
    static OptionsEffects effects;
    return effects;
}

using K = engine::KeyCode;

bool Holds(const std::vector<K>& keys, K key) {
    for (K k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace

namespace {
// A failing effect is reported and goes no further, so the load carries on with the record intact.
void ApplyEffects(const PlayerOptions& o) {
    if (!Effects().apply) return;
    try {
        Effects().apply(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "options: applying the options failed: %s\n", e.what());
    }
}
}  // namespace

void SetOptionsEffects(OptionsEffects effects) {
    Effects() = std::move(effects);
    // The engine check comes first because IsLoaded() reads the engine's own record. Asking
    // IsLoaded() before Instance() keeps this call from starting a load itself.
    if (engine::Engine::CurrentOrNull() != nullptr && PlayerOptions::IsLoaded())
        ApplyEffects(PlayerOptions::Instance());
}

// Tries the load again on each call until a record exists. The returned reference can therefore
// change from the unloaded record to the loaded one, and changes made to the former are not
// carried over; fetch it anew instead of keeping it.
PlayerOptions& PlayerOptions::Instance() {
    OptionsHolder& h = g_options.get();
    if (!h.instance) InitializeOptions();
    return h.instance ? *h.instance : h.unloaded;
}

bool PlayerOptions::IsLoaded() {
    return g_options.get().instance != nullptr;
}

void PlayerOptions::Forget() {
    g_options.get() = OptionsHolder{};
}

std::string PlayerOptions::PlayerName() const {
    const std::string platformName = Utility::Platforms::Platform::Instance().GetPrimaryUserName();
    return platformName.empty() ? playerName : platformName;
}

// Ignored while the store is enabled. Otherwise it changes memory only, and Persist() must follow
// to save the name.
void PlayerOptions::SetPlayerName(const std::string& name) {
    if (SteamController::IsSteamEnabled()) return;
    playerName = name;
}

bool PlayerOptions::AlwaysShowBubbles() const {
    if (const MapData* level = Map::GetMapData();
        level && HeroController::GetPlayersPlayingCount() > 1)
        return level->alwaysShowBubblesInMultiplayer;
    return alwaysShowBubbles;
}

std::string& PlayerOptions::GamePadMapping(int padPlayer) {
    switch (padPlayer) {
        case 0:
            return gamePadMapping1;
        case 1:
            return gamePadMapping2;
        case 2:
            return gamePadMapping3;
        case 3:
            return gamePadMapping4;
        default:
            throw std::out_of_range("no pad player " + std::to_string(padPlayer));
    }
}

void PlayerOptions::Persist() const {
    FileIO::SaveOptions(*this);
}

// These differ in places from the constructor values: music volume becomes 0.3 here but starts at
// 0. Nothing is saved or applied until the caller does so.
void PlayerOptions::ResetToDefault() {
    musicVolume = 0.3f;
    masterVolume = 1.0f;
    SaveGifEnabled = false;
    GermanKeyboardLayout = false;
    hardMode = false;
    suppressAnnouncer = false;
    disableDaisywheel = false;
    cameraShakeAmount = 1.0f;
    gamePadMapping1.clear();
    gamePadMapping2.clear();
    gamePadMapping3.clear();
    gamePadMapping4.clear();
    cameraPostFXLevel = 2;
    vSync = false;
    keys = DefaultPlayerKeys();
    controllerRumble = true;
    alwaysShowBubbles = false;
    overrideLanguage.clear();
}

void PlayerOptions::ClearOptions() {
    OptionsHolder& h = g_options.get();
    // Installed before Persist(), so if the write throws, the defaults are still in memory and
    // InitializeOptions() can go on with them.
    h.instance = std::make_unique<PlayerOptions>();
    h.instance->ResetToDefault();
    h.instance->Persist();
}

void PlayerOptions::ReInitializeOptions() {
    // The old record must go first, since InitializeOptions() returns at once when one exists.
    // References to it end here.
    g_options.get().instance.reset();
    InitializeOptions();
}

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10.
float PlayerOptions::DecibelToLinear(float dB) {
    return std::pow(10.0f, dB / 20.0f);
}

void PlayerOptions::PossiblyBindGestureButtons() {
    PlayerKeys& one = keys[0];
    PlayerKeys& two = keys[1];
    // Looks at every control listed here but not at Gesture, which the caller checks separately.
    auto boundIn = [](const PlayerKeys& k, K key) {
        for (const std::vector<K>* c :
             {&k.Fire, &k.Special, &k.Jump, &k.Up, &k.Down, &k.Left, &k.Right, &k.HighFive})
            if (Holds(*c, key)) return true;
        return false;
    };
    // V is given only when player one has no gesture key and neither of the first two players uses
    // V, so a key the player chose is never doubled.
    if (one.Gesture.empty() && !boundIn(one, K::V) && !boundIn(two, K::V) &&
        !Holds(two.Gesture, K::V))
        one.Gesture = {K::V};
    if (two.Gesture.empty() && !boundIn(one, K::I) && !boundIn(two, K::I)) two.Gesture = {K::I};
}

void PlayerOptions::InitializeOptions() {
    OptionsHolder& h = g_options.get();
    if (!FileIO::IsPreloadDone() || h.instance) return;
    // Only a file that cannot be read puts the defaults in its place (and that
    // file is kept aside first); a failure of a later step is reported and the
    // options the player saved stay as they are.
    bool writable = true;
    try {
        h.instance = FileIO::LoadOptions();
    } catch (const std::exception& e) {
        writable = FileIO::SetAsideUnreadable(FileIO::IOHandler().OptionsFileName(), "options", e);
        h.instance.reset();
    }
    if (!h.instance) {
        if (!writable) {
            // The unreadable file could not be set aside, so the defaults stay in memory and the
            // file is not overwritten.
            h.instance = std::make_unique<PlayerOptions>();
            h.instance->ResetToDefault();
        } else {
            try {
                ClearOptions();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "options: the defaults cannot be written: %s\n", e.what());
            }
        }
        if (!h.instance) return;
    }
    PlayerOptions& o = *h.instance;
    if (SteamController::IsSteamEnabled()) o.playOnlineWithFnet = false;
    for (int slot = 0; slot < 2; ++slot) {
        PlayerKeys& k = o.keys[static_cast<std::size_t>(slot)];
        // An empty Jump takes the first Up key alone: Up {W, I} gives Jump {W}.
        if (k.Jump.empty() && !k.Up.empty()) k.Jump = {k.Up.front()};
    }
    o.PossiblyBindGestureButtons();
    // Raises the master volume to full once for a record without the flag. Both changes reach the
    // file only with a later Persist().
    if (!o.hasDefaultedMasterVolume) {
        o.masterVolume = 1.0f;
        o.hasDefaultedMasterVolume = true;
    }
    // Runs after the corrections so the effects see final values. The record is already installed,
    // so an effect that calls Instance() gets it without loading again.
    ApplyEffects(o);
    Localisation::LanguageManager::ApplySavedLanguage();
}

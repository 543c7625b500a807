#pragma once
// The player's settings: name, volumes, screen, difficulty, camera, the keys of
// the four keyboard players, gamepad maps, language and a few switches. One
// record per engine, reached through PlayerOptions::Instance(), which loads it
// from "Saves/Options.xml" on first use once the file layer has its data folder
// (until then, and in tests that never set one, the record lives in memory with
// its constructor values). Menus change the fields and call Persist().

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/storage/codecs.hpp"
#include "players/key_bindings.hpp"

class LevelRecordReader;
class LevelRecordWriter;

class PlayerOptions {
  public:
    std::string playerName = "Fildrak";
    std::optional<std::string> LastCustomLevel;
    float musicVolume = 0.0f;   // 0 to 1
    float masterVolume = 0.0f;  // 0 to 1
    std::int32_t resolutionW = 0, resolutionH = 0;
    bool fullscreen = false;
    bool SaveGifEnabled = false;
    bool GermanKeyboardLayout = false;
    bool hardMode = false;
    bool suppressAnnouncer = false;
    bool disableDaisywheel = false;
    bool playOnlineWithFnet = false;
    bool hasDefaultedMasterVolume = false;
    float cameraShakeAmount = 1.0f;  // 0 to 5, 1 normal
    std::string gamePadMapping1, gamePadMapping2, gamePadMapping3, gamePadMapping4;
    // The saved map of pad player 0 to 3 (gamePadMapping1 to 4).
    std::string& GamePadMapping(int padPlayer);
    std::int32_t cameraPostFXLevel = 2;
    bool vSync = false;
    std::optional<std::string> lastRatedCampaign;
    // The keyboard players' keys (the file keeps each control's first key).
    std::array<PlayerKeys, 4> keys = DefaultPlayerKeys();
    bool controllerRumble = true;
    bool alwaysShowBubbles = false;
    std::string overrideLanguage;

    // The primary user's name where the platform has one, else playerName.
    std::string PlayerName() const;
    void SetPlayerName(const std::string& name);
    // The level's choice when a level is loaded and more than one hero plays;
    // else the option.
    bool AlwaysShowBubbles() const;

    static PlayerOptions& Instance();
    void Persist() const;
    // The defaults a reset gives (the name, last level, resolution, screen mode,
    // network preference and last rated campaign are kept).
    void ResetToDefault();
    static void ClearOptions();
    static void InitializeOptions();
    static void ReInitializeOptions();
    void PossiblyBindGestureButtons();
    static float DecibelToLinear(float dB);

    // The XML record of "Options.xml"; reading raises persistence::XmlRecordError.
    engine::Bytes ToXml() const;
    static std::unique_ptr<PlayerOptions> FromXml(std::span<const std::uint8_t> bytes);

    // The binary form (for a file layer that stores options in binary).
    void Serialize(LevelRecordWriter& writer) const;
    void Deserialize(LevelRecordReader& reader);

    // The stored members in file order (player_options_file.cpp).
    template <class Self, class F>
    static void Fields(Self& options, F& f);

    // Whether Instance() has loaded the record from the file layer (or from its
    // defaults) in this engine.
    static bool IsLoaded();
    // Drops this engine's record (tests start from a fresh one).
    static void Forget();
};

// What the options load applies to the running game: the music volume, the
// listener volume, the vertical sync, the gamepad maps and the language. The app
// sets the steps it has; each may raise an error, which the load reports and
// survives. Set after the options were loaded (the app makes its window and
// sound after it reads its files), the steps run at once on the loaded record.
struct OptionsEffects {
    std::function<void(const PlayerOptions&)> apply;
};
void SetOptionsEffects(OptionsEffects effects);

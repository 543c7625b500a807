#pragma once
// The menus between the main menu's campaign entry and a campaign start: the
// campaign-mode menu (world map, arcade, the one-life mode), the difficulty
// menu (normal or hard) and the continue menu, where a player who finished
// arcade levels picks the level to start from.
//
// A campaign goes through the save-slot menu (a slot to continue, or one to
// start a new campaign in) before the difficulty; arcade goes to the difficulty
// menu directly. The world map is not built yet: a slot's campaign plays the
// shipped levels in order (slot_campaign.hpp). The one-life IRONVEK campaign is
// a slot's campaign too, for one player, offline, opened by owning enough
// heroes.

#include "menus/menu.hpp"

namespace engine::ui {
class Text;
}

enum class CampaignMode : int { WorldMap = 0, Arcade = 1, Hardcore = 2 };

class DifficultyMenu;
class LerpToInitialPosition;
class SaveSlotsMenu;

class WorldMapOrArcadeMenu : public Menu {
    KAVOX_COMPONENT(WorldMapOrArcadeMenu, Menu)

  public:
    WorldMapOrArcadeMenu() = default;
    WorldMapOrArcadeMenu(const WorldMapOrArcadeMenu& o) : Menu(o) {}

    engine::Ref<Menu> mainMenu;
    engine::Ref<DifficultyMenu> difficultyMenu;
    engine::Ref<SaveSlotsMenu> saveSlotsMenu;
    engine::Ref<engine::ui::Text> explanationText;
    int unlocksNeededForHardcore = 20;
    int extraUnlocksNeeded = 0;
    bool isHardcoreAvailable = false;
    // Whether campaigns in save slots can be played.
    bool worldMapAvailable = true;

    void SetMenuActive(bool value) override;
    void SetupItems() override;
    void RefreshItems();
    // Item actions.
    void ContinueWorldMap();
    void StartWorldMap();
    void StartArcade();
    void StartHardcore();
    void BackToMainMenu();

    void Update() override;

  private:
    void Recolour();
    void OpenSaveSlots();
};

class DifficultyMenu : public Menu {
    KAVOX_COMPONENT(DifficultyMenu, Menu)

  public:
    DifficultyMenu() = default;
    DifficultyMenu(const DifficultyMenu& o) : Menu(o) {}

    CampaignMode campaignMode = CampaignMode::WorldMap;
    engine::Ref<engine::ui::Text> hardModeWarningText;
    engine::Ref<Menu> continueMenu;
    std::string localisedHardString, localisedIronVekString;
    bool hellArcade = false;

    static DifficultyMenu* Instance();
    void ChooseDifficulty(bool isHard);
    void StartArcade(bool hardMode);
    // A new campaign in the save slot the save-slot menu chose.
    void StartWorldMap(bool hardMode);
    // A new one-life campaign there: one lucky owned hero in the slot's pool
    // and one shared life.
    void StartHardcore(bool hardMode);
    // Item actions.
    void Normal() { ChooseDifficulty(false); }
    void Hard() { ChooseDifficulty(true); }
    void BackToMainMenu();

    void OnLanguageChanged() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool fetched_ = false;
};

// Left and right step the level by one, up and down by five; accept starts
// there, cancel goes back.
class ContinueMenu : public Menu {
    KAVOX_COMPONENT(ContinueMenu, Menu)

  public:
    ContinueMenu() = default;
    ContinueMenu(const ContinueMenu& o) : Menu(o) {}

    // The arcade's levels: the shipped campaign's length.
    static constexpr int totalNumberOfArcadeLevels = 63;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> anchor;
    engine::Ref<engine::GameObject> lockedText;
    // Nudged toward the step's side, then easing back.
    engine::Ref<LerpToInitialPosition> arrows;
    engine::Ref<Menu> enableOnClose;
    int startingLevel = 0;
    float timer = 0.0f;
    bool open = false;
    bool locked = false;
    float shake = 0.0f;

    static ContinueMenu* Instance();
    void Open(Menu* EnableOnClose);
    void Close() override;
    void TransitionIn() override;
    // The highest level the player may start from.
    static int HighestReachableLevel();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

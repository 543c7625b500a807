#pragma once
// The versus menus behind the main menu's VERSUS entry. The mode menu starts
// the built-in deathmatch and race campaigns together or one of them alone, or
// opens the playlist menu, which lists the published versus files of the
// levels folder as toggles beside the two built-in campaigns and shows the
// header of the highlighted file. Every start fills the versus rotation of the
// level selection, draws its first campaign and opens the join screen, from
// which the first round follows.

#include <memory>
#include <string>
#include <vector>

#include "menus/menu.hpp"
#include "rules/game_mode.hpp"

namespace engine::ui {
class Text;
}
class CampaignHeader;
class DeathmatchLevelSelectMenu;

// The start every versus menu ends in: the rotation's settings, the first
// campaign drawn, and the join screen. False (and nothing loaded) when the
// rotation holds nothing to play.
bool StartVersusRotation(bool defaultDeathmatch, bool defaultRace,
                         const std::vector<std::string>& files, GameMode mode);

class DeathmatchCampaignModeMenu : public Menu {
    KAVOX_COMPONENT(DeathmatchCampaignModeMenu, Menu)

  public:
    DeathmatchCampaignModeMenu() = default;
    DeathmatchCampaignModeMenu(const DeathmatchCampaignModeMenu& o) : Menu(o) {}

    engine::Ref<engine::ui::Text> explanationText;
    engine::Ref<DeathmatchLevelSelectMenu> levelSelectMenu;
    engine::Ref<Menu> mainMenu;
    // The store's versus rotation is not on this platform: nothing sets it.
    bool waitingOnOnlineRotationList = false;

    // Item actions.
    void DefaultCampaigns();
    void DefaultDeathmatchOnly();
    void DefaultRaceOnly();
    void CreatePlaylist();
    void GoBackToMainMenu();
    void GoBack() override;
    void Update() override;
};

class DeathmatchLevelSelectMenu : public Menu {
    KAVOX_COMPONENT(DeathmatchLevelSelectMenu, Menu)

  public:
    DeathmatchLevelSelectMenu() = default;
    DeathmatchLevelSelectMenu(const DeathmatchLevelSelectMenu& o) : Menu(o) {}

    engine::Ref<Menu> previousMenu;
    engine::Ref<engine::ui::Text> nameText, authorText, lengthText, gameModeText, statusText,
        descriptionText;
    // The heading and the highlighted file's header: shown only while the list is.
    engine::Ref<engine::GameObject> header;
    // Base names of the published versus files, in the folder listing's order.
    std::vector<std::string> localPublishedDeathmatchCampaigns;
    std::vector<bool> isCampSelected;
    int defaultDeathmatchIndex = 1;
    bool isDefaultSelected = true;
    bool isDefaultRaceSelected = true;
    int lastHighlightIndex = -1;
    std::shared_ptr<CampaignHeader> campHeader;

    void Awake() override;
    void SetupItems() override;
    void InstantiateItems() override;
    void SetMenuActive(bool value) override;
    void SetItemTexts();
    // Item actions.
    void ToggleCampaign();
    void ToggleDefaultCampaign();
    void ToggleDefaultRaceCampaign();
    void StartDeathmatch();
    void ClearHeaderStuff();
    void GoBackToMainMenu();
    void GoBack() override;
    void Update() override;

    // Whether toggle `index` of the list is selected (false for other items).
    bool ToggleSelected(int index) const;
    // The text shown for a header's name: cut to 32 characters and "..." when
    // longer than 35.
    static std::string ShownName(const std::string& name);
};

namespace versus_scene {
// Builds both versus menus under the main menu scene's canvas and links them
// to the main menu.
void Build(engine::GameObject& canvas, Menu& mainMenu, engine::Texture* sheet,
           engine::ui::Text& explanation);
}  // namespace versus_scene

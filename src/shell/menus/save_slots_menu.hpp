#pragma once
// The five campaign save slots side by side: each shows its thumbnail, how much
// of the campaign is liberated, the last area and the difficulty, and marks the
// one-life IRONVEK campaigns. The player picks a slot to continue it, or to
// start a new campaign in it; a used slot asks first (OverwriteSaveMenu).
//
// The menu also keeps the thumbnails: a square screenshot taken when a
// campaign level starts (CameraSaveSlotSnapShot) is held until the campaign's
// progress is saved, then written as "Saves/Slot Thumbnails/Slot<n>.png" in the
// data folder and read back when the menu opens.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/engine_value.hpp"
#include "engine/engine.hpp"
#include "engine/render/image.hpp"
#include "engine/storage/codecs.hpp"
#include "menus/menu.hpp"

namespace engine {
class Texture2D;
struct Texture;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
namespace Localisation {
class LocalisedText;
}

class MenuHighlight;
class SpacedList;
class OverwriteSaveMenu;

class SaveSlotUI : public engine::Behaviour {
    KAVOX_COMPONENT(SaveSlotUI, engine::Behaviour)

  public:
    static constexpr float kSize = 200.0f;
    static constexpr float kSelectedScale = 1.2f;

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> emptyText, progressText, lastAreaLiberated, difficulty, ironVek;
    engine::Ref<Localisation::LocalisedText> difficultyText;
    engine::Ref<engine::ui::RectTransform> rect;
    bool isSelected = false;
    int SlotID = 0;

    // The reply of the thumbnail load: the file's name, its bytes and whether
    // the file layer found it damaged.
    void OnTexLoadDone(const std::string& filename, const engine::Bytes& data, bool isCorrupt);
    // Shows `picture` (top row first) as the entry's thumbnail.
    void ShowPicture(const engine::Image& picture);
    void Update() override;
    void OnDestroy() override;

  private:
    void ReleasePicture();
    engine::Texture* texture_ = nullptr;
};

class SaveSlotsMenu : public Menu {
    KAVOX_COMPONENT(SaveSlotsMenu, Menu)

  public:
    static constexpr int kSlots = 5;
    static constexpr const char* SlotsThumbnailPath = "Saves/Slot Thumbnails";
    static constexpr const char* SlotsThumbnailExt = ".png";
    static constexpr const char* ThumbnailFile = "Slot";

    SaveSlotsMenu() = default;
    SaveSlotsMenu(const SaveSlotsMenu& o) : Menu(o) {}

    std::array<engine::Ref<SaveSlotUI>, kSlots> slots;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> joiningNotification;
    engine::Ref<SpacedList> spacedList;
    engine::Ref<MenuHighlight> highlight;
    int index = 0;
    engine::Ref<OverwriteSaveMenu> overwriteSaveMenu;
    bool useOverwriteMenu = true;
    bool open = false;
    bool openedFromlobby = false;
    engine::Vector2 defaultPosition{0, 0};
    engine::Vector2 lobbyPositionOffset{0, 0};
    std::string localisedNormalStringKey = "MENU_DIFFICULTY_NORMAL";
    std::string localisedHardStringKey = "MENU_DIFFICULTY_HARD";
    // The thumbnail of a new campaign (top row first).
    engine::Image defaultSaveSlotThumbnail;

    // The next pick starts a new campaign (set by the campaign-mode menu; each
    // engine its own).
    static inline EngineValue<bool> createNewGame;
    // The capture waiting to be written, and the slot it belongs to (each
    // engine its own).
    static inline engine::EngineLocal<std::shared_ptr<engine::Texture2D>> lastSaveSlotThumbnail;
    static inline EngineValue<int, -1> lastSaveSlot;

    static SaveSlotsMenu* Instance();
    // "Slot<n>.png".
    static std::string ThumbnailName(int slot);

    void Open(bool openFromLobby, bool openFromInvite);
    void Close() override;
    void CloseSaveMenu() { Close(); }
    void SelectSlot(int slot);
    void OpenOverWriteMenuForSlot(int slotIndex);
    // A click or a tap on a slot's entry: it is chosen and accepted.
    void PointerChoose(int slot);
    void PopulateSaveSlotPercentages();

    // The capture of a campaign level's screen (CameraSaveSlotSnapShot runs
    // it): only a campaign played in a save slot wants one; the frame just
    // drawn gives a centred square 0.9 of the screen's height.
    static bool CaptureWanted();
    static void CaptureDrawnFrame();
    // The square of a screen of this size that the capture reads: left and
    // bottom counted from the lower-left corner, and its side.
    struct Square {
        int left = 0, bottom = 0, side = 0;
    };
    static Square CaptureSquare(int screenWidth, int screenHeight);
    // Takes the square out of a screen picture (top row first) as the capture.
    static void HoldCapture(const engine::Image& screen, int slot);
    // Writes the held capture as its slot's thumbnail and lets it go.
    static void SaveThumbnailToDisk();
    void SaveDefaultThumbnail(int slot);

    void TransitionIn() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnLanguageChanged() override;
    void CheckInput() override;

  private:
    // Accept on the chosen slot: continue it, start a new campaign in it (asking
    // first when it is used), or jiggle the box when there is nothing to
    // continue.
    void Accept();
    void SetDifficultyKey(SaveSlotUI& entry, bool hard);
    bool woke_ = false;
};

// Asks before a new campaign replaces a used slot.
class OverwriteSaveMenu : public Menu {
    KAVOX_COMPONENT(OverwriteSaveMenu, Menu)

  public:
    OverwriteSaveMenu() = default;
    OverwriteSaveMenu(const OverwriteSaveMenu& o) : Menu(o) {}

    engine::Ref<SaveSlotsMenu> saveSlotMenu;
    int saveSlotIndex = 0;
    bool inLobby = false;
    engine::Ref<engine::ui::Text> overwriteConfirmationText;

    int SaveSlotIndex() const { return saveSlotIndex; }
    void SetSaveSlotIndex(int i) { saveSlotIndex = i; }
    // Item actions.
    void ConfirmSaveGameOverwrite();
    void CancelSaveGameOverwrite();

    void SetMenuActive(bool value) override;
    void TransitionIn() override;
    void GoBack() override;
};

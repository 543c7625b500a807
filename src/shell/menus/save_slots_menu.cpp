/*
 * Runs the campaign slot picker: it draws a row of save slots, moves a selection along it and
 * either loads a stored campaign or starts a new one in the chosen slot. Opening refills the
 * entries from PlayerProgress, and while the menu is open its per-frame update reads input and
 * leads from Accept to SelectSlot, with the overwrite prompt between them when a used slot would
 * be replaced. The open flag gates that update, and the shared last-input time spaces out key
 * presses and keeps the press that opened the menu from also choosing a slot. Thumbnails come from
 * files, with a default picture standing in for unreadable ones.
 */
#include "menus/save_slots_menu.hpp"

#include <algorithm>

#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/texture.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/game_flow.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/campaign_menus.hpp"
#include "menus/list_widgets.hpp"
#include "menus/main_menu.hpp"
#include "menus/menu_bar_item.hpp"
#include "menus/slot_campaign.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_unlocks.hpp"
#include "players/input_reader.hpp"
#include "session/rooms/lobby.hpp"
#include "worldmap/world_map_stats.hpp"

KAVOX_REGISTER(SaveSlotUI) {}
KAVOX_REGISTER(SaveSlotsMenu) {}
// The prompt's two answers are registered under text names, so renaming either method means
// keeping its string in step with whatever refers to it.
KAVOX_REGISTER(OverwriteSaveMenu) {
    t.Method("ConfirmSaveGameOverwrite", &OverwriteSaveMenu::ConfirmSaveGameOverwrite);
    t.Method("CancelSaveGameOverwrite", &OverwriteSaveMenu::CancelSaveGameOverwrite);
}

namespace {
engine::EngineLocal<engine::Ref<SaveSlotsMenu>> g_instance;

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// Brings a screen up: its object active, the screen taking input, its
// transition run.
void BringUp(Menu* menu) {
    // A null menu is ignored, so callers can pass an optional link such as PrevMenu unchecked.
    // TransitionIn comes last, when the object is already active and taking input.
    if (!menu) return;
    menu->gameObject().SetActive(true);
    menu->SetMenuActive(true);
    menu->TransitionIn();
}

// The menu counts as opened over the lobby while the lobby's screen is up.
bool LobbyShowing() {
    const Lobby* lobby = Lobby::instance();
    return lobby && lobby->gameObject().activeInHierarchy();
}

// No range check here: callers pass 0 to kSlots - 1. An empty optional means the slot holds no
// campaign.
const std::optional<WorldMapProgressSaveSlot>& SlotAt(int i) {
    return PlayerProgress::Instance().saveSlots[static_cast<std::size_t>(i)];
}
}  // namespace

// ---- one slot's entry ----

void SaveSlotUI::Update() {
    if (!rect) return;
    const float target = isSelected ? kSize * kSelectedScale : kSize;
    // Eases the size towards its target by a share of the remaining gap: a frame of 0.01 s closes
    // a quarter of it, and frames of 0.04 s or longer land on the target at once, the cap
    // preventing overshoot. Unscaled time keeps the animation independent of the game's time
    // scale.
    const float k = std::min(1.0f, 25.0f * engine::Time::unscaledDeltaTime());
    const engine::Vector2 s = rect->sizeDelta();
    rect->SetSizeDelta({s.x + (target - s.x) * k, s.y + (target - s.y) * k});
}

// The entry owns its renderer texture and gives it back here, both before a new picture and on
// destruction. The pointer is cleared even when the renderer is already gone, so a second call
// does nothing.
void SaveSlotUI::ReleasePicture() {
    if (!texture_) return;
    if (auto* renderer = gameObject().engine().FindService<engine::Renderer>())
        renderer->ReleaseTexture(*texture_);
    texture_ = nullptr;
}

void SaveSlotUI::OnDestroy() {
    ReleasePicture();
}

void SaveSlotUI::ShowPicture(const engine::Image& picture) {
    if (!image || picture.empty()) return;
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer) return;
    // The old texture goes only once a new one can be made; with an empty picture or no renderer
    // the method has already returned and the entry keeps what it showed.
    ReleasePicture();
    texture_ = &renderer->CreateTexture(picture, "Slot thumbnail " + std::to_string(SlotID),
                                        engine::FilterMode::Bilinear);
    const auto w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    image->SetSprite(texture_, {0, h}, {w, h});
    // The slot is square; a picture of another shape keeps its own, centred
    // in the slot with the backing showing above and below or at the sides.
    if (auto* rt = image->GetComponent<engine::ui::RectTransform>()) {
        // The longer side fills the slot and the shorter one shrinks in proportion. A 1600 by 900
        // picture gives across 1 and up 0.5625, so the vertical anchors run from 0.21875 to
        // 0.78125.
        const float across = w >= h ? 1.0f : w / h, up = w >= h ? h / w : 1.0f;
        rt->Stretch();
        rt->SetAnchorMin({0.5f - across / 2.0f, 0.5f - up / 2.0f});
        rt->SetAnchorMax({0.5f + across / 2.0f, 0.5f + up / 2.0f});
    }
    image->SetColor(engine::Color::white());
    image->gameObject().SetActive(true);
}

// Data that is empty but not marked corrupt leaves the picture empty, and ShowPicture then changes
// nothing. Corrupt data, or a PNG that fails to decode, takes the default picture instead.
void SaveSlotUI::OnTexLoadDone(const std::string& filename, const engine::Bytes& data,
                               bool isCorrupt) {
    engine::Image picture;
    if (!isCorrupt && !data.empty()) {
        try {
            const auto tex = engine::Texture2D::FromPng(filename, data);
            picture = engine::Image(tex->width(), tex->height());
            // The texture keeps its bottom row first; the picture its top row.
            const std::size_t row = static_cast<std::size_t>(tex->width()) * 4;
            // Flips the rows: in a picture 4 rows high, texture row 0 is copied to picture row 3.
            for (int y = 0; y < tex->height(); ++y)
                std::copy_n(tex->pixels().begin() + static_cast<std::ptrdiff_t>(y * row), row,
                            picture.rgba.begin() +
                                static_cast<std::ptrdiff_t>((tex->height() - 1 - y) * row));
        } catch (const std::exception& ex) {
            engine::Console::LogWarning("The thumbnail of save slot " + std::to_string(SlotID) +
                                        " cannot be read and is replaced: " + ex.what());
            // Sends a failed decode down the same path as a file reported corrupt.
            isCorrupt = true;
        }
    }
    if (isCorrupt) {
        if (SaveSlotsMenu* menu = SaveSlotsMenu::Instance()) {
            picture = menu->defaultSaveSlotThumbnail;
            // Also rewrites the slot's file with the default, so the next load finds a readable
            // picture unless the default is empty or the write fails.
            menu->SaveDefaultThumbnail(SlotID);
        }
    }
    ShowPicture(picture);
}

// ---- the menu ----

SaveSlotsMenu* SaveSlotsMenu::Instance() {
    return g_instance->get();
}

std::string SaveSlotsMenu::ThumbnailName(int slot) {
    // Loading and saving both build the file name here, so the two cannot drift apart. Changing
    // the pattern would orphan thumbnails already on disk.
    return std::string(ThumbnailFile) + std::to_string(slot) + SlotsThumbnailExt;
}

void SaveSlotsMenu::Awake() {
    g_instance.get() = this;
    Menu::Awake();
    if (root) {
        if (auto* rt = root->GetComponent<engine::ui::RectTransform>())
            defaultPosition = rt->anchoredPosition();
    }
    // A current slot of -1 means none is chosen, and the selection then starts on the first entry.
    index =
        PlayerProgress::currentWorldMapSaveSlot >= 0 ? PlayerProgress::currentWorldMapSaveSlot : 0;
    for (int i = 0; i < kSlots; ++i)
        if (SaveSlotUI* entry = slots[static_cast<std::size_t>(i)].get()) entry->SlotID = i;
    if (spacedList) {
        spacedList->transforms.clear();
        for (auto& entry : slots)
            if (entry && entry->rect) spacedList->transforms.emplace_back(entry->rect.get());
    }
    PopulateSaveSlotPercentages();
    // The root is hidden unless Open has already run, so waking does not close a menu that is
    // showing.
    if (root && !open) root->SetActive(false);
    woke_ = true;
}

void SaveSlotsMenu::OnDestroy() {
    // Clears the instance only if it is still this menu; a newer one that has registered itself
    // stays reachable.
    if (g_instance->get() == this) g_instance.get() = nullptr;
    Menu::OnDestroy();
}

void SaveSlotsMenu::SetDifficultyKey(SaveSlotUI& entry, bool hard) {
    Localisation::LocalisedText* text = entry.difficultyText.get();
    if (!text) return;
    text->localizedKey = hard ? localisedHardStringKey : localisedNormalStringKey;
    // The text is told of a language change so that it takes up the new key, though the language
    // itself is the same.
    text->LanguageChanged();
}

void SaveSlotsMenu::PopulateSaveSlotPercentages() {
    for (int i = 0; i < kSlots; ++i) {
        SaveSlotUI* entry = slots[static_cast<std::size_t>(i)].get();
        if (!entry) continue;
        entry->SlotID = i;
        // The try block sits inside the loop, so a slot that throws is logged and the remaining
        // slots are still filled.
        try {
            const auto& slot = SlotAt(i);
            // An empty slot keeps its old widget contents; CheckInput hides them and shows the
            // empty text instead.
            if (!slot) continue;
            FileIO::LoadTexture(
                SlotsThumbnailPath, ThumbnailName(i),
                [entry](const std::string& name, const engine::Bytes& data, bool corrupt) {
                    entry->OnTexLoadDone(name, data, corrupt);
                });
            SetDifficultyKey(*entry, slot->worldMapIsInHardMode);
            if (entry->ironVek)
                entry->ironVek->gameObject().SetActive(slot->worldMapIsHardcoreCampaign);
            // A slot may exist without progress; a default progress then supplies the territory
            // name and percentage.
            const WorldMapProgress progress =
                slot->currentWorldMapProgress.value_or(WorldMapProgress{});
            if (entry->lastAreaLiberated)
                entry->lastAreaLiberated->SetText(progress.currentTerritoryName);
            if (entry->progressText)
                entry->progressText->SetText(
                    std::to_string(WorldMapStats::CalculateProgressPercent(progress)) + "%");
        } catch (const std::exception& ex) {
            engine::Console::LogWarning("Save slot " + std::to_string(i) +
                                        " shows only in part: " + ex.what());
        }
    }
}

void SaveSlotsMenu::Open(bool openFromLobby, bool /*openFromInvite*/) {
    engine::Console::Log("Opened Save Slots Menu!!");
    // Nothing counts as chosen until SelectSlot sets the slot again. The highlighted index is
    // kept, so the menu reopens on the same entry.
    PlayerProgress::currentWorldMapSaveSlot = -1;
    openedFromlobby = openFromLobby;
    gameObject().SetActive(true);
    SetMenuActive(true);
    // Comes after the object is activated, because Awake hides the root while open is still false.
    if (root) root->SetActive(true);
    PopulateSaveSlotPercentages();
    if (joiningNotification) joiningNotification->SetActive(false);
    ResetInputFlags();
    // A time in the future marks the menu as waking: until 0.1 s have passed, CheckInput and
    // PointerChoose accept no input.
    SetLastInputTime(engine::Time::unscaledTime() + 0.1);
    open = true;
    if (root)
        if (auto* rt = root->GetComponent<engine::ui::RectTransform>()) {
            rt->SetAnchoredPosition(openFromLobby ? defaultPosition + lobbyPositionOffset
                                                  : defaultPosition);
        }
    // With no previous menu, Close falls back to the main menu.
    if (openFromLobby) PrevMenu = nullptr;
}

void SaveSlotsMenu::TransitionIn() {
    Menu::TransitionIn();
    // Any return to this menu through BringUp passes here, which sets open again after Accept
    // cleared it and reloads the entries.
    Open(LobbyShowing(), false);
}

void SaveSlotsMenu::Close() {
    engine::Console::Log("Closing Save Slots Menu");
    if (root) root->SetActive(false);
    open = false;
    Menu* back = PrevMenu ? PrevMenu.get() : MainMenu::Instance();
    SetMenuActive(false);
    BringUp(back);
}

void SaveSlotsMenu::OnLanguageChanged() {
    // Before Awake there is nothing to refresh, and Awake sets the difficulty keys itself.
    if (!woke_) return;
    for (int i = 0; i < kSlots; ++i) {
        SaveSlotUI* entry = slots[static_cast<std::size_t>(i)].get();
        const auto& slot = SlotAt(i);
        if (entry && slot) SetDifficultyKey(*entry, slot->worldMapIsInHardMode);
    }
}

void SaveSlotsMenu::Update() {
    if (!open) return;
    CheckInput();
}

void SaveSlotsMenu::CheckInput() {
    MenuButtons m;
    // The combined input is read only when the standard keys report nothing.
    if (!InputReader::GetMenuInputStandardKeys(m)) InputReader::GetMenuInputCombined(m, 0);
    const double now = engine::Time::unscaledTime();
    const bool waking = now < LastInputTime();
    if (!waking && (m.left || m.right) && now - LastInputTime() >= upDownDelay) {
        SetLastInputTime(now);
        if (m.left) index -= 1;
        if (m.right) index += 1;
        // Adding kSlots before the remainder wraps both ends: left from 0 gives -1, which becomes
        // kSlots - 1, and right from the last entry gives 0.
        index = (index + kSlots) % kSlots;
        PlayDrumSound(0);
    }
    // From here to the highlight the code also runs while waking, so the entries look right from
    // the first frame even though input is still ignored.
    if (spacedList) spacedList->selected = index;
    for (int i = 0; i < kSlots; ++i) {
        SaveSlotUI* entry = slots[static_cast<std::size_t>(i)].get();
        if (!entry) continue;
        const auto& slot = SlotAt(i);
        const bool selected = i == index;
        entry->isSelected = selected;
        Show(entry->emptyText.get(), !slot);
        Show(entry->image.get(), slot.has_value());
        Show(entry->progressText.get(), slot.has_value());
        Show(entry->difficulty.get(), slot && selected);
        Show(entry->lastAreaLiberated.get(), slot && selected);
        Show(entry->ironVek.get(), slot && selected && slot->worldMapIsHardcoreCampaign);
        if (selected && highlight && entry->rect) {
            const engine::Vector2 s = entry->rect->sizeDelta();
            // The frame is 16 units larger than the entry in each direction and is set again every
            // frame, so it follows the entry as Update resizes it.
            highlight->SetTarget(entry->rect.get(), {0, 0}, {s.x + 16, s.y + 16});
        }
    }
    // A move made in this same frame has just reset the time, so a slot cannot be accepted or
    // cancelled until 0.05 s after the last input.
    if (waking || now - LastInputTime() < 0.05) return;
    if (m.accept || InputReader::GetControllerPressingConfirmation(true, false) >= 0) {
        SetLastInputTime(now);
        Accept();
        return;
    }
    if (CancelPressed()) {
        SetLastInputTime(now);
        PlayerProgress::currentWorldMapSaveSlot = -1;
        Close();
    }
}

void SaveSlotsMenu::Accept() {
    const bool used = SlotAt(index).has_value();
    // Loading needs a stored campaign. An empty slot only jiggles the highlight, and the menu
    // stays open for another choice.
    if (!createNewGame && !used) {
        if (highlight) highlight->Jiggle();
        return;
    }
    // Stops Update from reading further input while the prompt or the next screen takes over.
    open = false;
    PlayDrumSound(1);
    // Without the prompt, a used slot is replaced straight away by SelectSlot.
    if (createNewGame && used && useOverwriteMenu && overwriteSaveMenu) {
        OpenOverWriteMenuForSlot(index);
    } else {
        SelectSlot(index);
    }
}

void SaveSlotsMenu::PointerChoose(int slot) {
    const double now = engine::Time::unscaledTime();
    // Shares the waking delay with the keys, so a click cannot choose a slot in the first 0.1 s
    // either.
    if (!open || slot < 0 || slot >= kSlots || now < LastInputTime()) return;
    SetLastInputTime(now);
    index = slot;
    Accept();
}

void SaveSlotsMenu::OpenOverWriteMenuForSlot(int slot) {
    if (root) root->SetActive(false);
    SetMenuActive(false);
    OverwriteSaveMenu* prompt = overwriteSaveMenu.get();
    if (!prompt) return;
    prompt->SetSaveSlotIndex(slot);
    // Cancelling the prompt brings up its PrevMenu, which must therefore be this menu.
    prompt->PrevMenu = this;
    BringUp(prompt);
}

void SaveSlotsMenu::SelectSlot(int slot) {
    // The index may come from the overwrite prompt as well as from Accept, so it is checked again.
    if (slot < 0 || slot >= kSlots) return;
    PlayerProgress& progress = PlayerProgress::Instance();
    auto& stored = progress.saveSlots[static_cast<std::size_t>(slot)];
    if (!createNewGame) {
        if (!stored) return;
        PlayerProgress::currentWorldMapSaveSlot = slot;
        SlotCampaign::Prepare(*stored);
        HeroUnlockController::Initialize();
        if (root) root->SetActive(false);
        SetMenuActive(false);
        open = false;
        // A hardcore campaign passes false here, any other passes true.
        MainMenu::TransitionToOnlineOrOffline(!stored->worldMapIsHardcoreCampaign);
        return;
    }
    engine::Console::Log("Selected save slot " + std::to_string(slot) +
                         ". Opened from invite: false");
    PlayerProgress::currentWorldMapSaveSlot = slot;
    // From here the slot's previous campaign is gone from memory, so any confirmation has to come
    // before this call.
    stored = WorldMapProgressSaveSlot{};
    stored->currentWorldMapProgress = WorldMapProgress{};
    // Replaces the thumbnail file of the campaign that held the slot; ShowPicture then updates the
    // entry directly, without reading the file back.
    SaveDefaultThumbnail(slot);
    if (SaveSlotUI* entry = slots[static_cast<std::size_t>(slot)].get())
        entry->ShowPicture(defaultSaveSlotThumbnail);
    GameState::Current().currentWorldmapSave = stored;
    if (root) root->SetActive(false);
    SetMenuActive(false);
    open = false;
    if (openedFromlobby) {
        // The room's host chose the difficulty: the lobby joins its game.
        if (Lobby* lobby = Lobby::instance()) lobby->JoinTheGame();
        return;
    }
    if (DifficultyMenu* difficulty = DifficultyMenu::Instance()) {
        difficulty->PrevMenu = this;
        BringUp(difficulty);
    }
}

// ---- the overwrite prompt ----

void OverwriteSaveMenu::SetMenuActive(bool value) {
    Menu::SetMenuActive(value);
    Show(overwriteConfirmationText.get(), value);
}

void OverwriteSaveMenu::TransitionIn() {
    Menu::TransitionIn();
    // Each time it asks, the prompt opens on its safe answer. There is no
    // lobby: the prompt stays where the scene put it.
    ResetHighlightIndex();
}

void OverwriteSaveMenu::ConfirmSaveGameOverwrite() {
    // The prompt stops taking input before SelectSlot brings up the next screen.
    SetMenuActive(false);
    if (saveSlotMenu) saveSlotMenu->SelectSlot(SaveSlotIndex());
}

void OverwriteSaveMenu::CancelSaveGameOverwrite() {
    SetMenuActive(false);
    BringUp(PrevMenu.get());
}

void OverwriteSaveMenu::GoBack() {
    // Cancel counts only while the prompt is active and not in a lobby; it then takes the same
    // path as the cancel answer.
    if (inLobby || !MenuActive() || !CancelPressed()) return;
    CancelSaveGameOverwrite();
}

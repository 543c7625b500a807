/*
 * Lays out the save-slot menu and its overwrite prompt as two separate objects under one canvas
 * and links them in both directions. The menu comes first, because the click handlers and the
 * prompt refer to it. Its entries are stored in the menu's slots array by slot number, and the
 * highlight and the spaced list sit on the row that holds those entries. Both objects are switched
 * on at the very end, when the references between them are in place.
 */
#include "menus/save_slots_scene.hpp"

#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/selectable.hpp"
#include "engine/ui/canvas/text.hpp"
#include "localisation/localised.hpp"
#include "menus/list_widgets.hpp"
#include "menus/menu_bar_item.hpp"
#include "menus/menu_scene.hpp"
#include "menus/save_slots_menu.hpp"

namespace save_slots_scene {

namespace {

// A new campaign's thumbnail: a night-blue square with a lighter frame and a
// band across the middle, as plain as an unplayed slot should look.
engine::Image DefaultThumbnail() {
    constexpr int kSide = 64;
    engine::Image img(kSide, kSide, engine::Color32(22, 24, 52, 255));
    const engine::Color32 frame(90, 96, 150, 255);
    // The frame is four strips 3 pixels thick. With a side of 64 the far strips start at 61 and
    // cover 61 to 63, the last pixels of the image.
    img.FillRect(0, 0, kSide, 3, frame);
    img.FillRect(0, kSide - 3, kSide, 3, frame);
    img.FillRect(0, 0, 3, kSide, frame);
    img.FillRect(kSide - 3, 0, 3, kSide, frame);
    // The band runs from 8 to 55 across and from 28 to 35 down, so it is centred and looks the
    // same whichever row comes first.
    img.FillRect(8, kSide / 2 - 4, kSide - 16, 8, engine::Color32(56, 60, 110, 255));
    return img;
}

// The label's width of 230 equals the distance between neighbouring entries, so long texts have
// the full pitch to themselves. Widen one and the other has to follow.
engine::ui::Text& SlotLabel(engine::GameObject& parent, const char* name, const std::string& key,
                            float size, float y) {
    return menu_scene::Label(parent, name, key, size, {0.5f, y}, {230, 40});
}

}  // namespace

// The returned pointer is borrowed: the component belongs to its game object and goes when that
// object goes.
SaveSlotsMenu* Build(engine::GameObject& canvas, engine::Texture* sheet) {
    auto& go = menu_scene::MenuElement(canvas, "Save Slots Menu", 150).gameObject();
    auto& menu = go.AddComponent<SaveSlotsMenu>();
    menu.startActive = false;
    menu.menuSheet = sheet;
    menu.defaultSaveSlotThumbnail = DefaultThumbnail();

    auto& root = engine::ui::CreateElement(go, "Slots");
    root.Stretch();
    menu.root = &root.gameObject();
    menu_scene::Label(root.gameObject(), "Heading", "MENU_SAVE_SLOTS_HEADING", 40, {0.5f, 0.92f},
                      {900, 60});

    // The entries and the highlight behind them share one row, whose origin is
    // the first entry's place; the spaced list lays the entries out from it.
    constexpr engine::Vector2 kRow{0.5f, 0.5f};
    auto& row = engine::ui::CreateElement(root.gameObject(), "Row");
    // The row has no size of its own, so its children are placed from a single point. Entry i
    // starts at -480 + 230 * i from the centre: -480, -250, -20, 210 and 440.
    row.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-480, 30}, {0, 0});
    auto& box = engine::ui::CreateElement(row.gameObject(), "Highlight");
    // 216 against the entry's 200 leaves a rim of 8 on each side of an entry at its plain size.
    box.Set(kRow, {0.5f, 0.5f}, {0, 0}, {216, 216});
    auto& boxImage = box.gameObject().AddComponent<engine::ui::Image>();
    boxImage.SetRaycastTarget(false);
    boxImage.SetColor({1.0f, 0.55f, 0.1f, 1});
    auto& highlight = box.gameObject().AddComponent<MenuHighlight>();
    // A quick shake: up to 1 at 0.1, back past rest to -0.6 at 0.2, and still again at 0.35. It
    // has to end on 0, where it began, or the box would be left out of place.
    highlight.curveY = engine::AnimationCurve({{0, 0}, {0.1f, 1}, {0.2f, -0.6f}, {0.35f, 0}});
    highlight.frequency = 1.0f;
    menu.highlight = &highlight;

    auto& list = row.gameObject().AddComponent<SpacedList>();
    list._direction = SpacedList::Direction::Horizontal;
    // Right to left would be negative offsets; the slots run left to right.
    list.spacing = -230.0f;
    list.selectedSpacing = -20.0f;
    menu.spacedList = &list;

    for (int i = 0; i < SaveSlotsMenu::kSlots; ++i) {
        auto& rt = engine::ui::CreateElement(row.gameObject(), "Slot " + std::to_string(i));
        // The step of 230 matches the size of the list's spacing above; change the two together.
        rt.Set(kRow, {0.5f, 0.5f}, {230.0f * static_cast<float>(i), 0},
               {SaveSlotUI::kSize, SaveSlotUI::kSize});
        auto& backing = rt.gameObject().AddComponent<engine::ui::Image>();
        backing.SetColor({0.08f, 0.07f, 0.16f, 1});
        auto& button = rt.gameObject().AddComponent<engine::ui::Button>();
        // The handler copies i, since the loop variable is gone by the time of a click. The menu
        // is captured by reference and means the component itself, which must therefore still
        // exist when a click arrives.
        button.onClick.Add(&menu, static_cast<std::uintptr_t>(i),
                           [&menu, i] { menu.PointerChoose(i); });
        auto& entry = rt.gameObject().AddComponent<SaveSlotUI>();
        entry.rect = &rt;

        auto& picture = engine::ui::CreateElement(rt.gameObject(), "Thumbnail");
        picture.Stretch();
        auto& image = picture.gameObject().AddComponent<engine::ui::Image>();
        // The picture covers the whole entry, so it gives up pointer hits and leaves them to the
        // backing, which shares its object with the button.
        image.SetRaycastTarget(false);
        image.SetColor({0.2f, 0.2f, 0.3f, 1});
        entry.image = &image;

        entry.emptyText = &SlotLabel(rt.gameObject(), "Empty", "MENU_SAVE_SLOT_EMPTY", 28, 0.5f);
        entry.progressText = &SlotLabel(rt.gameObject(), "Progress", "", 34, 0.82f);
        entry.lastAreaLiberated = &SlotLabel(rt.gameObject(), "Area", "", 22, -0.12f);
        auto& difficulty =
            SlotLabel(rt.gameObject(), "Difficulty", "MENU_DIFFICULTY_NORMAL", 22, -0.28f);
        entry.difficulty = &difficulty;
        // The same label is kept twice: as a text, and as the localised component through which
        // the key can change between normal and hard.
        entry.difficultyText = difficulty.GetComponent<Localisation::LocalisedText>();
        auto& iron = SlotLabel(rt.gameObject(), "IronVek", "MENU_SAVE_SLOT_IRONVEK", 22, 0.12f);
        iron.SetColor({1.0f, 0.3f, 0.25f, 1});
        entry.ironVek = &iron;
        menu.slots[static_cast<std::size_t>(i)] = &entry;
    }

    // The prompt hangs on the canvas and not under the menu, so switching off the menu's object
    // does not take the prompt with it.
    auto& promptGo = menu_scene::MenuElement(canvas, "Overwrite Save Menu", 150).gameObject();
    auto& prompt = promptGo.AddComponent<OverwriteSaveMenu>();
    prompt.startActive = false;
    prompt.menuSheet = sheet;
    prompt.initialVerticalOffset = 160.0f;
    // The safe answer first: the question opens on it.
    prompt.desktopItems = {
        {"NO", "MENU_OVERWRITE_SAVE_DATA_NO", "CancelSaveGameOverwrite", 6},
        {"YES", "MENU_OVERWRITE_SAVE_DATA_YES", "ConfirmSaveGameOverwrite", 6},
    };
    prompt.overwriteConfirmationText = &menu_scene::Label(
        promptGo, "Question", "MENU_OVERWRITE_SAVE_DATA", 40, {0.5f, 0.85f}, {1000, 60});
    prompt.saveSlotMenu = &menu;
    prompt.PrevMenu = &menu;
    menu.overwriteSaveMenu = &prompt;

    go.SetActive(true);
    promptGo.SetActive(true);
    return &menu;
}

}  // namespace save_slots_scene

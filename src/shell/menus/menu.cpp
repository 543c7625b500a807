/*
 * Builds a vertical list of selectable rows from item definitions and drives it from keys, pads
 * and a pointer. Awake picks the definitions and InstantiateItems turns them into UI objects, kept
 * in arrays that share one row index with masterItems. While the menu is active, Update reads the
 * buttons into flags, acts on them, lets the pointer pick a row and then lays the rows out. An
 * accepted row sends its method name as a message to the menu's own object. The input clock, the
 * last accept state and the font are shared through g_menus, so input taken by one menu also holds
 * off the next.
 */
#include "menus/menu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "core/maths/math.hpp"
#include "core/random/effects_random.hpp"
#include "effects/sound/sound.hpp"
#include "engine/input/input_system.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/selectable.hpp"
#include "engine/ui/canvas/text.hpp"
#include "engine/ui/pointer.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/show_mouse_controller.hpp"
#include "persistence/lighting_requests.hpp"
#include "players/input_reader.hpp"

KAVOX_REGISTER(Menu) {}

namespace {

struct MenuShared {
    // Unscaled seconds. It can lie in the future: SetMenuActive sets it 0.1 s ahead to hold input
    // off for a moment.
    double lastInputTime = 0.0;
    // Whether accept was already down in the step before; it starts true so that a button held
    // from earlier does not count as a new press.
    bool acceptPrev = true;
    // Keyed by class, not by instance: two menus of one class share an entry, and the last to be
    // enabled or disabled decides it.
    std::map<std::type_index, bool> menus;
    bool openState = false;
    std::shared_ptr<engine::Font> font;
    bool fontTried = false;
};
engine::EngineLocal<MenuShared> g_menus;

// Unscaled, so the menu's delays still run out when the game's time scale is zero.
double Now() {
    return engine::Time::unscaledTime();
}

engine::ui::RectTransform* RectOf(engine::GameObject& go) {
    return go.GetComponent<engine::ui::RectTransform>();
}

}  // namespace

// Copies set-up values only. The built rows, the highlight bar and the language subscription stay
// at their defaults, so a copy builds its own in Awake and does not destroy the source's rows.
Menu::Menu(const Menu& o)
    : engine::Behaviour(o),
      startActive(o.startActive),
      masterItems(o.masterItems),
      itemNames(o.itemNames),
      desktopItems(o.desktopItems),
      initialVerticalOffset(o.initialVerticalOffset),
      verticalSpacing(o.verticalSpacing),
      moveHighlight(o.moveHighlight),
      characterSizes(o.characterSizes) {}

std::string Menu::Upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// With no target this menu stays up. The target is activated before TransitionIn, which then
// clears its input flags and settles its selection.
void Menu::HandOver(Menu* to) {
    if (!to) return;
    SetMenuActive(false);
    to->SetMenuActive(true);
    to->TransitionIn();
}

double Menu::LastInputTime() {
    return g_menus->lastInputTime;
}
void Menu::SetLastInputTime(double t) {
    g_menus->lastInputTime = t;
}

void Menu::SetOpenState(std::type_index type, bool isOpen) {
    g_menus->menus[type] = isOpen;
    g_menus->openState = IsOpen();
}

bool Menu::IsOpen() {
    for (const auto& [type, open] : g_menus->menus)
        if (open) return true;
    return false;
}

std::shared_ptr<engine::Font> Menu::MenuFont() {
    MenuShared& s = g_menus.get();
    if (!s.fontTried) {
        // Set before the attempt, so a font that fails to load is tried and logged once; later
        // calls return null straight away.
        s.fontTried = true;
        try {
            s.font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 48);
        } catch (const std::exception& e) {
            engine::Console::LogWarning(std::string("The menus have no font: ") + e.what());
        }
    }
    return s.font;
}

void Menu::Awake() {
    AlienFXControllerManaged::SetLightMode(AlienFXControllerManaged::LightEffectsMode::Menu);
    // The desktop list replaces the general one as a whole; the two are not merged.
    masterItems = desktopItems.empty() ? itemNames : desktopItems;
    if (Localisation::LanguageManager::InstanceExists()) {
        Localisation::LanguageManager::LanguageChanged().Add(this, &Menu::OnLanguageChangedHook);
        subscribed_ = true;
    }
    if (!Math::IsSetup()) Math::SetupLookupTables();
    if (overrideIndivdualItemCharacterSizes)
        for (MenuBarItem& item : masterItems) item.size = characterSizes;
    InstantiateItems();
    g_menus->lastInputTime = Now();
    // Comes after InstantiateItems because it hides the row objects, which have to exist by then.
    if (!startActive) SetMenuActive(false);
}

void Menu::OnDestroy() {
    // The manager may not have existed in Awake, so only a subscription really made there is
    // removed.
    if (subscribed_)
        Localisation::LanguageManager::LanguageChanged().Remove(this, &Menu::OnLanguageChangedHook);
    subscribed_ = false;
}

void Menu::OnEnable() {
    g_menus->lastInputTime = Now();
    toggleTimer = Now();
    g_menus->acceptPrev = true;
    // typeid on the object gives its dynamic class, so each derived menu has its own entry and not
    // one shared under Menu.
    SetOpenState(std::type_index(typeid(*this)), true);
}

void Menu::OnDisable() {
    SetOpenState(std::type_index(typeid(*this)), false);
}

// Leaves the highlight bar and highlightIndex alone. InstantiateItems reuses the bar, and
// DestroyItems is the variant that also returns the selection to row 0.
void Menu::DestroyAllItems() {
    for (auto& go : itemObjects_)
        if (go) gameObject().engine().DestroyImmediate(*go);
    itemObjects_.clear();
    items.clear();
    itemEnabled.clear();
}

void Menu::DestroyItems() {
    DestroyAllItems();
    highlightIndex = 0;
}

void Menu::InstantiateItems() {
    DestroyItems();
    // Runs before the arrays are sized, so an override can still change masterItems; a change made
    // after this point would leave the arrays out of step until the next rebuild.
    SetupItems();
    items.assign(masterItems.size(), nullptr);
    itemEnabled.assign(masterItems.size(), true);
    auto font = MenuFont();
    for (std::size_t i = 0; i < masterItems.size(); ++i) {
        const MenuBarItem& def = masterItems[i];
        auto& ui = Localisation::MenuBarItemUI::Create(gameObject(), def.name, font);
        auto& localised = ui.gameObject().AddComponent<Localisation::LocalisedMenuItem>();
        // Lets a menu that composes its own row texts write them again after a language change, as
        // MakeOnlineMenu does through UpdateTexts.
        localised.postLanguageChange.Add(this, 0, [this] { OnItemRelocalised(); });
        if (def.localisedKey.empty()) {
            // A literal name: the localised component would overwrite it.
            localised.SetEnabled(false);
            ui.SetText(def.name);
        } else {
            localised.SetKey(def.localisedKey);
            ui.localisedKey = def.localisedKey;
            ui.SetText(localised.StringValue());
        }
        ui.id = def.name;
        // Rows run downwards from the top offset: with an offset of 100 and a spacing of 40, row 2
        // sits at y = -100 - 2 * 40 = -180.
        if (auto* rt = RectOf(ui.gameObject()))
            rt->SetAnchoredPosition(
                {0, -initialVerticalOffset - static_cast<float>(i) * verticalSpacing});
        ui.SetCharacterSize(def.size);
        ui.SetLineSpacing(lineSpacing);
        items[i] = &ui;
        SetMenuItemColor(static_cast<int>(i), def.color);
        auto& button = ui.gameObject().AddComponent<engine::ui::Button>();
        const int index = static_cast<int>(i);
        button.onClick.Add(this, static_cast<std::uintptr_t>(i),
                           [this, index] { PointerAccept(index); });
        // A list rebuilt while the menu is hidden has to stay hidden.
        ui.gameObject().SetActive(menuActive_);
        itemObjects_.emplace_back(&ui.gameObject());
    }
    // The bar is made once and outlives rebuilds; one that is already set is kept as it is.
    if (!menuHighlight && !masterItems.empty()) {
        auto& rt = engine::ui::CreateElement(gameObject(), "Highlight");
        rt.Set({0.5f, 1.0f}, {0.5f, 0.5f}, {0, -initialVerticalOffset}, {400, 48});
        auto& image = rt.gameObject().AddComponent<engine::ui::Image>();
        // Keeps the bar from catching clicks meant for the rows.
        image.SetRaycastTarget(false);
        auto& tween = rt.gameObject().AddComponent<MenuHighlightTween>();
        tween.bar = &image;
        tween.position = {0, -initialVerticalOffset};
        if (menuSheet) {
            image.SetSprite(menuSheet, {0, 64}, {512, 64});
        } else {
            image.SetColor({0.9f, 0.55f, 0.1f, 0.6f});
        }
        menuHighlight = &tween;
        // Drawn beneath the items.
        rt.transform().SetSiblingIndex(0);
        rt.gameObject().SetActive(menuActive_);
    }
}

void Menu::SetMenuItemColor(int itemIndex, engine::Color col) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size())) return;
    if (auto* ui = items[static_cast<std::size_t>(itemIndex)].get()) ui->SetColor(col);
}

void Menu::SetMenuItemActive(const std::string& name, bool active) {
    const int i = FindIndexOf(name);
    if (i >= 0) SetMenuItemActive(i, active, true);
}

// A disabled row keeps its index and its place, but its text is switched off, MoveHighlight steps
// over it and the pointer cannot pick it. The highlight is not moved, even if it stands on this
// row. Without includeBackdrop the backdrop text is left untouched.
void Menu::SetMenuItemActive(int index, bool active, bool includeBackdrop) {
    if (index < 0 || index >= static_cast<int>(itemEnabled.size())) return;
    itemEnabled[static_cast<std::size_t>(index)] = active;
    auto* ui = items[static_cast<std::size_t>(index)].get();
    if (!ui) return;
    for (engine::ui::Text* t :
         {ui->itemText.get(), includeBackdrop ? ui->backdropText.get() : nullptr}) {
        if (!t) continue;
        engine::Color c = t->color();
        c.a = active ? 1.0f : 0.5f;
        t->SetColor(c);
        t->SetEnabled(active);
    }
}

// Ignores case. The first match wins when names repeat, and -1 means there is none.
int Menu::FindIndexOf(const std::string& name) const {
    const std::string wanted = Upper(name);
    for (std::size_t i = 0; i < masterItems.size(); ++i)
        if (Upper(masterItems[i].name) == wanted) return static_cast<int>(i);
    return -1;
}

// The pointer leads into masterItems, so it must not be kept across a change to that list.
const MenuBarItem* Menu::GetSelectedItem() const {
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(masterItems.size()))
        return nullptr;
    return &masterItems[static_cast<std::size_t>(highlightIndex)];
}

bool Menu::IsAnyItemActive() const {
    return std::find(itemEnabled.begin(), itemEnabled.end(), true) != itemEnabled.end();
}

// Puts the rows back at their fixed list positions after a change of spacing or size; it takes no
// account of the highlight, unlike SnapItemsToFinalPosition.
void Menu::RearragneSpacing() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* ui = items[i].get();
        if (!ui) continue;
        if (auto* rt = RectOf(ui->gameObject()))
            rt->SetAnchoredPosition(
                {0, -initialVerticalOffset - static_cast<float>(i) * verticalSpacing});
        if (i < masterItems.size()) ui->SetCharacterSize(masterItems[i].size);
        ui->SetLineSpacing(lineSpacing);
    }
}

// Sets at once the positions that LayOut's scrolling layout eases towards. With a spacing of 60
// and a compressed spacing of 40, a row three below the selected one lands 60 + 2 * 40 = 140 under
// the highlight.
void Menu::SnapItemsToFinalPosition() {
    if (!menuHighlight) return;
    const engine::Vector2 h = menuHighlight->position;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* ui = items[i].get();
        if (!ui) continue;
        const int d = std::abs(static_cast<int>(i) - highlightIndex);
        const float s = static_cast<int>(i) < highlightIndex ? 1.0f : -1.0f;
        float dy = 0.0f;
        if (d == 1) dy = s * verticalSpacing;
        if (d > 1)
            dy = s * (verticalSpacing + static_cast<float>(d - 1) * verticalSpacingCompressed);
        if (auto* rt = RectOf(ui->gameObject())) rt->SetAnchoredPosition({h.x, h.y + dy});
        engine::Color c = ui->color();
        c.a = d == 0 ? 1.0f : 0.5f;
        ui->SetColor(c);
    }
}

// Stacks the rows on the highlight, from where LayOut spreads them out again in the scrolling
// layout.
void Menu::ResetHighlightIndex() {
    highlightIndex = 0;
    if (!menuHighlight) return;
    for (auto& ui : items)
        if (ui)
            if (auto* rt = RectOf(ui->gameObject()))
                rt->SetAnchoredPosition(menuHighlight->position);
}

void Menu::Bounce() {
    bouncingHilight = true;
    bouncingHilightCounter = 0.0f;
    if (menuHighlight) menuHighlight->Bounce();
}

void Menu::PlayDrumSound(int index) {
    Sound* sound = Sound::GetInstance();
    SoundHolder* holder = drumSounds.get();
    if (!sound || !holder || index < 0 || index >= static_cast<int>(holder->attackSounds.size()))
        return;
    // The pitch is a look of this peer alone: it comes from the looks' stream, so
    // a menu over a level draws nothing from the game's shared random numbers.
    sound->PlaySoundEffect(holder->attackSounds[static_cast<std::size_t>(index)], 0.25f,
                           EffectsRandom::Range(0.95f, 1.1f));
}

// Finds the action by name at run time, so a misspelt method shows up only as the logged error. An
// empty name is a row without an action and is not logged.
bool Menu::Invoke(const std::string& method) {
    if (method.empty()) return false;
    if (gameObject().SendMessage(method) > 0) return true;
    engine::Console::LogError("The menu " + gameObject().name() + " has no action \"" + method +
                              "\"");
    return false;
}

// Switches the rows, the bar and the holder, not the menu's own object, whose Update goes on
// running and returns early while inactive.
void Menu::SetMenuActive(bool value) {
    menuActive_ = value;
    for (auto& go : itemObjects_)
        if (go) go->SetActive(value);
    if (menuHighlight) menuHighlight->gameObject().SetActive(value);
    if (menuHolder) menuHolder->SetActive(value);
    // Accept needs 0.05 s since the last input, so it is held off for 0.15 s: after activation at
    // 10.0 the clock reads 10.1, and a press at 10.12 is dropped.
    g_menus->lastInputTime = Now() + 0.1;
    if (value) {
        activatedThisFrame = true;
        // The first pointer position seen is then only recorded, so a mouse resting over a row
        // does not take the highlight as the menu opens.
        pointerKnown_ = false;
    }
}

void Menu::TransitionIn() {
    if (!items.empty()) {
        const MenuBarItem* selected = GetSelectedItem();
        if (selected) {
            std::string lower = selected->name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // A menu that was left through its back row starts again at the top, not on "back".
            if (lower == "back") highlightIndex = 0;
        }
        if (!moveHighlight && menuHighlight)
            for (auto& ui : items)
                if (ui)
                    if (auto* rt = RectOf(ui->gameObject()))
                        rt->SetAnchoredPosition(menuHighlight->position);
    }
    ResetInputFlags();
    OnTransitioned();
}

void Menu::CheckInput() {
    // Must come before the flags are reset, since it saves the last step's accept for telling a
    // new press from a held one.
    g_menus->acceptPrev = accept;
    ResetInputFlags();
    // With the flags left clear, RunInput can still act on cancel but on nothing else.
    if (!IsAnyItemActive()) return;
    MenuButtons m;
    if (controlledByControllerID > 3) {
        InputReader::GetMenuInput(controlledByControllerID, m);
    } else if (!InputReader::GetMenuInputStandardKeys(m)) {
        InputReader::GetMenuInputCombined(m, controlledByControllerID == -1 ? 0 : 0xF0);
    }
    up = m.up;
    down = m.down;
    left = m.left;
    right = m.right;
    accept = m.accept;
    decline = m.decline;
}

// A negative controlledByControllerID accepts cancel from any controller, otherwise only from that
// one. Escape counts whoever controls the menu.
bool Menu::CancelPressed() const {
    const int pressing = InputReader::GetControllerPressingCancel();
    if (pressing >= 0 && (controlledByControllerID < 0 || pressing == controlledByControllerID))
        return true;
    auto* input = gameObject().engine().FindService<engine::InputSystem>();
    return input && input->GetKeyDown(engine::KeyCode::Escape);
}

void Menu::MoveHighlight(int dir) {
    const int count = static_cast<int>(items.size());
    // The check for an enabled row is also what lets the loop below end.
    if (count == 0 || !IsAnyItemActive()) return;
    do {
        // Adding count keeps the value from going negative: from row 0 of 4, up gives (0 + 4 - 1)
        // % 4 = 3.
        highlightIndex = (highlightIndex + count + dir) % count;
    } while (!itemEnabled[static_cast<std::size_t>(highlightIndex)]);
    PlayDrumSound(0);
}

void Menu::RunInput() {
    MenuShared& s = g_menus.get();
    const double now = Now();
    if (up || down || left || right) {
        // Limits moves to one per upDownDelay. The early return drops the whole step, including
        // any accept or cancel in it.
        if (now - s.lastInputTime < upDownDelay) {
            s.acceptPrev = true;
            return;
        }
        s.lastInputTime = now;
    }
    if (accept || decline) {
        if (now - s.lastInputTime < 0.05) {
            s.acceptPrev = true;
            return;
        }
        s.lastInputTime = now;
        // Accept still held from the step before does nothing until it is released.
        if (accept && s.acceptPrev) return;
    }
    if (up) MoveHighlight(-1);
    if (down) MoveHighlight(+1);
    const MenuBarItem* item = GetSelectedItem();
    // Copied, because the action may rebuild masterItems while it runs.
    const std::string method = item ? item->invokeMethod : std::string();
    if (!activatedThisFrame && accept && !s.acceptPrev && !method.empty()) {
        Invoke(method);
        PlayDrumSound(1);
    }
    // Left and right also work a row whose method name contains "Toggle", matched with its case,
    // at most once per toggleDelay. Accept on such a row does not wait for that delay.
    if (!activatedThisFrame && (left || right) && !method.empty() &&
        method.find("Toggle") != std::string::npos && now - toggleTimer > toggleDelay) {
        Invoke(method);
        PlayDrumSound(1);
        toggleTimer = now;
    }
    // MenuActive is asked again because the action above may have closed this menu or handed over
    // to another.
    if (MenuActive() && !activatedThisFrame && CancelPressed()) {
        PlayDrumSound(1);
        GoBack();
    }
}

// Checks cancel itself, so this base version does nothing when called without cancel being
// pressed, or when there is no previous menu.
void Menu::GoBack() {
    if (!MenuActive() || !PrevMenu || !CancelPressed()) return;
    SetMenuActive(false);
    PrevMenu->SetMenuActive(true);
    PrevMenu->TransitionIn();
}

// Reached from a row's button click, not from Update, so it repeats the checks on activity and
// enabled rows. It shares the input clock, so a click within 0.05 s of a key press is dropped.
void Menu::PointerAccept(int index) {
    if (!MenuActive() || activatedThisFrame || index < 0 ||
        index >= static_cast<int>(itemEnabled.size()) ||
        !itemEnabled[static_cast<std::size_t>(index)])
        return;
    const double now = Now();
    if (now - g_menus->lastInputTime < 0.05) return;
    g_menus->lastInputTime = now;
    highlightIndex = index;
    const std::string method = masterItems[static_cast<std::size_t>(index)].invokeMethod;
    if (method.empty()) return;
    Invoke(method);
    PlayDrumSound(1);
}

// Needs a non-empty list and a highlightIndex within it; Update makes sure of both before the
// call.
void Menu::LayOut(float dt) {
    auto* tween = menuHighlight.get();
    auto* ui = items[static_cast<std::size_t>(highlightIndex)].get();
    if (tween && ui) {
        const engine::Vector2 size = ui->RenderedSize();
        tween->SetTargetSize({size.x + 10.0f, size.y + 10.0f, 0}, true);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = items[i].get();
        if (!item) continue;
        const float scale = static_cast<int>(i) == highlightIndex ? 1.0f : deselectedTextScale;
        item->transform().SetLocalScale({scale, scale, 1});
    }
    if (!tween || !ui) return;
    auto* rt = RectOf(ui->gameObject());
    // Here the rows stay put and the bar travels to the selected one; otherwise the bar stays and
    // the rows travel.
    if (moveHighlight) {
        if (rt) tween->SetTargetPos({rt->anchoredPosition().x, rt->anchoredPosition().y, 0}, true);
        return;
    }
    // The scrolling layout: the items pass a fixed highlight, fading with distance.
    const engine::Vector2 h = tween->position;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = items[i].get();
        if (!item) continue;
        const int d = std::abs(static_cast<int>(i) - highlightIndex);
        const float s = static_cast<int>(i) < highlightIndex ? 1.0f : -1.0f;
        if (fadeItems) {
            engine::Color c = item->color();
            if (d == 0 || d <= fadeDistance) {
                c.a += (1.0f - c.a) * std::min(1.0f, dt * 7.0f);
            } else {
                // Beyond fadeDistance each further row loses 0.15 alpha: with a fadeDistance of 1,
                // a row 3 away aims for 0.5 - 2 * 0.15 = 0.2. The floor is 0.01.
                const float target =
                    std::clamp(static_cast<float>(d - fadeDistance) * -0.15f + 0.5f, 0.01f, 0.5f);
                c.a += (target - c.a) * std::min(1.0f, dt * 20.0f);
            }
            item->SetColor(c);
            // A hideDistance of 0 turns hiding off; 3 shows rows up to two away from the selected
            // one.
            if (hideDistance > 0 && item->itemText) item->itemText->SetEnabled(d < hideDistance);
        }
        float dy = 0.0f;
        if (d == 1) dy = s * verticalSpacing;
        if (d > 1)
            dy = s * (verticalSpacing + static_cast<float>(d - 1) * verticalSpacingCompressed);
        if (auto* irt = RectOf(item->gameObject())) {
            const engine::Vector2 p = irt->anchoredPosition();
            const engine::Vector2 target{h.x, h.y + dy};
            // Capped at 1 so that a long frame lands on the target and does not overshoot: a dt of
            // 0.2 would otherwise give 2.
            const float k = std::min(1.0f, dt * 10.0f);
            irt->SetAnchoredPosition({p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k});
        }
    }
}

void Menu::FollowPointer() {
    engine::ui::PointerSource* source = engine::ui::FindPointerSource(gameObject().engine());
    if (!source) return;
    const engine::ui::PointerState p = source->Pointer();
    if (!p.present) {
        // A pointer that appears later (a mouse plugged in, a finger down) moves.
        lastPointer_ = {std::nanf(""), std::nanf("")};
        // NaN is unequal to every position, but the difference counts as a move only while this is
        // true.
        pointerKnown_ = true;
        return;
    }
    const bool moved =
        pointerKnown_ && (p.position.x != lastPointer_.x || p.position.y != lastPointer_.y);
    lastPointer_ = p.position;
    pointerKnown_ = true;
    // A still pointer leaves the highlight to the keys and pads, unless it is pressed.
    if (!moved && !p.pressed) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* ui = items[i].get();
        auto* rt = ui ? RectOf(ui->gameObject()) : nullptr;
        // The first enabled row under the pointer wins where rows overlap. This only selects; the
        // action comes from the row's button.
        if (!rt || !itemEnabled[i] || !rt->ContainsScreenPoint(p.position)) continue;
        if (highlightIndex != static_cast<int>(i)) {
            highlightIndex = static_cast<int>(i);
            PlayDrumSound(0);
        }
        return;
    }
}

void Menu::Update() {
    if (items.empty()) return;
    highlightIndex = std::clamp(highlightIndex, 0, static_cast<int>(items.size()) - 1);
    if (!menuActive_) return;
    // A menu that takes input shows the mouse cursor.
    ShowMouseController::SetShowMouse(true);
    CheckInput();
    RunInput();
    if (!activatedThisFrame) FollowPointer();
    // Cleared only after input has been handled, so the first active step ignores accept, toggles,
    // cancel and the pointer.
    activatedThisFrame = false;
    // An action may have emptied or shortened the list, and LayOut indexes it without checking.
    if (!items.empty())
        highlightIndex = std::clamp(highlightIndex, 0, static_cast<int>(items.size()) - 1);
    if (!items.empty()) LayOut(engine::Time::unscaledDeltaTime());
}

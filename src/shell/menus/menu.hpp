#pragma once
// The base of every list-style screen: a column of text items built from item
// definitions, one highlighted item, up and down to move, accept to act, left
// and right to toggle, cancel to go back. A screen is a component on a canvas
// element; its items and the highlight bar are elements under it.
//
// An item names its action by a method name of its screen (registered with the
// screen's type, KAVOX_REGISTER ... t.Method("GoToOptions", ...)). Accepting the
// item sends that name to the screen's object, where every component with a
// method of that name runs it; a name nobody answers is reported. Names with
// "Toggle" in them also run on left and right.
//
// Input comes from the keyboard, the pads and the touch overlay through the
// input reader, and from the pointer: a click or a tap on an item highlights it
// and accepts it. The debounce is shared by every screen of the engine.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "effects/sound/sound_holders.hpp"
#include "engine/engine.hpp"
#include "menus/menu_bar_item.hpp"

namespace engine {
class Font;
struct Texture;
}  // namespace engine

class Menu : public engine::Behaviour {
    KAVOX_COMPONENT(Menu, engine::Behaviour)

  public:
    Menu() = default;
    Menu(const Menu& o);

    bool startActive = true;
    std::vector<MenuBarItem> masterItems;
    std::vector<MenuBarItem> itemNames;
    std::vector<MenuBarItem> desktopItems;
    engine::Ref<MenuHighlightTween> menuHighlight;
    float initialVerticalOffset = 40.0f;
    float verticalSpacing = 56.0f;
    float verticalSpacingCompressed = 30.0f;
    bool moveHighlight = true;
    bool overrideIndivdualItemCharacterSizes = false;
    float characterSizes = 5.0f;
    float lineSpacing = 1.0f;
    float deselectedTextScale = 1.0f;
    std::vector<engine::Ref<Localisation::MenuBarItemUI>> items;
    int highlightIndex = 0;
    float bouncingHilightCounter = 0.0f;
    bool bouncingHilight = false;
    std::vector<bool> itemEnabled;
    bool fadeItems = true;
    int fadeDistance = 0;
    int hideDistance = -1;
    engine::Ref<engine::GameObject> menuHolder;
    // attackSounds 0: move, 1: act; none: silent.
    engine::Ref<SoundHolder> drumSounds;
    engine::Ref<Menu> PrevMenu;
    double toggleTimer = 0.0;
    float toggleDelay = 0.2f;
    float upDownDelay = 0.2f;
    bool up = false, down = false, left = false, right = false, accept = false, decline = false;
    bool activatedThisFrame = false;
    int controlledByControllerID = -1;

    // The menu sheet's cells, for the highlight bar (set by the scene that
    // builds the menus; none: a flat bar).
    engine::Texture* menuSheet = nullptr;

    // Shared by every screen of the engine.
    static double LastInputTime();
    static void SetLastInputTime(double t);
    static void SetOpenState(std::type_index type, bool isOpen);
    static bool IsOpen();

    virtual bool MenuActive() const { return menuActive_; }
    virtual void SetMenuActive(bool value);
    virtual void TransitionIn();
    virtual void OnTransitioned() {}
    virtual void SetupItems() {}
    virtual void InstantiateItems();
    virtual void OnLanguageChanged() {}
    // After an item's localised text was written again (screens whose labels
    // carry values write them here).
    virtual void OnItemRelocalised() {}
    virtual void CheckInput();
    virtual void RunInput();
    virtual void GoBack();
    virtual void Close() {}

    int Index() const { return highlightIndex; }
    int ControlledByControllerID() const { return controlledByControllerID; }
    void SetControlledByControllerID(int id) { controlledByControllerID = id; }
    int FindIndexOf(const std::string& name) const;
    const MenuBarItem* GetSelectedItem() const;
    bool IsAnyItemActive() const;
    void SetMenuItemActive(const std::string& name, bool active);
    void SetMenuItemActive(int index, bool active, bool includeBackdrop);
    void SetMenuItemColor(int itemIndex, engine::Color col);
    void DestroyItems();
    void DestroyAllItems();
    void RearragneSpacing();
    void SnapItemsToFinalPosition();
    void ResetHighlightIndex();
    void ResetInputFlags() { up = down = left = right = accept = decline = false; }
    void Bounce();
    void PlayDrumSound(int index);
    // Runs an item's action by name on this screen's object; false (and an
    // error in the log) when nothing answers.
    bool Invoke(const std::string& method);
    // The hand-over to another screen: this one inactive, `to` active and
    // transitioned in (nothing without a target).
    void HandOver(Menu* to);
    // Item names are compared in upper case.
    static std::string Upper(std::string s);
    // A click or tap on item `index`: it is highlighted and accepted.
    void PointerAccept(int index);
    // The font the screens draw their texts with (shared, made once).
    static std::shared_ptr<engine::Font> MenuFont();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  protected:
    // The cancel input of this frame (the owner's pad or any, or Escape).
    bool CancelPressed() const;
    // Moves the highlight by one enabled item (dir -1 up, +1 down).
    void MoveHighlight(int dir);
    void LayOut(float dt);
    std::vector<engine::Ref<engine::GameObject>> itemObjects_;

  private:
    void OnLanguageChangedHook() { OnLanguageChanged(); }
    // A pointer that moves onto an item highlights it; one resting where it was
    // when the menu opened does not.
    void FollowPointer();
    engine::Vector2 lastPointer_{-1, -1};
    bool pointerKnown_ = false;
    bool menuActive_ = true;
    bool subscribed_ = false;
};

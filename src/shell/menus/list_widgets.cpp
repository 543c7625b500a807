/*
 * Provides small pieces for menu lists: buttons, a side bar entry, a check mark, a search bar, a
 * spaced list and a scroller. They share no state. Most of the motion follows one pattern, in
 * which a target or timer is worked out each frame and the widget moves part of the way by
 * unscaled time. SimpleButton and SideBarEntry do not read the clock themselves; their Step needs
 * the frame time passed in.
 */
#include "menus/list_widgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "localisation/language_manager.hpp"
#include "menus/menu_animators.hpp"
#include "menus/text_fields.hpp"

KAVOX_REGISTER(MenuButton) {}
KAVOX_REGISTER(SimpleButton) {}
KAVOX_REGISTER(SideBarEntry) {}
KAVOX_REGISTER(SelectChecker) {}
KAVOX_REGISTER(SearchBar) {}
KAVOX_REGISTER(SpacedList) {}
KAVOX_REGISTER(AutoScroll) {}

namespace {
float Dt() {
    return engine::Time::unscaledDeltaTime();
}
}  // namespace

// ---- buttons ----

void MenuButton::Awake() {
    if (hilightSprite) hilightSprite->SetActive(false);
}
void MenuButton::Hilight() {
    hilighted = true;
    if (hilightSprite) hilightSprite->SetActive(true);
}
void MenuButton::Unhilight() {
    hilighted = false;
    if (hilightSprite) hilightSprite->SetActive(false);
}

void SimpleButton::Awake() {
    // An image set beforehand is kept; otherwise the one on the same object is used.
    if (!image) image = GetComponent<engine::ui::Image>();
}

void SimpleButton::Show(engine::Color c) {
    if (image) image->SetColor(c);
}

// Blocks the button twice: the image stops taking pointer hits, and Click itself refuses while the
// flag is set.
void SimpleButton::SetUnavailable() {
    unavailable = true;
    if (image) image->SetRaycastTarget(false);
    Show(buttonUnavailableMaterial);
}

void SimpleButton::SetDone() {
    buttonAlreadyDone = true;
    Show(buttonDoneMaterial);
}

void SimpleButton::PointerEnter() {
    pointerOver = true;
    // Once pressed, the colour belongs to the flicker in Step, so the pointer no longer changes
    // it.
    if (!pressed) Show(buttonAlreadyDone ? buttonDoneOverMaterial : buttonOverMaterial);
}

void SimpleButton::PointerExit() {
    pointerOver = false;
    if (!pressed && pressedHighlightDelay <= 0.0f) Show(buttonNormalMaterial);
}

// The pressed look is set before PressButton runs, so a colour that PressButton chooses is not
// overwritten here.
void SimpleButton::Click() {
    if (unavailable) return;
    pressedHighlightDelay = 0.1f;
    pressed = true;
    Show(buttonPressedMaterial);
    PressButton();
}

void SimpleButton::OnPointerDown(engine::Vector2) {
    PointerEnter();
}

// The click comes on release, not on the press. Sliding off before letting go cancels it and
// counts as the pointer leaving.
void SimpleButton::OnPointerUp(engine::Vector2, bool over) {
    if (over) {
        Click();
    } else {
        PointerExit();
    }
}

// Holds the pressed colour for the 0.1 seconds set by Click, then swaps between the two colours
// every 0.07 seconds.
void SimpleButton::Step(float dt) {
    if (!pressed) return;
    if (pressedHighlightDelay > 0.0f) {
        pressedHighlightDelay -= dt;
        return;
    }
    pressedFlickerCounter += dt;
    // A long frame may hold several swaps. A counter of 0.15 makes two and keeps 0.01, so the
    // colour ends as it was and the rhythm is not lost.
    while (pressedFlickerCounter >= 0.07f) {
        pressedFlickerCounter -= 0.07f;
        ++flickerCount;
    }
    const engine::Color over = buttonAlreadyDone ? buttonDoneOverMaterial : buttonOverMaterial;
    Show(flickerCount % 2 == 1 ? over : buttonPressedMaterial);
}

// ---- side bar and check mark ----

void SideBarEntry::Start() {
    // The width the bar has in the layout becomes its full width, so it must be read before Step
    // first changes it.
    if (backing)
        if (auto* rt = backing->rectTransform()) defaultRectSize = rt->rect().size();
}

void SideBarEntry::Step(float dt) {
    if (selected && !wasSelected) {
        // A newly selected bar grows from nothing even if it was still shrinking, while a
        // deselected one shrinks from wherever it is.
        timer = 0.0f;
        if (flash) flash->Reset();
    } else if (!selected && wasSelected && flash) {
        flash->Stop();
    }
    // The timer is the shown share of the full width. With a frequency of 4 the bar opens or
    // closes in a quarter of a second.
    timer = std::clamp(timer + (selected ? 1.0f : -1.0f) * dt * frequency, 0.0f, 1.0f);
    if (backing)
        if (auto* rt = backing->rectTransform())
            rt->SetSizeDelta({timer * defaultRectSize.x, rt->sizeDelta().y});
    // Stored after the comparison above, so each change of selection is noticed once.
    wasSelected = selected;
    UpdateTextAnchor();
}

void SideBarEntry::UpdateTextAnchor() {
    if (!text) return;
    auto* m = Localisation::LanguageManager::Instance();
    // The text sits at 5 with a fallback font and at -5 otherwise, including when there is no
    // language manager.
    if (auto* rt = text->rectTransform())
        rt->SetAnchoredPosition(
            {rt->anchoredPosition().x, m && m->CurrentlyUsingFallbackFont() ? 5.0f : -5.0f});
}

void SelectChecker::SetSelected(bool on) {
    selected_ = on;
    RepositionSprite();
}

void SelectChecker::RepositionSprite() {
    if (!CheckerSprite) return;
    CheckerSprite->SetActive(selected_);
    auto* text = GetComponent<engine::ui::Text>();
    auto* mark = CheckerSprite->GetComponent<engine::ui::RectTransform>();
    if (!text || !mark) return;
    // Puts the mark past the right end of centred text: a width of 200 and an offset of 10 give
    // 110. This is not done each frame, so text that changes width needs another call.
    mark->SetAnchoredPosition({text->PreferredSize().x / 2 + SpriteOffset, 0});
}

void SelectChecker::Update() {
    if (!CheckerSprite) return;
    auto* text = GetComponent<engine::ui::Text>();
    auto* mark = CheckerSprite->GetComponent<engine::ui::Graphic>();
    if (text && mark) mark->SetColor(text->color());
}

// ---- search bar ----

void SearchBar::Awake() {
    if (!dialogue) dialogue = GetComponent<TextDialogue>();
    // Read once, before Update starts changing the width. It later serves as the room added to the
    // text's own width.
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) defaultWidth = rt->sizeDelta().x;
}

engine::Vector2 SearchBar::Size() const {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    return rt ? rt->rect().size() : engine::Vector2{0, 0};
}

void SearchBar::Clear() {
    if (dialogue) dialogue->Clear();
}

void SearchBar::Update() {
    if (dialogue) dialogue->acceptText = enteringText;
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const float target =
        enteringText ? expandedWidth : (text ? text->PreferredSize().x : 0.0f) + defaultWidth;
    const engine::Vector2 s = rt->sizeDelta();
    // The share is capped at 1 so that a long frame lands on the target instead of passing it.
    // With a share of 0.16, a width of 100 heading for 300 becomes 132.
    const float k = std::min(1.0f, Dt() * lerpSpeed);
    rt->SetSizeDelta({s.x + (target - s.x) * k, s.y});
}

// ---- spaced list and auto scroll ----

engine::ui::RectTransform* SpacedList::selectedTransform() const {
    if (selected < 0 || selected >= static_cast<int>(transforms.size())) return nullptr;
    return transforms[static_cast<std::size_t>(selected)].get();
}

void SpacedList::Start() {
    // Children are gathered only when no list was given. The list's own transform is left out, or
    // it would move itself along with its entries.
    if (transforms.empty())
        for (auto* rt : gameObject().GetComponentsInChildren<engine::ui::RectTransform>())
            if (&rt->gameObject() != &gameObject()) transforms.emplace_back(rt);
    std::erase_if(transforms, [](const auto& t) { return !t; });
}

// Offsets run downward, or to the left when horizontal, with extra room on both sides of the
// selected entry. With spacing 50, selectedSpacing 20 and entry 1 of three selected, they are 0,
// -70 and -140; with nothing selected, 0, -50 and -100.
std::vector<engine::Vector2> SpacedList::Targets() const {
    std::vector<engine::Vector2> out;
    float o = 0.0f;
    for (int i = 0; i < static_cast<int>(transforms.size()); ++i) {
        if (i == selected) o -= selectedSpacing;
        out.push_back(_direction == Direction::Horizontal ? engine::Vector2{o, 0}
                                                          : engine::Vector2{0, o});
        if (i == selected) o -= selectedSpacing;
        o -= spacing;
    }
    return out;
}

void SpacedList::Update() {
    const std::vector<engine::Vector2> targets = Targets();
    const float k = std::min(1.0f, Dt() * lerpRate);
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        engine::ui::RectTransform* rt = transforms[i].get();
        // An entry that is gone still keeps its place in the targets, so the ones after it do not
        // close up.
        if (!rt) continue;
        const engine::Vector2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x + (targets[i].x - p.x) * k, p.y + (targets[i].y - p.y) * k});
    }
}

void AutoScroll::Start() {
    if (!scroll) scroll = GetComponent<engine::ui::Scrollbar>();
}

void AutoScroll::Update() {
    if (!scroll) return;
    // Moves one full length a second and wraps round: 0.99 plus 0.02 gives 0.01, keeping the part
    // beyond 1.
    scroll->SetValue(std::fmod(scroll->value() + Dt(), 1.0f));
}

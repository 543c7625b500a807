/*
 * Builds the text items of a list menu and drives two kinds of highlight. An item is a pair of
 * texts that share wording, size and line spacing, while colour goes to the front one alone.
 * MenuHighlightTween keeps its own position and scale, advances them in Step and then writes them
 * to its element, so moving that element directly has no lasting effect. MenuHighlight instead
 * starts from its element's current position each frame and follows another element.
 */
#include "menus/menu_bar_item.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"

KAVOX_REGISTER(Localisation::MenuBarItemUI) {}
KAVOX_REGISTER(MenuHighlightTween) {}
KAVOX_REGISTER(MenuObject) {}
KAVOX_REGISTER(MenuHighlight) {}

namespace Localisation {

namespace {
// The text fills its parent, so resizing the item resizes both texts. Rich text is off, so tags in
// a name show as typed.
engine::ui::Text& MakeText(engine::GameObject& parent, const char* name,
                           const std::shared_ptr<engine::Font>& font) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Stretch();
    auto& t = rt.gameObject().AddComponent<engine::ui::Text>();
    t.SetFont(font);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    t.SetSupportRichText(false);
    return t;
}
}  // namespace

MenuBarItemUI& MenuBarItemUI::Create(engine::GameObject& parent, const std::string& name,
                                     std::shared_ptr<engine::Font> font) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {900, 40});
    auto& item = rt.gameObject().AddComponent<MenuBarItemUI>();
    // The backdrop first: it is drawn beneath the text, a little lower.
    auto& back = MakeText(rt.gameObject(), "Backdrop", font);
    back.SetColor({0, 0, 0, 1});
    back.SetRaycastTarget(false);
    back.rectTransform()->SetAnchoredPosition({0, -3});
    item.backdropText = &back;
    item.itemText = &MakeText(rt.gameObject(), "Text", font);
    // Both texts must be assigned by now, or they would miss the size. Size 3 makes 24-unit text
    // and replaces the box height of 40 with 33.6.
    item.SetCharacterSize(3.0f);
    return item;
}

std::string MenuBarItemUI::text() const {
    return itemText ? itemText->text() : std::string();
}

void MenuBarItemUI::SetText(const std::string& t) {
    if (itemText) itemText->SetText(t);
    if (backdropText) backdropText->SetText(t);
}

void MenuBarItemUI::SetCharacterSize(float s) {
    characterSize_ = s;
    const float units = s * kUnitsPerCharacterSize;
    for (engine::ui::Text* t : {itemText.get(), backdropText.get()})
        if (t) t->SetFontSize(units);
    // The width is kept and the height follows the text, with a floor of 8: character size 5 gives
    // 40-unit text in a box 56 high.
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->SetSizeDelta({rt->sizeDelta().x, std::max(units * 1.4f, 8.0f)});
}

float MenuBarItemUI::lineSpacing() const {
    return itemText ? itemText->lineSpacing() : 1.0f;
}

void MenuBarItemUI::SetLineSpacing(float s) {
    for (engine::ui::Text* t : {itemText.get(), backdropText.get()})
        if (t) t->SetLineSpacing(s);
}

engine::Color MenuBarItemUI::color() const {
    return itemText ? itemText->color() : engine::Color::white();
}

void MenuBarItemUI::SetColor(engine::Color c) {
    if (itemText) itemText->SetColor(c);
}

// Measures the text itself, not the wide box around it; without a text or font the size is zero.
engine::Vector2 MenuBarItemUI::RenderedSize() const {
    if (!itemText || !itemText->font()) return {0, 0};
    return itemText->PreferredSize();
}

}  // namespace Localisation

// Aims the bar at where it already stands, so it does not glide off before a target is set. A
// target given earlier is overwritten.
void MenuHighlightTween::Start() {
    targetPos = {position.x, position.y, 0};
}

void MenuHighlightTween::Restart() {
    animFrame = 0;
    SetFrame();
    bouncingHilight = true;
    bouncingHilightCounter = 0.0f;
}

// An unchanged target returns early, so a caller may repeat it every frame without restarting the
// bounce.
void MenuHighlightTween::SetTargetPos(engine::Vector3 target, bool bounce) {
    if (target.x == targetPos.x && target.y == targetPos.y && target.z == targetPos.z) return;
    if (bounce && bounceOnMove) Restart();
    targetPos = target;
}

void MenuHighlightTween::SetTargetSize(engine::Vector3 size, bool bounce) {
    if (size.x == targetSize.x && size.y == targetSize.y && size.z == targetSize.z) return;
    targetSize = size;
    if (bounce && bounceOnMove) Restart();
}

void MenuHighlightTween::Bounce() {
    if (bounceOnMove) Restart();
}

void MenuHighlightTween::SetFrame() {
    // Frame 3 is cut from x 1536. A bar without a sheet keeps the look it has.
    if (auto* image = bar.get(); image && image->sheet())
        image->SetSprite(image->sheet(), {static_cast<float>(animFrame) * 512.0f, 64.0f},
                         {512.0f, 64.0f});
}

void MenuHighlightTween::Step(float dt) {
    frameDelay += dt;
    if (frameDelay > frameRate) {
        frameDelay = 0.0f;
        // The strip climbs from cell 0 to 6, then alternates between 5 and 6 until Restart returns
        // it to 0.
        animFrame += animFrame <= 5 ? 1 : -1;
        SetFrame();
    }
    if (bouncingHilight) {
        // The counter runs at twice real time. Strength k is full up to about 0.37 and gone at
        // 0.7, so a bounce lasts 0.35 seconds. The wave stretches x by up to a tenth and y by up
        // to three tenths, and the scale then stays at 1. The 0.1 in the divisor avoids dividing
        // by zero at the start.
        bouncingHilightCounter += 2.0f * dt;
        const float c = bouncingHilightCounter;
        const float k = std::clamp((0.7f - c) * 3.0f, 0.0f, 1.0f);
        // Math::Sin needs its lookup table, which may not have been built yet.
        if (!Math::IsSetup()) Math::SetupLookupTables();
        const float w = Math::Sin(c * 3.0f + 1.0f / (2.0f * c * c + 0.1f));
        scale = {1.0f - k + k * (1.0f + 0.1f * w), 1.0f - k + k * (1.0f + 0.3f * w), 1.0f};
    }
    position.x += (targetPos.x - position.x) * std::min(1.0f, dt * 26.0f);
    position.y += (targetPos.y - position.y) * std::min(1.0f, dt * 26.0f);
    // Closeness is judged on y alone, and x lands with it. HasReachedTarget compares exactly, so
    // it relies on this landing.
    if (std::fabs(position.y - targetPos.y) < 1.0f) position = {targetPos.x, targetPos.y};
}

void MenuHighlightTween::Update() {
    Step(engine::Time::deltaTime());
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    rt->SetAnchoredPosition(position);
    // Size is not eased: an item 200 wide gets a bar of 232 at once with the default minWidth.
    rt->SetSizeDelta({targetSize.x + minWidth, std::max(highlightHeight, targetSize.y)});
    gameObject().transform().SetLocalScale(scale);
}

void MenuHighlight::Awake() {
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) defaultSize = rt->sizeDelta();
}

// Giving the same target again updates offset and size but lets the running jiggle go on; only a
// different target restarts it.
void MenuHighlight::SetTarget(engine::ui::RectTransform* target, engine::Vector2 off,
                              engine::Vector2 size) {
    offset = off;
    if (target != targetTransform.get()) {
        targetTransform = target;
        timer = 0.0f;
    }
    defaultSize = size;
}

// Places the highlight on its target without the glide, for instance when a screen opens.
void MenuHighlight::Warp() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt || !targetTransform) return;
    const engine::Vector2 p = targetTransform->anchoredPosition();
    rt->SetAnchoredPosition({p.x + offset.x, p.y + offset.y});
}

// Anchored positions are compared directly, so highlight and target need matching parents and
// anchors to line up. Without a target the glide is skipped and the size is still written.
void MenuHighlight::Step(float dt) {
    timer += dt;
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    if (targetTransform) {
        const engine::Vector2 p = rt->anchoredPosition();
        const engine::Vector2 t = targetTransform->anchoredPosition();
        const float k = std::min(1.0f, dt * 20.0f);
        rt->SetAnchoredPosition(
            {p.x + (t.x + offset.x - p.x) * k, p.y + (t.y + offset.y - p.y) * k});
    }
    const float a = curveY.Evaluate(jiggleXOffset + timer * frequency);
    // Computed from defaultSize each time, so nothing accumulates. A curve value of 0.5 with
    // amplitudes of 10 makes it 5 narrower and 5 taller.
    rt->SetSizeDelta({defaultSize.x - a * jiggleXAmplitude, defaultSize.y + a * jiggleYAmplitude});
}

/*
 * Menu elements are moved, scaled and recoloured a little each frame, and whatever is timed here
 * runs on the unscaled frame time. The sliding animators record where the layout placed their
 * element when they wake or start, then close a fraction of the remaining distance per update, so
 * the element must be in its resting place before that. Other code steers them through flags and
 * calls such as lerpingIn, selected, Offset, Reset and Ping, and the next update picks the change
 * up. FlashColor and GlowPingText do their work in Step, which their Update calls with the frame
 * time.
 */
#include "menus/menu_animators.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "menus/main_menu.hpp"

KAVOX_REGISTER(LerpInOut) {}
KAVOX_REGISTER(LerpToInitialPosition) {}
KAVOX_REGISTER(LerpWorldIn) {}
KAVOX_REGISTER(ZoomIn) {}
KAVOX_REGISTER(Tab) {}
KAVOX_REGISTER(TabJiggle) {}
KAVOX_REGISTER(LoadingDots) {}
KAVOX_REGISTER(BouncingDots) {}
KAVOX_REGISTER(FlashColor) {}
KAVOX_REGISTER(GlowPingText) {}
KAVOX_REGISTER(CreateDropShadow) {}

namespace {
float Dt() {
    return engine::Time::unscaledDeltaTime();
}

engine::Vector2 PositionOf(engine::Component& c) {
    auto* rt = c.GetComponent<engine::ui::RectTransform>();
    return rt ? rt->anchoredPosition() : engine::Vector2{0, 0};
}

void SetPosition(engine::Component& c, engine::Vector2 p) {
    if (auto* rt = c.GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(p);
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
}

// Eases toward the target and snaps within `snap` units.
engine::Vector2 Approach(engine::Vector2 at, engine::Vector2 target, float k, float snap) {
    // A step covers a share of what is left, so easing alone would creep up on the target without
    // landing; the snap ends it. With k 0.1 and 100 units to go, this frame moves 10 and the next
    // 9.
    return Distance(at, target) > snap ? Lerp(at, target, k) : target;
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

// ---- sliding ----

void LerpInOut::SnapToOutPos() {
    SetPosition(*this, {inPos.x + lerpOutOffset.x, inPos.y + lerpOutOffset.y});
    transform().SetLocalScale({inScale.x + lerpOutScaleOffset.x, inScale.y + lerpOutScaleOffset.y,
                               inScale.z + lerpOutScaleOffset.z});
    lerpingIn = false;
}

// The in pose has to be read before SnapToOutPos moves the element away from it. startLerpIn is
// applied last because the snap clears lerpingIn.
void LerpInOut::Start() {
    inPos = PositionOf(*this);
    inScale = transform().localScale();
    SnapToOutPos();
    lerpingIn = startLerpIn;
}

void LerpInOut::Update() {
    const engine::Vector2 outPos{inPos.x + lerpOutOffset.x, inPos.y + lerpOutOffset.y};
    const float k = Dt() * speed;
    SetPosition(*this, Approach(PositionOf(*this), lerpingIn ? inPos : outPos, k, 1.0f));
    const engine::Vector3 outScale{inScale.x + lerpOutScaleOffset.x,
                                   inScale.y + lerpOutScaleOffset.y,
                                   inScale.z + lerpOutScaleOffset.z};
    const engine::Vector3 target = lerpingIn ? inScale : outScale;
    const engine::Vector3 s = transform().localScale();
    // Scale snaps within 0.1, not 1 as position does, so a scale offset of 0.1 or less jumps in a
    // single frame. Only x and y ease; z takes its target at once.
    const engine::Vector2 xy = Approach({s.x, s.y}, {target.x, target.y}, k, 0.1f);
    transform().SetLocalScale({xy.x, xy.y, target.z});
}

void LerpToInitialPosition::Awake() {
    target = PositionOf(*this);
}

// Pushes the element off its place and leaves the target alone, so Update brings it back. Several
// pushes add up.
void LerpToInitialPosition::Offset(engine::Vector2 by) {
    const engine::Vector2 p = PositionOf(*this);
    SetPosition(*this, {p.x + by.x, p.y + by.y});
}

void LerpToInitialPosition::Update() {
    SetPosition(*this, Approach(PositionOf(*this), target, Dt() * speed, 1.0f));
}

// Handed out by reference, so callers switch the slide by assigning to the result.
bool& LerpWorldIn::lerpingIn() {
    static engine::EngineLocal<bool> flag;
    return flag.get();
}

void LerpWorldIn::Awake() {
    inPos = PositionOf(*this);
    outPos = {inPos.x, inPos.y - 80.0f};
    SetPosition(*this, outPos);
}

// This uses plain Lerp, with no snap, so the element keeps closing in on whichever end the flag
// selects.
void LerpWorldIn::Update() {
    SetPosition(*this, Lerp(PositionOf(*this), lerpingIn() ? inPos : outPos, Dt() * 5.0f));
}

// ---- zoom and tabs ----

void ZoomIn::OnEnable() {
    transform().SetLocalScale({0, 0, 1});
    progress = 0.0f;
    wait = 0.5f;
    landed = false;
}

void ZoomIn::Update() {
    if (landed) return;
    if (wait > 0.0f) {
        wait -= Dt();
        return;
    }
    // The update that reaches 1 still draws the curve's end; the landing comes one update later.
    // The landed flag keeps sound and bounce to one per enabling, and OnEnable clears it for a
    // replay.
    if (progress >= 1.0f) {
        landed = true;
        MainMenu::PlayImpactSound();
        if (MainMenu* menu = MainMenu::Instance()) menu->Bounce();
        return;
    }
    progress = std::clamp(progress + Dt() * speed, 0.0f, 1.0f);
    const float s = curve.Evaluate(progress);
    transform().SetLocalScale({s, s, 1});
}

void Tab::Start() {
    if (!text) text = GetComponentInChildren<engine::ui::Text>();
}

// Colour and font size are written on every update, so values set on the text from elsewhere last
// until the next one.
void Tab::Update() {
    if (!text) return;
    const bool on = selected || highlighted;
    text->SetColor(on ? engine::Color{0, 0, 0, 1} : engine::Color::white());
    text->SetFontSize(on ? 39.0f : 29.0f);
}

void TabJiggle::Update() {
    engine::Vector3 s = transform().localScale();
    s = {s.x - sizeOffset.x, s.y - sizeOffset.y, s.z};
    time += Dt() * frequency;
    const float a = curve.Evaluate(time);
    sizeOffset = {a * xAmplitude, (1.0f - a) * yAmplitude, sizeOffset.z};
    transform().SetLocalScale({s.x + sizeOffset.x, s.y + sizeOffset.y, s.z});
}

// ---- dots ----

void LoadingDots::Awake() {
    // The length must be taken before OnEnable empties the text.
    if (auto* t = GetComponent<engine::ui::Text>()) count = static_cast<int>(t->text().size());
}

void LoadingDots::OnEnable() {
    shown = 0;
    timer = 0.0f;
    if (auto* t = GetComponent<engine::ui::Text>()) t->SetText("");
}

void LoadingDots::Update() {
    auto* t = GetComponent<engine::ui::Text>();
    if (!t || count < 1) return;
    // The timer starts at zero, so the first dot shows on the first update. Three letters give a
    // step of 2/3 second, and after three dots the count wraps to one. Adding the step, not
    // assigning it, carries any overshoot over.
    timer -= Dt();
    if (timer > 0.0f) return;
    if (shown >= count) shown = 0;
    t->SetText(std::string(static_cast<std::size_t>(shown + 1), '.'));
    ++shown;
    timer += 2.0f / static_cast<float>(count);
}

void BouncingDots::Update() {
    t += Dt() * speed;
    int i = 0;
    // Each child reads the curve a further offset behind the one before: at 0.2, the third lags by
    // 0.4. The result replaces the child's y, while x is kept.
    for (engine::Transform* child : transform().children()) {
        if (auto* rt = child->gameObject().GetComponent<engine::ui::RectTransform>()) {
            const engine::Vector2 p = rt->anchoredPosition();
            rt->SetAnchoredPosition(
                {p.x, curve.Evaluate(t - static_cast<float>(i) * offset) * offsetMultiplier});
        }
        ++i;
    }
}

// ---- colours ----

void FlashColor::Awake() {
    if (!graphic) graphic = GetComponent<engine::ui::Graphic>();
}

void FlashColor::Reset() {
    flashTimer = 0.0f;
    showColor = true;
    frame = 0;
}

void FlashColor::Stop() {
    flashTimer = 0.0f;
    frame = iterations;
    showColor = false;
    if (graphic) graphic->SetColor(color1);
}

void FlashColor::Step(float dt) {
    flashTimer += dt;
    if (showColor) {
        // Only interval is subtracted, so the delay stays in the timer and counts once: with
        // interval 0.1 and delay 0.5, swaps come after 0.6, 0.7, 0.8. A long frame makes several
        // swaps at once, and the frame limit ends the loop even when interval is zero.
        while (flashTimer > interval + delay) {
            if (frame >= iterations) {
                flashTimer = 0.0f;
                break;
            }
            flashTimer -= interval;
            ++frame;
        }
        // An odd number of iterations comes to rest on color2, an even one on color1. The colour
        // goes on being written until Stop clears showColor.
        if (graphic) graphic->SetColor(frame % 2 == 1 ? color2 : color1);
    }
    if (forceColor1) {
        if (graphic) graphic->SetColor(color1);
        forceColor1 = false;
    }
}

void GlowPingText::Ping(engine::Color colour) {
    mainColor = colour;
    Ping();
}

void GlowPingText::Ping() {
    counter = 0.0f;
    if (!text) text = GetComponent<engine::ui::Text>();
    if (text) text->SetColor(pingColor);
}

// Past pingTime k turns negative and Mix clamps it to zero, leaving mainColor. The initial counter
// of 1000 therefore shows mainColor before the first ping.
void GlowPingText::Step(float dt) {
    if (!text) text = GetComponent<engine::ui::Text>();
    const float k = 1.0f - counter / pingTime;
    float t = k;
    // The wobble factor is not negative, so the fade still ends at pingTime. At counter 0 it is
    // 0.5, so the first step after a ping shows a half-way mix.
    if (wibble)
        t = (std::clamp(counter - 1.0f, 0.0f, 1.0f) + counter + 0.5f +
             0.5f * std::sin(50.0f * counter)) *
            k;
    if (text) text->SetColor(Mix(mainColor, pingColor, t));
    counter += dt;
}

void CreateDropShadow::Start() {
    // The canvas text draws its own copy beneath it, moved down a little; it
    // follows the text's words and language by itself.
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) return;
    text->SetShadow(true);
    text->SetShadowColor(color);
    // The distance grows with the font: size 24 gives 1.5 units, and small sizes stop at 0.5. It
    // is worked out once, so a later font size does not change it.
    text->SetShadowDistance({0, -0.5f * std::max(1.0f, text->fontSize() / 8.0f)});
}

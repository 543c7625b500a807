/*
 * Turns touches, or the left mouse button when there are none, into held and pressed states for an
 * input reader. Populate builds the controls from the stored layout, and Update hands each pointer
 * to Press, Hold or Release, which tie it to a control by finger id. In joystick mode the four
 * directions are then worked out from where the knob stands. Presses are short frame counts that
 * LateUpdate runs down, so a brief tap is still seen after the finger has gone. The static queries
 * read the overlay that Awake put in g_overlay.
 */
#include "input/touch_controls.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "input/touch_settings.hpp"

KAVOX_REGISTER(TouchControls) {}

namespace {
engine::EngineLocal<engine::Ref<TouchControls>> g_overlay;

// The key names the element and its stored entry alike, so changing one cuts the control off from
// its saved layout. Position and size are in canvas units, the position measured from the anchor
// corner.
struct Layout {
    const char* key;
    engine::Vector2 anchor;
    engine::Vector2 position;
    float size;
};
// The buttons in their order: fire, jump, special, melee, flex, dash, menu.
constexpr Layout kButtons[] = {
    {"Fire", {1, 0}, {-70, 70}, TouchControls::FireSize},
    {"Jump", {1, 0}, {-265, 90}, TouchControls::JumpSize},
    {"Special", {1, 0}, {-110, 275}, TouchControls::SpecialSize},
    {"Melee", {1, 0}, {-300, 265}, TouchControls::MeleeSize},
    {"Flex", {1, 0}, {-110, 450}, TouchControls::FlexSize},
    {"Dash", {1, 0}, {-300, 450}, TouchControls::DashSize},
    {"Menu", {1, 1}, {-35, -35}, TouchControls::MenuSize},
};
// The order is the direction index used by SetDirection and the held arrays: 0 up, 1 down, 2 left,
// 3 right.
constexpr Layout kDpad[] = {
    {"dpad_up", {0, 0}, {195, 290}, 118},
    {"dpad_down", {0, 0}, {195, 100}, 118},
    {"dpad_left", {0, 0}, {100, 195}, 118},
    {"dpad_right", {0, 0}, {290, 195}, 118},
};
constexpr Layout kStick{"Move", {0, 0}, {195, 195}, TouchControls::JoySize};

// A disc of the given size: the fallback alpha inside, a brighter rim.
engine::Texture* Circle(int size, float alpha) {
    auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    if (!renderer) return nullptr;
    engine::Image img(size, size);
    const float r = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the middle of the pixel, which keeps the disc
            // symmetric.
            const float dx = static_cast<float>(x) + 0.5f - r,
                        dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r - 1.0f) continue;
            // The rim is two pixels wide. At size 256 the radius is 128, so distances above 125
            // and up to 127 are rim; a fallback alpha of 0.45 becomes 0.70 there.
            const float a = d > r - 3.0f ? std::min(1.0f, alpha + 0.25f) : alpha;
            const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
            img.rgba[at] = img.rgba[at + 1] = img.rgba[at + 2] = 255;
            // Adding a half rounds to nearest: 0.45 gives 114.75, stored as 115.
            img.rgba[at + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    return &renderer->CreateTexture(img, "touch circle " + std::to_string(size),
                                    engine::FilterMode::Bilinear);
}

// The size is in canvas units while pixels is the side of the texture, so a control can be resized
// without changing its image resolution. Without a renderer the element is still made, just
// without a sprite.
engine::ui::RectTransform& Element(engine::ui::Canvas& canvas, const std::string& name,
                                   engine::Vector2 anchor, engine::Vector2 pivot,
                                   engine::Vector2 position, float size, int pixels, float alpha,
                                   float opacity) {
    auto& rt = engine::ui::CreateElement(canvas.gameObject(), name);
    rt.Set(anchor, pivot, position, {size, size});
    auto& image = rt.gameObject().AddComponent<engine::ui::Image>();
    // Controls are found by testing touch positions against their rectangles, so they need no part
    // in the canvas's own raycasts.
    image.SetRaycastTarget(false);
    image.SetColor({1, 1, 1, opacity});
    if (engine::Texture* circle = Circle(pixels, alpha))
        image.SetSprite(circle, {0, static_cast<float>(pixels)},
                        {static_cast<float>(pixels), static_cast<float>(pixels)});
    return rt;
}

// Edges count as inside. The test is on the square, so its corners outside the drawn disc respond
// as well.
bool InRect(const engine::ui::RectTransform& rt, engine::Vector2 screen) {
    const engine::Rect r = rt.ScreenRect();
    return screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y &&
           screen.y <= r.y + r.height;
}
}  // namespace

namespace {
// The input reader's view of the running engine's overlay.
class OverlayTouchInput final : public TouchInput {
  public:
    bool Held(TouchButton b) override { return TouchControls::Held(b); }
    bool Pressed(TouchButton b) override { return TouchControls::Pressed(b); }
    bool DirectionHeld(int d) override { return TouchControls::DirectionHeld(d); }
    bool DirectionPressed(int d) override { return TouchControls::DirectionPressed(d); }
};
// Holds no state of its own, so one object can serve any engine: each call looks up the current
// overlay again.
OverlayTouchInput g_touchInput;
}  // namespace

TouchControls* TouchControls::Instance() {
    return g_overlay.get().get();
}

bool TouchControls::Held(TouchButton b) {
    TouchControls* t = Instance();
    return t && !ForceHide && t->buttons[static_cast<std::size_t>(b)].held;
}
bool TouchControls::Pressed(TouchButton b) {
    TouchControls* t = Instance();
    // Press sets the count to 3 in Update and LateUpdate takes one off per frame. A reader running
    // after the overlay's Update sees the press in three frames, one running before it in two.
    return t && !ForceHide && t->buttons[static_cast<std::size_t>(b)].downFrames > 0;
}
bool TouchControls::DirectionHeld(int d) {
    TouchControls* t = Instance();
    return t && !ForceHide && d >= 0 && d < 4 && t->directionHeld[static_cast<std::size_t>(d)];
}
bool TouchControls::DirectionPressed(int d) {
    TouchControls* t = Instance();
    return t && !ForceHide && d >= 0 && d < 4 && t->directionDown[static_cast<std::size_t>(d)] > 0;
}
// The knob's position is the stick's only state. MoveKnob keeps it within StickRadius, so the
// result is at most 1 long; in arrow mode there is no knob and the result is zero.
engine::Vector2 TouchControls::Stick() {
    TouchControls* t = Instance();
    if (!t || !t->knob) return {};
    const engine::Vector2 k = t->knob->anchoredPosition();
    return {k.x / StickRadius, k.y / StickRadius};
}

TouchControls& TouchControls::Create(engine::Engine& e) {
    if (TouchControls* t = Instance()) return *t;
    auto& go = e.CreateObject("TouchControls");
    TagSafe(go);
    e.DontDestroyOnLoad(go);
    auto& t = go.AddComponent<TouchControls>();
    auto& canvasGo = go.CreateChild("TouchControlsCanvas");
    TagSafe(canvasGo);
    auto& canvas = canvasGo.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(30000);
    canvas.SetReferenceResolution({CanvasWidth, CanvasHeight});
    canvas.SetMatchWidthOrHeight(0.5f);
    // Must be set before Populate, which builds the controls under this canvas.
    t.canvas = &canvas;
    t.Populate();
    return t;
}

void TouchControls::Awake() {
    // A second overlay removes itself and leaves the first one registered.
    if (Instance() && Instance() != this) {
        gameObject().engine().Destroy(gameObject());
        return;
    }
    g_overlay.get() = this;
    TouchInput::Install(&g_touchInput);
}

void TouchControls::OnDestroy() {
    // A duplicate that Awake turned away ends here, so its end does not uninstall the input of the
    // live overlay.
    if (g_overlay.get().get() != this) return;
    g_overlay.get() = nullptr;
    TouchInput::Uninstall(&g_touchInput);
    if (!quitting_)
        engine::Console::LogWarning("[TouchControls] overlay destroyed - watchdog will rebuild it");
}

void TouchControls::ApplyLayout() {
    if (!canvas) return;
    // Walked from the last child to the first, so the indices still to come stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = canvas->transform().childCount() - 1; i >= 0; --i)
        gameObject().engine().Destroy(canvas->transform().GetChild(i)->gameObject());
    // The old controls are gone, so references and finger ids are dropped together. A finger still
    // down owns nothing afterwards and must lift and land again to press a control.
    directionHeld = {};
    directionDown = {};
    stick = {};
    knob = nullptr;
    buttons = {};
    dpad = {};
    Populate();
}

// Handle names come from the same tables and indices Populate used, so the tables and the control
// arrays must keep the same order.
std::vector<TouchControls::Handle> TouchControls::CollectHandles() {
    std::vector<Handle> out;
    TouchControls* t = Instance();
    if (!t) return out;
    if (t->stick.rect) out.push_back({kStick.key, t->stick.rect});
    for (std::size_t i = 0; i < t->dpad.size(); ++i)
        if (t->dpad[i].rect) out.push_back({kDpad[i].key, t->dpad[i].rect});
    for (std::size_t i = 0; i < t->buttons.size(); ++i)
        if (t->buttons[i].rect) out.push_back({kButtons[i].key, t->buttons[i].rect});
    return out;
}

void TouchControls::Populate() {
    TouchSettings::Data& data = TouchSettings::Get();
    const float opacity = data.opacity;
    joystick_ = data.mode == TouchSettings::ModeJoystick;
    // Any mode other than ModeJoystick builds the arrows. Only one of the two sets gets elements,
    // and the null references of the other make the code skip it.
    if (!joystick_) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Layout& l = kDpad[i];
            const auto& e = TouchSettings::GetEntry(l.key, l.position, l.size);
            dpad[i].rect = &Element(*canvas, l.key, l.anchor, {0.5f, 0.5f}, {e.x, e.y}, e.size, 256,
                                    0.45f, opacity);
        }
    } else {
        const auto& e = TouchSettings::GetEntry(kStick.key, kStick.position, kStick.size);
        auto& base = Element(*canvas, kStick.key, kStick.anchor, {0.5f, 0.5f}, {e.x, e.y}, e.size,
                             512, 0.3f, opacity);
        stick.rect = &base;
        auto& k = Element(*canvas, "Knob", {0, 0}, {0.5f, 0.5f}, {0, 0}, 0.42f * e.size, 256, 0.55f,
                          opacity);
        // Element made the knob under the canvas. Once it hangs under the stick, it is placed
        // again with centred anchors, so that position {0, 0} means the middle of the stick, as
        // MoveKnob and Stick assume. At the default size of 250 it is 105 across.
        k.transform().SetParent(&base.transform(), false);
        k.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.42f * e.size, 0.42f * e.size});
        knob = &k;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Layout& l = kButtons[i];
        const auto& e = TouchSettings::GetEntry(l.key, l.position, l.size);
        // The anchor doubles as the pivot, so the position is the gap between matching corners:
        // Fire at {-70, 70} has its bottom right corner 70 units in from the right edge and 70 up.
        // Resizing therefore grows a button away from its corner of the screen.
        buttons[i].rect =
            &Element(*canvas, l.key, l.anchor, l.anchor, {e.x, e.y}, e.size, 256, 0.45f, opacity);
    }
}

void TouchControls::Update() {
    if (!canvas) return;
    auto* in = gameObject().engine().FindService<engine::InputSystem>();
    // On a desktop the pad stays out of the way of keyboard players until the
    // screen is first touched (or clicked).
    if (in && !touched_)
        for (const engine::Touch& t : in->touches())
            if (t.phase == engine::TouchPhase::Began) touched_ = true;
    // Only the child canvas is switched, not this object, so Update goes on running and can notice
    // the first touch. ForceHide wins over InputLocked.
    canvas->gameObject().SetActive(!ForceHide && (touched_ || InputLocked));
    if (ForceHide || InputLocked) {
        // Lets go of whatever was held when the lock or hiding began, since the releases of those
        // fingers are not processed below.
        ClearHeld();
        return;
    }
    if (!in) return;
    pointers_.clear();
    for (const engine::Touch& t : in->touches()) {
        Pointer p;
        // Control ids use -1 for none; the mouse's finger gets another.
        p.id = t.fingerId == engine::InputSystem::kMouseFingerId ? -1000 : t.fingerId;
        p.position = t.position;
        p.pressed = t.phase == engine::TouchPhase::Began;
        p.held = t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary;
        p.released =
            t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        pointers_.push_back(p);
    }
    // On a desktop the mouse stands in for one finger (unless the input service
    // already turns it into a touch).
    if (pointers_.empty() && !in->mouseActsAsTouch &&
        (in->GetMouseButtonDown(0) || in->GetMouseButton(0) || in->GetMouseButtonUp(0))) {
        Pointer p;
        p.id = -1000;
        p.position = in->mousePosition();
        p.pressed = in->GetMouseButtonDown(0);
        p.held = in->GetMouseButton(0);
        p.released = in->GetMouseButtonUp(0);
        pointers_.push_back(p);
    }
    for (const Pointer& p : pointers_) {
        if (p.released) Release(p);
        if (p.pressed)
            Press(p);
        else if (p.held)
            Hold(p);
    }
    if (joystick_ && knob) {
        // The directions follow the knob each frame, and SetDirection ignores repeats of the same
        // state, so a press starts only on crossing the dead zone. 0.35 means 35 of the 100 units
        // of travel. A full diagonal gives about 0.71 on both axes and holds two directions at
        // once.
        const engine::Vector2 v = Stick();
        SetDirection(0, v.y >= DeadZone);
        SetDirection(1, v.y <= -DeadZone);
        SetDirection(2, v.x <= -DeadZone);
        SetDirection(3, v.x >= DeadZone);
    }
    // Unscaled time keeps the repeats coming while the game's time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    for (std::size_t d = 0; d < 4; ++d) {
        if (!directionHeld[d]) continue;
        directionRepeat[d] -= dt;
        if (directionRepeat[d] <= 0.0f) {
            directionDown[d] = PressFrames;
            // The wait is set anew rather than added to, so one long frame yields one repeat, not
            // a burst. A direction held from 0 s fires at once, then at about 0.4, 0.52 and 0.64
            // s.
            directionRepeat[d] = 0.12f;
        }
    }
}

// Counts down after Update has set the counts. It runs while input is locked too, so presses left
// over at that moment die out.
void TouchControls::LateUpdate() {
    for (Control& b : buttons)
        if (b.downFrames > 0) --b.downFrames;
    for (int& d : directionDown)
        if (d > 0) --d;
    AnimatePresses();
}

void TouchControls::AnimatePresses() {
    const float step = 8.0f * engine::Time::deltaTime();
    const auto toward = [step](float v, float goal) {
        // The min and max stop the value at the goal, so it cannot overshoot and jitter.
        return v < goal ? std::min(v + step, goal) : std::max(v - step, goal);
    };
    const auto animate = [&](Control& c) {
        if (!c.rect) return;
        engine::Transform& t = c.rect->transform();
        const engine::Vector3 s = t.localScale();
        const float goal = c.held ? 0.87f : 1.0f;
        t.SetLocalScale({toward(s.x, goal), toward(s.y, goal), toward(s.z, 1.0f)});
    };
    for (Control& b : buttons) animate(b);
    for (Control& d : dpad) animate(d);
}

// A pointer goes to the first control it hits: arrows, then stick, then buttons. Default arrows
// overlap at their corners, so {240, 240} lies in both up and right and counts as up. A second
// finger on a held control takes it over, and lifting the first one then changes nothing.
void TouchControls::Press(const Pointer& p) {
    for (std::size_t d = 0; d < 4; ++d)
        if (dpad[d].rect && InRect(*dpad[d].rect, p.position)) {
            dpad[d].fingerId = p.id;
            dpad[d].held = true;
            SetDirection(static_cast<int>(d), true);
            return;
        }
    if (stick.rect) {
        const engine::Vector2 local = stick.rect->ScreenPointToLocal(p.position);
        // The stick is tested as a circle of half its width, 125 units at the default size. That
        // is wider than the knob's travel, and MoveKnob shortens the difference.
        const float half = stick.rect->CanvasRect().width / 2.0f;
        if (local.x * local.x + local.y * local.y <= half * half) {
            stick.fingerId = p.id;
            stick.held = true;
            MoveKnob(local);
            return;
        }
    }
    for (Control& b : buttons)
        if (b.rect && InRect(*b.rect, p.position)) {
            b.fingerId = p.id;
            b.held = true;
            b.downFrames = PressFrames;
            return;
        }
}

// Matches by finger id, not by position. A finger that slides off its control keeps it held, and
// one that landed elsewhere and slides onto a control does not press it.
void TouchControls::Hold(const Pointer& p) {
    for (Control& d : dpad)
        if (d.rect && d.fingerId == p.id) {
            d.held = true;
            return;
        }
    if (stick.rect && stick.fingerId == p.id) {
        MoveKnob(stick.rect->ScreenPointToLocal(p.position));
        return;
    }
    for (Control& b : buttons)
        if (b.fingerId == p.id) b.held = true;
}

// Leaves the press counts running, so a tap that ends early can still be read. Centring the knob
// lets the direction step later in the same Update switch the stick's directions off.
void TouchControls::Release(const Pointer& p) {
    for (std::size_t d = 0; d < 4; ++d)
        if (dpad[d].fingerId == p.id) {
            dpad[d].fingerId = -1;
            dpad[d].held = false;
            SetDirection(static_cast<int>(d), false);
        }
    if (stick.fingerId == p.id) {
        stick.fingerId = -1;
        stick.held = false;
        MoveKnob({0, 0});
    }
    for (Control& b : buttons)
        if (b.fingerId == p.id) {
            b.fingerId = -1;
            b.held = false;
        }
}

void TouchControls::MoveKnob(engine::Vector2 local) {
    if (!knob) return;
    const float len = std::sqrt(local.x * local.x + local.y * local.y);
    // Pulls the point back onto the circle without changing its angle: {300, 400} is 500 long and
    // becomes {60, 80}. The division runs only for lengths above 100, so never by zero.
    if (len > StickRadius) local = {local.x * StickRadius / len, local.y * StickRadius / len};
    knob->SetAnchoredPosition(local);
}

// Only a change does anything, which lets Update call this every frame without restarting the
// press count or the repeat delay. The index must be 0 to 3.
void TouchControls::SetDirection(int index, bool on) {
    const auto i = static_cast<std::size_t>(index);
    if (directionHeld[i] == on) return;
    directionHeld[i] = on;
    if (on) {
        directionDown[i] = PressFrames;
        directionRepeat[i] = 0.4f;
    }
}

// Ends holds but not press counts; HideNow zeroes those itself.
void TouchControls::ClearHeld() {
    for (Control* c : {&stick}) {
        c->fingerId = -1;
        c->held = false;
    }
    for (Control& b : buttons) b.fingerId = -1, b.held = false;
    for (Control& d : dpad) d.fingerId = -1, d.held = false;
    directionHeld = {};
    MoveKnob({0, 0});
}

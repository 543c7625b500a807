/*
 * Slides two black bars in and out by tweening one offset in world units. ShowLetterBox and
 * ClearLetterBox, called directly or through the sink, record a start, a goal and a time on the
 * engine's current controller; Update moves the bars along and Finish sets the end state.
 * letterBoxAmount holds the goal, not where the bars are now. Awake registers the controller, and
 * orders given without one do nothing.
 */
#include "presentation/camera/letter_box_controller.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "feedback/letter_box_feedback.hpp"
#include "presentation/camera/camera_controller.hpp"

KAVOX_REGISTER(LetterBoxController) {}

namespace {
engine::EngineLocal<engine::Ref<LetterBoxController>> g_letterBox;

// The simulation's orders go to the engine's letter box; one sink serves every engine.
class LetterBoxSink : public LetterBoxFeedback {
  public:
    void ShowLetterBox(float amount, float tweenTime) override {
        LetterBoxController::ShowLetterBox(amount, tweenTime);
    }
    void ClearLetterBox(float tweenTime) override {
        LetterBoxController::ClearLetterBox(tweenTime);
    }
};
LetterBoxSink g_sink;
}  // namespace

LetterBoxController* LetterBoxController::Instance() {
    return g_letterBox.get().get();
}

LetterBoxController& LetterBoxController::AddToLevel(engine::Engine& e) {
    auto& go = e.CreateObject("Letter box");
    auto& lb = go.AddComponent<LetterBoxController>();
    // The bars hang on a child, and Activate switches that child, not the controller's own object,
    // so hiding the bars does not stop Update.
    auto& bars = go.CreateChild("Letter box bars");
    bars.AddComponent<engine::ui::Canvas>().SetSortingOrder(50);
    auto bar = [&](const char* name, engine::Vector2 anchor) {
        auto& rt = engine::ui::CreateElement(bars, name);
        rt.SetAnchorMin({0, anchor.y});
        rt.SetAnchorMax({1, anchor.y});
        // Pivot and anchors share the edge's y, so a growing height extends towards the middle:
        // the top bar at y 1 grows down, the bottom one at 0 grows up.
        rt.SetPivot({0.5f, anchor.y});
        rt.SetSizeDelta({0, 0});
        rt.gameObject().AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 1});
        return engine::Ref<engine::ui::RectTransform>(&rt);
    };
    lb.letterBoxTop = bar("Top bar", {0, 1});
    lb.letterBoxBottom = bar("Bottom bar", {0, 0});
    lb.letterBoxCamera = &bars;
    return lb;
}

void LetterBoxController::Awake() {
    g_letterBox.get() = this;
    LetterBoxFeedback::Install(&g_sink);
}
void LetterBoxController::OnDestroy() {
    // A newer controller may have taken the slot in its Awake; an older one going must not clear
    // it or take the sink out.
    if (g_letterBox.get().get() == this) {
        LetterBoxFeedback::Uninstall(&g_sink);
        g_letterBox.get() = nullptr;
    }
}
void LetterBoxController::Start() {
    Activate(false);
    SetOffset(0);
}

void LetterBoxController::Activate(bool on) {
    if (letterBoxCamera) letterBoxCamera->SetActive(on);
}

// Each bar covers p world units of its edge, in canvas units of the view's height.
void LetterBoxController::SetOffset(float p) {
    offset_ = p;
    // With a camera size of 160 the view is 320 units high, so 32 units on a canvas 720 high give
    // 32 × 720 / 320 = 72.
    const float viewHeight = 2.0f * CameraController::OrthographicSize();
    for (auto& bar : {letterBoxTop, letterBoxBottom}) {
        if (!bar) continue;
        auto* canvas = bar->GetComponentInParent<engine::ui::Canvas>(true);
        const float h = canvas ? canvas->Placement().canvasRect().height : 720.0f;
        bar->SetSizeDelta({0, viewHeight > 0 ? p * h / viewHeight : 0});
    }
}

void LetterBoxController::ShowLetterBox(float amount, float time) {
    LetterBoxController* c = Instance();
    if (!c) return;
    c->Activate(true);
    c->tweenStartTime = engine::Time::time();
    c->tweening = true;
    // The old goal becomes the start, so it has to be saved before the new amount overwrites it.
    c->startLetterBoxAmount = c->letterBoxAmount;
    c->letterBoxAmount = amount;
    c->tweenTime = time;
    // A zero time sets the bars within this call, not at the next Update.
    if (time <= 0.0f) c->Finish();
}

void LetterBoxController::ClearLetterBox(float time) {
    LetterBoxController* c = Instance();
    if (!c) return;
    if (c->letterBoxAmount > 0.0f) {
        c->tweenStartTime = engine::Time::time();
        c->startLetterBoxAmount = c->letterBoxAmount;
        c->letterBoxAmount = 0;
        c->tweenTime = time;
    } else {
        // Nothing to slide out: the next frame ends the tween and hides all.
        c->tweenTime = 0;
    }
    c->tweening = true;
}

bool LetterBoxController::IsShowingLetterBox(bool includeTweening) {
    LetterBoxController* c = Instance();
    if (!c) return false;
    // During a slide-out the goal is already 0, so the bars then count as showing only if
    // includeTweening is set.
    return c->letterBoxAmount > 0.0f || (includeTweening && c->tweening);
}

void LetterBoxController::Finish() {
    if (letterBoxAmount <= 0.0f) {
        letterBoxAmount = 0;
        Activate(false);
        SetOffset(0);
    } else {
        SetOffset(letterBoxAmount * fullLetterBoxWidth);
    }
    tweening = false;
}

void LetterBoxController::Update() {
    if (!tweening) return;
    const float elapsed = static_cast<float>(engine::Time::time() - tweenStartTime);
    // Ending on a zero tweenTime also keeps the division below from dividing by zero.
    if (tweenTime <= 0.0f || elapsed > tweenTime) {
        Finish();
        return;
    }
    // Going from 0 to 1 over 2 s, at 0.5 s f is 0.25 and the offset is 32 × 0.25 = 8 units.
    const float f = std::clamp(elapsed / tweenTime, 0.0f, 1.0f);
    SetOffset(fullLetterBoxWidth *
              (startLetterBoxAmount + (letterBoxAmount - startLetterBoxAmount) * f));
}

#pragma once
// Black bars that slide in from the top and bottom edges for cinematic moments
// and out again. The bars move `amount` × 32 world units in towards the middle;
// they tween in a straight line on the game clock (slower in slow motion).

#include "engine/engine.hpp"

namespace engine::ui {
class RectTransform;
}

class LetterBoxController : public engine::Behaviour {
    KAVOX_COMPONENT(LetterBoxController, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> letterBoxCamera;  // the canvas that draws the bars
    engine::Ref<engine::ui::RectTransform> letterBoxBottom, letterBoxTop;
    float letterBoxAmount = 0;
    float startLetterBoxAmount = 0;
    bool tweening = false;
    double tweenStartTime = 0;
    float tweenTime = 1;
    float fullLetterBoxWidth = 32;

    static void ShowLetterBox(float amount, float tweenTime);
    static void ClearLetterBox(float tweenTime);
    static bool IsShowingLetterBox(bool includeTweening);
    static LetterBoxController* Instance();
    // The bars' current offset in world units.
    float offset() const { return offset_; }
    // Builds the bars on a canvas of their own under a new object.
    static LetterBoxController& AddToLevel(engine::Engine& e);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Activate(bool on);
    void SetOffset(float p);
    void Finish();
    float offset_ = 0;
};

#pragma once
// The level's banners on the HUD canvas: the title that slides up from the
// bottom edge, holds and slides away (the bottom HUDs rise with it); the top
// text that shows for a moment; and the level timer.

#include <string>

#include "engine/engine.hpp"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class LevelTitle : public engine::Behaviour {
    KAVOX_COMPONENT(LevelTitle, engine::Behaviour)

  public:
    static constexpr float offscreenOffset = 24.0f;  // world units of travel

    engine::Ref<engine::ui::Text> text;
    float titleCounter = 0;
    float delay = 0;
    bool _hold = false;

    static void ShowText(const std::string& s, float delay, bool hold);
    static void HideText();
    static bool IsHolding();
    static bool IsShowing();
    // The banner's rise above the bottom edge (0 while hidden), world units.
    static float GetOffset();
    static bool IsMoving();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Move(float offset);
    bool shown_ = false;
};

class TopTextDisplay : public engine::Behaviour {
    KAVOX_COMPONENT(TopTextDisplay, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> topTextMesh;
    float vanishDelay = 0;
    static void SetTopText(const std::string& text);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

class LevelTimer : public engine::Behaviour {
    KAVOX_COMPONENT(LevelTimer, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> textMesh;
    double startTime = 0;
    // The last of the host's level times this timer took (a joiner's).
    int levelTimesTaken = 0;
    static float GetLevelTime();
    // "mm:ss.hh", each at least two digits.
    static std::string Format(float seconds);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

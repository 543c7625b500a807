#pragma once
// Arrows at the edge of the screen that point at what lies off screen: the
// caged hero nearest to the view when the players need a rescue, and the
// walking mech boss once it is alert (its arrow pulses as a triangle while it
// falls). Each peer shows its own arrows: nothing here is sent.

#include <optional>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "feedback/boss_arrow_feedback.hpp"

namespace engine {
class Camera;
class SpriteSM;
}  // namespace engine

class ArrowCamera : public engine::Behaviour, public BossArrowFeedback {
    KAVOX_COMPONENT(ArrowCamera, engine::Behaviour)

  public:
    // Where an arrow stands on a screen of w × h pixels for a target (dx, dy)
    // away from the screen's middle: the pixel and the turn of its picture (a
    // picture drawn pointing up and to the right), or nothing when neither edge
    // line is crossed.
    struct Placement {
        engine::Vector2 pixel;
        float degrees = 0.0f;
    };
    static std::optional<Placement> Place(float dx, float dy, int w, int h);
    // Where segment a1–a2 crosses segment b1–b2; `hit` is left alone when not.
    static bool FindIntersect(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                              engine::Vector2 b2, engine::Vector2& hit);

    engine::Ref<engine::Camera> arrowCamera;
    engine::Ref<engine::GameObject> arrowPlayer1, arrowBoss, arrowBossPointer;
    engine::Ref<engine::SpriteSM> arrowBossTriangle;
    // Held at 2 s while arrows are not allowed; a level starts so too.
    float arrowShowDelay = 2.0f;
    float arrowSwitchDelay = 0.0f;
    engine::Ref<engine::GameObject> lastArrowTarget;
    // The boss stores itself here when it turns alert and clears it when it dies.
    engine::Ref<engine::GameObject> lastBossTransform;
    bool bossIsFalling = false;
    float bossFallingPulseTimer = 0.0f;
    float pulseFreq = 1.0f;
    float pulseIntensity = 0.2f;

    static ArrowCamera* Instance();
    // Only player number 0 has an arrow; the centre is always taken.
    static void ShowArrow(int playerNum, engine::Vector3 playerPos, engine::Vector3 centre);
    static void SetBossIsFalling();
    // The world's word on the boss (installed while this overlay lives).
    void SetArrowBoss(engine::GameObject* boss) override { lastBossTransform = boss; }
    engine::GameObject* ArrowBoss() override { return lastBossTransform.get(); }
    void BossFalling() override { bossIsFalling = true; }
    static engine::Vector3 CameraCentre();
    bool CanShowArrows() const;
    bool MustShowRescueVekArrow() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void ActuallyShowArrow(engine::GameObject& arrow, engine::Vector3 target);
    // The hero awaiting rescue nearest the middle of the screen (caged or
    // freed and not yet reached).
    engine::GameObject* NearestRescueVek() const;
    double levelStart_ = 0.0;
};

namespace arrow_camera {
// Puts the arrow overlay on a level's camera: the rescue arrow and the boss
// arrow, hidden until wanted.
void Dress(engine::GameObject& camera);
}  // namespace arrow_camera

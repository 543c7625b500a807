#pragma once
// The small alien that leaps at a face and clings there. Its host dies 2 s after
// it takes hold unless it flexes; a hugger that lays eggs stays on the corpse
// until the alien inside bursts out. Killed before it is done, it lets go and
// the host recovers.

#include "units/character_controller.hpp"

class AlienFaceHugger : public TestMarvadiAnim {
    KAVOX_COMPONENT(AlienFaceHugger, TestMarvadiAnim)

  public:
    engine::Ref<TestMarvadiAnim> inseminatedUnit;
    bool insemenationCompleted = false;
    bool layEggsInsideVeks = true;
    // The clinging animation's frame (-1 while free).
    int faceHuggingFrame = -1;
    // How far it reaches for a face, on each axis.
    float leapRangeX = 8.0f, leapRangeY = 14.0f;

    void SetFaceHuggingFrame(int frame) { faceHuggingFrame = frame; }
    // Lets go of its host and drops.
    void DisconnectFaceHugger();
    void Update() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
};

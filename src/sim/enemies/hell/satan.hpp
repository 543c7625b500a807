#pragma once
// The devil himself as an ordinary-sized enemy. Placed in view he fades in out
// of thin air (invulnerable, his brain off, until the fade is over, then fully
// alert); he has no gun: where a soldier would shoot he laughs at the heroes,
// nine cycles of his laugh, then forgets them. Knocked over he tumbles away in a
// panic; he dies lying still a moment, then dissolves into evil sparks; gibbed,
// he bursts in blood and sparks. At most eight sparks fly between two fade-ins.
//
// Every peer runs the same devil: the fade is the same on every peer's view of
// the level's start (the heroes' shared camera); the laugh comes from his
// owner's brain and its queue.

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"

class Satan : public Mook {
    KAVOX_COMPONENT(Satan, Mook)

  public:
    Satan() = default;

    int laughCount = 0, laughFrame = 0;
    int evilSpunkCount = 0;
    int fadeInFrames = 0;
    bool giveThrowSatanAchievementOnDeath = false;
    int _velkisPlayerNum = -1;
    int deadFrames = 0;
    // The special of the last frame (the laugh starts when it is pressed).
    bool wasUsingSpecial = false;
    // Laughing (his special held by his brain, or the laugh's cycles not over).
    bool laughing = false;
    // Evil sparks this peer's copy has shot in all.
    int evilSparksShot = 0;

    // Up to `count` more evil sparks, at most eight since the last fade-in.
    void ShootOffEvilSpunk(int count);
    void FadeInMysteriously();

    bool IsEvil() override { return true; }
    void Start() override;
    void Update() override;
    void UseFire() override {}
    void PressSpecial() override {}
    void UseSpecial() override {}
    void BackSomersault(bool forceTumble) override;
    void ThrowMook(bool thrownByVelkis, int throwingPlayerNum) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void ChangeFrame() override;
    void AnimateSpecial() override;
    void AnimateRunning() override;
    void AnimateDeath() override;
};

// The devil's brain: the soldier's, but his shots are laughs.
class SatanAI : public PolymorphicAI {
    KAVOX_COMPONENT(SatanAI, PolymorphicAI)

  public:
    void GetInput(UnitBrainButtons& buttons) override;
};

#pragma once
// The common rifle soldier: two quick shots are followed by a longer pause, and
// a hit from a bullet, a blast or a blade makes him stumble back for a moment
// (no shots meanwhile). A head shot whose triple reaches his health takes his
// head off: he runs headless in a panic for a moment, then drops. He speaks
// with one of three voice sets (each with its own rifle), looks about while his
// brain is suspicious, brings his gun up when it turns alert, and dances in one
// of three rows.

#include <memory>

#include "enemies/mook.hpp"

namespace engine {
class Material;
}

class MookTrooper : public Mook {
    KAVOX_COMPONENT(MookTrooper, Mook)

  public:
    // The two other voice sets (sound holders), and which of the three his attack
    // sound uses.
    engine::Ref<engine::Component> secondSoundHolder, thirdSoundHolder;
    int soundHolderIndex = 0;
    // Updates left of the gun-raise when his brain turns alert, and the
    // look-around's counter (its first round holds the first cell a while).
    int gunAlertFrames = 6;
    int lookAroundFrames = -28;
    // The dance cell without a row offset, and whether a dance picks one of the
    // three rows at random.
    engine::Vector2 originalDancingFrames{0.0f, 0.0f};
    bool randomizeDancingFramesRow = false;
    // His voice and his dances are looks every peer draws alike: from a stream
    // seeded with the level's seed and his network id, apart from the stream
    // of his decisions.
    engine::SeededStream looksRandom{0};
    int hurtStumbleFrames = 0;
    float lastFireTime = 0.0f;
    // The body's look once headless.
    std::shared_ptr<engine::Material> decapitatedMaterial;

    void Start() override;
    void Update() override;
    void PlayAttackSound() override;
    void AnimateActualIdleFrames() override;
    void AnimateInseminationFrames() override;
    void SetGunSprite(int spriteFrame, int spriteRow) override;
    void Dance(float time) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void RunFiring() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
    void CheckFacingDirection() override;
    void ChangeFrame() override;
    void PressSpecial() override {}

  private:
    int gunRaiseColumn_ = -1;
};

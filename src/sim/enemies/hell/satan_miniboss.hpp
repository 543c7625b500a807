#pragma once
// The devil as a miniboss, and the brain that runs his fight: a fixed cycle of
// attack patterns. In his first stage he makes five jumping slams at the
// nearest hero, then two fire blasts, then shields himself for 15 s, and
// starts over; in his second stage the shield gives way to a summoning of hell
// worms (4.5 s in hard mode, 9.1 s otherwise), and the transformation into it
// restarts the cycle at the jumps. Without a hero alive he waits 2 s a
// thought and keeps his pattern. While shielded he aims at a random hero, at
// other times at the nearest. He laughs at every hero who dies, and no sound
// distracts him.
//
// The body reads the pattern and the aim point from the brain. Only the
// brain's owner thinks; the queue it makes reaches the other peers with the
// brain's own sync.

#include "ai/polymorphic_ai.hpp"
#include "enemies/hell/satan.hpp"
#include "engine/math/vector.hpp"

class SatanMinibossAI;

enum class SatanBossPattern : int {
    Idle = 0,
    Taunting = 1,
    Shielded = 2,
    Jumping = 3,
    Blasting = 4,
    HellWormSummon = 5,
};

class SatanMiniboss : public Satan {
    KAVOX_COMPONENT(SatanMiniboss, Satan)

  public:
    // In his second stage.
    bool isStage2Satan = false;

    // The second stage begins: his brain starts its cycle over at the jumps.
    void StartStage2Transformation();
    SatanBossPattern CurrentPattern() const;
};

class SatanMinibossAI : public PolymorphicAI {
    KAVOX_COMPONENT(SatanMinibossAI, PolymorphicAI)

  public:
    SatanBossPattern pattern = SatanBossPattern::Jumping;
    int repeatPatternCount = 0;
    // Where he stood on waking.
    float centerStageX = 0.0f;
    engine::Ref<SatanMiniboss> satan;
    // Laughs this brain started (for counts).
    int laughsStarted = 0;

    SatanBossPattern GetSatanPattern() const { return pattern; }
    void ResetPattern() { pattern = SatanBossPattern::Jumping; }
    // Shielded: a random hero's position; otherwise the nearest hero's.
    engine::Vector3 GetTargetPosition();
    // When he lands: idle, he forgets what he had queued.
    void Land();

    void Awake() override;
    void DoAlertedThink() override;
    void HearSound(float, float) override {}
    void HearSilencedSound() override {}
    void FullyAlert(float x, float y, int playerNum) override;
    void TryLaughAtDeadPlayer(int deadPayerNum) override;

  private:
    bool IsHardMode() const;
};

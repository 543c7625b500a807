#pragma once
// The undead trooper: the hell's skeleton rifle soldier. Killed, he lies still
// until a hero comes near, then gets up again after a moment (with 2 of his 3
// health), flickering as he is about to rise, and his brain looks about on
// both sides. A shot while he lies there starts his wait afresh; a silenced
// bullet kills him for good. He may start the level as a corpse. Raised
// through a portal he plays the summoning frames (and ignores alerts) until
// the portal lets him go, and leaves a red ghost trail as he somersaults out.
//
// Every peer runs the same corpse: the hero near it, its wait (the unit's own
// stream) and its rising are alike everywhere.

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_trooper.hpp"
#include "units/direction_enum.hpp"

class UndeadTrooper : public MookTrooper {
    KAVOX_COMPONENT(UndeadTrooper, MookTrooper)

  public:
    UndeadTrooper() { maxHealth = 3; }

    float resurrectionDelay = 0.4f;
    int resurrectionFrame = -1;
    bool isResurrecting = false;
    bool isAssissinated = false;
    float fadeTrailDelay = 0.0f;
    int summoningFrames = -1;
    int faderCount = 0;
    // The side of the portal that raised him (its summoning row).
    DirectionEnum summonToDirection = DirectionEnum::Up;
    // Times this peer's copy has risen.
    int timesRisen = 0;

    // The wait before a rise: 0.4 s in hard mode, else 1 s, and up to half a
    // second more (the unit's own draw).
    void ResetResurrectionDelay();
    void Resurrect();
    void FinishResurrecting();
    // The summoning frames a portal plays on the soldier it raises.
    void StartSummoningAnimation() override;
    bool PlayingSummoningAnimationIntro() override { return summoningFrames > 8; }
    bool PlayingSummoningAnimation() override { return summoningFrames > 0; }
    void StopSummoningAnimation() override { summoningFrames = -1; }
    void FrontSomersault();
    // Whether a corpse could get up now (not headless, torn open, frozen, ...).
    bool MayRise() const;

    void Start() override;
    void Update() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void FullyAlert(float alertX, float alertY, int playerNum_) override;
    void PlayPanicSound() override;
    void PlayGreetingSound() override;
    void PlayConfusedSound() override;
    void AnimateIdle() override;
    void IncreaseFrame() override;
    void ChangeFrame() override;
    void CreateFaderTrailInstance() override;
};

// The undead trooper's brain: it does not look about while he is summoned,
// and when he has risen it looks both ways before it turns back.
class UndeadTrooperAI : public PolymorphicAI {
    KAVOX_COMPONENT(UndeadTrooperAI, PolymorphicAI)

  public:
    void LookForEnemy() override;
    void FinishResurrecting() override;
};

#pragma once
// The undead suicide soldier: the suicide soldier of the hell, with a longer
// fuse. Alerted he screams (from then on he is charged), runs at the heroes
// and, a hero close ahead, leaps at him and bursts where he lands; he leaps
// off ledges too, and any landing once he has screamed sets him off. Killed he
// goes off sooner than the living one (0.6 to 0.8 s).
//
// His blast is a burst of red slime that sets nothing alight; his owner sets
// it off and tells the other peers, so a landing seen on every peer bursts
// once. Knocked onto his face he lies dazed, groaning, and bursts 1.75 s
// later. Held in a warlock's portal he plays the summoning poses and takes no
// notice of alerts, fire or wind until the portal lets him go.

#include "ai/suicide_ai.hpp"
#include "enemies/mook_suicide.hpp"

class MookSuicideUndead : public MookSuicide {
    KAVOX_COMPONENT(MookSuicideUndead, MookSuicide)

  public:
    // Leaps this peer's copy has made.
    int leaps = 0;
    // The dazed groan of a soldier knocked down, cut off by his blast.
    engine::Ref<engine::AudioSource> fallenAudio;
    // The summoning poses: -1 when not summoning, else 14 down to 1; the way
    // the portal that holds him faces.
    int summoningFrames = -1;
    DirectionEnum summonToDirection = DirectionEnum::Up;
    // His ghost trail as he somersaults out of a portal: one image every
    // 0.02 s, in two shades by turns.
    float fadeTrailDelay = 0.0f;
    int faderCount = 0;

    // The leap: forward at 1.2 times his speed, up at 0.9 of his jump, tumbling.
    void Leap();

    void Start() override;
    void Update() override;
    void CreateFaderTrailInstance() override;
    void GetEnemyMovement() override;
    void Land() override;
    bool BlastHeldBack() const override { return exploded; }
    void QuietBeforeBlast() override;
    float BlastLift() const override { return blastForce * 15.0f; }
    void ShowBlast() override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;
    void Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) override;
    void FallOnFace() override;
    void RunFallen() override;
    void AnimateFallen() override;
    void ChangeFrame() override;
    void FullyAlert(float alertX, float alertY, int playerNum_) override;
    void BurnInternal(int damage, int direction) override;
    void StartSummoningAnimation() override;
    void StopSummoningAnimation() override { summoningFrames = -1; }
    bool PlayingSummoningAnimation() override { return summoningFrames > 0; }
    bool PlayingSummoningAnimationIntro() override { return summoningFrames > 8; }

  private:
    bool wasSpecial_ = false;
};

// His brain: the suicide soldier's, with an 8 s fuse; it leaps at a hero
// within 54 ahead instead of blowing up beside him, and off a ledge ahead.
class UndeadSuicideAI : public SuicideAI {
    KAVOX_COMPONENT(UndeadSuicideAI, SuicideAI)

  public:
    UndeadSuicideAI() { suicideTimer = 8.0f; }

    void DoAlertedThink() override;
    void GetInput(UnitBrainButtons& buttons) override;
};

#pragma once
// Worms and maggots: live debris that falls out of bodies (the boomer's burst
// throws maggots), lands, crawls along the blocks, flees from living units,
// crawls to enemy corpses and nibbles them, and bursts in a little gore when it
// is crushed by a unit walking over it, blown up or burnt; it never ages. The
// small maggot climbs over the corpse it nibbles. During its
// first 4 s it cannot die. Each peer has its own: nothing is sent.

#include <vector>

#include "projectiles/shrapnel.hpp"

class Unit;

class Worm : public Shrapnel {
    KAVOX_COMPONENT(Worm, Shrapnel)

  public:
    float crawlFrameTimer = 0.0f, crawlFrameRate = 0.16f, tumbleFrameRate = 0.06f;
    int crawlFrame = 0;
    float randomNibbleDist = 0.0f;
    int direction = -1;
    bool hasTumbleFrames = true;
    float creationTime = 0.0f;
    float _randomCrawlFrameRate = 0.16f;
    float force = 100.0f;
    int count = 6;
    float wormBehaviourTimer = 0.0f;
    engine::Ref<Unit> lastNearbyLivingUnit, lastNearbyDeadUnit;
    // Every worm alive on this peer.
    static std::vector<Worm*>& worms();
    // Worms this peer has seen burst.
    static inline engine::EngineLocal<int> squashedHere;

    virtual void Gib();
    virtual void RunCorpseNibble();
    virtual void RunCrawling(float speedM);
    virtual void RunTumble();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void EffectFirstUpdate() override;
    void EffectDie() override;
    bool Step() override;
    void Death() override;

  protected:
    void ShowCell(int column, int row);
    float dt_ = 0.0f;
};

class Maggot : public Worm {
    KAVOX_COMPONENT(Maggot, Worm)

  public:
    void RunCrawling(float speedM) override;
    void Gib() override;
};

class MaggotSmall : public Worm {
    KAVOX_COMPONENT(MaggotSmall, Worm)

  public:
    int corpseNibbleDirection = 1;
    void Awake() override;
    void RunCrawling(float speedM) override;
    // It climbs up and down over the corpse it nibbles, and rests on it (no
    // gravity in a step it starts there).
    void RunCorpseNibble() override;
    bool Step() override;
    void Gib() override;

  private:
    // The nearest dead enemy-side body within 32.
    Unit* NearCorpse() const;
};

namespace hell_templates {
inline constexpr const char* kMaggot = "Hell Maggot";
inline constexpr const char* kMaggotSmall = "Hell Maggot Small";
}  // namespace hell_templates

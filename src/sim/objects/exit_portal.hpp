#pragma once
// The exit portal: in a hell level the last checkpoint opens a rift in the sky
// instead of calling the helicopter, and the sky turns to night as it comes
// (its first frame starts the weather's blend). It sinks toward the ground,
// hurts and shoves whatever comes too close, draws the air in and eats the
// scenery around it (steel too: nothing within its reach is spared), and it
// fills with blood: by itself while it is on screen, and from blood that lands on
// it. Once full, any hit or blood drop opens it on every peer; heroes that
// touch the open portal are spun into it and the level is won.
//
// Each peer runs its own portal under the map's exit-portal id; the opening
// travels as `OpenPortal`, which any peer whose portal filled may send and
// which opens a portal once.

#include "engine/engine.hpp"
#include "objects/live_count.hpp"

class HellEndPortal;
struct DamageObject;
struct DecalInfo;
namespace engine {
class AudioSource;
}

class HeroLevelExitPortal : public engine::Behaviour {
    KAVOX_COMPONENT(HeroLevelExitPortal, engine::Behaviour)

  public:
    // The newest portal of the running engine.
    static HeroLevelExitPortal* instance();

    bool firstFrame = true;
    bool opened = false;
    float bloodAmount = 0.0f, bloodLimit = 50.0f;
    float windDistance = 48.0f, windSpeed = 90.0f;
    float portalCounter = 0.0f, portalRate = 2.0f;
    float damageBackgroundRadius = 0.0f, damageBackgroundCounter = 0.0f;
    float damageBackgroundGrowSpeed = 32.0f;
    float desiredHeight = 0.0f;
    float lastWindY = 0.0f;
    float portalVisualsDelay = 0.4f;
    engine::Ref<HellEndPortal> portalVisuals;
    float bloodIncreaseTimer = 0.0f, bloodIncreaseRate = 0.3f;
    float audioVolume = 0.7f;
    double lastLightningSound = 0.0;

    void Awake() override;
    void Update() override;
    // Opens the portal (once), on every peer.
    void OpenPortal();
    // Blood landed on it (the message blood particles send).
    void CreateDecal(DecalInfo decal);
    void BloodLanded();
    // A hit on it: opens it once it is full.
    bool Damage(DamageObject damage);
    // The ground the portal sinks toward: the highest of five columns under it,
    // when that lies more than 120 below.
    void CalculateDesiredHeight();
    float FillRatio() const { return bloodLimit > 0.0f ? bloodAmount / bloodLimit : 1.0f; }
    // The pull of the air into it, within `windDistance`: 0.4 of `windSpeed`
    // while it fills, 0.66 once it is over full, 1.3 when it opens. It is made
    // again when the portal has sunk a cell below the last one.
    void CreateWind();
    void CreateStrongerWind();

  private:
    void SendOpen();
    void Sink(float dt, float above);
    void EatScenery(float dt);
    void Suck(float speed);
    engine::Ref<engine::AudioSource> hum_;
    LiveCount<HeroLevelExitPortal> live_;
};

// Added to a hero going into the open portal: it circles the portal's middle,
// spins, shrinks and vanishes.
class SpinAndScaleDown : public engine::Behaviour {
    KAVOX_COMPONENT(SpinAndScaleDown, engine::Behaviour)

  public:
    engine::Ref<HeroLevelExitPortal> exitPortal;
    float lerp = 1.0f, delay = 0.25f, distanceFromCenter = 0.0f;
    void Update() override;

  private:
    bool started_ = false;
};

namespace exit_portal_templates {
// The exit portal under the name the map makes it by.
void Register(engine::Engine& e, const std::string& name);
}  // namespace exit_portal_templates

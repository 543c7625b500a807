#pragma once
// The plants of a level. Grass and hanging vines are destroyable doodads that
// lean when pushed (a wobbling sprite), throw leaves when hit and hide the units
// that crouch in them; shots fly on through them. A tree's crown bends away
// from blasts (a blast further than 48 units arrives later, at 200 units a
// second), wobbles back, sheds leaves and shakes its coconuts loose one at a
// time. Damageable scenery passes the push of shots flying through it on to a
// tree or a wobbling sprite.
//
// Every peer runs its plants from the same hits and blasts: the only draws that
// change the world (which coconut falls) come from the tree's own stream, seeded
// by its cell.

#include <memory>
#include <optional>
#include <vector>

#include "ai/decision_time.hpp"
#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "objects/doodad_destroyable.hpp"

class Grenade;
class TestMarvadiAnim;

// A sprite that sways with the push it is given and springs back upright: the
// push sets the speed of its top edge, a spring pulls the top back, and each
// time the top swings through upright it keeps 40 % of its speed, until less
// than 0.1 would be left and it stands still. It turns its own object about the
// object's foot so that its top lies `topXOffset` x `intensity` to the side.
class WobbleSprite : public engine::Behaviour {
    KAVOX_COMPONENT(WobbleSprite, engine::Behaviour)

  public:
    // The box a pushed point must lie in (centred on the object, feet at its y).
    float width = 16.0f, height = 16.0f;
    // The strongest push taken.
    float maxWindXi = 100.0f;
    // For this long after a push only a sway that has nearly died is replaced.
    float ignoreTime = 0.3f;
    float intensity = 1.0f;
    // The sideways shift of the top and its speed.
    float topXOffset = 0.0f, windXI = 0.0f;
    float ignoreTimer = 0.0f;
    // The turn that shows the shift, in degrees.
    float angle = 0.0f;

    // A push at (x, y) of (xI, yI): counts only within the box (its height
    // extended 16 up), either side alike.
    void UpdateWindXI(float x, float y, float xI, float yI);
    // A push without the box test.
    void UpdateWindXI(float xI);
    void Update() override;
    // One step of the spring (the frame's own step calls it).
    void Step(float dt);
};

// A doodad that registers with the map's grass-and-blood list from its start
// until it collapses, and joins the list of jiggling doodads of the block it
// stands on (units standing on that block push it).
class JiggleDoodad : public DoodadDestroyable {
    KAVOX_COMPONENT(JiggleDoodad, DoodadDestroyable)

  public:
    // Jiggly: the block it is attached to lists it among the things that
    // rustle and lean under whoever walks that block.
    JiggleDoodad() { isJiggly = true; }
};

class DoodadGrass : public JiggleDoodad {
    KAVOX_COMPONENT(DoodadGrass, JiggleDoodad)

  public:
    DoodadGrass();

    engine::Ref<WobbleSprite> wobbleSprite;
    float createGrassBitTimer = 0.2f;
    float damageSoundCooldown = 0.0f;
    bool playDamageSound = true;
    engine::Color grassColor{0.24f, 0.6f, 0.2f, 1.0f};
    // Pushes this doodad has passed on (the pushes' own count), so that a push
    // reaching it again through a connected doodad goes no further.
    int lastPushPassed = -1;

    void Awake() override;
    void Update() override;
    void SetupFirstFrame() override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // Shots fly on through it.
    std::optional<bool> ShotHitShows() const override { return false; }
    void ApplyForce(float x, float y, float xI, float yI) override;
    void ApplyForce(float x, float y, float xI, float yI, float forceM) override;
    void ApplyForce(float xI, float yI, float force) override;
    using Doodad::ApplyForce;
    void TouchGrass(int /*playerNum*/) override {}
    void ShakeEffects(float xI, float yI) override;
    void MakeEffectsDamaged() override;
    void MakeEffectsDeath() override;
    void DropGibs() override;
    // The end pictures of a row of grass.
    void SetupGrass();
    // The number of pushes handed on so far, on this peer.
    static int PushesStarted();

  protected:
    void Leaves(int count, float x, float y, float depth, float xI, float yI, float force);
};

// The same plant hung under a block.
class DoodadHangingVines : public DoodadGrass {
    KAVOX_COMPONENT(DoodadHangingVines, DoodadGrass)

  public:
    DoodadHangingVines();
};

// Alien fronds: grass that a hero's touch makes curl up (with the fronds linked
// to it) over four frames of 0.045 s; curled, it counts as dead and hides no
// one, and it wakes the alien telepathy markers around its cell. An enemy's
// touch does nothing. The host's copy feels the touch and curls the fronds on
// every peer on its word, at one moment of its clock.
class DoodadAlienFronds : public DoodadGrass {
    KAVOX_COMPONENT(DoodadAlienFronds, DoodadGrass)

  public:
    bool suckingIn = false;
    int suckingFrame = 0;
    float suckingInCounter = 0.0f;
    std::vector<engine::Ref<DoodadAlienFronds>> otherFronds;

    void Update() override;
    void TouchGrass(int playerNum) override;
    // The host's word that a hero touched them (from the host alone).
    void CurlRPC();
    void SuckIn();
    void SetSuckingInFrame();
    // One step of the curl, `dt` seconds long (the frame's own step calls it).
    void StepCurl(float dt);

  private:
    bool curlSent_ = false;
    decision_time::Pending curling_;
    void CurlWhenDue();
};

// What every hero and soldier does to the plants each frame: standing near the
// ground on a block, it pushes the plants growing on that block and lets them
// feel its touch (grass leans, fronds curl); hanging from a doodad it does the
// same to that doodad. A unit on the move also shakes the slime around it.
// Their own frame steps call it, after the rest of the step.
namespace WavyGrassEffector {
void Push(TestMarvadiAnim& unit);
}

// A tree's crown: bends from blasts, wobbles, sheds leaves, drops coconuts.
class TreeFoliage : public engine::Behaviour {
    KAVOX_COMPONENT(TreeFoliage, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> bone, frontFoliage, backFoliage, counterRotator,
        leafSpawningPoint;
    float bendM = 1.0f;
    float wobbleI = 0.0f, wobbleOffset = 0.0f;
    float x = 0.0f, y = 0.0f;
    float angleOffset = 0.0f, angleI = 0.0f;
    bool resting = true;
    float bendBackDelay = 0.0f;
    float shockWaveDelay = 0.0f;
    bool shakePending = false;
    float delayedXDiffNorm = 0.0f, delayedYDiffNorm = 0.0f, delayedForce = 0.0f;
    float shockWaveTravelSpeed = 200.0f;
    float shockWaveInstantDistance = 48.0f;
    float leafSpawningRange = 20.0f;
    int totalLeaves = 30;
    int maxTotalLeaves = 30;
    std::vector<engine::Ref<Grenade>> coconuts;
    float coconutCounter = 0.0f, coconutShakeAmount = 0.0f;
    int coconutFallIndex = -1;
    bool foliageWobble = true;
    float t = 0.01f;
    bool useAngleM = false;
    float useAngleMM = 1.0f;
    bool useBendBackDelay = true;
    float wobbleInheritDelay = 0.0f, wobbleInheritDelayCounter = 0.0f;
    float wobbleInherentM = 30.0f;
    float wobbleReturnM = 20.0f;
    float wobbleDampening = 6.0f;
    float initialWobbleInheritM = 0.5f;
    // Leaves thrown so far (what the leaf bursts showed).
    int leavesThrown = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A shake from (xDiffNorm, yDiffNorm) away, `distance` from its source.
    virtual void Shake(float xDiffNorm, float yDiffNorm, float force, float distance,
                       bool createLeaves);
    void RegisterCoconut(Grenade* coconut);
    // One step of `dt` seconds (the frame's own step calls it).
    void Step(float dt);
    // The shake at once.
    void ShakeNow(float xDiffNorm, float yDiffNorm, float force, bool createLeaves);

  protected:
    Randomf& Stream();

  private:
    std::optional<Randomf> stream_;
};

// Scenery that passes a shot's push on to a tree or a wobbling sprite.
class DamageableScenery : public engine::Behaviour {
    KAVOX_COMPONENT(DamageableScenery, engine::Behaviour)

  public:
    engine::Ref<TreeFoliage> affectedFolliage;
    engine::Ref<WobbleSprite> wobbleSprite;
    float x = 0.0f, y = 0.0f, xRadius = 32.0f, yRadius = 32.0f;
    float speedAbsorbM = 0.2f;
    float lastHitTime = -10.0f, hitDelay = 0.33f, randomExtraDelay = 0.3f;
    float chanceToActuallyShake = 0.333f;

    void Start() override;
    // A shot passes through at (xI, yI); false when it came too soon after the last.
    virtual bool Knock(float xI, float yI);
    // Gives a tree its crown's reach for shots: a child `height` above its foot
    // that passes what it takes on to the tree.
    static DamageableScenery& AddToTree(engine::GameObject& treeObject, TreeFoliage& tree,
                                        float height);

  private:
    std::optional<Randomf> stream_;
};

// A plant that does nothing but note where it stands.
class Vegetation : public engine::Behaviour {
    KAVOX_COMPONENT(Vegetation, engine::Behaviour)

  public:
    float x = 0.0f, y = 0.0f, size = 9.0f, rustleAmount = 0.0f;
    bool rustling = false;
    float t = 0.01f, bounciness = 1.0f;
    bool clockwiseIsRight = true;
    void Awake() override;
    void Update() override;
    void Rustle(float, float, float) {}
    void Rustle(float) {}
};

// The seed of a level object's stream, from its cell: the same on every peer.
int CellSeed(float x, float y, int salt);

#pragma once
// A pod of cloned soldiers hanging from a cave's ceiling. A hero coming into
// view below it (or a shot) makes it drop: it shakes, falls, crushes the units
// under it and the ground it lands on (often breaking through), settles, opens
// its doors and throws out eight soldiers, one every half second, right and
// left by turns. Shot to pieces it bursts and falls as a broken shell.
//
// The host alone decides the drop: it sees a hero under the pod (by the view
// every peer shares) or its copy is hit, and it sends `Drop` to every peer
// once. Every peer, the host too, lets go the decision delay after the host's
// word, on the host's clock, so the fall, the landings and the doors run on
// one frame everywhere; the host alone makes the soldiers, over the network,
// so every peer holds the same eight. A peer that joins later reads where it
// landed.

#include <optional>

#include "ai/decision_time.hpp"
#include "objects/doodad.hpp"

namespace engine {
class SpriteSM;
}

// The pod's template, placed by a vehicle cell of variation 6.
inline constexpr const char* kClonePodTemplate = "Clone Pod";

class ClonePod : public Doodad {
    KAVOX_COMPONENT(ClonePod, Doodad)

  public:
    ClonePod() { attatchToTerrain = false; }

    // ---- template values ----
    // The soldier thrown out; empty: the level theme's soldier.
    std::string mookPrefab;
    // The clip played at each throw (by its name in the sound bundle); the
    // stop sound is kept with the template and nothing plays it.
    std::string throwSound, stopSound;
    MaterialRef hurtMaterial, normalMaterial;
    engine::Ref<engine::GameObject> doorsCollider, ceilingCollider;
    int startHealth = 20;

    // ---- state ----
    float shakeDelay = 0.3f;
    bool disturbed = false;
    bool waitingToDrop = true;
    float dropCounter = 0.0f;
    float offScreenDelay = 0.1f;
    float bottomYOffset = -8.0f;
    float openingCounter = 0.0f;
    int openingFrame = 0;
    bool opening = false;
    int spawnFrame = 0;
    float spawnCouner = 0.0f;
    bool chuckingMooks = false;
    int mookSpawnCount = 0;
    float hurtCounter = 0.0f;
    engine::SpriteSM* sprite = nullptr;
    int spritePixelWidth = 70;
    bool extraGroundCrush = true;
    float t = 0.0f;
    bool hasDropped = false;
    float lastDoodadHurtTime = 0.0f;
    float groundHeight = -200.0f;
    std::optional<MapRayHit> raycastHitMiddle, raycastHitLeft, raycastHitRight, raycastHit;
    bool leftGround = false, rightGround = false, middleGround = false;

    void Start() override;
    void Update() override;
    void AttachDoodadToGround() override;

    // On the deciding peer (the host; offline this one): asks every peer to
    // drop the pod (where no boss guards the ground below). Elsewhere nothing.
    void Disturb() override;
    // Every peer, from the host: the pod lets go, once, the decision delay
    // after the host's word.
    void Drop();
    // Whether this peer decides the drop: the host, or any peer offline.
    static bool DecidesDrop();
    // Whether the host's drop waits for its moment here.
    bool DropWaits() const { return drop_.waiting; }
    bool Damage(DamageObject damage) override;
    // At most one hit per 0.06 s is taken.
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;

    virtual void SpawnMook();
    virtual void GetGroundHeight();
    virtual void CheckCrushGroundWhenStanding();
    virtual void DamageGroundBelow(bool forced);
    // Places the object at (x + xOffset, y), at depth 5.
    virtual void SetPosition(float xOffset);
    using KavoxObject::SetPosition;
    // Shows the throw's column for `spawnFrame`.
    void SetSpawnFrame();
    // Shows column `c` of the sheet.
    void ShowColumn(int c);

    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  private:
    // Lets go once the host's drop is due.
    void DropWhenDue();
    void RunFall();
    void RunDoors();
    void Burst();
    // The host's drop, waiting for its moment; whether the host sent it.
    decision_time::Pending drop_;
    bool dropSent_ = false;
};

// The pod's closed doors and roof: the shots that strike them strike the pod.
class ClonePodShell : public engine::Behaviour {
    KAVOX_COMPONENT(ClonePodShell, engine::Behaviour)

  public:
    engine::Ref<ClonePod> pod;
    bool Damage(DamageObject damage);
};

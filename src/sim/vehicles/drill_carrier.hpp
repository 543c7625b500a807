#pragma once
// The drill carrier: a troop transport that lies buried under the ground. When
// the camera first sees the column of ground above it, it drills straight up
// through the blocks at 40 a second, crushing what stands over its drill,
// stops 12 under the surface, opens its hatch and throws out eight soldiers,
// one every 0.5 s, right and left in turn. Dug loose while it waits, it falls
// as an inert wreck.
//
// It drives nowhere and has no weapon. Its owner (the host) moves it and sends
// its place; the throw timer and count run on every peer, and only the host
// makes the soldiers, through the map's networked spawn.

#include <string>

#include "engine/physics/raycast_hit.hpp"
#include "vehicles/mook_truck.hpp"

namespace engine {
class AudioSource;
class SpriteAnimator;
}  // namespace engine

class DrillCarrier : public MookTruck {
    KAVOX_COMPONENT(DrillCarrier, MookTruck)

  public:
    DrillCarrier();

    float targetY = 0.0f;
    bool activated = false;
    bool setupActivate = false;
    float shakeCounter = 0.0f;
    engine::Ref<engine::SpriteAnimator> drillSprite, tracksSprite;
    bool middleGround = false;
    engine::RaycastHit raycastHitMiddle;
    bool dislodged = false;
    bool throwing = false;
    float throwTimer = 0.0f;
    // The drill has gone through a unit: it stays bloody for good.
    bool drillBloodied = false;
    bool opening = false;
    float openingCounter = 0.0f;
    int openingFrame = 0;
    int spawnFrame = 0;
    float spawnCouner = 0.0f;
    std::string stopSound = "drill_carrier_stop", throwSound = "drill_carrier_throw",
                drillLoop = "drill_carrier_drill";
    float forceXPos = 0.0f;
    float drillCounter = 0.0f;
    int drillCount = 0;
    engine::Ref<engine::AudioSource> audio;
    // The up button of the frame before.
    bool wasUp = false;
    // The sprite's cell last shown, by its pixel x on the one-row sheet (the
    // tests read it).
    int CellPixelShown() const { return CellShown() * 64; }

    void Start() override;
    void Update() override;
    bool Activate() override;
    void RunInput() override;
    void RunMovement() override {}
    void RunAI() override;
    void FireWeapon() override;
    void RunAnimations() override {}
    void RunStanding() override;
    void GetGroundHeight() override;
    void CheckCrushGroundWhenStanding() override;
    void DamageGroundBelow(bool forced) override;
    void SetPosition(float xOffset) override;
    void SetDeathFrame() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void BounceOnDeath() override;
    void SetSyncedSpawnCount(int count) override;
    bool DrivenByOwner() const override { return true; }
    // Come loose (and not dead since), it is inert on every peer.
    bool EndedWithoutDeath() const override { return dislodged && !isDead; }
    void EndWithoutDeath() override { Dislodge(); }
    void BloodyDrill();

  private:
    void FirstFrameSetup();
    void RunCarrierSteps();
    void MeasureTargetAgain();
    void Drill();
    void StopDrilling();
    void CheckComeLoose();
    void Dislodge();
    void StopAnimations();
    void ShowPixel(int px) { ShowCell(px / 64); }
    static int SpawnFramePixel(int frame);
    bool RayHits(float ox, float oy, float dx, float dy, float length,
                 engine::RaycastHit& hit) const;
};

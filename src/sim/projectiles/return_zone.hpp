#pragma once
// A square owned by one player that catches the shots of every other side, holds
// them a moment and sends them back as that player's shots (what a caught shot
// does is the shot's). It is active for its life, then lingers for its grace
// (still turning shots back, but no longer holding them) and ends; when its
// owner's player dies, the active time ends at once and at most a second of
// lingering is left. The projectile controller keeps the zones that are active
// or lingering.

#include "units/kavox_object.hpp"

class ProjectileReturnZone : public KavoxObject {
    KAVOX_COMPONENT(ProjectileReturnZone, KavoxObject)

  public:
    float radius = 32.0f;
    float life = 3.0f;
    int playerNum = -1;
    float deathGrace = 2.1f;
    engine::Ref<engine::Behaviour> firedBy;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    float initialLife_ = -1.0f;
};

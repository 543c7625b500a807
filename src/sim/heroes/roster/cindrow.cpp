/*
 * Adds a jetpack to Kordath: PressSpecial spends one ammo on the lift-off, and Update then runs
 * the hover while the special is held. The jetpack object keeps the hover's state, which Jump,
 * Land and PressSpecial each change. A melee blow into terrain breaks a cage or throws the special
 * grenade.
 */
#include "heroes/roster/cindrow.hpp"

#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/projectile_controller.hpp"
#include "terrain/cage.hpp"

void Cindrow::Update() {
    Kordath::Update();
    if (health > 0 && special) RunJetpack();
}

void Cindrow::Jump(bool wallJump) {
    // Turned before the base jump, while his motion is still what it was before the jump.
    jetpack.TurnForJump(*this);
    Kordath::Jump(wallJump);
}

void Cindrow::Land() {
    Kordath::Land();
    jetpack.hoverTime = 0.0f;
}

void Cindrow::PressSpecial() {
    // The lift-off takes the place of the special's throw.
    if (health < 1 || SpecialAmmo() < 1 || hasBeenCoverInAcid || doingMelee) return;
    // The owner alone creates the wall, then sets it up by a call to all peers, so each copy
    // learns whose it is.
    if (IsMine() && liftOffBlastFlameWall) {
        const float f = FacingSign();
        engine::GameObject* go = Networking::Instantiate(
            *liftOffBlastFlameWall, {x - 5.0f * f, y + 9.0f, 0.0f}, engine::Quaternion::identity());
        if (go != nullptr)
            if (auto* wall = go->GetComponent<FlameWallExplosion>())
                Networking::RPC(PID::TargetAll(), RpcSignature(*wall, "Setup"), false, playerNum(),
                                static_cast<engine::Behaviour*>(this), DirectionEnum::Any);
    }
    // Added to his speed, not set: falling at -60 he leaves at 40, and already rising at 50 he
    // leaves at 150.
    yI += 100.0f;
    jetpack.Start();
    SetSpecialAmmo(SpecialAmmo() - 1);
}

void Cindrow::RunJetpack() {
    if (jetpack.Run(*this, t, -0.02f) != jetpack_heroes::JetpackHover::Step::Pulsed) return;
    // Two plumes of exhaust, one under each nozzle.
    const float f = FacingSign();
    const engine::Vector3 v = jetpack.currentJetpackDirection * 0.3f;
    // Both plumes sit behind his middle: facing right they are at x - 10 and x, facing left at x
    // and x + 10.
    for (float side : {-5.0f, 5.0f})
        EffectFeedback::Get().PlumeParticle(x + side - 5.0f * f, y + 13.0f, 4.0f, 4.0f, v.x, v.y,
                                            0.6f, 1.3f);
}

bool Cindrow::TryMeleeTerrain(int, int) {
    const float f = FacingSign();
    // The reach is the fist's own: an offset does not lengthen it.
    auto hit = Map::Collision().Raycast({x - 4.0f * f, y + 4.0f, 0.0f}, {f, 0.0f, 0.0f}, 16.0f,
                                        Map::State().groundLayer);
    if (!hit || !hit->object) return false;
    engine::GameObject* go = hit->object;
    Cage* cage = go->GetComponent<Cage>();
    // The ray may meet a piece of a cage whose Cage component sits on the parent.
    if (!cage && go->transform().parent())
        cage = go->transform().parent()->gameObject().GetComponent<Cage>();
    if (cage) {
        // Deals the cage's whole remaining health in one blow.
        MapController::Damage_Networked(this, &cage->gameObject(), cage->health, DamageType::Melee,
                                        0.0f, 40.0f, hit->point.x, hit->point.y);
        return true;
    }
    // Any other terrain: the special grenade leaves the hand; the ground is spared.
    if (IsMine() && specialGrenade)
        ProjectileController::SpawnGrenadeOverNetwork(*specialGrenade, this, x + 3.0f * f,
                                                      y + 12.0f, 0.001f, 0.011f, 250.0f * f, 10.0f,
                                                      playerNum(), 1.0f);
    // True on the other peers as well, where no grenade is made, so the blow counts as landed on
    // each.
    return true;
}

KAVOX_REGISTER(Cindrow) {}

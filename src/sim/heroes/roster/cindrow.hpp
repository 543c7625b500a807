#pragma once
// Cindrow: a jetpack machine gunner. His special is a lift-off: a wall of
// flame bursts from the ground under him and the jetpack throws him up, then
// hovers him for as long as the special is held, up to a second and a half,
// steered with left and right. His melee into terrain throws his special
// grenade instead of hurting the ground.

#include "heroes/roster/kordath.hpp"

class Cindrow : public Kordath {
    KAVOX_COMPONENT(Cindrow, Kordath)

  public:
    jetpack_heroes::JetpackHover jetpack;
    // The flame wall of a lift-off (a template holding a FlameWallExplosion).
    engine::GameObject* liftOffBlastFlameWall = nullptr;

    void Update() override;
    void Jump(bool wallJump) override;
    void Land() override;
    void PressSpecial() override;
    bool TryMeleeTerrain(int offset, int meleeDamage) override;
    void RunJetpack();
};

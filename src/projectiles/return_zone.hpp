#pragma once
// A zone that catches the shots of other sides and sends them back: its side,
// its firer (the shots it turns become his), its square's half-size and the
// seconds it still holds the shots it caught. The projectile controller keeps
// the zones that are active.

#include "units/kavox_object.hpp"

class ProjectileReturnZone : public KavoxObject {
    KAVOX_COMPONENT(ProjectileReturnZone, KavoxObject)

  public:
    int playerNum = -1;
    float radius = 32.0f;
    float life = 1.0f;
    engine::Ref<engine::Behaviour> firedBy;
};

#pragma once
// Projectiles, grenades and satchel packs as the level map's registries know them;
// their flight and effects build on these.

#include "engine/engine.hpp"

class Projectile : public engine::Behaviour {
    KAVOX_COMPONENT(Projectile, engine::Behaviour)
};

class Grenade : public engine::Behaviour {
    KAVOX_COMPONENT(Grenade, engine::Behaviour)
};

class SachelPack : public engine::Behaviour {
    KAVOX_COMPONENT(SachelPack, engine::Behaviour)
};

#include "projectiles/projectile_kinds.hpp"

#include "net/rpc_security.hpp"

void Projectile::Death() {
    engine::Engine::Current().Destroy(gameObject());
}

void Grenade::Knock(float, float, float xI_, float yI_) {
    xI = xI_;
    yI = yI_;
}

KAVOX_REGISTER(Projectile) {}
KAVOX_REGISTER(Grenade) {
    // Whoever shot a coconut tells the others.
    AllowedRPC(t, "Knock", &Grenade::Knock, RpcRule::Anyone);
}
KAVOX_REGISTER(SachelPack) {}

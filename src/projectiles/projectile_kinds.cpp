#include "projectiles/projectile_kinds.hpp"

#include "net/rpc_security.hpp"

void Grenade::Knock(float, float, float xI_, float yI_) {
    xI = xI_;
    yI = yI_;
}

void Grenade::SetupGrenade(int newSeed, int pNum, engine::Behaviour* firedBy_) {
    seed = newSeed;
    playerNum = pNum;
    random = std::make_shared<Randomf>(newSeed);
    firedBy = firedBy_;
}

void Grenade::Launch(float x_, float y_, float xI_, float yI_) {
    SetXY(x_, y_);
    xI = xI_;
    yI = yI_;
    if (random) life = lifeM * (2.0f + random->value());
    SetEnabled(true);
}

void Grenade::ReduceLife(float launchLifeM) {
    life *= launchLifeM;
    if (life <= 0.0f) life = 0.01f;
}

KAVOX_REGISTER(Grenade) {
    // The thrower's peer owns the grenade and sets it up on every peer.
    AllowedRPC(t, "SetupGrenade", &Grenade::SetupGrenade, RpcRule::OwnerOnly);
    AllowedRPC(t, "Launch", &Grenade::Launch, RpcRule::OwnerOnly);
    AllowedRPC(t, "ReduceLife", &Grenade::ReduceLife, RpcRule::OwnerOnly);
    // Whoever shot a coconut tells the others.
    AllowedRPC(t, "Knock", &Grenade::Knock, RpcRule::Anyone);
}
KAVOX_REGISTER(SachelPack) {}

#pragma once
// What a hero steers from afar instead of itself. The remote-control car is a
// character of its own (a TestMarvadiAnim) that also answers ExplosiveRemote; a
// steered projectile is a Projectile that also answers SteeredProjectile. The
// hero finds these answers on the objects it holds, so the car and projectile
// code only implement them.

class ExplosiveRemote {
  public:
    virtual ~ExplosiveRemote() = default;
    virtual void Explode() = 0;
};

class SteeredProjectile {
  public:
    virtual ~SteeredProjectile() = default;
    virtual bool doubleSpeed() const = 0;
    virtual float GetSuggestedSpeed() const = 0;
    virtual void SetSpeed(float xI, float yI) = 0;
    // The projectile no longer takes orders (it hit something, or ran out).
    virtual bool StopBeingControlled() const = 0;
    // Switches it to double speed on every peer.
    virtual void SetDoubleSpeedOnAllPeers() = 0;
    virtual void Death() = 0;
};

#pragma once
// Rockets that change what happens on the way or at the end.
//
// The massive rocket speeds up along its line, plows through four walls before it
// explodes, and hums with an engine that rises with its speed. It is never tested
// at its spawn point, so one launched from inside a wall flies out of it.
//
// The tank hero's rocket does not explode itself: where it ends it releases the
// hero's growing bazooka blast, which deals the damage. It releases one, however
// often its end is reported.
//
// The remote rocket is steered by a hero with the direction inputs. Its owner's
// position and speed reach the other peers; when it goes off on its owner's peer
// the owner tells the others once, with its own position.

#include "projectiles/rockets/rocket.hpp"
#include "units/remote_controls.hpp"

namespace engine {
class AudioSource;
}

class RocketMassive : public Rocket {
    KAVOX_COMPONENT(RocketMassive, Rocket)

  public:
    float horizontalAcceleration = 60.0f;
    // Wall hits it crushes through before it explodes.
    int crushWallLayers = 4;
    engine::Ref<engine::AudioSource> rocketAudio;

    void CheckSpawnPoint() override {}
    void Start() override;
    void RunProjectile(float t_) override;
    void Bounce(const ProjectileRayHit& hit) override;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

// What the tank hero's rocket releases: the blast grows and deals the damage
// itself, in its shooter's name and for its side.
class ReleasedBlast : public engine::Behaviour {
    KAVOX_COMPONENT(ReleasedBlast, engine::Behaviour)

  public:
    engine::Ref<engine::Behaviour> firedBy;
    int playerNum = -1;
};

class RocketGorrum : public Rocket {
    KAVOX_COMPONENT(RocketGorrum, Rocket)

  public:
    // The blast's template (a ReleasedBlast on its object); none, no blast.
    engine::GameObject* bazookaBlastPrefab = nullptr;

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

class RemoteRocket : public Rocket, public SteeredProjectile {
    KAVOX_COMPONENT(RemoteRocket, Rocket)

  public:
    std::string rocketSound = "remote_rocket_loop";
    engine::Ref<engine::AudioSource> flightAudio;

    void Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
              engine::Behaviour* firedBy_) override;
    void CheckSpawnPoint() override {}
    void Start() override;
    void Update() override;
    // Only living units stop it: it passes over corpses.
    void HitUnits() override;

    // ---- steered by a hero ----
    bool doubleSpeed() const override { return Projectile::doubleSpeed; }
    float GetSuggestedSpeed() const override { return 120.0f; }
    void SetSpeed(float xi, float yi) override { Projectile::SetSpeed(xi, yi); }
    bool StopBeingControlled() const override { return false; }
    void SetDoubleSpeedOnAllPeers() override;
    void Death() override { Rocket::Death(); }

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                       engine::Vector3 hitNormal, engine::Vector3 hitPoint) override;
};

namespace rocket_templates {
inline constexpr const char* kRocketMassive = "Rocket Massive";
inline constexpr const char* kRocketGorrum = "Rocket Gorrum";
inline constexpr const char* kRemoteRocket = "Rocket Remote";
}  // namespace rocket_templates

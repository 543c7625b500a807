#pragma once
// A flame vent in the ground or a wall: idle for timeBetweenFlames, then for
// firingTime it shoots a short burst of flame every frame along its facing.
// The host decides each cycle's restart and tells the other peers once per
// cycle; a dead vent stays silent.

#include <string>

#include "core/random/randomf.hpp"
#include "engine/math/vector.hpp"
#include "objects/doodad_destroyable.hpp"

// The template a level's flame vents are made from.
inline constexpr const char* kFlameVentTemplate = "Flame Vent";

namespace World::Doodads {

class DoodadOilFire : public DoodadDestroyable {
    KAVOX_COMPONENT(DoodadOilFire, DoodadDestroyable)

  public:
    engine::Ref<engine::GameObject> smokeEmitter;
    float xOffset = 0.0f, yOffset = 0.0f;
    std::string projectile, projectile2, projectile3;
    float timeBetweenFlames = 2.0f, firingTime = 1.0f;
    int rotation = 0;  // degrees: 0 fires up, 180 down, 270 along its facing, 90 against it
    float _deltaTime = 0.0f;
    // The host has asked for this cycle's restart.
    bool resetSent = false;
    // Bursts fired so far (each burst is two shots), and whether this cycle's
    // firing has begun.
    int bursts = 0;
    bool firing = false;
    // Restarts taken (from the host's calls).
    int resets = 0;
    // The draws of its shots, seeded by its cell and the level's seed: every
    // peer fires the same jets.
    Randomf random{0};

    // The speed of a shot for the vent's rotation, a draw v in [0, 1) and the
    // forward speed w.
    static engine::Vector2 ShotSpeed(int rotation, float v, float w);

    void Start() override;
    void SetupFirstFrame() override;
    void Update() override;
    void Death() override;
    // A remote call from the host: the cycle starts again.
    void ResetDeltaTime();

  private:
    void Fire();

  public:
    // The vent's templates and the oil blob's.
    static void RegisterTemplates(engine::Engine& e);

  private:
    void Shoot(float sx, float sy, engine::Vector2 speed, int playerNum);
};

}  // namespace World::Doodads

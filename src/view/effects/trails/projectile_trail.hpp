#pragma once
// Streaks behind moving things. ProjectileTrail is a pooled trail that the
// projectile owning it moves each frame until the projectile is gone; the trail
// then fades out and returns to its pool. CustomLineRenderer builds its own
// ribbon from the places its object passed, narrowing and fading with age, each
// vertex on whole units.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/trail_renderer.hpp"

namespace Effects {

class ProjectileTrail : public engine::Behaviour, public PoolableEffect {
    KAVOX_COMPONENT(ProjectileTrail, engine::Behaviour)

  public:
    ProjectileTrail() = default;
    engine::Ref<engine::TrailRenderer> trailObject;
    int livingFrames = 0;

    void Init(engine::Color color, float maxLife);
    void UpdateTrail(engine::Vector3 position, float life);

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override { SetDoneFirstUpdate(true); }

    void Awake() override;
    void Update() override;
};

}  // namespace Effects

class CustomLineRenderer : public engine::Behaviour {
    KAVOX_COMPONENT(CustomLineRenderer, engine::Behaviour)

  public:
    struct TronTrailSection {
        engine::Vector3 point;
        engine::Vector3 upDir;
        double time = 0.0;
    };

    CustomLineRenderer() = default;
    float height = 2.0f;
    float endHeight = 0.0f;
    float time = 2.0f;
    bool alwaysUp = false;
    float minDistance = 0.1f;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor{1, 1, 1, 0};
    std::vector<TronTrailSection> sections;  // newest first

    void Enable();
    void Disable();

    void Awake() override;
    void LateUpdate() override;
};

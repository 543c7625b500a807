#pragma once
// Small backdrop decorations: a far forest that flickers between its dark and
// its fire-lit look, fireflies that gather at about half of their spots on a
// night level, and a pooled emitter that sends animated sprites out from a
// point on a sphere about the world's origin, facing it.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/routine/routine.hpp"
#include "map/level_kinds.hpp"

namespace engine {
class SpriteSM;
struct Texture;
}  // namespace engine

class FlickerForest : public engine::Behaviour {
    KAVOX_COMPONENT(FlickerForest, engine::Behaviour)

  public:
    void Start() override;

  private:
    engine::Routine Flicker();
};

class SpawnFireFlies : public engine::Behaviour {
    KAVOX_COMPONENT(SpawnFireFlies, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> fireFlies;
    float fireFlySpawnProbabality = 0.5f;

    void Start() override;
};

class SpriteSpawner : public engine::Behaviour {
    KAVOX_COMPONENT(SpriteSpawner, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> spritePrefab;
    int particlesPerSecond = 10;
    float spawnHeight = 5.0f;
    int maxParticles = 30;
    float posDeviation = 0.05f;
    float timeDeviation = 0.05f;
    std::vector<engine::Ref<engine::GameObject>> particles;
    float rate = 1.0f;
    float ticker = 0.0f;
    int counter = 0;

    void Start() override;
    void Update() override;

  private:
    void Emit(engine::GameObject& sprite);
    engine::Ref<engine::GameObject> holder_;
};

namespace backdrop_extras {
// A sheet of the generated art as a lightning flash lights it (the same size
// and layout, so a sprite showing a cell of it shows the cell lit), made once
// per engine; null without art or a renderer.
engine::Texture* LightningLitSheet(const std::string& sheet);
// A forest's far treeline low in its sky (a child of the camera, `width` ×
// `height` units), flickering with the glow of far fires; a lightning object,
// lit for a moment by each flash of a storm.
void DressForest(engine::GameObject& sky, float width, float height, int sortingOrder);
// Firefly spots along the ground of a level, every sixth column from the
// third: at night about half of them gather a swarm.
void DressFireflies(engine::GameObject& root);
// The bands whose pictures move inside them, children of the camera across a
// view `width` × `height` units: a jungle's or a forest's mist (its window
// following the camera by a fraction), the desert's blown dust (a far band whose
// material drifts and a near one sliding faster), and hell's rising embers.
// Drawn in front of the backdrop, behind the terrain, from `sortingOrder` up.
void DressScrollers(engine::GameObject& camera, LevelTheme theme, float width, float height,
                    int sortingOrder);
}  // namespace backdrop_extras

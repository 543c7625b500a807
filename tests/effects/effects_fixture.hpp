#pragma once
// A running engine with silent sound, the null renderer, an empty level grid (its collision on the
// grid), a camera and the level's effects as the level scene adds them
// (templates, controller, theme emitters, sound). Frames are 1/60 s. `Alive(slot)` counts a
// template's effects in use.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_layers.hpp"
#include "core/random/effects_random.hpp"
#include "effects/content/effects_level.hpp"
#include "effects/effects_controller.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"
#include "units/grid_map_collision.hpp"

namespace effects_test {

// The grid's collision, noting every ray cast.
class RecordingCollision : public GridMapCollision {
  public:
    struct Ray {
        engine::Vector3 origin, direction;
        float distance;
    };
    std::vector<Ray> rays;
    std::optional<MapRayHit> Raycast(engine::Vector3 o, engine::Vector3 d, float distance,
                                     int layers) override {
        rays.push_back({o, d, distance});
        return GridMapCollision::Raycast(o, d, distance, layers);
    }
};

// Sound (silent unless another output is given), drawing that records, the
// recording grid collision and, with `generatedContent`, the built sound bundle,
// on the running engine.
inline RecordingCollision& AddServices(engine::Engine& e,
                                       std::unique_ptr<engine::AudioBackend> audio = nullptr,
                                       bool generatedContent = false) {
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    if (!audio) audio = std::make_unique<engine::NullAudioBackend>();
    e.AddService(std::make_unique<engine::AudioSystem>(std::move(audio)));
    if (generatedContent)
        e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    return e.AddService(std::make_unique<RecordingCollision>());
}

// A w x h level of empty cells with the effects added; the camera looks at (x, y).
inline EffectsController* MakeLevelIn(engine::Engine& e, int w, int h, float x, float y) {
    Map::SetMapData(std::make_shared<MapData>(w, h));
    Map::CreateGrids();
    auto& cam = e.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({x, y, -10});
    effects_content::AddToLevel(e, &cam);
    // No heroes to follow: the camera is held on the point, as a script holds it.
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::S().followPos = {x, y, -10};
    cam.transform().SetPosition({x, y, -10});
    EffectsRandom::Reset(7);
    return EffectsController::instance();
}

class EffectsFixture : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    EffectsController* fx_ = nullptr;
    RecordingCollision* collision_ = &AddServices(engine_);

    void MakeLevel(int w = 40, int h = 20, float x = 160.0f, float y = 100.0f) {
        fx_ = MakeLevelIn(engine_, w, h, x, y);
        ASSERT_NE(fx_, nullptr);
        Frames(1);  // every object wakes and starts
    }
    // A block of kind `kind` (component T) in the foreground cell, on the ground layer.
    template <class T = Block>
    T& PutBlock(int c, int r, GroundType kind = GroundType::Earth) {
        game_layers::Register();
        auto& go = engine_.CreateObject("block");
        go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        auto& block = go.AddComponent<T>();
        block.groundType = kind;
        block.collumn = c;
        block.row = r;
        (*Map::State().blocks)(c, r) = &block;
        (*Map::GetMapData()->foregroundBlocks)(c, r) = TerrainType::Earth;
        return block;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    template <class T>
    int Alive(const engine::Ref<T>& original) const {
        auto* pools = Effects::EffectsControllerPool::Instance();
        Effects::EffectPool* pool = pools && original ? pools->PoolOf(*original) : nullptr;
        return pool ? pool->AliveCount() : 0;
    }
    // The effects of a template in use, as their component type.
    template <class T>
    std::vector<T*> AliveOf(const engine::Ref<T>& original) const {
        std::vector<T*> out;
        auto* pools = Effects::EffectsControllerPool::Instance();
        Effects::EffectPool* pool = pools && original ? pools->PoolOf(*original) : nullptr;
        for (int i = 0; pool && i < pool->AliveCount(); ++i)
            out.push_back(dynamic_cast<T*>(pool->AliveAt(i)));
        return out;
    }
};

}  // namespace effects_test

#pragma once
// The level of the special bullets' tests, with a record of the fire, smoke,
// sparks and shrapnel the thrown weapons, the flames and the flare ask for.

#include <vector>

#include "bullets_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"

namespace thrown_test {

class SeenFire : public bullets_test::HeardShots {
  public:
    int flames = 0, smokes = 0, shrapnel = 0, plumes = 0;
    // The last plume's force, speed, life and size factors.
    float plumeForce = 0, plumeXI = 0, plumeYI = 0, plumeLifeM = 0, plumeSizeM = 0;
    std::vector<int> sparkShowers;  // the count of each shower
    void GrenadeFlame(int, float, float, float, V3) override { ++flames; }
    // A pellet's flames, mirrored the way it flies: the last one's scale.
    float flameXScale = 0, flameYScale = 0;
    void ScaledFlame(int, float, float, float, float xScale, float yScale, V3) override {
        ++flames;
        flameXScale = xScale;
        flameYScale = yScale;
    }
    void GrenadeSmoke(int, float, float, float, V3) override { ++smokes; }
    void GrenadeShrapnel(float, float, float, float, int, float, float) override { ++shrapnel; }
    void PlumeParticle(float, float, float force, float xI, float yI, float lifeM,
                       float sizeM) override {
        ++plumes;
        plumeForce = force;
        plumeXI = xI;
        plumeYI = yI;
        plumeLifeM = lifeM;
        plumeSizeM = sizeM;
    }
    void SparkShower(float, float, int count, float, float, float, float, float, float) override {
        sparkShowers.push_back(count);
    }
};

class ThrownLevel : public bullets_test::BulletLevel {
  protected:
    explicit ThrownLevel(std::vector<std::string> rows =
                             {
                                 "..............................",
                                 "..............................",
                                 "..................#...........",
                                 "##############################",
                             })
        : BulletLevel(std::move(rows)) {
        EffectFeedback::Install(&seen);
    }
    SeenFire seen;

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }
    // An upright box on the named layer at (x, y).
    engine::GameObject& Box(const char* layer, float x, float y, engine::Vector3 size) {
        auto& go = engine_.CreateObject(layer);
        go.SetLayer(engine::LayerMask::NameToLayer(layer));
        go.transform().SetPosition({x, y, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    }
};

}  // namespace thrown_test

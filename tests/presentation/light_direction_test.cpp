// The light direction of the shaders: each frame the object's backward axis
// (its forward axis, +z turned by its world rotation, reversed) is published
// unit length, with w = 0, as "lightDir"; a parent's turn counts, and its
// scale does not change the length.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/math/quaternion.hpp"
#include "presentation/weather/set_light_direction.hpp"

namespace {

TEST(SetLightDirection, PublishesTheWorldBackwardAxisAsLightDir) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    EXPECT_EQ(SetLightDirection::GlobalVector("lightDir"), (engine::Vector4{0, 0, 0, 0}))
        << "nothing before the first frame";
    engine::GameObject& parent = e.CreateObject("Sun rig");
    parent.transform().SetLocalScale({3, 3, 3});
    engine::GameObject& go = parent.CreateChild("Light");
    auto& light = go.AddComponent<SetLightDirection>();
    struct Case {
        engine::Vector3 parentEuler, euler;
        engine::Vector4 lightDir;
    };
    const float h = std::sqrt(0.5f);
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0, 0}, {0, 0, -1, 0}}, Case{{0, 0, 0}, {0, 90, 0}, {-1, 0, 0, 0}},
          Case{{0, 45, 0}, {0, 45, 0}, {-1, 0, 0, 0}}, Case{{0, 0, 0}, {0, -45, 0}, {h, 0, -h, 0}},
          Case{{-90, 0, 0}, {0, 0, 0}, {0, -1, 0, 0}}}) {
        parent.transform().SetLocalEulerAngles(c.parentEuler);
        go.transform().SetLocalEulerAngles(c.euler);
        e.Step(0.02f);
        const engine::Vector4 d = SetLightDirection::GlobalVector("lightDir");
        SCOPED_TRACE(testing::Message() << "published " << d.x << ", " << d.y << ", " << d.z);
        EXPECT_NEAR(d.x, c.lightDir.x, 1e-5f);
        EXPECT_NEAR(d.y, c.lightDir.y, 1e-5f);
        EXPECT_NEAR(d.z, c.lightDir.z, 1e-5f);
        EXPECT_EQ(d.w, 0.0f);
        const float len = std::sqrt(light.forwardDir.x * light.forwardDir.x +
                                    light.forwardDir.y * light.forwardDir.y +
                                    light.forwardDir.z * light.forwardDir.z);
        EXPECT_NEAR(len, 1.0f, 1e-4f) << "the axis of a turn, whatever the scale";
    }
    EXPECT_EQ(SetLightDirection::GlobalVector("otherDir"), (engine::Vector4{0, 0, 0, 0}));
}

}  // namespace

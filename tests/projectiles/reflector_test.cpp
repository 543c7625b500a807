// A barrier that turns shots is heard doing it: its reflector plays a defend
// clip at 0.35 for each shot turned (a barrier without one is silent), and the
// mammoth kopter's hull, the barrier of the game, carries one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "heard_sounds.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_reflector.hpp"
#include "projectiles/projectile_templates.hpp"
#include "vehicles/mammoth_kopter.hpp"

namespace {

// Holds the level, the listening ear and the barrier builder for both tests below; the ear is
// installed as the sound feedback for as long as the fixture lives.
class Reflector : public level_test::LevelFixture {
  protected:
    HeardSounds ear;
    Reflector() {
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
        Load(level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        }));
        SoundFeedback::Install(&ear);
    }
    // The ear is a member, destroyed only after this body has run, so it is uninstalled here while
    // it still exists.
    ~Reflector() override { SoundFeedback::Uninstall(&ear); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    // Builds a barrier at height 40, the height the test's shot flies at; the reflector is
    // optional, so the two cases differ in nothing else.
    engine::GameObject& Barrier(float x, bool withReflector) {
        auto& go = engine_.CreateObject("barrier");
        go.SetLayer(engine::LayerMask::NameToLayer("MobileBarriers"));
        go.transform().SetPosition({x, 40.0f, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize({4.0f, 32.0f, 16.0f});
        if (withReflector) {
            auto& sounds = go.AddComponent<SoundHolder>();
            // Eight zero samples are enough, since the test checks the clip's name and volume. As
            // the only clip in the list, it is the only one that can be heard.
            sounds.defendSounds = {
                engine::AudioClip::Create("clank", std::vector<float>(8, 0.0f), 1, 22050)};
            go.AddComponent<ProjectileReflector>().soundHolder = &sounds;
        }
        return go;
    }
};

}  // namespace

TEST_F(Reflector, ABarrierWithAReflectorIsHeardTurningAShot) {
    for (const bool withReflector : {true, false}) {
        SCOPED_TRACE(withReflector ? "with a reflector" : "without");
        ear.Clear();
        auto& barrier = Barrier(200.0f, withReflector);
        Frames(1);
        // Fired from 150 towards the barrier at 200: at 400 a second those 50 units take 0.125 s,
        // which the frames stepped below have to cover.
        engine::Ref<Projectile> shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kHeroBullet), nullptr, 150.0f, 40.0f, 400.0f,
            0.0f, 0, 0.0f, 42);
        Frames(12);
        ASSERT_TRUE(shot);
        // It left with a speed of +400, so a negative one means it was turned. This is checked in
        // both passes: turning does not depend on the reflector, only the sound does.
        EXPECT_LT(shot->xI, 0.0f) << "turned back";
        if (withReflector) {
            // Exactly one entry also rules out a second clip for the same shot.
            ASSERT_EQ(ear.heard.size(), 1u);
            EXPECT_EQ(ear.heard[0], "clank");
            EXPECT_FLOAT_EQ(ear.volumes[0], 0.35f);
        } else {
            EXPECT_TRUE(ear.heard.empty());
        }
        // Both passes use the same level and spot, so the shot and barrier are removed, and a
        // frame stepped, before the next barrier is built there.
        engine_.Destroy(shot->gameObject());
        engine_.Destroy(barrier);
        Frames(1);
    }
}

TEST_F(Reflector, TheMammothKoptersHullRingsWhenItTurnsAShot) {
    engine::GameObject& kopter = engine_.Template(vehicle_templates::kMammothKopter);
    auto* reflector = kopter.GetComponentInChildren<ProjectileReflector>(true);
    ASSERT_NE(reflector, nullptr);
    // The same layer that Barrier() gives its object, which ties this hull to the behaviour tested
    // above; no shot is fired here, only the template is inspected.
    EXPECT_EQ(reflector->gameObject().layer(), engine::LayerMask::NameToLayer("MobileBarriers"));
    ASSERT_TRUE(reflector->soundHolder);
    ASSERT_EQ(reflector->soundHolder->defendSounds.size(), 1u);
    EXPECT_EQ(reflector->soundHolder->defendSounds[0]->name(), "bullet_ricochet");
}

// What a plain grenade is heard and seen doing: its blast plays its own death
// clip at 0.7 over a silent explosion and breaks the doodads within its range.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/registry.hpp"
#include "objects/doodad.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {

struct Heard {
    std::string clip;
    float volume;
};

class Ear : public SoundFeedback {
  public:
    std::vector<Heard> heard;
    bool HasPlayer() override { return true; }
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume, V3, float, bool,
                                           bool, bool, float) override {
        for (const auto& c : clips) heard.push_back({c->name(), volume});
        return nullptr;
    }
};

// The volumes of the explosions shown.
class Eye : public EffectFeedback {
  public:
    std::vector<float> plainVolumes;
    void ShowExploded(float, float, float, float, float, float, float, float,
                      float volume) override {
        plainVolumes.push_back(volume);
    }
};

class GrenadeBlast : public level_test::LevelFixture {
  protected:
    Ear ear;
    Eye eye;

    GrenadeBlast() {
        // The generated clips, which the grenade's template carries.
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
        Load(level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        }));
        SoundFeedback::Install(&ear);
        EffectFeedback::Install(&eye);
    }
    ~GrenadeBlast() override {
        EffectFeedback::Install(nullptr);
        SoundFeedback::Uninstall(&ear);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine_.Step(1.0f / 60);
    }
    Grenade& Throw(float x, float y) {
        return *ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenade), nullptr, x, y, 0.001f, 0.011f, 0.0f,
            0.0f, 0, 5);
    }
    Doodad& Breakable(float x, float y) {
        auto& go = engine_.CreateObject("doodad");
        go.transform().SetPosition({x, y, 5.0f});
        auto& d = go.AddComponent<Doodad>();
        d.isDamageable = true;
        d.width = d.height = 0.0f;
        Registry::RegisterDeterminsiticGameObject(go);
        return d;
    }
    int HeardCount(const std::string& clip) const {
        int n = 0;
        for (const Heard& h : ear.heard) n += h.clip == clip ? 1 : 0;
        return n;
    }
};

}  // namespace

// The blast is shown at volume 0 and heard through the grenade's own death
// clip at 0.7; a doodad 40 from it (range 48) breaks and one 60 away does not.
TEST_F(GrenadeBlast, ItIsHeardAtSevenTenthsAndBreaksTheDoodadsInItsRange) {
    Doodad& near = Breakable(240.0f, 100.0f);
    Doodad& far = Breakable(260.0f, 100.0f);
    Seconds(0.1f);
    Grenade& g = Throw(200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    g.x = 200.0f;
    g.y = 100.0f;
    g.Death();
    ASSERT_EQ(HeardCount("explosion"), 1) << "one death clip";
    EXPECT_FLOAT_EQ(ear.heard.back().volume, 0.7f);
    ASSERT_EQ(eye.plainVolumes.size(), 1u);
    EXPECT_FLOAT_EQ(eye.plainVolumes[0], 0.0f) << "the explosion itself is silent";
    EXPECT_TRUE(near.isDead) << "40 from the blast";
    EXPECT_FALSE(far.isDead) << "60 from the blast";
}

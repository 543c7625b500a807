// The small components beside units: a parachute that closes on a hit and
// squashes under a weight, the halo's frames, and a unit woken by the camera.

#include <gtest/gtest.h>

#include <vector>

#include "character_fixture.hpp"
#include "objects/parachute.hpp"
#include "peer_group.hpp"
#include "units/damage_object.hpp"
#include "units/unit_components.hpp"
#include "view_at.hpp"

namespace {
using namespace units_test;

class Tumbler : public TestMarvadiAnim {
    KAVOX_COMPONENT(Tumbler, TestMarvadiAnim)

  public:
    int tumbles = 0;
    void Tumble() override { ++tumbles; }
};
KAVOX_REGISTER(Tumbler) {}

class Sleeper : public Unit {
    KAVOX_COMPONENT(Sleeper, Unit)

  public:
    int asked = 0, refusals = 0;
    bool Activate() override {
        ++asked;
        return asked > refusals;
    }
};
KAVOX_REGISTER(Sleeper) {}

class UnitComponents : public CharacterTest {};

TEST_F(UnitComponents, AParachuteClosesOnAnyHitButAMeleeBlow) {
    auto& go = engine_.CreateObject("unit");
    auto& unit = go.AddComponent<Tumbler>();
    auto& chute = go.CreateChild("parachute").AddComponent<Parachute>();
    Frames(1);
    unit.parachute = &chute.gameObject();
    unit.SetIsParachuteActive(true);
    chute.Damage(DamageObject(1, DamageType::Melee, 0, 0, 0, 0, nullptr));
    EXPECT_TRUE(unit.IsParachuteActive());
    chute.Damage(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    EXPECT_FALSE(unit.IsParachuteActive());
    EXPECT_EQ(unit.tumbles, 1);
}

TEST_F(UnitComponents, AParachuteStaysSquashedWhilePressedAndSpringsBackInTwoSteps) {
    auto& go = engine_.CreateObject("unit");
    go.AddComponent<Tumbler>();
    auto& child = go.CreateChild("parachute");
    auto& sprite = child.AddComponent<engine::SpriteSM>();
    auto& chute = child.AddComponent<Parachute>();
    Frames(1);
    for (int i = 0; i < 6; ++i) {
        chute.Deform();
        Frames(1);
    }
    EXPECT_EQ(chute.deformFrame, 2);
    EXPECT_EQ(sprite.lowerLeftPixel().x, 64.0f);
    Frames(1);  // released: half open
    EXPECT_EQ(chute.deformFrame, 1);
    EXPECT_EQ(sprite.lowerLeftPixel().x, 32.0f);
    Frames(3);  // 0.045 s later: open
    EXPECT_EQ(chute.deformFrame, 0);
    EXPECT_EQ(sprite.lowerLeftPixel().x, 0.0f);

    // Without an owner it goes.
    engine::Ref<Parachute> lonely(&engine_.CreateObject("lonely").AddComponent<Parachute>());
    Frames(2);
    EXPECT_FALSE(lonely);
}

TEST_F(UnitComponents, TheHaloCyclesTwelveFrames) {
    auto& go = engine_.CreateObject("halo");
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.SetPixelDimensions(32.0f, 32.0f);
    auto& halo = go.AddComponent<VekHalo>();
    Frames(1);
    EXPECT_FALSE(halo.Shown());
    halo.Show();
    EXPECT_TRUE(halo.Shown());
    const int start = halo.frame;
    Frames(48);  // 0.8 s = 12 frames of 0.0667 s
    EXPECT_EQ(halo.frame, start);
    Frames(4);
    EXPECT_EQ(halo.frame, (start + 1) % 12);
    EXPECT_EQ(sprite.lowerLeftPixel().x, 32.0f * halo.frame);
}

TEST_F(UnitComponents, AUnitWakesWhenTheCameraReachesItsBoxAndRetriesUntilItAgrees) {
    // Without a camera the view is 1000 around the origin.
    auto& go = engine_.CreateObject("sleeper");
    go.transform().SetPosition({1020.0f, 0.0f, 0.0f});
    auto& unit = go.AddComponent<Sleeper>();
    unit.refusals = 2;
    auto& waker = go.AddComponent<ActivateUnitWhenOnScreen>();
    waker.followUnit = true;
    Frames(3);
    EXPECT_EQ(unit.asked, 0);  // 16 beyond the view's edge is out of it
    go.transform().SetPosition({1010.0f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(unit.asked, 3);  // refused twice, then awake
    EXPECT_FALSE(waker.enabled());
}

// Three peers whose cameras stand apart: the last joiner's looks 2000 units
// away. A sleeping unit in the host's view wakes on every peer, since what
// counts as seen in network play is the same everywhere.
TEST(UnitComponentsPeers, AUnitWakesOnEveryPeerWhateverEachPeersCameraFrames) {
    std::vector<test_views::ViewAt> views(3);
    views[2].cx = 2000.0f;
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 12);
    std::vector<Sleeper*> sleepers;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            CameraFeedback::Install(&views[i]);
            auto& go = engine::GameObject::Create("sleeper");
            go.transform().SetPosition({100.0f, 40.0f, 0.0f});
            sleepers.push_back(&go.AddComponent<Sleeper>());
            go.AddComponent<ActivateUnitWhenOnScreen>();
            RegisterDeterministic(go);
            return 0;
        });
    peers.Step(3);
    std::vector<int> asked;
    for (Sleeper* s : sleepers) asked.push_back(s->asked);
    EXPECT_EQ(asked, std::vector<int>(3, 1));
}

}  // namespace

// A hero called away (swapped for another) fades out, body and gun together,
// over one second and is then gone on every peer, the owner telling the others;
// and a unit hanging on an impaler does not meet the impaler's own collider
// while it moves, the collider being as it was after.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"

namespace {
using namespace units_test;

const PID kOwner(std::uint8_t{7});

class HeroRecall : public ::testing::Test {
  protected:
    PeerGroup peers;
    void SetUp() override { ThreePeersOnAFloor(peers, 40, 10); }
};

TEST_F(HeroRecall, TheCalledAwayHeroFadesForASecondAndIsThenGoneOnEveryPeer) {
    auto heroes = peers.CharacterOnEach<TestMarvadiAnim>("hero", 100.0f, kFloor, kOwner, 0, true);
    struct Looks {
        engine::Ref<engine::SpriteSM> body, gun;
    };
    std::vector<Looks> looks;
    for (std::size_t i = 0; i < heroes.size(); ++i)
        looks.push_back(peers.On(i, [&] {
            TestMarvadiAnim& h = *heroes[i];
            auto& body = h.gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
            body.SetColor({0.5f, 0.6f, 0.7f, 1.0f});
            auto& gun = h.gameObject().CreateChild("Gun").AddComponent<engine::SpriteSM>();
            gun.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
            h.gunSprite = &gun;
            return Looks{&body, &gun};
        }));
    // Only the owner's copy is called away: the others go by the owner's word.
    const std::size_t owner = 1;
    peers.On(owner, [&] {
        heroes[owner]->RecallVek();
        return 0;
    });
    peers.Step(30);  // half a second
    peers.On(owner, [&] {
        const engine::Color body = looks[owner].body->color();
        EXPECT_NEAR(body.a, 0.5f, 0.03f);
        EXPECT_FLOAT_EQ(body.r, 0.5f) << "the body keeps its colour";
        EXPECT_FLOAT_EQ(body.b, 0.7f);
        const engine::Color gun = looks[owner].gun->color();
        EXPECT_FLOAT_EQ(gun.r, 0.5f) << "the gun takes the body's colour";
        EXPECT_FLOAT_EQ(gun.a, body.a);
        return 0;
    });
    for (std::size_t i = 0; i < heroes.size(); ++i)
        EXPECT_TRUE(peers.On(i, [&] { return looks[i].body.get() != nullptr; }))
            << "still there on peer " << i;
    peers.Step(36);  // past the second, and the owner's word delivered
    for (std::size_t i = 0; i < heroes.size(); ++i)
        EXPECT_TRUE(peers.On(
            i,
            [&] { return engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>().empty(); }))
            << "gone on peer " << i;
}

// The unit moves (and notes the collider's state) between the two steps.
class ImpaledMover : public TestMarvadiAnim {
    KAVOX_COMPONENT(ImpaledMover, TestMarvadiAnim)

  public:
    int movedWithColliderOn = 0, movedWithColliderOff = 0;
    engine::Collider* watched = nullptr;
    void CalculateMovement() override {
        if (watched != nullptr) ++(watched->enabled() ? movedWithColliderOn : movedWithColliderOff);
        TestMarvadiAnim::CalculateMovement();
    }
};
KAVOX_REGISTER(ImpaledMover) {}

class ImpalerCollider : public CharacterTest {};

TEST_F(ImpalerCollider, IsOffWhileTheImpaledUnitMovesAndAsItWasAfter) {
    FlatLevel(20, 8);
    auto& impaler = engine_.CreateObject("impaler");
    auto& box = impaler.AddComponent<engine::BoxCollider>();
    auto& go = engine_.CreateObject("unit");
    go.transform().SetPosition({100.0f, kFloor, 0.0f});
    auto& unit = go.AddComponent<ImpaledMover>();
    unit.SetPlayerNum(-1);
    unit.player = std::make_shared<ScriptedUnitInput>();
    Frames(2);
    unit.watched = &box;
    unit.impaledBy = &box;  // the impaler's own behaviour, with the collider beside it
    for (bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        box.SetEnabled(enabledBefore);
        unit.movedWithColliderOn = unit.movedWithColliderOff = 0;
        Frames(3);
        EXPECT_EQ(unit.movedWithColliderOn, 0);
        EXPECT_EQ(unit.movedWithColliderOff, 3);
        EXPECT_EQ(box.enabled(), enabledBefore);
    }
}

}  // namespace

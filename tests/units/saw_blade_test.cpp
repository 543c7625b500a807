// The saw blade: a mounted saw shrugs off hits until its health is spent, then
// comes loose, once; a loose one ignores drills and anything else while it is
// fresh; its bounces turn spin into rolling speed; it grinds who touches it;
// and the host alone looses and breaks it, on one frame on every peer; in
// network play it grinds alike on every peer, whatever each peer's camera sees.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "character_fixture.hpp"
#include "fixed_view.hpp"
#include "net/networking.hpp"
#include "objects/saw_blade.hpp"
#include "peer_group.hpp"

namespace {
using namespace units_test;

SawBlade& MakeSaw(engine::Engine& e, float x, float y) {
    auto& go = e.CreateObject("saw");
    go.transform().SetPosition({x, y, 0.0f});
    auto& saw = go.AddComponent<SawBlade>();
    saw.health = 3;
    saw.attatchToTerrain = false;
    return saw;
}

DamageObject Hit(int damage, DamageType type = DamageType::Bullet) {
    return DamageObject(damage, type, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
}

class Saws : public CharacterTest {
  protected:
    void SetUp() override { FlatLevel(40, 12); }
};

TEST_F(Saws, AMountedSawComesLooseOnceItsHealthFallsBelowZeroAndOnlyOnce) {
    SawBlade& saw = MakeSaw(engine_, 200.0f, 120.0f);
    RegisterDeterministic(saw.gameObject());
    Frames(1);
    EXPECT_TRUE(saw.Damage(Hit(3)));
    Frames(3);
    EXPECT_EQ(saw.health, 0);
    EXPECT_FALSE(saw.IsDetached());
    saw.Damage(Hit(1));
    Frames(3);
    ASSERT_TRUE(saw.IsDetached());
    EXPECT_EQ(saw.health, 3);
    // Fresh off its axle, a drill does nothing and other hits are taken but harmless.
    EXPECT_FALSE(saw.Damage(Hit(1, DamageType::Drill)));
    EXPECT_TRUE(saw.Damage(Hit(1)));
    EXPECT_EQ(saw.health, 3);
    saw.invulnerabilityTime = -1.0f;
    saw.Damage(Hit(1));
    EXPECT_EQ(saw.health, 2);
    saw.Detach();  // a second word changes nothing
    EXPECT_EQ(saw.health, 2);
    bool shown = false;
    EXPECT_FALSE(saw.DamageOptional(Hit(5), shown));
    EXPECT_EQ(saw.health, 2);
}

TEST_F(Saws, ABounceTurnsSpinIntoRollingSpeed) {
    struct Case {
        float yI, xI, rotSpeed;
        float yIAfter, xIAfter, rotAfter;
    };
    const Case cases[] = {
        {-100.0f, 0.0f, 500.0f, 75.0f, 50.0f, 450.0f},
        {-100.0f, 140.0f, 500.0f, 75.0f, 150.0f, 450.0f},    // capped
        {-100.0f, -160.0f, 500.0f, 75.0f, -160.0f, 500.0f},  // rolling fast already
        {-10.0f, -40.0f, 200.0f, 7.5f, -20.0f, 180.0f},
        {30.0f, 0.0f, 500.0f, 30.0f, 0.0f, 500.0f},  // rising: no bounce
    };
    SawBlade& saw = MakeSaw(engine_, 200.0f, kFloor + 10.0f);  // 10 over the ground
    Frames(1);
    saw.hasDetached = true;
    saw.detachDelay = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yI " << c.yI << ", xI " << c.xI);
        saw.t = 0.0f;  // no gravity and no move: the bounce alone
        saw.yI = c.yI;
        saw.xI = c.xI;
        saw.rotSpeed = c.rotSpeed;
        saw.RunMovement();
        EXPECT_FLOAT_EQ(saw.yI, c.yIAfter);
        EXPECT_FLOAT_EQ(saw.xI, c.xIAfter);
        EXPECT_FLOAT_EQ(saw.rotSpeed, c.rotAfter);
    }
}

TEST_F(Saws, AMountedSawGrindsTheSoldierTouchingItsRimAndGetsBloody) {
    auto& go = engine_.CreateObject("soldier");
    go.transform().SetPosition({200.0f, kFloor, 0.0f});
    auto& soldier = go.AddComponent<TestMarvadiAnim>();
    soldier.SetPlayerNum(-1);
    RegisterDeterministic(go);
    engine::Ref<TestMarvadiAnim> body = &soldier;
    Frames(2);
    soldier.SetInvulnerable(false);
    const int health = soldier.health;
    SawBlade& saw = MakeSaw(engine_, 200.0f, kFloor + 20.0f);
    Frames(30);
    EXPECT_TRUE(!body || body->health < health);
    EXPECT_GE(saw.bloodLevel, 1);
    EXPECT_FALSE(saw.IsDetached());
}

// The saw grinds everyone in a probe's box, not in a circle: the soldier at the
// corner of the right probe's box (17 to the side of (x + 8, y) with reach 10, its
// middle 17 below) is more than reach and width from the point, and still bleeds.
TEST_F(Saws, TheRightProbeGrindsASoldierAtTheCornerOfItsBox) {
    auto& go = engine_.CreateObject("soldier");
    go.transform().SetPosition({225.0f, kFloor, 0.0f});
    auto& soldier = go.AddComponent<TestMarvadiAnim>();
    soldier.SetPlayerNum(-1);
    RegisterDeterministic(go);
    engine::Ref<TestMarvadiAnim> body = &soldier;
    Frames(2);
    ASSERT_EQ(soldier.width, 8.0f);
    ASSERT_EQ(soldier.height, 8.0f);
    ASSERT_EQ(soldier.x, 225.0f);
    ASSERT_EQ(soldier.y, kFloor);
    soldier.SetInvulnerable(false);
    const int health = soldier.health;
    // 225 - (200 + 8) = 17 across; 8 + 4 + 3 - 32 = -17 up.
    SawBlade& saw = MakeSaw(engine_, 200.0f, 32.0f);
    Frames(30);
    EXPECT_TRUE(!body || body->health < health);
    EXPECT_GE(saw.bloodLevel, 1);
}

// The host decides when the saw comes loose and when it breaks; every peer, the
// host too, does each on one frame a tenth of a second later, the saw coming
// loose where the host saw it stand. A joiner's word does nothing.
TEST(SawPeers, ASawComesLooseAndBreaksOnOneFrameOnEveryPeerOnTheHostsWord) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    std::vector<SawBlade*> saws;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
            MakeLevel(40, 12);
            Fill(*peers.engines[i], 0, 39, 0, 0);
            // The last joiner's copy stands a little off the host's.
            saws.push_back(&MakeSaw(*peers.engines[i], i == 2 ? 204.0f : 200.0f, 120.0f));
            RegisterDeterministic(saws.back()->gameObject());
            return 0;
        });
    peers.Step(2);
    const auto loose = [&] {
        std::vector<bool> out;
        for (SawBlade* s : saws) out.push_back(s->IsDetached() || s->isDead);
        return out;
    };
    // A joiner's own hits loose nothing, and its word to loose or break the
    // saw is refused everywhere.
    peers.On(1, [&] {
        saws[1]->Damage(Hit(4));
        Networking::RPC(PID::TargetAll(), RpcSignature(*saws[1], "DetachRPC"), true, 300.0f,
                        300.0f);
        Networking::RPC(PID::TargetAll(), RpcSignature(*saws[1], "DeathRPC"), true);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(loose(), std::vector<bool>(3, false));
    // The host's hit breaks it loose.
    peers.On(0, [&] {
        saws[0]->Damage(Hit(4));
        return 0;
    });
    std::vector<int> looseAt(3, -1);
    std::vector<std::pair<float, float>> place(3);
    for (int f = 1; f <= 30; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (looseAt[i] < 0 && saws[i]->IsDetached()) {
                looseAt[i] = f;
                place[i] = {saws[i]->x, saws[i]->y};
            }
    }
    ASSERT_GT(looseAt[0], 0) << "the host's saw came loose";
    EXPECT_GE(looseAt[0], 6) << "a tenth of a second after the host's hit";
    EXPECT_EQ(looseAt, std::vector<int>(3, looseAt[0]));
    EXPECT_EQ(place[0].first, 200.0f);
    EXPECT_EQ(place[1], place[0]);
    EXPECT_EQ(place[2], place[0]);
    // Let loose far from where it came loose, every peer's reaches its end on
    // the same frame; the host's word breaks them all on one frame.
    for (SawBlade* s : saws) s->maxTravelDistance = -1;
    std::vector<int> brokenAt(3, -1);
    for (int f = 1; f <= 30; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (brokenAt[i] < 0 && saws[i]->isDead) brokenAt[i] = f;
    }
    ASSERT_GT(brokenAt[0], 0) << "the host's saw broke";
    EXPECT_GE(brokenAt[0], 6);
    EXPECT_EQ(brokenAt, std::vector<int>(3, brokenAt[0]));
}

// Each peer's camera stands apart: the last joiner's sees nothing of the
// mounted saw. The saw still grinds the soldier touching its rim on every peer,
// as it does on the others, since what counts as seen is shared.
TEST(SawPeers, AMountedSawGrindsAlikeOnEveryPeerWhateverEachPeersCameraSees) {
    test_views::FixedView seesAll(true), seesNothing(false);
    PeerGroup peers;
    ThreePeersOnAFloor(peers, 40, 12);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] { return CameraFeedback::Install(i == 2 ? &seesNothing : &seesAll), 0; });
    auto soldiers = peers.CharacterOnEach<TestMarvadiAnim>("soldier", 200.0f, kFloor,
                                                           PID(std::uint8_t{6}), -1, false);
    std::vector<engine::Ref<TestMarvadiAnim>> bodies(soldiers.begin(), soldiers.end());
    const int health = peers.On(0, [&] { return soldiers[0]->health; });
    std::vector<SawBlade*> saws;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            saws.push_back(&MakeSaw(*peers.engines[i], 200.0f, kFloor + 20.0f));
            RegisterDeterministic(saws.back()->gameObject());
            return 0;
        });
    peers.Step(30);
    // The saws stop grinding; the host's last hits reach the others.
    for (SawBlade* s : saws) s->hidden = true;
    peers.Step(30);
    std::vector<int> blood, left;
    for (std::size_t i = 0; i < 3; ++i) {
        blood.push_back(saws[i]->bloodLevel);
        left.push_back(peers.On(i, [&] { return bodies[i] ? bodies[i]->health : -1000; }));
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(blood[i], 1) << "peer " << i << "'s saw ground";
    EXPECT_LT(left[0], health);
    EXPECT_EQ(left, std::vector<int>(3, left[0]));
}

}  // namespace

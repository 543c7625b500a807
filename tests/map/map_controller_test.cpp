// The level's map controller on a loaded level: ground damage under the policy,
// the box and circle reaches, tough ground, burning ground from the nearest grid
// point; and the push protocol of a rolled block on three peers.

#include <gtest/gtest.h>

#include <algorithm>

#include "level_fixture.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "map/network_send_message.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "units/unit_blasts.hpp"

namespace {

using level_test::Draw;

// Notes the messages a level object hears.
class MessageLog : public engine::Behaviour {
    KAVOX_COMPONENT(MessageLog, engine::Behaviour)

  public:
    std::vector<DamageObject> damage;
    int forceBurns = 0, burns = 0;
    void Damage(DamageObject d) { damage.push_back(d); }
    void Burn(DamageObject) { ++burns; }
    void ForceBurn() { ++forceBurns; }
};
KAVOX_REGISTER(MessageLog) {
    t.Method("Damage", &MessageLog::Damage);
    t.Method("Burn", &MessageLog::Burn);
    t.Method("ForceBurn", &MessageLog::ForceBurn);
}

class MapControllerTest : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(Draw({
            "........",
            "........",
            "..####..",
            "########",
        }));
        for (int c = 0; c < Map::Width(); ++c)
            for (int r = 0; r < Map::Height(); ++r)
                if (Block* b = Front(c, r)) b->gameObject().AddComponent<MessageLog>();
    }
    static MessageLog& Log(int c, int r) { return *Front(c, r)->GetComponent<MessageLog>(); }
    static int Hits() {
        int n = 0;
        for (int c = 0; c < Map::Width(); ++c)
            for (int r = 0; r < Map::Height(); ++r)
                if (Block* b = Front(c, r)) n += static_cast<int>(Log(c, r).damage.size());
        return n;
    }
};

TEST_F(MapControllerTest, GroundDamageReachesWhatIsSolidAroundThePoint) {
    // A circle of radius 10 at the corner of four cells touches the three blocks
    // there.
    EXPECT_TRUE(MapController::DamageGround(nullptr, 5, DamageType::Bullet, 20.0f, 24.0f, 8.0f));
    EXPECT_EQ(Hits(), 3);
    const DamageObject& d = Log(2, 1).damage.front();
    EXPECT_EQ(d.damage, 5);
    EXPECT_FLOAT_EQ(d.x, 24.0f);
    EXPECT_FLOAT_EQ(d.y, 8.0f);
    EXPECT_FLOAT_EQ(d.xForce, 0.0f);  // only a rocket pushes
    // Nothing in reach: false, nothing sent.
    EXPECT_FALSE(MapController::DamageGround(nullptr, 5, DamageType::Bullet, 20.0f, 64.0f, 60.0f));
    // An ignored block is passed over.
    engine::GameObject* ignored[] = {&Front(2, 1)->gameObject()};
    MapController::DamageGroundLocal(nullptr, 1, DamageType::Bullet, 4.0f, 32.0f, 16.0f, ignored);
    EXPECT_EQ(Log(2, 1).damage.size(), 1u);
}

TEST_F(MapControllerTest, TheBoxFormTakesObjectsWhoseMiddleLiesInTheWidenedBox) {
    // Width and height 0 still reach 4 units each way: the block centred on
    // (32, 16) is taken from (35, 13), not from (37, 16).
    EXPECT_TRUE(MapController::DamageGround(nullptr, 1, DamageType::Bullet, 0.0f, 0.0f, 35.0f,
                                            13.0f, false));
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Log(2, 1).damage.size(), 1u);
    MapController::DamageGround(nullptr, 1, DamageType::Bullet, 0.0f, 0.0f, 37.0f, 16.0f, false);
    EXPECT_EQ(Hits(), 1);
}

TEST_F(MapControllerTest, APeerDeliversOnlyWhatThePolicyLetsItApply) {
    // A copy of another peer's hero sends: on this peer its hits are not applied
    // (its owner decides them).
    auto& hero = engine_.CreateObject("hero").AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, false);
    hero.SetOwner(PID(std::uint8_t{9}));
    MapController::DamageGround(&hero, 5, DamageType::Bullet, 20.0f, 24.0f, 8.0f);
    EXPECT_EQ(Hits(), 0);
    hero.SetOwner(PID::MyID());
    MapController::DamageGround(&hero, 5, DamageType::Bullet, 20.0f, 24.0f, 8.0f);
    EXPECT_EQ(Hits(), 3);
}

// A burning block sets its four neighbours burning (oily ones, or all when
// forced, at once), each ray of 9 reaching only the cell next to it.
TEST_F(MapControllerTest, ABurningBlockBurnsItsNeighbours) {
    Front(4, 1)->isOily = true;
    EXPECT_EQ(MapUnitBlasts::BurnBlocksAround(2, 3, 1, false, nullptr), 3);  // none above
    EXPECT_EQ(Log(3, 0).burns, 1);
    EXPECT_EQ(Log(2, 1).burns, 1);
    EXPECT_EQ(Log(4, 1).forceBurns, 1);
    EXPECT_EQ(Log(4, 1).burns, 0);
    EXPECT_EQ(Log(3, 1).burns + Log(3, 1).forceBurns, 0);  // not itself
    EXPECT_EQ(Log(1, 0).burns + Log(5, 0).burns, 0);       // nor farther cells
    EXPECT_EQ(MapUnitBlasts::BurnBlocksAround(2, 3, 1, true, &Front(2, 1)->gameObject()), 2);
    EXPECT_EQ(Log(2, 1).burns + Log(2, 1).forceBurns, 1);  // passed over
    EXPECT_EQ(Log(3, 0).forceBurns, 1);
}

TEST_F(MapControllerTest, IndestructibleGroundIsAboveTwoHundred) {
    Front(2, 1)->health = 200;
    EXPECT_FALSE(MapController::IsIndestructibleGround(4.0f, 32.0f, 16.0f));
    Front(2, 1)->health = 201;
    EXPECT_TRUE(MapController::IsIndestructibleGround(4.0f, 32.0f, 16.0f));
}

// Rays that note where they start and how long they are.
struct RayLog : MapCollision {
    std::vector<engine::Vector3> origins;
    std::vector<float> lengths;
    engine::GameObject* hitObject = nullptr;
    std::vector<engine::GameObject*> OverlapSphere(engine::Vector3, float, int) override {
        return {};
    }
    std::optional<MapRayHit> Raycast(engine::Vector3 o, engine::Vector3, float d, int) override {
        origins.push_back(o);
        lengths.push_back(d);
        if (hitObject == nullptr) return std::nullopt;
        return MapRayHit{o, hitObject};
    }
};

TEST(BurningGround, BurnsFromTheNearestGridPointAndEachThingOnce) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    RayLog& rays = e.AddService(std::make_unique<RayLog>());
    struct {
        float x, y, cx, cy;
    } cases[] = {{24, 40, 32, 32}, {8, 8, 0, 0}, {56, 8, 64, 0}};
    for (auto& k : cases) {
        rays.origins.clear();
        MapController::BurnGround_Local(30.0f, k.x, k.y, 0);
        ASSERT_EQ(rays.origins.size(), 24u);
        EXPECT_FLOAT_EQ(rays.origins[0].x, k.cx);
        EXPECT_FLOAT_EQ(rays.origins[0].y, k.cy);
    }
    // Every ray meets the same thing: it hears "ForceBurn" once.
    auto& log = e.CreateObject("grass").AddComponent<MessageLog>();
    rays.hitObject = &log.gameObject();
    MapController::BurnGround_Local(30.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(log.forceBurns, 1);
    // A peer's request reaches no further than ten cells.
    rays.lengths.clear();
    MapController::BurnGround_Local(1.0e9f, 0.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(rays.lengths.front(), MapController::kMaxBurnRange);
}

// ---- the rolling block on three peers ----

class RollingBlock : public Block {
    KAVOX_COMPONENT(RollingBlock, Block)

  public:
    std::vector<PID> settledBy;
    bool IsFallingBlock() const override { return true; }
    void SettleBlockAfterRoll(float, float, int, float, double, PID sender) override {
        settledBy.push_back(sender);
    }
};
KAVOX_REGISTER(RollingBlock) {}

struct ThreePeers : PeerGroup {
    std::vector<RollingBlock*> blocks;
    std::vector<MapController*> controllers;
    std::vector<MessageLog*> logs;
    std::vector<TestMarvadiAnim*> heroes;
    ThreePeers() {
        for (std::uint8_t id : {6, 7, 8}) Add(id);
        for (std::size_t i = 0; i < 3; ++i) {
            Handshake(i);
            On(i, [&] {
                auto& map = engine::GameObject::Create("Map");
                controllers.push_back(&map.AddComponent<MapController>());
                Registry::RegisterDeterminsiticGameObject(map);
                auto& b = engine::GameObject::Create("block");
                blocks.push_back(&b.AddComponent<RollingBlock>());
                logs.push_back(&b.AddComponent<MessageLog>());
                Registry::RegisterDeterminsiticGameObject(b);
                auto& h = engine::GameObject::Create("hero");
                heroes.push_back(&h.AddComponent<TestMarvadiAnim>());
                Registry::RegisterDeterminsiticGameObject(h);
                heroes.back()->SetUpHero(0, false);
                heroes.back()->SetOwner(PID(std::uint8_t{8}));
            });
        }
        Step(6);
    }
};

TEST(RollingBlocks, OnlyThePeerWhoseWordRolledTheBlockSettlesIt) {
    ThreePeers p;
    // Peer 8's word rolled the block on every peer.
    for (std::size_t i = 0; i < 3; ++i)
        p.On(i, [&] {
            p.blocks[i]->Extras().beingPushedByPlayer = PID(std::uint8_t{8});
            p.blocks[i]->Extras().beingPushedByPlayerTimeStamp = 0.0;
        });
    // Only that peer settles the block on the others.
    auto settle = [&](std::size_t from) {
        p.On(from, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<MapController>("SettleBlockRPC"), false,
                            p.blocks[from], 48.0f, 16.0f, 1, 0.0f);
        });
        p.Step(20);
    };
    settle(1);
    for (auto* b : p.blocks) EXPECT_TRUE(b->settledBy.empty());
    settle(2);
    EXPECT_EQ(p.blocks[0]->settledBy, std::vector<PID>{PID(std::uint8_t{8})});
    EXPECT_EQ(p.blocks[1]->settledBy, std::vector<PID>{PID(std::uint8_t{8})});
}

// Ground damage forwarded by a peer that did not decide it is refused; the
// decider's (peer 8, whose hero hit the block) is delivered once everywhere.
TEST(ForwardedGroundDamage, OnlyTheDecidersForwardIsDelivered) {
    ThreePeers p;
    p.On(1, [&] {
        // Peer 7 forwards a hit of one level block on another (every peer
        // applies those itself) and one of peer 8's hero.
        for (engine::Behaviour* sender : {static_cast<engine::Behaviour*>(p.blocks[1]),
                                          static_cast<engine::Behaviour*>(p.heroes[1])})
            Networking::RPC(PID::TargetOthers(), RpcSignature::Static<NetworkSendMessage>("Damage"),
                            false, &p.blocks[1]->gameObject(),
                            DamageObject(5, DamageType::Bullet, 0, 0, 0, 0, sender), 0.0);
    });
    p.Step(20);
    for (auto* log : p.logs) EXPECT_TRUE(log->damage.empty());
    p.On(2, [&] {
        MapController::Damage_Networked(p.heroes[2], &p.blocks[2]->gameObject(), 5,
                                        DamageType::Bullet, 0, 0, 0, 0);
    });
    // A hero's first second of hits lands half a second after the decision.
    p.Step(40);
    for (auto* log : p.logs) EXPECT_EQ(log->damage.size(), 1u);
}

}  // namespace

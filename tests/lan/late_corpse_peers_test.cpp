// A blast of the level's own kills a soldier the host owns and throws his
// corpse, on the host and the first joiner alike, while a third peer joins the
// running level. Whatever the moment of the join (before the blast's hit lands
// on the host, while the corpse flies, after it lies), the late copy's corpse
// lies where the host's does.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "app/real_time_pace.hpp"
#include "enemies/mook.hpp"
#include "loading_peers.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/level_zero.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

namespace {

// Two spawn points at the left, a soldier in the held camera's view.
const std::vector<std::string> kNearSoldier = {
    std::string(40, '.'),
    std::string(40, '.'),
    "..X.X...M" + std::string(31, '.'),
    std::string(40, '#'),
};

// The floor's row of the level above.
constexpr int kFloorRow = 0;

// A blast of a barrel's reach, killing reach, force and lift, with a light
// blast's damage: it kills the soldier and leaves his corpse whole.
constexpr int kDamage = 4;
constexpr float kRange = 48.0f, kKillRange = 32.0f, kForce = 200.0f, kLift = 300.0f;

class LateCorpsePeers : public players_test::PlayerPeers,
                        public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    void AddPeer(std::uint8_t id, bool late) {
        peers.Add(id, [late](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            if (late) HostsLevelZero::ExpectHostsZero();
            players_test::LoadDrawnLevel(e, kNearSoldier);
            lan_test::HoldACameraAtTheLeftEnd();
        });
        peers.Handshake(peers.engines.size() - 1);
    }
    Mook* Soldier(std::size_t i) {
        return On(i, []() -> Mook* {
            for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
                if (!m->gameObject().isTemplate()) return m;
            return nullptr;
        });
    }
    struct Corpse {
        int health = 0;
        float x = 0.0f, y = 0.0f;
        bool dead = false, torn = true;
    };
    Corpse Of(std::size_t i, Mook* m) {
        return On(i, [&] {
            if (m == nullptr || m->destroyed) return Corpse{};
            return Corpse{m->health, m->x, m->y, m->actionState() == ActionState::Dead, false};
        });
    }
    // The host and the first joiner set the blast off on this frame, half a
    // cell behind the soldier and half a cell below his feet (his feet as he
    // stands, lies or flies), the floor under him its sender.
    void BlastOnTheFirstTwo(Mook* const* soldiers) {
        for (std::size_t i = 0; i < 2; ++i)
            On(i, [&] {
                Mook* u = soldiers[i];
                engine::Behaviour* ground = Map::GetBlock(u->collumn, kFloorRow);
                EXPECT_NE(ground, nullptr);
                return MapUnitBlasts::ExplodeUnits(ground, kDamage, DamageType::Explosion, kRange,
                                                   kKillRange, u->x - 8.0f, u->y - 8.0f, kForce,
                                                   kLift, -1, false, false, false);
            });
    }
};

// The first blast kills the soldier; the host packs his state for peer 8
// `GetParam()` frames later (before the blast's hit lands on him, as his
// corpse flies, as it slides), and the late copy's
// frame then comes late: it stands while the others play on (its clock keeps
// that time, as the game's pace does on a loaded machine). Meanwhile a second
// blast throws the corpse again from where it lies on the host.
TEST_P(LateCorpsePeers, ALateCopysCorpseLiesWhereTheHostsDoes) {
    AddPeer(6, false);
    AddPeer(7, false);
    peers.Step(2 * 60);
    Mook* soldiers[3] = {Soldier(0), Soldier(1), nullptr};
    ASSERT_TRUE(soldiers[0] && soldiers[1]);
    ASSERT_TRUE(On(0, [&] { return soldiers[0]->enabled(); })) << "he is awake in the view";
    const Corpse alive = Of(0, soldiers[0]);

    BlastOnTheFirstTwo(soldiers);
    peers.Step(GetParam());
    AddPeer(8, true);
    lan_test::LearnTheLateCopysClocks(peers);
    // The late copy asks for the join sync; the host packs it.
    peers.StepOnly({2});
    auto packed = [&] {
        return On(0, [] {
            const IDWrapper* rec = Connect::Layer()->FindPeer(PID(std::uint8_t{8}));
            return rec != nullptr && rec->haveSentSyncStateToPlayer;
        });
    };
    int frames = 0;
    for (; frames < 30 && !packed(); ++frames) peers.StepOnly({0, 1});
    ASSERT_TRUE(packed());
    constexpr int kStall = 60;
    for (int f = 0; f < kStall; ++f) {
        if (f == 10) BlastOnTheFirstTwo(soldiers);
        peers.StepOnly({0, 1});
    }
    app::KeepLostTime(*peers.engines[2], (kStall + frames + 1) / 60.0);
    ASSERT_TRUE(peers.StepUntil(
        [&] { return On(2, [] { return StatisticsController::GetTime() > 0.0f; }); }, 240));
    peers.Step(3 * 60);
    soldiers[2] = Soldier(2);
    ASSERT_NE(soldiers[2], nullptr);
    const Corpse host = Of(0, soldiers[0]);
    ASSERT_TRUE(!host.torn && host.dead);
    EXPECT_EQ(host.health, alive.health - 2 * kDamage) << "two blasts";
    EXPECT_GT(host.x, alive.x + 8.0f) << "the blasts threw him forwards";
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        const Corpse c = Of(i, soldiers[i]);
        ASSERT_FALSE(c.torn);
        EXPECT_TRUE(c.dead);
        EXPECT_EQ(c.health, host.health);
        // The owner's answer to the late copy is a frame old, so the last of
        // its slide runs a frame behind the host's, towards the same end.
        EXPECT_NEAR(c.x, host.x, 0.01f);
        EXPECT_FLOAT_EQ(c.y, host.y);
    }
}

INSTANTIATE_TEST_SUITE_P(, LateCorpsePeers, ::testing::Values(2, 8, 14, 24));

}  // namespace

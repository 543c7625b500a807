// The explosion chaser: on three peers the host's chaser sets off its blasts in
// the same places on every peer and breaks the same ground, and blasts sent by
// anyone else are refused;
// the way out's trigger sends it.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/explosion_chaser.hpp"
#include "peer_group.hpp"
#include "triggers/trigger_factory.hpp"

namespace {

std::vector<ExplosionChaser::Blast> Blasts() {
    ExplosionChaser* c = ExplosionChaser::Instance();
    return c ? c->Blasts() : std::vector<ExplosionChaser::Blast>{};
}

}  // namespace

TEST(ExplosionChaserPeers, TheHostsBlastsFallAlikeOnEveryPeer) {
    PeerGroup peers;
    std::vector<std::string> rows(8, std::string(60, '.'));
    rows.push_back(std::string(60, '#'));
    rows.push_back(std::string(60, '#'));
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            auto& go = engine::GameObject::Create("Explosion Chaser");
            go.transform().SetPosition({0.0f, 40.0f, 0.0f});
            go.AddComponent<ExplosionChaser>();
            return 0;
        });
    // For its first second it waits and sets nothing off.
    peers.StepAt(1.0f / 60, 54);
    EXPECT_TRUE(peers.On(0, Blasts).empty());
    EXPECT_FLOAT_EQ(peers.On(0, [] { return ExplosionChaser::Instance()->x; }), 0.0f);
    // A client's blast is refused everywhere, its own peer too.
    peers.On(1, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<ExplosionChaser>("ChaserBlastRPC"),
                        false, 100.0f, 30.0f, true);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return peers.On(0, Blasts).size() >= 12; }, 900))
        << "the host's chaser set off its lines";
    peers.StepAt(1.0f / 60, 30);  // the last ones reach the others
    const auto host = peers.On(0, Blasts);
    for (std::size_t i = 1; i < 3; ++i) {
        const auto seen = peers.On(i, Blasts);
        ASSERT_GE(seen.size(), 12u) << "peer " << i;
        EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 12),
                  std::vector(host.begin(), host.begin() + 12))
            << "peer " << i;
    }
    for (std::size_t i = 0; i < 3; ++i)
        for (const auto& b : peers.On(i, Blasts))
            EXPECT_FALSE(b.x == 100.0f && b.y == 30.0f) << "the client's blast on peer " << i;
    // The blasts broke the same ground on every peer.
    auto broken = [] {
        std::vector<std::pair<int, int>> cells;
        for (int c = 0; c < Map::Width(); ++c)
            for (int r = 0; r < Map::Height(); ++r)
                if (!Map::IsBlockSolid(c, r) && r < 2) cells.emplace_back(c, r);
        return cells;
    };
    const auto hostBroken = peers.On(0, broken);
    EXPECT_FALSE(hostBroken.empty()) << "the blasts reach the ground";
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(peers.On(i, broken), hostBroken) << "peer " << i;
    // The lines behind the front fall 64, 128 and 192 units back of it.
    bool behind = false;
    for (const auto& b : host) behind = behind || b.x < host.back().x - 100.0f;
    EXPECT_TRUE(behind);
}

namespace {
class ChaserLevel : public level_test::LevelFixture {};
}  // namespace

TEST_F(ChaserLevel, TheWayOutsTriggerSendsTheChaser) {
    const auto file =
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/06_the_way_out.bytes";
    std::shared_ptr<MapData> record = LevelFile::Read(file);
    Load(record);
    engine_.Step();
    EXPECT_EQ(ExplosionChaser::Instance(), nullptr);
    for (const auto& t : record->TriggerList())
        if (t->name == "chaser")
            for (const auto& a : *t->actions) TriggerFactory::CreateAction(a)->Start();
    ASSERT_NE(ExplosionChaser::Instance(), nullptr);
    for (int f = 0; f < 180; ++f) engine_.Step(1.0f / 60);
    EXPECT_FALSE(ExplosionChaser::Instance()->Blasts().empty()) << "it sets off its blasts";
}

// The explosion chaser: on three peers the host's chaser sets off its blasts in
// the same places on every peer and breaks the same ground, and blasts sent by
// anyone else are refused; one blast in four is a huge explosion and the rest
// plain ones, each with its own figures; the way out's trigger sends it.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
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

// The explosions the chaser asks for, with their figures in the order asked.
class BlastEye : public EffectFeedback {
  public:
    std::vector<std::vector<float>> plain, huge;
    void ShowExplosion(float x, float y, float ox, float oy, float disturb, float delayM,
                       float puffSpeed, float shakeM, float volume) override {
        plain.push_back({x, y, ox, oy, disturb, delayM, puffSpeed, shakeM, volume});
    }
    void ShowHugeExplosion(float x, float y, float ox, float oy, float disturb, float delayM,
                           float puffSpeed, float shakeM, float volume, int extra, int shrapnel,
                           float shrapnelForce, float flashM, float lowPassM) override {
        huge.push_back({x, y, ox, oy, disturb, delayM, puffSpeed, shakeM, volume,
                        static_cast<float>(extra), static_cast<float>(shrapnel), shrapnelForce,
                        flashM, lowPassM});
    }
};
}  // namespace

// A plain blast: scattered 16 by 16, stirring 120 about, puffs at 150, shake
// 0.6, volume 0.3. A big one (one in four): scattered 40 by 40, stirring 200,
// puffs at 200, shake 1, volume 0.6, six more blasts, 90 pieces of shrapnel at
// 270, a half-strength flash and no muffling.
TEST_F(ChaserLevel, OneBlastInFourIsAHugeExplosion) {
    std::vector<std::string> rows(8, std::string(60, '.'));
    rows.push_back(std::string(60, '#'));
    rows.push_back(std::string(60, '#'));
    Load(level_test::Draw(rows));
    BlastEye eye;
    EffectFeedback::Install(&eye);
    auto& go = engine_.CreateObject("Explosion Chaser");
    go.transform().SetPosition({0.0f, 40.0f, 0.0f});
    auto& chaser = go.AddComponent<ExplosionChaser>();
    int f = 0;
    for (; f < 60 * 60 && (eye.huge.size() < 3 || eye.plain.size() < 3); ++f)
        engine_.Step(1.0f / 60);
    EffectFeedback::Install(nullptr);
    ASSERT_GE(eye.huge.size(), 3u) << "big blasts in a minute of chasing";
    ASSERT_GE(eye.plain.size(), 3u);
    std::size_t huge = 0, plain = 0;
    for (const auto& b : chaser.Blasts()) {
        if (b.huge) {
            ASSERT_LT(huge, eye.huge.size());
            EXPECT_EQ(eye.huge[huge++], (std::vector<float>{b.x, b.y, 40, 40, 200, 1, 200, 1, 0.6f,
                                                            6, 90, 270, 0.5f, 0}));
        } else {
            ASSERT_LT(plain, eye.plain.size());
            EXPECT_EQ(eye.plain[plain++],
                      (std::vector<float>{b.x, b.y, 16, 16, 120, 1, 150, 0.6f, 0.3f}));
        }
    }
    EXPECT_EQ(huge, eye.huge.size()) << "every big blast is a huge explosion, no more";
    EXPECT_EQ(plain, eye.plain.size());
    // About one in four of them.
    const float share = static_cast<float>(huge) / static_cast<float>(huge + plain);
    EXPECT_GT(share, 0.1f);
    EXPECT_LT(share, 0.45f);
}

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

// Three peers load one level with one seed, each with streams of its own that
// stand elsewhere (as three machines' would). The gulls and the critters show
// the same on all of them: the same gulls are there, facing the same way, and
// a noise every peer hears sends them up on the same flight. A critter is
// knocked on the host's word: the particles that land on it are each peer's
// own, and a joiner's word is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "engine/console/console.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/critters.hpp"
#include "objects/wildlife.hpp"
#include "peer_group.hpp"

namespace {

class AnimalsPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;

    // Lone gulls along the ground (each there one time in three), a flock (one
    // time in two), smart gulls (one in three) and a fly, a bug and a worm.
    struct Placed {
        const char* name;
        float x, y;
    };
    static std::vector<Placed> Animals() {
        std::vector<Placed> out;
        for (int i = 0; i < 10; ++i) out.push_back({"Jungle Seagull", 40.0f + 24.0f * i, 72.0f});
        for (int i = 0; i < 4; ++i)
            out.push_back({"Jungle Seagull Flock", 72.0f + 96.0f * i, 72.0f});
        for (int i = 0; i < 6; ++i)
            out.push_back({"Jungle Smart Seagull", 300.0f + 20.0f * i, 72.0f});
        out.push_back({"Jungle Fly", 440.0f, 72.0f});
        out.push_back({"Jungle Bug", 472.0f, 72.0f});
        out.push_back({"Jungle Worm", 488.0f, 72.0f});
        return out;
    }

    void SetUp() override {
        for (std::uint8_t i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [i](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                // Each peer's own streams stand elsewhere.
                EffectsRandom::Reset(100 + 37 * i);
                for (int k = 0; k < 5 * i; ++k) NonDeterministicRandom::value();
                Networking::SetSeed(4711);
                LevelSelectionController::LoadFromMapData(level_test::Draw({
                    "................................",
                    "................................",
                    "................................",
                    "................................",
                    "################################",
                }));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(4);
        for (std::size_t i = 0; i < 3; ++i) {
            peers.On(i, [] {
                engine::Engine& e = engine::Engine::Current();
                for (const Placed& a : Animals())
                    e.Instantiate(*e.FindTemplate(a.name), {a.x, a.y, 0.0f},
                                  engine::Quaternion::identity());
                return 0;
            });
            logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
        }
        peers.Step(2);
    }

    // Every gull as peer i shows it: its kind, place, facing, whether it flies
    // and its wing beat, in the order they were put.
    std::vector<std::string> Gulls(std::size_t i) {
        return peers.On(i, [] {
            std::vector<std::string> out;
            for (Seagull* g : engine::Engine::Current().FindObjectsOfType<Seagull>())
                if (!g->gameObject().isTemplate()) {
                    const engine::Vector3 p = g->transform().position();
                    char line[128];
                    std::snprintf(line, sizeof line, "%s %.2f,%.2f face %d %s beat %d",
                                  g->GetType().shortName().data(), p.x, p.y,
                                  g->transform().localScale().x < 0.0f ? -1 : 1,
                                  g->alerted ? "flying" : "sitting", g->frame);
                    out.emplace_back(line);
                }
            std::sort(out.begin(), out.end());
            return out;
        });
    }
    template <class T>
    T* CritterOn(std::size_t i) {
        return peers.On(i, [] {
            for (T* c : engine::Engine::Current().FindObjectsOfType<T>())
                if (!c->gameObject().isTemplate()) return c;
            return static_cast<T*>(nullptr);
        });
    }
    std::vector<bool> FlyKnocked() {
        std::vector<bool> out;
        for (std::size_t i = 0; i < 3; ++i) out.push_back(CritterOn<PissFly>(i)->hasBeenknocked);
        return out;
    }
};

TEST_F(AnimalsPeers, EveryPeerShowsTheSameGullsSittingAndOnTheSameFlight) {
    const std::vector<std::string> host = Gulls(0);
    // Some of each kind are there and some are not: the draws were made.
    EXPECT_GT(host.size(), 6u);
    EXPECT_LT(host.size(), 10u + 16u + 6u);
    int facingLeft = 0;
    for (const std::string& g : host) facingLeft += g.find("face -1") != std::string::npos;
    EXPECT_GT(facingLeft, 0);
    EXPECT_LT(facingLeft, static_cast<int>(host.size()));
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(Gulls(i), host) << "peer " << 6 + i;

    // A blast every peer runs, among all of them.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            Map::DisturbWildLife(260.0f, 72.0f, 400.0f, -1);
            return 0;
        });
    for (int step = 0; step < 4; ++step) {
        peers.Step(15);
        const std::vector<std::string> now = Gulls(0);
        for (const std::string& g : now) EXPECT_NE(g.find("flying"), std::string::npos) << g;
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_EQ(Gulls(i), now) << "peer " << 6 + i << " after " << 15 * (step + 1);
    }
}

TEST_F(AnimalsPeers, ACritterIsKnockedOnTheHostsWordAloneOnEveryPeer) {
    const auto flyAt = [this](std::size_t i) {
        return peers.On(i, [&] { return CritterOn<PissFly>(i)->home; });
    };
    const engine::Vector2 home = flyAt(0);
    // A joiner's particle lands on its fly: its looks are its own.
    peers.On(1, [&] {
        EXPECT_EQ(Critter::ParticleHitAt({home.x, home.y, 0.0f}), 0);
        return 0;
    });
    // A joiner that says the fly was knocked is refused.
    peers.On(2, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Critter>("KnockedRPC"), false,
                        home.x, home.y);
        return 0;
    });
    // Long enough for either word to have reached every peer.
    peers.Step(30);
    EXPECT_EQ(FlyKnocked(), std::vector<bool>(3, false));
    for (std::size_t i : {0u, 1u})
        EXPECT_TRUE(logs[i]->Contains("Refused Critter.KnockedRPC from peer 8"))
            << "peer " << 6 + i;

    // The host's particle lands on its fly: every peer's flies off.
    peers.On(0, [&] {
        EXPECT_EQ(Critter::ParticleHitAt({home.x + 3.0f, home.y - 4.0f, 0.0f}), 1);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return FlyKnocked() == std::vector<bool>(3, true); }, 60))
        << "knocked on every peer";
    EXPECT_FALSE(CritterOn<PissBug>(1)->hasBeenknocked) << "only the critter it landed on";
    peers.Step(30);
    // Up and to the left on each, from where it was put.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            const engine::Vector3 p = CritterOn<PissFly>(i)->transform().position();
            EXPECT_LT(p.x, home.x) << "peer " << 6 + i;
            EXPECT_GT(p.y, home.y) << "peer " << 6 + i;
            return 0;
        });
}

}  // namespace

// "The palm grove" on three peers: the joiner's hero shoots a coconut that
// hangs in its tree. Every peer flies its copy of the shot on the joiner's
// steps, and each copy knocks its own coconut once, as it meets it. The shot's
// peer also told the others of its knock, so each peer knocked the coconut once
// for its own copy of the shot and again for every other peer's word: a
// coconut shot once took three hits, and split as though shot three times.

#include "../players/players_fixture.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/console/console.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_controller.hpp"

namespace {

using players_test::PlayerPeers;

class CoconutKnockPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        // The players play the rifleman, whose gun fires one shot at a time.
        StartShippedLevel(
            "46_palm_grove.bytes", 4646, 46, 3,
            [](MapData&) { hero_templates::Register(engine::Engine::Current()); },
            [] {
                HeroController::Instance()->heroList = {
                    {HeroType::Kordath, {"hero", hero_templates::TemplateName(HeroType::Kordath)}}};
            });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(HeroOn(2, 1));
        // Each peer reads the others' clocks as they are, a tenth of a second
        // behind for its view of their heroes.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)), 0.0, 0.1);
                return 0;
            });
        const NID id = On(0, [] { return Registry::GetNID(*Lowest()); });
        for (std::size_t i = 0; i < 3; ++i) {
            coconut.push_back(
                On(i, [&] { return dynamic_cast<Coconut*>(Registry::GetObject(id)); }));
            ASSERT_NE(coconut.back(), nullptr) << "peer " << 6 + i;
        }
    }
    // The level's coconut hanging in a tree lowest and furthest left.
    static Coconut* Lowest() {
        Coconut* best = nullptr;
        for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
            if (!c->gameObject().isTemplate() && c->transform().parent() != nullptr &&
                (best == nullptr || c->y < best->y || (c->y == best->y && c->x < best->x)))
                best = c;
        return best;
    }
    // The hits every coconut of the level took, added up, on each peer.
    std::vector<int> Hits() {
        return Each<int>([] {
            int n = 0;
            for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
                if (!c->gameObject().isTemplate()) n += c->bulletHits;
            return n;
        });
    }
    // The coconuts out of their trees on each peer.
    std::vector<int> Loose() {
        return Each<int>([] {
            int n = 0;
            for (Coconut* c : engine::Engine::Current().FindObjectsOfType<Coconut>())
                if (!c->gameObject().isTemplate() && c->transform().parent() == nullptr) ++n;
            return n;
        });
    }
    std::vector<Coconut*> coconut;
};

TEST_F(CoconutKnockPeers, AShotCoconutIsKnockedOnceOnEveryPeer) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    ASSERT_EQ(Hits(), (std::vector<int>{0, 0, 0}));
    // A shot of the joiner's hero from as far ahead of it as a shot's word may
    // start, flying up at the coconuts.
    ASSERT_TRUE(On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        EXPECT_TRUE(hero->projectile) << "the rifleman's gun";
        const float x = hero->x + 92.0f, y = hero->y + 20.0f;
        const float dx = coconut[1]->x - x, dy = coconut[1]->y - y, d = std::hypot(dx, dy);
        return ProjectileController::SpawnProjectileLocally(hero->projectile->gameObject(), hero, x,
                                                            y, 400.0f * dx / d, 400.0f * dy / d,
                                                            hero->playerNum()) != nullptr;
    }));
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return Hits() == std::vector<int>{1, 1, 1};
        },
        60))
        << "knocked on every peer";
    // Any word of the knock has reached every peer by now.
    peers.Step(30);
    EXPECT_EQ(Hits(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Loose(), (std::vector<int>{1, 1, 1})) << "knocked out of its tree";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(logs[i]->Contains("Refused")) << "peer " << 6 + i;
}

// A knock is no word any peer sends: one that comes anyway knocks nothing.
TEST_F(CoconutKnockPeers, AKnockToldByAPeerKnocksNothing) {
    for (std::size_t sender : {0u, 1u}) {
        On(sender, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*coconut[sender], "Knock"), false,
                            0.0f, 0.0f, 300.0f, 300.0f);
            return 0;
        });
        peers.Step(20);
        EXPECT_EQ(Hits(), (std::vector<int>{0, 0, 0})) << "told by peer " << 6 + sender;
        EXPECT_EQ(Loose(), (std::vector<int>{0, 0, 0})) << "still in the trees";
    }
}

}  // namespace

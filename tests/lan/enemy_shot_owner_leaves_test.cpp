// Three peers of one process play a level. A soldier the host owns fires at
// the first joiner's hero, and the host leaves while his shot is in flight.
// The shot was the host's word: each joiner's copy of it met no unit and
// waited for the host to tell where it ended, which the host can no longer
// do. The first joiner takes the level's units over as the new host, and with
// them the word on the soldier's shots in flight: its copy meets the hero and
// ends there, and the other joiner's copy ends where and when the new host
// tells it. No other peer's word ends it. Both joiners' hash logs move what
// they noted of the shot onto the new host's clock and print it alike at the
// next second.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "engine/console/console.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "soldier_peers.hpp"

namespace {

class EnemyShotOwnerLeaves : public lan_test::SoldierPeers {
  protected:
    void SetUp() override {
        PolymorphicAI::thinkingEnabled = false;
        AddPeers(lan_test::kOneSoldier, [](engine::Engine& e) { hero_templates::Register(e); });
        EveryonePlays(HeroType::Kordath);
        SetClocks();
        PlayTheJoinersHeroEverywhere();
        logs.clear();  // the host's log would outlive its peer
        FindSoldiers();
    }
    // The soldier's shot in flight on peer i (the first one), or none.
    Projectile* SoldiersShot(std::size_t i) {
        return On(i, [&]() -> Projectile* {
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>(false))
                if (!p->gameObject().isTemplate() && !p->gameObject().IsDestroyRequested() &&
                    p->firedBy.get() == soldier[i].get())
                    return p;
            return nullptr;
        });
    }
    // The moment peer i knows the soldier's shot `serial` ended at, by its
    // owner's word.
    std::optional<float> EndOn(std::size_t i, std::uint32_t serial) {
        return On(i, [&] {
            return ProjectileController::WordShotEnd(Registry::KeyOf(soldier[i]->Nid()), serial);
        });
    }

    // Peer i's level time.
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::PeekStats()->elapsedTime; });
    }
    // The host's soldier faces the column `dx` cells from him and fires once.
    void HostFiresOnce(int dx) { HostFires(dx, 0.05f); }
};

TEST_F(EnemyShotOwnerLeaves, TheNewHostEndsTheShotWhereItMeetsTheHeroAndNoOtherPeerEndsIt) {
    // The joiner's hero stands ten cells left of the soldier.
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(soldier[1]->x - 160.0f, hero->y);
        hero->SetInvulnerable(true);
        return 0;
    });
    Step(30);
    const float heroX = On(1, [&] { return HeroOn(1, 1)->x; });
    ASSERT_NEAR(heroX, On(1, [&] { return soldier[1]->x; }) - 160.0f, 1.0f);

    // The host's soldier fires once to the left; the host leaves as soon as
    // both joiners have their copies of the shot.
    HostFiresOnce(-10);
    ASSERT_TRUE(peers.StepUntil([&] { return SoldiersShot(1) && SoldiersShot(2); }, 120))
        << "the host's word made the shot on both joiners";
    const std::uint32_t serial = SoldiersShot(2)->wordSerial;
    ASSERT_EQ(SoldiersShot(1)->wordSerial, serial);
    const float startX = On(2, [&] { return SoldiersShot(2)->x; });
    ASSERT_GT(startX - heroX, 48.0f) << "the shot is still well short of the hero";
    peers.net.Leave(6);
    ASSERT_TRUE(On(1, [&] { return soldier[1]->IsMine(); })) << "the first joiner hosts now";

    // The other joiner forges the shot's end: refused on the new host, whose
    // copy flies on.
    engine::ConsoleCapture newHostLog(peers.engines[1]->console());
    On(2, [&] {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<ProjectileController>("EnemyShotEndFromOwnerRPC"),
                        false, soldier[2].get(), static_cast<int>(serial), Connect::Timef(),
                        startX - 8.0f, soldier[2]->y + 8.0f);
        return 0;
    });
    peers.Step(12);  // past the new host's view of the stamp
    EXPECT_TRUE(newHostLog.Contains("EnemyShotEndFromOwnerRPC from peer 8"));
    EXPECT_FALSE(EndOn(1, serial)) << "the forged end ended nothing on the new host";

    // The new host's copy meets the hero and ends at him; its word ends the
    // other joiner's copy, which meets no unit of its own, at the same moment.
    float endX = 0.0f;
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            if (Projectile* p = SoldiersShot(1)) endX = p->x;
            return !SoldiersShot(1) && !SoldiersShot(2);
        },
        60));
    EXPECT_NEAR(endX, heroX, 24.0f) << "the shot ended at the hero on the new host";
    const std::optional<float> ended = EndOn(1, serial);
    ASSERT_TRUE(ended) << "the new host told the shot's end";
    ASSERT_TRUE(EndOn(2, serial)) << "the other joiner took the new host's end";
    EXPECT_EQ(*EndOn(2, serial), *ended);
}

TEST_F(EnemyShotOwnerLeaves, BothJoinersHashTheShotAtTheNewHostsMomentOfTheNextSecond) {
    KeepLogs();
    // The soldier fires to the right, where nothing stands, a third of the
    // way into a second; his bullet lives 0.8 s, so it is in flight at the
    // next whole second, after the host has left.
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            const float t = LevelTime(0);
            return t > 2.0f && t - std::floor(t) > 0.3f && t - std::floor(t) < 0.35f;
        },
        240));
    HostFiresOnce(10);
    Step(1);
    while (!(SoldiersShot(1) && SoldiersShot(2)) && LevelTime(1) < 30.0f) Step(1);
    ASSERT_TRUE(SoldiersShot(1) && SoldiersShot(2));
    const float left = LevelTime(1);
    const long next = static_cast<long>(std::floor(left)) + 1;
    ASSERT_LT(left - std::floor(left), 0.8f) << "the host leaves before the next second";
    logs.erase(logs.begin());  // the host's log goes with its peer
    peers.net.Leave(6);
    Step(150);
    logs.clear();  // the seconds still waiting print what is known

    const auto first = lan_test::PartBySecond(text[1], "projectiles");
    const auto other = lan_test::PartBySecond(text[2], "projectiles");
    ASSERT_TRUE(first.contains(next) && other.contains(next)) << text[1];
    const std::vector<std::string>& items = first.at(next);
    EXPECT_EQ(
        std::count_if(items.begin(), items.end(),
                      [](const std::string& s) { return s.find(" p-1 ") != std::string::npos; }),
        1)
        << "the soldier's shot at second " << next << " on the new host\n"
        << text[1];
    EXPECT_EQ(other.at(next), items) << "and the same on the other joiner";
}

}  // namespace

// "The palm grove" on the host and a joiner: a tuft of jungle grass is shot
// dead on both, and then a third peer joins the running level, held as the
// game's flow holds it, printing the world hash once a second of the level as
// network play does. The host's join sync brings its objects' states first,
// the level's time among them, which lets the held level go; the calls after
// them (the lists of what is gone, the dead doodads among them, and the
// completion call) run once the level's objects have started, two frames
// later. In a four-copy run the late copy's first second passed in between
// and showed the grass whole, a dying soldier the host had removed and two
// coconuts in the crown the host's shots had knocked out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "hash_log_parts.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "objects/vegetation.hpp"
#include "rules/statistics_controller.hpp"
#include "units/damage_object.hpp"

namespace {

using players_test::PlayerPeers;

constexpr const char* kLevel = "46_palm_grove.bytes";
constexpr std::int32_t kRunSeed = 4646, kNetSeed = 46;

class LateSyncSecondPeers : public PlayerPeers {
  protected:
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // The level's leftmost tuft of grass (the same one on every peer).
    static DoodadGrass* Grass() {
        DoodadGrass* first = nullptr;
        for (DoodadGrass* g : engine::Engine::Current().FindObjectsOfType<DoodadGrass>(true))
            if (!g->gameObject().isTemplate() &&
                (first == nullptr || g->x < first->x || (g->x == first->x && g->y < first->y)))
                first = g;
        return first;
    }
    bool GrassDead(std::size_t i) {
        return On(i, [] {
            DoodadGrass* g = Grass();
            return g != nullptr && g->isDead;
        });
    }
};

TEST_F(LateSyncSecondPeers, ALateCopysFirstLineShowsTheWholeJoinSync) {
    StartShippedLevel(kLevel, kRunSeed, kNetSeed, 2);
    ASSERT_FALSE(HasFatalFailure());
    // A decided hit lands on each peer: three bullets' worth kills the tuft.
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [&] {
            DoodadGrass* g = Grass();
            if (g) g->Damage(DamageObject(3, DamageType::Bullet, 0.0f, 0.0f, g->x, g->y, nullptr));
            app::WorldCheck::Register(*peers.engines[i]);
            return 0;
        });
    ASSERT_TRUE(GrassDead(0));
    std::string text[2];
    std::vector<std::unique_ptr<app::LevelHashLog>> logs;
    logs.push_back(std::make_unique<app::LevelHashLog>(
        *peers.engines[0], true, [&](const std::string& s) { text[0] += s; }));
    auto step = [&] {
        peers.Step();
        for (auto& log : logs) log->AfterFrame();
    };
    // Joined at 4.9 s of the host's level, the late copy takes the host's
    // time at 4.97 s, and its level reaches second 5 before the host's next
    // batch brings the rest of the sync.
    while (LevelTime(0) < 4.9f) step();
    const double hostsClock = On(0, [] { return static_cast<double>(Connect::Timef()); });
    peers.Add(8, [&](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        app::WorldCheck::Register(e);
        Connect::SetPeerClock(PID(std::uint8_t{6}), hostsClock - Connect::Timef(), 0.0);
        HostsLevelZero::ExpectHostsZero();
        players_test::LoadShippedLevelOnSetUpEngine(e, kLevel, kRunSeed, kNetSeed);
    });
    logs.push_back(std::make_unique<app::LevelHashLog>(
        *peers.engines[2], true, [&](const std::string& s) { text[1] += s; }));
    peers.Handshake(2);
    float tookAt = -1.0f, deadAt = -1.0f;
    int crossed = -1;  // whether the grass was dead as the level first passed a whole second
    for (int f = 0; f < 3 * 60; ++f) {
        step();
        if (tookAt < 0.0f && On(2, [] { return StatisticsController::LevelTimeTaken().count; }) > 0)
            tookAt = LevelTime(2);
        if (deadAt < 0.0f && GrassDead(2)) deadAt = LevelTime(2);
        if (tookAt >= 0.0f && crossed < 0 && std::floor(LevelTime(2)) > std::floor(tookAt))
            crossed = GrassDead(2) ? 1 : 0;
    }
    logs.clear();  // what still waits prints as it is known
    // The case of the four-copy run: a whole second passed between the time
    // taken and the dead doodads' list.
    ASSERT_GT(tookAt, 4.9f);
    ASSERT_LT(tookAt, 5.0f);
    ASSERT_EQ(crossed, 0) << "the grass stood whole as the late copy's level reached second 5";
    ASSERT_GT(deadAt, 5.0f);
    for (const char* part : {"doodads", "blocks", "slots", "mode", "tallies", "projectiles"}) {
        SCOPED_TRACE(part);
        const auto host = lan_test::PartBySecond(text[0], part);
        const auto late = lan_test::PartBySecond(text[1], part);
        ASSERT_FALSE(late.empty()) << text[1];
        const long first = late.begin()->first;
        EXPECT_EQ(first, 6) << "the first whole second after the whole join sync";
        ASSERT_EQ(host.count(first), 1u);
        EXPECT_EQ(late.at(first), host.at(first));
    }
}

}  // namespace

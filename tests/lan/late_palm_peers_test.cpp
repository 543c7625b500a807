// "The palm grove" on the host and a joiner: the host's shake knocks the
// palm's coconuts down and a hit wears a tuft of jungle grass, and then a
// third peer joins the running level. A late joiner builds the level as it
// grew, so the join sync must bring what changed since: the coconuts lying
// loose where the host's lie, and the grass as worn as the host's. Without
// their join states the late copy's coconuts hung whole in the crown and its
// grass stood at full health. A late copy whose level waits for the host's zero
// grows its palms' coconuts only after the sync, and they ask for their states.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/decision_time.hpp"
#include "app/real_time_pace.hpp"
#include "core/random/run_seeds.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/registry.hpp"
#include "objects/coconut_tree.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "units/damage_object.hpp"

namespace {

using players_test::PlayerPeers;

constexpr const char* kLevel = "46_palm_grove.bytes";
constexpr std::int32_t kRunSeed = 4646, kNetSeed = 46;
// The host's word of the shake's fall waits half a second (a first second of
// hits of the level's own) and lands 25 frames after the shake; the coconuts
// lie still by this many frames after it.
constexpr int kRestFrames = 90;

// Every place in the jungle trees' crowns holds a coconut, as on the other peers.
void LoadGroveLevel(engine::Engine& e) {
    players_test::LoadShippedLevelOnSetUpEngine(
        e, kLevel, kRunSeed, kNetSeed, [](MapData& record) { record.coconutProbability = 1.0f; });
}

void LoadGrove(engine::Engine& e) {
    level_test::SetUpLevelEngine(e);
    LoadGroveLevel(e);
}

// The same, loaded as the game's flow loads a level the host plays already: the
// level's objects wait for the host's word of its zero to start, and the host's
// join sync, which comes with that word, is taken before the palms grow their
// coconuts.
void LoadGroveHeld(engine::Engine& e) {
    level_test::SetUpLevelEngine(e);
    HostsLevelZero::ExpectHostsZero();
    LoadGroveLevel(e);
}

class LatePalmPeers : public PlayerPeers, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        StartShippedLevel(kLevel, kRunSeed, kNetSeed, 2,
                          [](MapData& data) { data.coconutProbability = 1.0f; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(2, 3)));
    }
    static CoconutTree* Palm() {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::Tree && d->position->collumn == 15 &&
                d->position->row == 3 && d->entity.get())
                return d->entity.get()->GetComponentInChildren<CoconutTree>();
        return nullptr;
    }
    // The leftmost tuft of grass of the level (the same one on every peer).
    static DoodadGrass* Grass() {
        DoodadGrass* first = nullptr;
        for (DoodadGrass* g : engine::Engine::Current().FindObjectsOfType<DoodadGrass>(true))
            if (!g->gameObject().isTemplate() && !g->isDead &&
                (first == nullptr || g->x < first->x || (g->x == first->x && g->y < first->y)))
                first = g;
        return first;
    }
    static std::vector<std::string> Part(const std::string& name) {
        for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
            if (p.name == name) return p.items;
        return {};
    }
    // Peer i's coconuts as the hash shows them.
    std::vector<std::string> Coconuts(std::size_t i) {
        return On(i, [] {
            std::vector<std::string> out;
            for (std::string& item : Part("projectiles"))
                if (item.rfind("Coconut ", 0) == 0) out.push_back(item);
            return out;
        });
    }
    // Peer i's tuft of grass standing at (x, y), as the hash shows it.
    std::string GrassItem(std::size_t i, float x, float y) {
        return On(i, [&] {
            for (std::string& item : Part("doodads"))
                if (item.rfind("Jungle Grass at " + std::to_string(std::lround(x / 4.0f)) + "," +
                                   std::to_string(std::lround(y / 4.0f)) + " ",
                               0) == 0)
                    return item;
            return std::string("none");
        });
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // Whether the late copy has taken the host's join sync.
    bool LateCopySyncedWithTheHost() {
        return On(2, [] {
            const std::vector<PID>& synced = Registry::PlayersThatIHaveSyncedWith();
            return std::find(synced.begin(), synced.end(), ::Connect::HostID()) != synced.end();
        });
    }
    // The host's hero's shot knocks the palm's leftmost coconut to the right.
    void HostsShotKnocksTheLeftmostCoconut() {
        On(0, [&] {
            TestMarvadiAnim* hero = HeroOn(0, 0);
            Coconut* nut = Palm()->coconuts.front().get();
            auto& shot = engine::Engine::Current().CreateObject("shot").AddComponent<Projectile>();
            shot.wordHero = Registry::KeyOf(hero->Nid());
            shot.wordOwner = 6;
            shot.wordFirer = engine::Ref<engine::Behaviour>(hero);
            shot.playerNum = 0;
            thrown_objects::ShotKnock(&shot, *nut, 0.0f, 0.0f, 300.0f, 0.0f);
            engine::Destroy(shot.gameObject());
            return 0;
        });
    }
    long KnockedOnTheHost() {
        const std::vector<std::string> host = Coconuts(0);
        return std::count_if(host.begin(), host.end(),
                             [](const std::string& s) { return s.rfind("Coconut p-15 ", 0) == 0; });
    }
};

// The third peer joins `GetParam()` frames after the shake: as the fall's word
// waits for its moment, as the coconuts fly, and once they lie.
TEST_P(LatePalmPeers, ALateJoinerTakesTheFallenCoconutsAndTheWornGrassFromTheJoinSync) {
    // The host's hard shake from the left knocks every coconut down, on its word.
    On(0, [] {
        Palm()->Shake(1.0f, 0.0f, 80.0f, 1.0f, true);
        return 0;
    });
    // One bullet's hit on the grass on both peers, as a decided hit lands on each.
    float grassX = 0.0f, grassY = 0.0f;
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [&] {
            DoodadGrass* g = Grass();
            EXPECT_NE(g, nullptr);
            if (g == nullptr) return 0;
            grassX = g->x;
            grassY = g->y;
            g->Damage(DamageObject(1, DamageType::Bullet, 0.0f, 0.0f, g->x, g->y, nullptr));
            return 0;
        });
    const std::string worn = GrassItem(0, grassX, grassY);
    ASSERT_NE(worn.find(" hp 2 "), std::string::npos) << worn << ": the hit took one of its 3";
    peers.Step(GetParam());
    peers.Add(8, LoadGrove);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120)) << "the join sync came";
    // Coconuts lying still as the host packed the sync lie on the late copy
    // where the host's do, frame by frame from the sync on. One flying then
    // flies on from the host's state as the late copy takes it, the sync's
    // travel behind the host's; a fall still waiting then comes in the sync,
    // and the late copy holds it to the host's moment on its own reading of
    // the host's clock, which stands behind in its first second. Either
    // comes to rest where the host's does.
    const bool lyingAtTheJoin = GetParam() >= kRestFrames;
    int apart = -1;
    std::vector<std::string> hostAt, lateAt;
    for (int f = 0; f < (lyingAtTheJoin ? 90 : 150); ++f) {
        if (lyingAtTheJoin && apart < 0 && Coconuts(2) != Coconuts(0)) {
            apart = f;
            hostAt = Coconuts(0);
            lateAt = Coconuts(2);
        }
        peers.Step();
    }
    EXPECT_EQ(apart, -1) << "the late copy's coconuts first lay apart " << apart
                         << " frames after the sync";
    EXPECT_EQ(lateAt, hostAt);
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "at rest";
    ASSERT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 0)))
        << "the shake knocked them all down, on the late copy too";
    const std::vector<std::string> fallen = Coconuts(0);
    const long knocked = std::count_if(fallen.begin(), fallen.end(), [](const std::string& s) {
        return s.rfind("Coconut p-15 ", 0) == 0;
    });
    ASSERT_GE(knocked, 1) << "a knocked coconut lies loose on the host";
    EXPECT_EQ(Coconuts(1), fallen);
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "the late copy's coconuts";
    EXPECT_EQ(GrassItem(2, grassX, grassY), GrassItem(0, grassX, grassY))
        << "the late copy's grass";
    // Another hit on all three peers leaves the grass alike on each.
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            for (DoodadGrass* g : engine::Engine::Current().FindObjectsOfType<DoodadGrass>(true))
                if (!g->gameObject().isTemplate() && g->x == grassX && g->y == grassY)
                    g->Damage(DamageObject(1, DamageType::Bullet, 0.0f, 0.0f, g->x, g->y, nullptr));
            return 0;
        });
    peers.Step(60);
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "a second later";
    EXPECT_NE(GrassItem(0, grassX, grassY).find(" hp 1 "), std::string::npos)
        << GrassItem(0, grassX, grassY);
    EXPECT_EQ(GrassItem(2, grassX, grassY), GrassItem(0, grassX, grassY));
}

// The late copy's level waits for the host's zero as the game's flow loads it,
// so its palm grows its coconuts after the host's join sync came, whose states
// for them named nothing there yet: each coconut asks the host for its state as
// it grows. The peer joins as the fall's word waits, as the coconuts fly, and
// once they lie.
TEST_P(LatePalmPeers, CoconutsGrownAfterTheJoinSyncTakeTheHostsStateAsTheyGrow) {
    On(0, [] {
        Palm()->Shake(1.0f, 0.0f, 80.0f, 1.0f, true);
        return 0;
    });
    peers.Step(GetParam());
    peers.Add(8, LoadGroveHeld);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LateCopySyncedWithTheHost(); }, 120))
        << "the join sync came";
    ASSERT_TRUE(On(2, [] { return Palm() != nullptr && Palm()->coconuts.empty(); }))
        << "the late copy's palm had grown its coconuts before the sync";
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120));
    int apart = -1;
    for (int f = 0; f < 150; ++f) {
        if (GetParam() >= kRestFrames && apart < 0 && Coconuts(2) != Coconuts(0)) apart = f;
        peers.Step();
    }
    EXPECT_EQ(apart, -1) << "the late copy's coconuts lay apart " << apart
                         << " frames after its first second";
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 0)))
        << "the shake knocked them all down, on the late copy too";
    EXPECT_GE(KnockedOnTheHost(), 1);
    EXPECT_EQ(Coconuts(1), Coconuts(0));
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "the late copy's coconuts";
}

// The late copy's palm grows its coconuts after the join sync, and the host's
// hero's shot knocks the leftmost one then: the knock's word reaches the late
// copy's coconut, and the state it asks for as it starts still holds that knock
// (it waits for its moment), which the coconut takes once.
TEST_F(LatePalmPeers, AKnockWhoseWordCameAsTheCoconutGrewLandsOnceOnTheLateCopy) {
    peers.Add(8, LoadGroveHeld);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil(
        [&] { return On(2, [] { return Palm() != nullptr && !Palm()->coconuts.empty(); }); }, 180))
        << "the late copy's palm grew its coconuts";
    ASSERT_TRUE(LateCopySyncedWithTheHost()) << "after the join sync";
    HostsShotKnocksTheLeftmostCoconut();
    peers.Step(150);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 2)));
    EXPECT_EQ(KnockedOnTheHost(), 1) << "the knocked one, on the host";
    EXPECT_EQ(Coconuts(1), Coconuts(0));
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "the late copy's coconuts";
}

// The palm's leftmost coconut breaks on both peers before a third joins, whose
// level waits for the host's zero: its palm grows its coconuts after the join
// sync came, and the sync's list of destroyed objects named that one before it
// was there. It goes as it grows, and the late copy's palm holds the two the
// others' do.
TEST_F(LatePalmPeers, ACoconutBrokenBeforeTheLateCopyGrewItIsGoneThereToo) {
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            Palm()->coconuts.front()->Death();
            return 0;
        });
    peers.Step(10);
    ASSERT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(2, 2)));
    peers.Add(8, LoadGroveHeld);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LateCopySyncedWithTheHost(); }, 120))
        << "the join sync came";
    ASSERT_TRUE(On(2, [] { return Palm() != nullptr && Palm()->coconuts.empty(); }))
        << "the late copy's palm had grown its coconuts before the sync";
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120));
    peers.Step(30);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 2)));
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "the late copy's coconuts";
    EXPECT_EQ(On(2, [] { return Registry::DestroyedBeforeMadeCount(); }), 0u)
        << "the id was taken off the list as the coconut went";
}

// What the host's list of destroyed objects leaves kept on a peer: only ids of
// level objects the peer has not made yet, and no more than the most kept,
// however many the list names.
TEST_F(LatePalmPeers, TheDestroyedIdsKeptForObjectsNotMadeYetAreBounded) {
    On(1, [] {
        const std::size_t most = Registry::kMostDestroyedBeforeMade;
        std::vector<NID> ids;
        const NID made = Registry::GetNID(*Palm()->coconuts.back().get());
        EXPECT_NE(made, NID::NoID());
        // The most the count has given out here lies below this.
        const std::uint32_t first = 0x3000000u;
        for (std::uint32_t n = 0; n < most + 50; ++n)
            ids.emplace_back(Connect::SessionID(), PID::TargetServer(), first + n, 1);
        // A run-time id of a peer's range, and the ids of an object that is here.
        ids.emplace_back(Connect::SessionID(), PID(std::uint8_t{7}), 70001u, 1);
        Registry::RecieveDestroyedMapObjectBatch({ids.back(), made});
        EXPECT_EQ(Registry::DestroyedBeforeMadeCount(), 0u) << "neither is kept";
        ids.pop_back();
        for (std::size_t at = 0; at < ids.size(); at += Registry::kBatchSize)
            Registry::RecieveDestroyedMapObjectBatch(std::vector<NID>(
                ids.begin() + static_cast<std::ptrdiff_t>(at),
                ids.begin() +
                    static_cast<std::ptrdiff_t>(std::min(at + Registry::kBatchSize, ids.size()))));
        EXPECT_EQ(Registry::DestroyedBeforeMadeCount(), most);
        // The same ids again add nothing.
        Registry::RecieveDestroyedMapObjectBatch({ids.front()});
        EXPECT_EQ(Registry::DestroyedBeforeMadeCount(), most);
        return 0;
    });
}

// The host's hero's shot knocks the palm's leftmost coconut, and a third peer
// joins as the knock waits for its moment (the hero's first second of hits, half
// a second): the knock's word went to the first joiner alone, and the join sync
// brings it to the late copy, which knocks its coconut too and lays it where
// the host's lies.
TEST_F(LatePalmPeers, AShotsKnockTheHostHoldsAsAPeerJoinsKnocksTheLateCopysCoconutToo) {
    HostsShotKnocksTheLeftmostCoconut();
    peers.Step(2);
    peers.Add(8, LoadGrove);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120)) << "the join sync came";
    peers.Step(150);
    EXPECT_EQ(Each<int>([] { return Palm()->Hanging(); }), (std::vector<int>(3, 2)));
    EXPECT_EQ(KnockedOnTheHost(), 1) << "the knocked one, on the host";
    EXPECT_EQ(Coconuts(1), Coconuts(0));
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "the late copy's coconuts";
}

// The host's hero's shot meets the leftmost tuft of grass, and a third peer
// joins as the hit waits for its moment: the late copy's tuft takes the hit
// from the join sync and is worn as the host's.
TEST_F(LatePalmPeers, AShotsHitTheHostHoldsOnGrassAsAPeerJoinsWearsTheLateCopysToo) {
    float grassX = 0.0f, grassY = 0.0f;
    On(0, [&] {
        TestMarvadiAnim* hero = HeroOn(0, 0);
        DoodadGrass* g = Grass();
        grassX = g->x;
        grassY = g->y;
        auto& shot = engine::Engine::Current().CreateObject("shot").AddComponent<Projectile>();
        shot.wordHero = Registry::KeyOf(hero->Nid());
        shot.wordOwner = 6;
        shot.wordFirer = engine::Ref<engine::Behaviour>(hero);
        shot.playerNum = 0;
        Map::DamageDoodads(1, DamageType::Bullet, g->centerX(), g->centerY(), 0.0f, 0.0f, 4.0f, 0,
                           nullptr, &shot);
        engine::Destroy(shot.gameObject());
        return 0;
    });
    EXPECT_NE(GrassItem(0, grassX, grassY).find(" hp 3 "), std::string::npos)
        << "the hit waits for its moment";
    peers.Step(2);
    peers.Add(8, LoadGrove);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120)) << "the join sync came";
    peers.Step(90);
    const std::string worn = GrassItem(0, grassX, grassY);
    EXPECT_NE(worn.find(" hp 2 "), std::string::npos) << worn << ": the hit took one of its 3";
    EXPECT_EQ(GrassItem(1, grassX, grassY), worn);
    EXPECT_EQ(GrassItem(2, grassX, grassY), worn) << "the late copy's grass";
}

// The host's words on the palm's coconuts (a shot's knock on the leftmost, a
// fall knocking the middle one out and one letting the last go) land on the
// host at their moment and on the joiner ten frames past it, the words having
// come late there: the joiner's coconuts fly the frames they missed at their
// next step and stand where the host's stand on every frame from then on.
TEST_F(LatePalmPeers, AFallOrAKnockThatLandsFramesPastItsMomentFliesTheFramesItMissed) {
    const double at = On(0, [] { return decision_time::FromNow(); });
    const auto fall = [&](std::size_t i) {
        On(i, [&] {
            const auto& nuts = Palm()->coconuts;
            Coconut::ShotKnockRPC(HeroOn(i, 0), nuts[0].get(), 0.0f, 0.0f, 300.0f, 0.0f, at);
            Coconut::FallRPC(nuts[1].get(), 40.0f, 60.0f, true, at);
            Coconut::FallRPC(nuts[2].get(), 40.0f, 0.0f, false, at);
            return 0;
        });
    };
    fall(0);
    int landed[2] = {-1, -1};
    int apart = 0, compared = 0;
    std::vector<std::string> hostAt, joinerAt;
    for (int f = 1; f <= 150; ++f) {
        if (f == 10) fall(1);
        peers.Step();
        for (std::size_t i = 0; i < 2; ++i)
            if (landed[i] < 0 && On(i, [] { return Palm()->Hanging(); }) == 0) landed[i] = f;
        if (landed[1] < 0) continue;
        ++compared;
        if (Coconuts(1) != Coconuts(0) && apart++ == 0) {
            hostAt = Coconuts(0);
            joinerAt = Coconuts(1);
        }
    }
    EXPECT_EQ(landed[1], 10) << "the joiner lands the fall as it takes it";
    EXPECT_EQ(landed[1] - landed[0], 4) << "four frames past its moment";
    EXPECT_GT(compared, 120);
    EXPECT_EQ(apart, 0) << "frames the joiner's coconuts stood apart from the host's";
    EXPECT_EQ(joinerAt, hostAt) << "the first frame apart";
    EXPECT_EQ(KnockedOnTheHost(), 2) << "the shot's and the fall's knocks";
    EXPECT_EQ(Coconuts(1), Coconuts(0)) << "at rest";
}

// The host's shake knocks the palm's coconuts down, and as they fly the
// joiner's frames fall behind the clock: it stands for seven frames while the
// host runs on, and its clock keeps the time its frames lost, as a loaded
// machine's does. Its coconuts fly the frames they lost at their next step and
// stand where the host's stand on every frame from then on; they once flew on
// seven frames behind.
TEST_F(LatePalmPeers, ACoconutOnACopyWhoseFramesFellBehindTheClockFliesTheFramesItLost) {
    On(0, [] {
        Palm()->Shake(1.0f, 0.0f, 80.0f, 1.0f, true);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] { return Each<int>([] { return Palm()->Hanging(); }) == std::vector<int>(2, 0); }, 120))
        << "the shake knocked them down";
    peers.Step(3);
    ASSERT_EQ(Coconuts(1), Coconuts(0)) << "they fly alike";
    constexpr int kStall = 7;
    for (int f = 0; f < kStall; ++f) peers.StepOnly({0});
    app::KeepLostTime(*peers.engines[1], kStall / 60.0);
    int apart = 0;
    std::vector<std::string> hostAt, joinerAt;
    for (int f = 0; f < 60; ++f) {
        peers.Step();
        if (Coconuts(1) != Coconuts(0) && apart++ == 0) {
            hostAt = Coconuts(0);
            joinerAt = Coconuts(1);
        }
    }
    EXPECT_EQ(apart, 0) << "frames the joiner's coconuts stood apart from the host's";
    EXPECT_EQ(joinerAt, hostAt) << "the first frame apart";
    EXPECT_GE(KnockedOnTheHost(), 1);
}

// The late copy's palm grows its coconuts after the join sync, on a frame of
// its own, and they start on the next: the hash taken on that frame (its first
// second may fall on it) reads them as they will hang, as the host's hang. It
// once read each at 0,0 with no life.
TEST_F(LatePalmPeers, CoconutsGrownOnTheFrameTheWorldIsHashedReadAsTheyWillHang) {
    peers.Add(8, LoadGroveHeld);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil(
        [&] { return On(2, [] { return Palm() != nullptr && !Palm()->coconuts.empty(); }); }, 180))
        << "the late copy's palm grew its coconuts";
    ASSERT_TRUE(On(2, [] { return Palm()->coconuts.front()->BeforeItsStart().has_value(); }))
        << "grown on this frame, not started yet";
    const std::vector<std::string> host = Coconuts(0);
    ASSERT_EQ(std::count_if(host.begin(), host.end(),
                            [](const std::string& s) { return s.rfind("Coconut p-1 ", 0) == 0; }),
              static_cast<long>(host.size()))
        << "all hang on the host";
    EXPECT_EQ(Coconuts(2), host) << "the late copy's, grown this frame";
    peers.Step();
    EXPECT_FALSE(On(2, [] { return Palm()->coconuts.front()->BeforeItsStart().has_value(); }));
    EXPECT_EQ(Coconuts(2), Coconuts(0)) << "started";
}

INSTANTIATE_TEST_SUITE_P(FramesFromTheShake, LatePalmPeers, ::testing::Values(2, 30, 90));

}  // namespace

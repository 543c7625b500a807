// The pit and the roster, as shipped, on three peers: for each kind of the two
// stretches, one of them (the others of the level switched off alike on every
// peer) is killed on the host. It dies on every peer, each peer's tally of
// kills rises alike, and every peer then has the same units under the same
// ids: a boomer's three soldiers and a soul catcher's five, made once by the
// host, and nothing new for the others. The stretches' triggers that bring
// units in (the hanging skinned mook, the cows from the sky) bring them once,
// by the host, under the same ids on every peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <typeinfo>

#include "../map/level_fixture.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/field/citizen.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/field/scout_mook.hpp"
#include "enemies/field/villager.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/hell_dog.hpp"
#include "enemies/hell/malvorn.hpp"
#include "enemies/hell/satan.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/mook_general.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/mook_door.hpp"
#include "peer_group.hpp"
#include "rules/statistics_controller.hpp"
#include "triggers/trigger_manager.hpp"
#include "view_at.hpp"

namespace {

// One kind of a stretch: the level, whether a unit is of the kind, how many
// new units its death brings (the host's spawns), and whether the level's
// tally of enemies killed counts it (villagers, citizens and animals are no
// enemies).
struct StretchKind {
    const char* name;
    const char* level;
    std::function<bool(Mook&)> is;
    int newUnits = 0;
    bool tallied = true;
};

template <class T>
std::function<bool(Mook&)> Exactly() {
    return [](Mook& m) { return typeid(m) == typeid(T); };
}

const StretchKind kKinds[] = {
    {"Undead", "11_hell.bytes", Exactly<UndeadTrooper>()},
    {"UndeadSuicide", "11_hell.bytes", Exactly<MookSuicideUndead>()},
    {"HellDog", "11_hell.bytes", Exactly<HellDog>()},
    {"Skinned", "11_hell.bytes", Exactly<SkinnedMook>()},
    {"Devil", "11_hell.bytes", Exactly<Satan>()},
    {"Malvorn", "11_hell.bytes", Exactly<Malvorn>()},
    {"Warlock", "11_hell.bytes", Exactly<Warlock>()},
    {"Boomer", "11_hell.bytes", Exactly<MookHellBoomer>(), 3},
    {"SoulCatcher", "11_hell.bytes", Exactly<MookHellSoulCatcher>(), 5},
    {"General", "12_roster.bytes", Exactly<MookGeneral>()},
    {"Scout", "12_roster.bytes", Exactly<ScoutMook>()},
    {"Suit", "12_roster.bytes", Exactly<MookArmouredGuy>()},
    {"Villager", "12_roster.bytes", Exactly<Villager>(), 0, false},
    {"Citizen", "12_roster.bytes", Exactly<Citizen>(), 0, false},
    {"Cow", "12_roster.bytes", Exactly<Animal>(), 0, false},
};

std::string KindName(const ::testing::TestParamInfo<StretchKind>& info) {
    return info.param.name;
}

std::uint64_t IdOf(engine::GameObject& go) {
    return Registry::GetNID(go).GameObjectID();
}

// The ids of every active unit of the level, sorted.
std::vector<std::uint64_t> UnitIds() {
    std::vector<std::uint64_t> ids;
    for (TestMarvadiAnim* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
        if (u->gameObject().activeInHierarchy()) ids.push_back(IdOf(u->gameObject()));
    std::sort(ids.begin(), ids.end());
    return ids;
}

int Killed() {
    const LevelStats* s = StatisticsController::PeekStats();
    return s ? s->mooksKilled : -1;
}

void PrintTo(const StretchKind& kind, std::ostream* os) {
    *os << kind.name;
}

using test_views::ViewAt;

struct StretchPeers : PeerGroup {
    std::vector<engine::Ref<Mook>> units;
    ViewAt views[3];
    ~StretchPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
    }
    void Load(const StretchKind& kind) {
        for (int i = 0; i < 3; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(5555);
                LevelSelectionController::LoadFromMapData(LevelFile::Read(
                    std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / kind.level));
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        Step(10);
        // The leftmost of the kind; the level's other units switched off.
        for (std::size_t i = 0; i < engines.size(); ++i)
            units.push_back(On(i, [&] {
                Mook* kept = nullptr;
                for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
                    if (kind.is(*m) && m->health > 0 && (!kept || m->x < kept->x)) kept = m;
                for (TestMarvadiAnim* u :
                     engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                    if (u != kept) u->gameObject().SetActive(false);
                // Nor does a door let its soldiers out.
                for (MookDoor* d : engine::Engine::Current().FindObjectsOfType<MookDoor>())
                    d->gameObject().SetActive(false);
                if (kept) {
                    views[i].cx = kept->x;
                    views[i].cy = kept->y + 48.0f;
                    CameraFeedback::Install(&views[i]);
                }
                return engine::Ref<Mook>(kept);
            }));
    }
};

class HellStretchesPeers : public ::testing::TestWithParam<StretchKind> {};

TEST_P(HellStretchesPeers, TheHostsKillDiesOnceWithTheSameUnitsEverywhere) {
    const StretchKind& kind = GetParam();
    StretchPeers peers;
    peers.Load(kind);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(peers.units[i]) << "peer " << i;
    std::vector<std::uint64_t> ids;
    for (std::size_t i = 0; i < 3; ++i)
        ids.push_back(peers.On(i, [&] { return IdOf(peers.units[i]->gameObject()); }));
    EXPECT_EQ(ids[1], ids[0]) << "one unit under one id";
    EXPECT_EQ(ids[2], ids[0]);
    peers.Step(30);
    const auto before = peers.Collect(UnitIds);
    const auto killedBefore = peers.Collect(Killed);
    peers.On(0, [&] {
        Mook& m = *peers.units[0];
        m.Damage(m.health + 20, DamageType::Bullet, 0, 0, 1, nullptr, m.x, m.y + 8.0f);
        return 0;
    });
    // Every unit that was there in those six seconds, on each peer: a soldier
    // a burst throws out may land dead from his tumble and be gone by the end.
    std::vector<std::set<std::uint64_t>> seen(3);
    for (int f = 0; f < 60 * 6; f += 10) {
        peers.Step(10);
        const auto now = peers.Collect(UnitIds);
        for (std::size_t i = 0; i < 3; ++i) seen[i].insert(now[i].begin(), now[i].end());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(peers.On(i, [&] {
            Mook* m = peers.units[i].get();
            return !m || !m->gameObject().activeInHierarchy() || m->health <= 0 || m->hasDied;
        })) << "dead";
    }
    // Each peer's tally rises alike (the soldiers a burst throws out may land
    // dead from their tumble: alike on every peer too).
    const auto killedAfter = peers.Collect(Killed);
    if (kind.tallied) {
        ASSERT_GE(killedBefore[0], 0) << "the level keeps a tally";
        EXPECT_GE(killedAfter[0] - killedBefore[0], 1) << "counted on the host";
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_EQ(killedAfter[i] - killedBefore[i], killedAfter[0] - killedBefore[0])
                << "counted alike on peer " << i;
    }
    const auto after = peers.Collect(UnitIds);
    EXPECT_EQ(after[1], after[0]) << "the same units, no doubles, on peer 1";
    EXPECT_EQ(after[2], after[0]) << "on peer 2";
    EXPECT_EQ(seen[1], seen[0]) << "the same units came and went on peer 1";
    EXPECT_EQ(seen[2], seen[0]) << "on peer 2";
    std::vector<std::uint64_t> fresh;
    std::set_difference(seen[0].begin(), seen[0].end(), before[0].begin(), before[0].end(),
                        std::back_inserter(fresh));
    EXPECT_EQ(static_cast<int>(fresh.size()), kind.newUnits) << "new units on the host";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HellStretchesPeers, ::testing::ValuesIn(kKinds), KindName);

// A shipped trigger's spawn: the hanging skinned mook by the pit's start, the
// roster's two cows from the sky; `is` picks the units of the kind, `count`
// how many more the trigger brings.
struct TriggerSpawn {
    const char* name;
    const char* level;
    const char* trigger;
    std::function<bool(Mook&)> is;
    std::size_t count;
};

const TriggerSpawn kTriggerSpawns[] = {
    {"HangingSkinned", "11_hell.bytes", "the hanging skinned mook",
     [](Mook& m) {
         auto* s = dynamic_cast<SkinnedMook*>(&m);
         return s != nullptr && s->hanging;
     },
     1},
    {"CowsFromTheSky", "12_roster.bytes", "cows from the sky",
     [](Mook& m) { return typeid(m) == typeid(Animal); }, 2},
};

std::string SpawnName(const ::testing::TestParamInfo<TriggerSpawn>& info) {
    return info.param.name;
}

class TriggerSpawnPeers : public ::testing::TestWithParam<TriggerSpawn> {};

// The host fires the trigger: every peer gets the same units under the same
// ids, once, and none more in the seconds after, though a joiner's copy of
// the trigger ran too.
TEST_P(TriggerSpawnPeers, TheHostsTriggerBringsItsUnitsOnceUnderOneIdOnEveryPeer) {
    const TriggerSpawn& spawn = GetParam();
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / spawn.level;
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(5555);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(30);
    auto ids = [&] {
        std::vector<std::uint64_t> out;
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            if (spawn.is(*m)) out.push_back(IdOf(m->gameObject()));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto base = peers.Collect(ids);
    ASSERT_EQ(base[1], base[0]);
    ASSERT_EQ(base[2], base[0]);
    // The host fires it, and a joiner's copy of it runs too: only the host's
    // makes anything.
    auto fire = [&] {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t->info->name == spawn.trigger)
                TriggerManager::Instance()->ExecuteTrigger_Networked(*t);
        return 0;
    };
    peers.On(0, fire);
    peers.On(1, fire);
    const std::size_t expected = base[0].size() + spawn.count;
    ASSERT_TRUE(peers.StepUntilOnEvery(60, [&] { return ids().size() == expected; }));
    const auto first = peers.Collect(ids);
    EXPECT_EQ(first[1], first[0]) << "one unit under one id on peer 1";
    EXPECT_EQ(first[2], first[0]) << "on peer 2";
    // Nothing more comes of it, and every peer has the same units.
    peers.Step(120);
    const auto later = peers.Collect(ids);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(later[i], first[0]) << "peer " << i;
    const auto units = peers.Collect(UnitIds);
    EXPECT_EQ(units[1], units[0]) << "the same units on peer 1";
    EXPECT_EQ(units[2], units[0]) << "on peer 2";
}

INSTANTIATE_TEST_SUITE_P(ShippedTriggers, TriggerSpawnPeers, ::testing::ValuesIn(kTriggerSpawns),
                         SpawnName);

}  // namespace

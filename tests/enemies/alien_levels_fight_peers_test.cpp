// The shipped alien levels on three peers, one alien kind at a time: the
// leftmost of the kind is kept (the level's other units taken out alike on
// every peer), the host's hero comes near it, it notices him and attacks
// (a face-hugger drops onto his face, holds him till he dies and a xenomorph
// bursts from his chest; a xenomorph claws; a climber bites; a brute charges;
// a lost soul dives), and then the host kills what of the kind is left. On
// every peer the attack lands, the kind dies once, the tally of kills rises
// alike, and every peer holds the same units under the same ids, at the same
// places to a fraction of a cell and with the same health. The alien stretch
// runs each of its kinds so, one section at a time (the boxed xenomorph, its
// box falling as the hero comes up, the huggers, the climber, the melter,
// the wild xenomorph, the brute, the mosquito); a melter's and a mosquito's
// burst falls on one frame on every peer. The lair's mouth
// in the floor bites the host's hero crossing it on every peer, and dies once
// everywhere when he shoots it. In the stretch an egg the host's hero lands on
// opens and launches its hugger on one frame on every peer, the hugger takes
// his face everywhere and dies once when the host kills it; and its tube
// carries him through the wall once on every peer; its mouth bites him as the
// lair's does, and its clone pod throws eight soldiers, under one id each on
// every peer, who notice him and die once; an explosive cell of its floor the
// host breaks bursts on every peer. At its traps' end a flesh cell the host's
// hero shoots out grows back on one frame on every peer, the wind sack sucks
// on one frame everywhere, the earthquake pod goes off once on one frame and
// brings the same roof down on every peer, and the nest lets climbers out
// beyond the view, made by the host under one id each, who notice him and
// die once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemies/hell/hell_lost_soul.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "objects/alien_egg.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_transport.hpp"
#include "objects/alien_traps.hpp"
#include "objects/mook_door.hpp"
#include "peer_group.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "units/face_hugger.hpp"
#include "units/unit_input_source.hpp"
#include "view_at.hpp"

namespace {

// One kind's run: the level, whether a unit is of the kind, where the hero
// starts from it (and whether he walks on under it), the hero's health, and
// the enemies the level's tally counts dead by the end.
struct FightKind {
    const char* name;
    const char* level;
    std::function<bool(Mook&)> is;
    float heroDx, heroY;
    bool walksUnder = false;
    int heroHealth = 900;  // enough to outlast the attack
    int deaths = 1;
    bool chestBurst = false;  // the hold's victim bursts and a xenomorph is born
    bool bursts = false;      // it dies in a burst, on one frame on every peer
};

template <class T>
std::function<bool(Mook&)> Exactly() {
    return [](Mook& m) { return typeid(m) == typeid(T); };
}

// The stretch's xenomorphs: the one wearing its brain box, or a wild one.
std::function<bool(Mook&)> Xenomorph(bool boxed) {
    return [boxed](Mook& m) {
        auto* x = dynamic_cast<AlienXenomorph*>(&m);
        return typeid(m) == typeid(AlienXenomorph) && x->hasBrainBox == boxed;
    };
}

// Whether the melter or mosquito has burst (or is gone).
bool HasBurst(Mook* m) {
    if (!m) return true;
    if (auto* melter = dynamic_cast<AlienMelter*>(m)) return melter->exploded;
    auto* mosquito = dynamic_cast<AlienMosquito*>(m);
    return mosquito && mosquito->exploded;
}

constexpr const char* kStretch = "48_the_alien_stretch.bytes";

// The hero starts over the floor of the hive and of the nest (its top at 40)
// and falls onto it.
const FightKind kKinds[] = {
    // Walking under the first hugger of the hive: it drops onto his face and
    // its hold kills him in 2 s; it dies letting go; 1.5 s later a xenomorph
    // bursts out of him, which the host then kills: two deaths.
    {"FaceHugger", "13_the_hive.bytes", Exactly<AlienFaceHugger>(), -30.0f, 56.0f, true, 100, 2,
     true},
    {"Xenomorph", "13_the_hive.bytes", Exactly<AlienXenomorph>(), -40.0f, 56.0f},
    {"Climber", "13_the_hive.bytes", Exactly<AlienClimber>(), -30.0f, 56.0f, true},
    {"Brute", "20_the_nest.bytes", Exactly<AlienBrute>(), -64.0f, 56.0f},
    // The pit's first soul hovers over the rock's end; the hero stands on the
    // rock (its top at 72), within its sight (64 below its eyes). Its dive
    // bursts on the rock beside him and throws him.
    {"LostSoul", "11_hell.bytes", Exactly<HellLostSoul>(), 32.0f, 80.0f},
    // The alien stretch, its floor's top at 40 as the hive's. The hero starts
    // at column 4 and walks up to the boxed xenomorph (column 13) through
    // the trigger of columns 6 to 9, which makes its box fall.
    {"StretchBoxedXenomorph", kStretch, Xenomorph(true), -144.0f, 56.0f, true},
    {"StretchFaceHugger", kStretch, Exactly<AlienFaceHugger>(), -30.0f, 56.0f, true, 100, 2, true},
    {"StretchClimber", kStretch, Exactly<AlienClimber>(), -30.0f, 56.0f, true},
    // The melter sleeps on the mound (columns 34 to 36, its top at 56); the
    // hero stands on the earth beyond the mound's foot, where it rolls at him.
    {"StretchMelter", kStretch, Exactly<AlienMelter>(), -100.0f, 56.0f, false, 900, 1, false, true},
    // The wild xenomorph beyond the mound; the hero lands on the mound.
    {"StretchXenomorph", kStretch, Xenomorph(false), -40.0f, 72.0f},
    {"StretchBrute", kStretch, Exactly<AlienBrute>(), -64.0f, 56.0f},
    // The mosquito hovers at row 5 under the raised roof; the hero stands
    // below, as far across as the drop, where its 45-degree dive ends. It
    // bursts beside him.
    {"StretchMosquito", kStretch, Exactly<AlienMosquito>(), -70.0f, 56.0f, false, 900, 1, false,
     true},
};

std::string KindName(const ::testing::TestParamInfo<FightKind>& info) {
    return info.param.name;
}

void PrintTo(const FightKind& kind, std::ostream* os) {
    *os << kind.name;
}

std::uint64_t IdOf(engine::GameObject& go) {
    return Registry::GetNID(go).GameObjectID();
}

// Each active living unit of the level: its id, where it is and its health (a
// hero's is his owner's alone, and left out).
struct UnitState {
    std::uint64_t id;
    float x, y;
    int health;
    bool operator<(const UnitState& o) const { return id < o.id; }
};

std::vector<UnitState> Units() {
    std::vector<UnitState> out;
    for (TestMarvadiAnim* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
        if (u->gameObject().activeInHierarchy() && u->health > 0)
            out.push_back({IdOf(u->gameObject()), u->x, u->y, u->IsHero() ? 0 : u->health});
    std::sort(out.begin(), out.end());
    return out;
}

int Killed() {
    const LevelStats* s = StatisticsController::PeekStats();
    return s ? s->mooksKilled : -1;
}

// A view of 454 by 256 that follows the peer's copy of the hero, or stands
// at a point before he comes.
struct HeroView : test_views::ViewAt {
    engine::Ref<TestMarvadiAnim> hero;
    void Follow() {
        if (!hero) return;
        cx = hero->x;
        cy = hero->y + 48.0f;
    }
};

struct FightPeers : PeerGroup {
    std::vector<engine::Ref<Mook>> units;
    std::vector<engine::Ref<TestMarvadiAnim>> heroes;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    HeroView views[3];
    // Run on each peer after every frame of StepFollowing, with the frame's number.
    std::function<void(std::size_t, int)> eachFrame;
    int frames = 0;
    ~FightPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
    }
    // Frames each peer has played of the level before the next one loads it
    // (none: they load together), and whether the peers keep estimates of
    // each other's clocks, as in play.
    int headStart[3] = {0, 0, 0};
    bool clocks = false;
    void Load(const FightKind& kind) {
        for (int i = 0; i < 3; ++i) {
            Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(5555);
                LevelSelectionController::LoadFromMapData(LevelFile::Read(
                    std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / kind.level));
                en.LoadScene(LevelSceneLayout::kName);
                if (clocks) Connect::HubObject().AddComponent<PingController>();
            });
            for (int f = 0; f < headStart[i]; ++f)
                for (int j = 0; j <= i; ++j) engines[static_cast<std::size_t>(j)]->Step();
        }
        // As in play, a joiner asks the host for its clock as its ids are set
        // up, before it asks for the level's state.
        if (clocks) {
            for (std::size_t i = 1; i < engines.size(); ++i)
                On(i, [] { return ::Connect::IDsAreSetup(), 0; });
            Step(2);
        }
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        Step(10);
        for (std::size_t i = 0; i < engines.size(); ++i)
            units.push_back(On(i, [&] {
                Mook* kept = nullptr;
                for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
                    if (kind.is(*m) && m->health > 0 && (!kept || m->x < kept->x)) kept = m;
                // (Taken out of the level alike on every peer: a unit only
                // switched off wakes again when a view comes near it.)
                for (TestMarvadiAnim* u :
                     engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                    if (u != kept) engine::Engine::Current().Destroy(u->gameObject());
                for (MookDoor* d : engine::Engine::Current().FindObjectsOfType<MookDoor>())
                    d->gameObject().SetActive(false);
                if (kept) {
                    views[i].cx = kept->x;
                    views[i].cy = kept->y;
                }
                CameraFeedback::Install(&views[i]);
                return engine::Ref<Mook>(kept);
            }));
    }
    // The host's hero, near the kept unit, on every peer under one id.
    void Hero(const FightKind& kind) {
        const float x = On(0, [&] { return units[0]->x; }) + kind.heroDx;
        const float y = kind.heroY > 0.0f ? kind.heroY : On(0, [&] { return units[0]->y; });
        auto made = CharacterOnEach<TestMarvadiAnim>("hero", x, y, PID(std::uint8_t{6}), 0, true);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                ai_test::SeatHero(*made[i], 0);
                made[i]->EnableSyncing(true, true);
                made[i]->health = kind.heroHealth;
                if (i == 0) made[i]->player = input;
                views[i].hero = engine::Ref<TestMarvadiAnim>(made[i]);
                heroes.emplace_back(made[i]);
                return 0;
            });
    }
    void StepFollowing(int n = 1) {
        for (int f = 0; f < n; ++f) {
            Step(1);
            ++frames;
            for (std::size_t i = 0; i < 3; ++i)
                On(i, [&] {
                    views[i].Follow();
                    if (eachFrame) eachFrame(i, frames);
                    return 0;
                });
        }
    }
};

class AlienLevelsFightPeers : public ::testing::TestWithParam<FightKind> {};

TEST_P(AlienLevelsFightPeers, ItNoticesTheHeroAttacksAndDiesOnceAlikeOnEveryPeer) {
    const FightKind& kind = GetParam();
    FightPeers peers;
    peers.Load(kind);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(peers.units[i]) << "peer " << i;
    const auto unitId = peers.Collect([&] { return IdOf(peers.units[0]->gameObject()); });
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.On(i, [&] { return IdOf(peers.units[i]->gameObject()); }), unitId[0]);
    peers.Hero(kind);
    const auto killedBefore = peers.Collect(Killed);
    // The frame each peer's copy bursts on.
    int burstAt[3] = {-1, -1, -1};
    peers.eachFrame = [&](std::size_t i, int f) {
        if (kind.bursts && burstAt[i] < 0 && HasBurst(peers.units[i].get())) burstAt[i] = f;
    };
    ASSERT_GE(killedBefore[0], 0) << "the level keeps a tally";

    // He walks on until he stands under it (or stands where he is). A hero's
    // health is his owner's alone, so the host sees the attack land on him (or
    // a burst beside him throw him);
    // each peer sees its copy of the kind alerted and attacking: a hugger on
    // his face, a claw that lands, a dive, or the attack held (a bite, a
    // charge).
    const float under = peers.On(0, [&] { return peers.units[0]->x; });
    const float heroX = peers.On(0, [&] { return peers.heroes[0]->x; });
    bool noticed[3] = {}, attacking[3] = {}, heroDied[3] = {};
    bool landed = false;
    auto watch = [&](std::size_t i) {
        Mook* m = peers.units[i].get();
        TestMarvadiAnim* h = peers.heroes[i].get();
        if (m && m->enemyAI && (m->enemyAI->IsAlerted() || m->enemyAI->IsSuspicious()))
            noticed[i] = true;
        if (m && m->health > 0) {
            auto* xeno = dynamic_cast<AlienXenomorph*>(m);
            auto* flyer = dynamic_cast<AlienMosquito*>(m);
            auto* melter = dynamic_cast<AlienMelter*>(m);
            if (m->fire || (xeno && xeno->clawsLanded > 0) || (flyer && flyer->diving) ||
                (melter && melter->usingSpecial4))
                attacking[i] = true;
        }
        if (h && h->HasFaceHugger()) attacking[i] = true;
        if (h && h->health <= 0) heroDied[i] = true;
        // Hurt, held, or thrown two cells by a burst beside him (he stands).
        const bool thrown = !kind.walksUnder && h && std::abs(h->x - heroX) > 32.0f;
        if (i == 0 && h && (h->health < kind.heroHealth || h->HasFaceHugger() || thrown))
            landed = true;
    };
    bool allSeen = false;
    for (int f = 0; f < 900 && !allSeen; ++f) {
        UnitButtons b;
        b.right = kind.walksUnder && peers.heroes[0] && peers.heroes[0]->x < under;
        peers.input->Set(b);
        peers.StepFollowing();
        allSeen = true;
        for (std::size_t i = 0; i < 3; ++i) {
            peers.On(i, [&] { return watch(i), 0; });
            allSeen = allSeen && attacking[i];
        }
        allSeen = allSeen && landed;
    }
    peers.input->Set(UnitButtons{});
    EXPECT_TRUE(landed) << "the attack landed on the host's hero";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(noticed[i]) << "noticed on peer " << i;
        EXPECT_TRUE(attacking[i]) << "attacking on peer " << i;
    }

    // The hold's victim: dead on every peer, and a xenomorph born of his
    // chest under one id on every peer, growing as it comes out.
    engine::Ref<Mook> born[3];
    if (kind.chestBurst) {
        bool grew[3] = {};
        auto bornHere = [&](std::size_t i) {
            for (AlienXenomorph* x : engine::Engine::Current().FindObjectsOfType<AlienXenomorph>())
                if (x->gameObject().activeInHierarchy() && x != peers.units[i].get()) {
                    born[i] = engine::Ref<Mook>(x);
                    if (x->growingFrames > 0) grew[i] = true;
                }
            return static_cast<bool>(born[i]);
        };
        bool allBorn = false;
        for (int f = 0; f < 600 && !allBorn; ++f) {
            peers.StepFollowing();
            allBorn = true;
            for (std::size_t i = 0; i < 3; ++i) {
                peers.On(i, [&] { return watch(i), 0; });
                // Its growth starts a tenth of a second after the host made
                // it: watched until then.
                allBorn = peers.On(i, [&] { return bornHere(i); }) && grew[i] && allBorn;
            }
        }
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("peer " + std::to_string(i));
            EXPECT_TRUE(heroDied[i]) << "the hold killed him";
            ASSERT_TRUE(born[i]) << "a xenomorph burst from his chest";
            EXPECT_TRUE(grew[i]) << "growing out of it";
            EXPECT_EQ(peers.On(i, [&] { return IdOf(born[i]->gameObject()); }), peers.On(0, [&] {
                return IdOf(born[0]->gameObject());
            })) << "one newborn under one id";
        }
    }

    // The host kills what of the kind is left, then the peers settle.
    peers.On(0, [&] {
        for (Mook* m : {peers.units[0].get(), born[0].get()})
            if (m && m->health > 0)
                m->Damage(m->health + 20, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y + 8.0f);
        return 0;
    });
    peers.StepFollowing(180);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        for (Mook* m : {peers.units[i].get(), born[i].get()})
            EXPECT_TRUE(peers.On(i, [&] {
                return !m || !m->gameObject().activeInHierarchy() || m->health <= 0;
            })) << "dead";
    }
    const auto killedAfter = peers.Collect(Killed);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(killedAfter[i] - killedBefore[i], kind.deaths) << "deaths counted on peer " << i;
    if (kind.bursts) {
        ASSERT_GE(burstAt[0], 0) << "it burst on the host";
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_EQ(burstAt[i], burstAt[0]) << "it burst on the host's frame on peer " << i;
    }

    // The same units everywhere, where the host has them.
    const auto after = peers.Collect(Units);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_EQ(after[i].size(), after[0].size()) << "the same units";
        for (std::size_t k = 0; k < after[0].size(); ++k) {
            EXPECT_EQ(after[i][k].id, after[0][k].id);
            EXPECT_NEAR(after[i][k].x, after[0][k].x, 4.0f) << "unit " << after[0][k].id;
            EXPECT_NEAR(after[i][k].y, after[0][k].y, 4.0f) << "unit " << after[0][k].id;
            EXPECT_EQ(after[i][k].health, after[0][k].health) << "unit " << after[0][k].id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AlienLevelsFightPeers, ::testing::ValuesIn(kKinds), KindName);

// A level's leftmost mouth in the floor (the lair's at column 9): the host's
// hero walks from three columns before it into its beam and stands there. Every
// peer's mouth snaps at him, each bite costs the host's hero 20, and the host's
// shot (a hit of 30, more than its health and 4) kills it on every peer, once.
void MouthBitesTheHeroAndDiesOnce(const char* level) {
    const FightKind lair{"Mouth", level, [](Mook&) { return false; }, 0.0f, 0.0f};
    FightPeers peers;
    peers.Load(lair);
    auto mouthOn = [&] {
        AlienMouthTrap* found = nullptr;
        for (AlienMouthTrap* m : engine::Engine::Current().FindObjectsOfType<AlienMouthTrap>())
            if (!found || m->x < found->x) found = m;
        return engine::Ref<AlienMouthTrap>(found);
    };
    std::vector<engine::Ref<AlienMouthTrap>> mouths = peers.Collect(mouthOn);
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(mouths[i]) << "peer " << i;
    const float mouthX = peers.On(0, [&] { return mouths[0]->x; });
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            peers.views[i].cx = mouthX;
            peers.views[i].cy = 16.0f * 3 + 48.0f;
            return 0;
        });
    constexpr int kHeroHealth = 100;
    // No unit is kept: the hero stands three columns before the mouth.
    auto made = peers.CharacterOnEach<TestMarvadiAnim>("hero", mouthX - 48.0f, 16.0f * 3,
                                                       PID(std::uint8_t{6}), 0, true);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            ai_test::SeatHero(*made[i], 0);
            made[i]->EnableSyncing(true, true);
            made[i]->health = kHeroHealth;
            if (i == 0) made[i]->player = peers.input;
            peers.views[i].hero = engine::Ref<TestMarvadiAnim>(made[i]);
            peers.heroes.emplace_back(made[i]);
            return 0;
        });
    bool snapped[3] = {};
    int lowest = kHeroHealth;
    for (int f = 0; f < 240; ++f) {
        UnitButtons b;
        b.right = peers.heroes[0] && peers.heroes[0]->x < mouthX;
        peers.input->Set(b);
        peers.StepFollowing();
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] { return snapped[i] = snapped[i] || mouths[i]->animating, 0; });
        if (peers.heroes[0]) lowest = std::min(lowest, peers.heroes[0]->health);
    }
    peers.input->Set(UnitButtons{});
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(snapped[i]) << "it snapped on peer " << i;
    EXPECT_LT(lowest, kHeroHealth) << "bitten";
    EXPECT_EQ((kHeroHealth - lowest) % 20, 0) << "each bite costs the host's hero 20";

    int deaths[3] = {0, 0, 0};
    bool dead[3] = {false, false, false};
    peers.On(0, [&] {
        MapController::Damage_Networked(peers.heroes[0].get(), &mouths[0]->gameObject(), 30,
                                        DamageType::Bullet, 0.0f, 0.0f, mouthX, 16.0f * 3);
        return 0;
    });
    for (int f = 0; f < 120; ++f) {
        peers.StepFollowing();
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                const bool now = !mouths[i] || mouths[i]->isDead;
                if (now && !dead[i]) ++deaths[i];
                dead[i] = now;
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(deaths[i], 1) << "it died once on peer " << i;
}

TEST(AlienLairMouthPeers, ItBitesTheHeroCrossingItAndDiesOnceOnEveryPeer) {
    MouthBitesTheHeroAndDiesOnce("24_the_lair.bytes");
}

// The stretch with none of its units (an egg's hugger waits inside it, off,
// and stays), and the host's hero made at (x, y).
void StretchWithHero(FightPeers& peers, float x, float y, int heroHealth) {
    const FightKind none{"None", kStretch, [](Mook&) { return false; }, 0.0f, 0.0f};
    peers.Load(none);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            peers.views[i].cx = x;
            peers.views[i].cy = y + 48.0f;
            return 0;
        });
    auto made = peers.CharacterOnEach<TestMarvadiAnim>("hero", x, y, PID(std::uint8_t{6}), 0, true);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            ai_test::SeatHero(*made[i], 0);
            made[i]->EnableSyncing(true, true);
            made[i]->health = heroHealth;
            if (i == 0) made[i]->player = peers.input;
            peers.views[i].hero = engine::Ref<TestMarvadiAnim>(made[i]);
            peers.heroes.emplace_back(made[i]);
            return 0;
        });
}

// The first egg stands on the floor at column 24; the hero drops onto it.
TEST(AlienStretchObjectsPeers, AnEggTheHostsHeroLandsOnLaunchesItsHuggerOntoHisFaceOnEveryPeer) {
    FightPeers peers;
    StretchWithHero(peers, 16.0f * 24, 16.0f * 3 + 40.0f, 900);
    const auto eggs = peers.Collect([] {
        return engine::Ref<AlienEggExplosive>(
            dynamic_cast<AlienEggExplosive*>(Map::GetBlock(24, 3)));
    });
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(eggs[i]) << "peer " << i;
    const auto killedBefore = peers.Collect(Killed);
    int openAt[3] = {-1, -1, -1}, launchAt[3] = {-1, -1, -1};
    bool faced[3] = {};
    engine::Ref<TestMarvadiAnim> hugger[3];
    peers.eachFrame = [&](std::size_t i, int f) {
        AlienEggExplosive* egg = eggs[i].get();
        if (egg && !hugger[i]) hugger[i] = egg->faceHugger;
        if (egg && egg->eggOpening && openAt[i] < 0) openAt[i] = f;
        if (egg && egg->faceHuggerReleased && launchAt[i] < 0) launchAt[i] = f;
        if (peers.heroes[i] && peers.heroes[i]->HasFaceHugger()) faced[i] = true;
    };
    for (int f = 0; f < 900 && !(faced[0] && faced[1] && faced[2]); ++f) peers.StepFollowing();
    ASSERT_GE(openAt[0], 0) << "the egg opened on the host";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(openAt[i], openAt[0]) << "it opens on the host's frame";
        EXPECT_EQ(launchAt[i], launchAt[0]) << "and launches its hugger on it";
        EXPECT_TRUE(faced[i]) << "the hugger took the hero's face";
        ASSERT_TRUE(hugger[i]);
        EXPECT_EQ(peers.On(i, [&] { return IdOf(hugger[i]->gameObject()); }),
                  peers.On(0, [&] { return IdOf(hugger[0]->gameObject()); }));
    }
    peers.On(0, [&] {
        TestMarvadiAnim* h = hugger[0].get();
        if (h && h->health > 0)
            h->Damage(h->health + 20, DamageType::Bullet, 0, 0, 1, nullptr, h->x, h->y + 8.0f);
        return 0;
    });
    peers.StepFollowing(180);
    const auto killedAfter = peers.Collect(Killed);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(peers.On(i, [&] { return !hugger[i] || hugger[i]->health <= 0; })) << "dead";
        EXPECT_EQ(killedAfter[i] - killedBefore[i], killedAfter[0] - killedBefore[0]);
    }
    EXPECT_GE(killedAfter[0] - killedBefore[0], 1) << "the hugger's death counted";
}

// The tube runs along the floor under the stone wall (columns 41 to 43): its
// left mouth takes the hero walking in from column 37 and the right one
// spits him out past the wall, once, on every peer.
TEST(AlienStretchObjectsPeers, TheTubeCarriesTheHostsHeroThroughTheWallOnceOnEveryPeer) {
    FightPeers peers;
    StretchWithHero(peers, 16.0f * 37, 56.0f, 900);
    int rides[3] = {0, 0, 0};
    bool carried[3] = {};
    peers.eachFrame = [&](std::size_t i, int) {
        const bool now =
            !engine::Engine::Current().FindObjectsOfType<AssMouthTransportWrapper>().empty();
        if (now && !carried[i]) ++rides[i];
        carried[i] = now;
    };
    UnitButtons walk;
    walk.right = true;
    peers.input->Set(walk);
    for (int f = 0; f < 600; ++f) {
        peers.StepFollowing();
        if (peers.heroes[0] && peers.heroes[0]->x > 16.0f * 46 && !carried[0]) break;
    }
    peers.input->Set(UnitButtons{});
    peers.StepFollowing(30);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(rides[i], 1) << "one ride";
        EXPECT_FALSE(carried[i]) << "over";
        ASSERT_TRUE(peers.heroes[i]);
        EXPECT_GT(peers.On(i, [&] { return peers.heroes[i]->x; }), 16.0f * 43 + 8.0f)
            << "past the wall";
    }
}

// The stretch's mouth in the floor at column 58, the same way.
TEST(AlienStretchObjectsPeers, ItsMouthBitesTheHostsHeroCrossingItAndDiesOnceOnEveryPeer) {
    MouthBitesTheHeroAndDiesOnce(kStretch);
}

// The clone pod hangs four rows under the roof at column 64: the host's hero
// walks in under it, it drops, lands and throws its eight soldiers, each made
// by the host under one id on every peer, who notice him; the host kills them
// and every peer counts the eight deaths, each once.
TEST(AlienStretchObjectsPeers,
     ItsClonePodThrowsEightSoldiersWhoNoticeTheHeroAndDieOnceOnEveryPeer) {
    FightPeers peers;
    StretchWithHero(peers, 16.0f * 60, 56.0f, 900);
    const auto killedBefore = peers.Collect(Killed);
    std::set<std::uint64_t> soldiers[3];
    bool noticed[3] = {};
    peers.eachFrame = [&](std::size_t i, int) {
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            if (m->health > 0) {
                soldiers[i].insert(IdOf(m->gameObject()));
                if (m->enemyAI && (m->enemyAI->IsAlerted() || m->enemyAI->IsSuspicious()))
                    noticed[i] = true;
            }
    };
    UnitButtons walk;
    walk.right = true;
    bool done = false;
    for (int f = 0; f < 60 * 15 && !done; ++f) {
        peers.input->Set(peers.heroes[0] && peers.heroes[0]->x < 16.0f * 64 + 8.0f ? walk
                                                                                   : UnitButtons{});
        if (peers.heroes[0]) peers.heroes[0]->health = 900;
        peers.StepFollowing();
        done = true;
        for (std::size_t i = 0; i < 3; ++i) done = done && soldiers[i].size() >= 8 && noticed[i];
    }
    peers.input->Set(UnitButtons{});
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(soldiers[i].size(), 8u) << "eight soldiers thrown";
        EXPECT_EQ(soldiers[i], soldiers[0]) << "under the host's ids";
        EXPECT_TRUE(noticed[i]) << "they noticed the hero";
    }
    peers.On(0, [&] {
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            if (m->health > 0)
                m->Damage(m->health + 20, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y + 8.0f);
        return 0;
    });
    peers.StepFollowing(180);
    const auto killedAfter = peers.Collect(Killed);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(killedAfter[i] - killedBefore[i], 8) << "eight deaths counted on peer " << i;
}

// The floor's first explosive cell of alien earth (the stretch makes one in
// six so): the host breaks it, and on every peer it bursts in acid, and the
// same cells of the floor have burst.
TEST(AlienStretchObjectsPeers, AnExplosiveCellTheHostBreaksBurstsOnEveryPeer) {
    FightPeers peers;
    const FightKind none{"None", kStretch, [](Mook&) { return false; }, 0.0f, 0.0f};
    peers.Load(none);
    auto burst = [] {
        std::set<int> out;
        for (int c = 26; c <= 56; ++c)
            for (int r = 1; r <= 3; ++r)
                if (auto* b = dynamic_cast<AlienEarthBlock*>(Map::GetBlock(c, r)); b && b->exploded)
                    out.insert(c * 100 + r);
        return out;
    };
    const int column = peers.On(0, [] {
        for (int c = 26; c <= 56; ++c)
            if (auto* b = dynamic_cast<AlienEarthBlock*>(Map::GetBlock(c, 2));
                b && b->explosive && !b->destroyed)
                return c;
        return -1;
    });
    ASSERT_GE(column, 0) << "the floor has an explosive cell";
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            peers.views[i].cx = 16.0f * column;
            peers.views[i].cy = 16.0f * 5;
            return 0;
        });
    EXPECT_TRUE(peers.On(0, burst).empty());
    peers.On(0, [&] {
        Map::GetBlock(column, 2)->Damage(
            DamageObject(50, DamageType::Explosion, 0, 0, 16.0f * column, 32.0f, nullptr));
        return 0;
    });
    peers.StepFollowing(60);
    const auto after = peers.Collect(burst);
    EXPECT_EQ(after[0].count(column * 100 + 2), 1u) << "it burst on the host";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(after[i], after[0]) << "the same cells on peer " << i;
}

// ---- the traps' end ----

// A peer's frames a second (the peers step at the engine's fixed frame).
constexpr float kFps = 60.0f;

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kFps));
}

// The mound of flesh on the flesh floor (columns 76 to 78): the host's hero
// shoots its middle cell out, a hit every peer takes on one frame. The cell
// below, flesh too, grows it back first, 0.5 to 0.9 s after the break (the
// sides wait 1 to 1.4 s), over 16 growth frames (0.033 s, then 0.06 s each):
// on one frame on every peer it starts, from the same side, and it stands again.
TEST(AlienStretchObjectsPeers, AFleshCellTheHostsHeroShootsOutGrowsBackOnOneFrameOnEveryPeer) {
    constexpr int kColumn = 77, kRow = 3;
    FightPeers peers;
    StretchWithHero(peers, 16.0f * 73, 56.0f, 900);
    peers.StepFollowing(20);
    const auto cells = peers.Collect([] {
        return engine::Ref<AlienFleshBlock>(
            dynamic_cast<AlienFleshBlock*>(Map::GetBlock(kColumn, kRow)));
    });
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(cells[i]) << "the mound is flesh on peer " << i;
        ASSERT_TRUE(dynamic_cast<AlienFleshBlock*>(peers.On(i, [] {
            return Map::GetBlock(kColumn, kRow - 1);
        }))) << "on a flesh floor";
    }
    int brokeAt[3] = {-1, -1, -1}, grewAt[3] = {-1, -1, -1}, stoodAt[3] = {-1, -1, -1};
    DirectionEnum from[3] = {DirectionEnum::None, DirectionEnum::None, DirectionEnum::None};
    peers.eachFrame = [&](std::size_t i, int f) {
        AlienFleshBlock* c = cells[i].get();
        if (!c) return;
        if (c->destroyed && brokeAt[i] < 0) brokeAt[i] = f;
        if (c->regenerating && grewAt[i] < 0) {
            grewAt[i] = f;
            from[i] = c->regeningFrom;
        }
        if (grewAt[i] >= 0 && !c->destroyed && !c->regenerating && stoodAt[i] < 0) stoodAt[i] = f;
    };
    peers.On(0, [&] {
        MapController::Damage_Networked(peers.heroes[0].get(), &cells[0]->gameObject(), 50,
                                        DamageType::Bullet, 0.0f, 0.0f, 16.0f * kColumn,
                                        16.0f * kRow);
        return 0;
    });
    for (int f = 0; f < Frames(4.0f) && stoodAt[0] * stoodAt[1] * stoodAt[2] <= 0; ++f)
        peers.StepFollowing();
    ASSERT_GE(brokeAt[0], 0) << "the hit broke it on the host";
    ASSERT_GE(grewAt[0], 0) << "and it grew back there";
    EXPECT_GE(grewAt[0] - brokeAt[0], Frames(0.5f));
    EXPECT_LE(grewAt[0] - brokeAt[0], Frames(0.9f) + 1) << "the cell below grows it first";
    // Each growth step waits whole frames: 0.033 s is two, 0.06 s four.
    EXPECT_NEAR(stoodAt[0] - grewAt[0], 2 + 15 * 4, 1.0f) << "sixteen growth frames";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(brokeAt[i], brokeAt[0]) << "broken on the host's frame";
        EXPECT_EQ(grewAt[i], grewAt[0]) << "growing on the host's frame";
        EXPECT_EQ(from[i], from[0]) << "from the same side";
        EXPECT_EQ(stoodAt[i], stoodAt[0]) << "whole again on the host's frame";
        EXPECT_FALSE(peers.On(i, [&] { return cells[i]->destroyed; }));
    }
}

// The wind sack on the floor at column 70, the host's hero standing three
// cells to its right in the way of its wave (four cells out, blowing back
// at it). It opens and fires on one frame on every peer, 5.9 s between
// waves; the wave draws the hero in; a shot at it changes nothing (a sack
// takes no harm), so the next wave comes on time.
TEST(AlienStretchObjectsPeers, ItsWindSackSucksOnOneFrameOnEveryPeerAndDrawsTheHostsHeroIn) {
    FightPeers peers;
    StretchWithHero(peers, 16.0f * 73, 56.0f, 900);
    const auto sacks = peers.Collect([] {
        return engine::Ref<AlienWindSack>(
            engine::Engine::Current().FindObjectOfType<AlienWindSack>());
    });
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(sacks[i]) << "the stretch has a sack, peer " << i;
    ASSERT_NEAR(peers.On(0, [&] { return sacks[0]->transform().position().x; }), 16.0f * 70, 8.0f);
    std::vector<int> waves[3];
    int previous[3] = {0, 0, 0};
    peers.eachFrame = [&](std::size_t i, int f) {
        AlienWindSack* s = sacks[i].get();
        if (!s) return;
        if (s->frame == 3 && previous[i] != 3) waves[i].push_back(f);
        previous[i] = s->frame;
    };
    // Stand until the first wave, and a second longer.
    float heroX = peers.On(0, [&] { return peers.heroes[0]->x; });
    float drawnTo = heroX;
    for (int f = 0; f < Frames(8.0f) && waves[0].empty(); ++f) {
        peers.StepFollowing();
        heroX = peers.On(0, [&] { return peers.heroes[0]->x; });
    }
    ASSERT_FALSE(waves[0].empty()) << "it sucked on the host";
    const float before = heroX;
    for (int f = 0; f < Frames(1.0f); ++f) {
        peers.StepFollowing();
        drawnTo = std::min(drawnTo, peers.On(0, [&] { return peers.heroes[0]->x; }));
    }
    EXPECT_LT(drawnTo, before - 4.0f) << "the wave drew the host's hero towards the sack";
    peers.On(0, [&] {
        MapController::Damage_Networked(peers.heroes[0].get(), &sacks[0]->gameObject(), 30,
                                        DamageType::Bullet, 0.0f, 0.0f, 16.0f * 70, 48.0f);
        return 0;
    });
    for (int f = 0; f < Frames(6.5f) && waves[0].size() < 2; ++f) peers.StepFollowing();
    peers.StepFollowing(2);
    ASSERT_EQ(waves[0].size(), 2u) << "a second wave on the host";
    EXPECT_NEAR(waves[0][1] - waves[0][0], Frames(5.9f), 1.0f) << "5.9 s apart";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(waves[i], waves[0]) << "on the host's frames on peer " << i;
}

// The same sack on peers that loaded the stretch apart: the host played 1.5 s
// of it before the first joiner loaded it, and 0.6 s more before the second
// did. Each peer's sack still opens and sucks on the host's frames, as the
// host's level timer has it; counted from each peer's own start they sucked
// 1.5 s and 2.1 s after the host's.
TEST(AlienStretchObjectsPeers, ItsWindSackSucksOnTheHostsFramesOnPeersThatLoadedApart) {
    FightPeers peers;
    peers.headStart[0] = 90;
    peers.headStart[1] = 36;
    peers.clocks = true;
    StretchWithHero(peers, 16.0f * 73, 56.0f, 900);
    const auto sacks = peers.Collect([] {
        return engine::Ref<AlienWindSack>(
            engine::Engine::Current().FindObjectOfType<AlienWindSack>());
    });
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(sacks[i]) << "the stretch has a sack, peer " << i;
    std::vector<int> waves[3];
    int previous[3] = {-1, -1, -1};
    peers.eachFrame = [&](std::size_t i, int f) {
        AlienWindSack* s = sacks[i].get();
        if (!s) return;
        if (s->frame == 3 && previous[i] != 3 && previous[i] >= 0) waves[i].push_back(f);
        previous[i] = s->frame;
    };
    for (int f = 0; f < Frames(13.0f) && waves[0].size() < 2; ++f) peers.StepFollowing();
    peers.StepFollowing(Frames(2.5f));
    ASSERT_EQ(waves[0].size(), 2u) << "two waves on the host";
    EXPECT_NEAR(waves[0][1] - waves[0][0], Frames(5.9f), 1.0f) << "5.9 s apart";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(waves[i], waves[0]) << "on the host's frames on peer " << i;
}

// The earthquake pod on the floor at column 86: the host's hero walks back to
// it from column 91 to within its 60, and it goes off on one frame on every peer,
// once though he stays by it; its 7 s of hits bring the same cells of the
// roof down on every peer.
TEST(AlienStretchObjectsPeers, ItsQuakePodGoesOffOnceOnOneFrameAndBringsTheSameRoofDownEverywhere) {
    FightPeers peers;
    StretchWithHero(peers, 16.0f * 91, 56.0f, 900);
    const auto pods = peers.Collect([] {
        return engine::Ref<AlienEarthquakeTrap>(
            engine::Engine::Current().FindObjectOfType<AlienEarthquakeTrap>());
    });
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(pods[i]) << "the stretch has a pod, peer " << i;
    const float podX = peers.On(0, [&] { return pods[0]->transform().position().x; });
    ASSERT_NEAR(podX, 16.0f * 86, 8.0f);
    auto roof = [] {
        std::set<int> out;
        for (int c = 80; c <= 92; ++c)
            for (int r = 8; r <= 10; ++r)
                if (Block* b = Map::GetBlock(c, r); b == nullptr || b->destroyed)
                    out.insert(c * 100 + r);
        return out;
    };
    const auto roofBefore = peers.Collect(roof);
    int firedAt[3] = {-1, -1, -1}, firings[3] = {0, 0, 0};
    bool had[3] = {};
    peers.eachFrame = [&](std::size_t i, int f) {
        const bool now = pods[i] && pods[i]->hasFired;
        if (now && !had[i]) {
            ++firings[i];
            if (firedAt[i] < 0) firedAt[i] = f;
        }
        had[i] = now;
    };
    UnitButtons walk;
    walk.left = true;
    float closest = 1e9f;
    for (int f = 0; f < Frames(9.0f); ++f) {
        const float x = peers.heroes[0] ? peers.heroes[0]->x : podX;
        closest = std::min(closest, std::abs(x - podX));
        peers.input->Set(x > podX + 40.0f ? walk : UnitButtons{});
        peers.StepFollowing();
    }
    peers.input->Set(UnitButtons{});
    ASSERT_GE(firedAt[0], 0) << "it went off on the host";
    EXPECT_LE(closest, 60.0f);
    const auto roofAfter = peers.Collect(roof);
    EXPECT_GT(roofAfter[0].size(), roofBefore[0].size()) << "the roof came down";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(firings[i], 1) << "once";
        EXPECT_EQ(firedAt[i], firedAt[0]) << "on the host's frame";
        EXPECT_EQ(roofAfter[i], roofAfter[0]) << "the same cells of the roof";
    }
}

// The nest on the floor at column 100, the host's hero standing 270 to its
// right: it lies beyond the view (227 either side of him) by 43, inside the
// 80 band, so it lets a climber out 0.2 s in and another 1.2 s later, each
// made by the host under one id on every peer and alerted to him. The host
// kills them, and each dies once on every peer.
TEST(AlienStretchObjectsPeers, ItsNestLetsClimbersOutBeyondTheViewWhoNoticeTheHeroAndDieOnce) {
    FightPeers peers;
    const float nestX = 16.0f * 100;
    StretchWithHero(peers, nestX + 270.0f, 48.0f, 900);
    const auto nests = peers.Collect([] {
        return engine::Ref<AlienSpawner>(
            engine::Engine::Current().FindObjectOfType<AlienSpawner>());
    });
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(nests[i]) << "the stretch has a nest, peer " << i;
    ASSERT_NEAR(peers.On(0, [&] { return nests[0]->x; }), nestX, 8.0f);
    const auto killedBefore = peers.Collect(Killed);
    std::vector<std::uint64_t> order[3];
    std::vector<int> madeAt[3];
    std::set<std::uint64_t> alerted[3], hosts[3];
    std::map<std::uint64_t, int> deaths[3];
    std::map<std::uint64_t, bool> alive[3];
    std::map<std::uint64_t, engine::Ref<AlienClimber>> seen[3];
    peers.eachFrame = [&](std::size_t i, int f) {
        for (AlienClimber* c : engine::Engine::Current().FindObjectsOfType<AlienClimber>()) {
            if (!c->gameObject().activeInHierarchy() || c->health <= 0) continue;
            const std::uint64_t id = IdOf(c->gameObject());
            if (seen[i].count(id)) continue;
            seen[i][id] = engine::Ref<AlienClimber>(c);
            order[i].push_back(id);
            madeAt[i].push_back(f);
            if (Registry::GetNID(c->gameObject()).OwnerID().AsByte() == 6) hosts[i].insert(id);
        }
        // Each one's life, to its end (a dead one may be switched off or gone).
        for (auto& [id, ref] : seen[i]) {
            AlienClimber* c = ref.get();
            if (c && c->enemyAI && c->enemyAI->IsAlerted()) alerted[i].insert(id);
            const bool now = c && c->gameObject().activeInHierarchy() && c->health > 0;
            if (alive[i].count(id) && alive[i][id] && !now) ++deaths[i][id];
            alive[i][id] = now;
        }
    };
    for (int f = 0; f < Frames(2.0f) && order[0].size() < 2; ++f) peers.StepFollowing();
    // No more releases: the two are watched to their ends.
    for (std::size_t i = 0; i < 3; ++i) peers.On(i, [&] { return nests[i]->Deactivate(), 0; });
    peers.StepFollowing(15);
    ASSERT_EQ(order[0].size(), 2u) << "two climbers out on the host";
    EXPECT_NEAR(madeAt[0][0], Frames(0.2f), 2.0f) << "the first 0.2 s in";
    EXPECT_NEAR(madeAt[0][1] - madeAt[0][0], Frames(1.2f), 1.0f) << "the next 1.2 s later";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(order[i], order[0]) << "the host's climbers under its ids";
        EXPECT_EQ(hosts[i].size(), 2u) << "made by the host";
        EXPECT_EQ(alerted[i].size(), 2u) << "each alerted to the hero";
    }
    peers.On(0, [&] {
        for (AlienClimber* c : engine::Engine::Current().FindObjectsOfType<AlienClimber>())
            if (c->health > 0)
                c->Damage(c->health + 20, DamageType::Bullet, 0, 0, 1, nullptr, c->x, c->y + 8.0f);
        return 0;
    });
    peers.StepFollowing(180);
    const auto killedAfter = peers.Collect(Killed);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        for (std::uint64_t id : order[0]) EXPECT_EQ(deaths[i][id], 1) << "climber " << id;
        EXPECT_EQ(killedAfter[i] - killedBefore[i], 2) << "two deaths counted";
    }
}

}  // namespace

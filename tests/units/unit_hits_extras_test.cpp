/*
 * Checks which units the special hit passes of MapUnitHits take, and what each pass does to a unit
 * it takes. HitDummy units write the calls they receive to a log, and the tests compare that log
 * with the expected words. Queries gives the passes one common shape for the table tests, while
 * the later tests call them directly with numbers of their own. Units are visited newest first, so
 * the order in which a test places its dummies decides who is hit first, and MakeLevel clears the
 * field between cases. UnitHitsStubbed puts a scripted collision world under the passes that look
 * at the ground or cast rays, and the last test runs one strike across two peers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/boss_parts.hpp"
#include "effects/effects_controller.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "heroes/exploding_heart_count_down.hpp"
#include "hit_dummy.hpp"
#include "net/ids.hpp"
#include "projectiles/arrow.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_hits.hpp"

namespace {
using namespace units_test;

// Every special pass as player 0 at (100, 104) with a reach of 10, without
// penetration unless asked; each tells whether it took a unit.
using Query = std::function<bool(HitDummy* sender, bool penetrates)>;

// Built on the first call and shared by the table tests. The lambdas capture nothing, so one entry
// can be run against any number of levels. Its keys are the words used in the takenBy lists below,
// so a key renamed here has to be renamed there too.
const std::map<std::string, Query>& Queries() {
    static const std::map<std::string, Query> queries = {
        {"whip",
         [](HitDummy* s, bool p) {
             // The pass writes its largest whip factor here. The tables ask only whether a unit
             // was taken, so the value is dropped.
             float m = 0;
             return MapUnitHits::WhipUnits(s, s, 0, 1, DamageType::Melee, 10, 10, 1, 100, 104, 0, 0,
                                           p, false, true, m);
         }},
        {"arrow",
         [](HitDummy* s, bool) {
             // No arrow object is handed over, so the table tests the choice of units alone; what
             // becomes of the arrow has its own test. The penetration flag is ignored here, and
             // the arrow goes on to further units either way.
             return MapUnitHits::HitUnitsWithArrow(s, nullptr, 0, 1, DamageType::Bullet, 10, 10,
                                                   100, 104, 0, 0, false);
         }},
        {"hell",
         [](HitDummy* s, bool p) {
             return MapUnitHits::HitHellUnits(s, 0, 1, DamageType::Bullet, 10, 100, 104, 0, 0, p,
                                              false, false, true, true);
         }},
        {"living",
         [](HitDummy* s, bool p) {
             return MapUnitHits::HitLivingUnits(s, 0, 1, DamageType::Bullet, 10, 100, 104, 0, 0, p,
                                                false, true, true);
         }},
        {"all",
         [](HitDummy* s, bool p) {
             return MapUnitHits::HitAllLivingUnits(s, 0, 1, DamageType::Bullet, 10, 10, 100, 104, 0,
                                                   0, p, false);
         }},
        {"heroes",
         [](HitDummy* s, bool p) {
             // The last argument chooses the side: true takes heroes, as here, and false takes
             // units that are not heroes, as in "others". A unit taken by both entries would mean
             // the flag had stopped working.
             return MapUnitHits::HitLivingHeroes(s, 0, 1, DamageType::Bullet, 10, 10, 100, 104, 0,
                                                 0, p, false, true);
         }},
        {"others",
         [](HitDummy* s, bool p) {
             return MapUnitHits::HitLivingHeroes(s, 0, 1, DamageType::Bullet, 10, 10, 100, 104, 0,
                                                 0, p, false, false);
         }},
        {"dead",
         [](HitDummy* s, bool p) {
             return MapUnitHits::HitDeadUnits(s, 1, DamageType::Bullet, 10, 100, 104, 0, 0, p,
                                              false);
         }},
        {"decap",
         [](HitDummy* s, bool) {
             // This pass returns the unit it struck, or null, so the pointer is turned into the
             // yes or no the tables expect.
             return MapUnitHits::DecapitateUnits(s, 0, 1, DamageType::Knifed, 10, 10, 100, 104, 0,
                                                 0, false) != nullptr;
         }},
        {"mooks",
         [](HitDummy* s, bool p) {
             return MapUnitHits::KnockMooks(s, DamageType::Knock, 10, 10, 100, 104, 0, 0, p, true,
                                            true);
         }},
        {"knock",
         [](HitDummy* s, bool p) {
             return MapUnitHits::KnockUnits(s, DamageType::Knock, 10, 10, 100, 104, 0, 0, p, false,
                                            false);
         }},
        {"palm",
         [](HitDummy* s, bool p) {
             return MapUnitHits::FivePointPalmExplodingHeartTechnique(s, 0, 1, 10, 10, 100, 104, 0,
                                                                      0, p, false);
         }},
        {"hug",
         [](HitDummy*, bool) {
             // Both the sender and the penetration flag are dropped: the hugger goes to one host
             // at most, so there is nothing to penetrate.
             return MapUnitHits::InseminateUnits(nullptr, 0, 10, 10, 100, 104, 0, 0);
         }},
    };
    return queries;
}

// Splits on white space into whole words, so a pass is looked up by its full name and never by
// part of another. An empty text gives an empty set, which is how the invulnerable row says that
// no pass takes it.
std::set<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Runs every row against every pass. The unit stands at (100, 100) with health 5, inside the reach
// of 10 around (100, 104), so a refusal comes from the unit's state and not from distance.
TEST_F(UnitHits, WhoEachSpecialPassTakes) {
    struct Case {
        const char* unit;
        std::function<void(HitDummy&)> setUp;
        bool isSender;
        const char* takenBy;
    };
    // Each row changes the plain enemy soldier of the first row, and its list is best read as a
    // difference from that one. In the air, for example, "living" and "mooks" drop out while "all"
    // and "others" stay, and over the health cap only "whip" drops out.
    const Case cases[] = {
        {"enemy soldier", [](HitDummy&) {}, false,
         "whip arrow living all others decap mooks knock palm"},
        {"corpse", [](HitDummy& u) { u.health = 0; }, false, "whip dead knock"},
        {"invulnerable", [](HitDummy& u) { u.Invulnerable = true; }, false, ""},
        {"player 1, not an enemy here", [](HitDummy& u) { u.SetPlayerNum(1); }, false, "all knock"},
        {"the attacker's own side", [](HitDummy& u) { u.SetPlayerNum(0); }, false, "knock"},
        {"hell soldier", [](HitDummy& u) { u.isHellEnemy = true; }, false,
         "whip arrow hell living all others decap mooks knock palm"},
        {"hero of no player", [](HitDummy& u) { u.isHero = true; }, false,
         "whip arrow living all heroes decap mooks knock palm"},
        {"over the health cap", [](HitDummy& u) { u.health = 1000000; }, false,
         "arrow living all others decap mooks knock palm"},
        {"in the air", [](HitDummy& u) { u.onGround = false; }, false,
         "whip arrow all others decap knock palm"},
        {"knocked down", [](HitDummy& u) { u.SetActionState(ActionState::Fallen); }, false,
         "whip arrow all others decap knock palm"},
        {"jumping hell soldier",
         [](HitDummy& u) {
             // Both settings matter: the hell soldier row above is taken by "hell", and the jump
             // is what removes "hell", "living" and "mooks" here.
             u.isHellEnemy = true;
             u.SetActionState(ActionState::Jumping);
         },
         false, "whip arrow all others decap knock palm"},
        {"already beheaded", [](HitDummy& u) { u.decapitated = true; }, false,
         "whip arrow living all others mooks knock palm"},
        {"the sender itself", [](HitDummy&) {}, true, "all others mooks knock palm"},
        {"a host for the hugger", [](HitDummy& u) { u.takesHugger = true; }, false,
         "whip arrow living all others decap mooks knock palm hug"},
        {"another peer's hero as host",
         [](HitDummy& u) {
             // It takes a hugger just like the host in the row above, but it is a hero owned by
             // peer 9, so "hug" is missing from its list.
             u.takesHugger = true;
             u.isHero = true;
             u.SetOwner(PID(std::uint8_t{9}));
         },
         false, "whip arrow living all heroes decap mooks knock palm"},
    };
    // Who counts as an enemy depends on the game mode. The row for player 1 holds for Campaign, so
    // the mode is set before any pass runs.
    GameModeController::SetGameMode(GameMode::Campaign);
    for (const Case& c : cases) {
        for (const auto& [name, query] : Queries()) {
            // A new level for each pair of row and pass. A unit left from the previous pair would
            // stand at the same point, already hurt or beheaded, and could answer in place of the
            // new one.
            MakeLevel(32, 16);
            HitDummy& u = Dummy(100.0f, 100.0f, 5);
            c.setUp(u);
            bool expected = Words(c.takenBy).count(name) > 0;
            // The unit is passed as its own attacker only in the row that asks for it; otherwise
            // there is no sender, and the passes must cope with null.
            EXPECT_EQ(query(c.isSender ? &u : nullptr, false), expected) << c.unit << ": " << name;
        }
    }
}

TEST_F(UnitHits, OutOfReachNothingIsTaken) {
    for (const auto& [name, query] : Queries()) {
        MakeLevel(32, 16);
        // The unit's feet are at 130, while the reach from 104 ends at 104 + 18 = 122.
        HitDummy& u = Dummy(100.0f, 130.0f, 5);  // the box reaches 10 + 8 above the point
        // Makes it a willing host, so that only the distance can make "hug" refuse it.
        u.takesHugger = true;
        EXPECT_FALSE(query(nullptr, true)) << name;
        EXPECT_TRUE(u.log.empty()) << name;
    }
}

TEST_F(UnitHits, HowManyOfTwoLivingUnitsEachPassHits) {
    // Newest first; without penetration every pass but the arrow's stops at the
    // first living unit it hit.
    for (const auto& [name, query] : Queries()) {
        // These three would take neither dummy: both are alive, are not heroes and take no hugger.
        if (name == "heroes" || name == "dead" || name == "hug") continue;
        for (bool penetrates : {false, true}) {
            MakeLevel(32, 16);
            HitDummy& older = Dummy(100.0f, 100.0f, 5);
            HitDummy& newer = Dummy(102.0f, 100.0f, 5);
            // The "hell" pass takes only hell soldiers, and the other passes take them as well, so
            // one pair of units serves them all.
            older.isHellEnemy = newer.isHellEnemy = true;
            EXPECT_TRUE(query(nullptr, penetrates)) << name;
            EXPECT_FALSE(newer.log.empty()) << name;
            bool both = penetrates || name == "arrow";
            bool oneOnly = name == "decap";  // beheads one unit, whatever
            // The newer unit is always hit, so the older one tells whether the pass went on. For
            // "whip" it is hit only when penetrating, for "arrow" in both runs, and for "decap" in
            // neither.
            EXPECT_EQ(!older.log.empty(), both && !oneOnly) << name << " " << penetrates;
        }
    }
}

// The level's effects controller with a small and a large pop; `made()` lists the
// pops in use by kind and place.
struct RecordedPops {
    // The engine has to outlive this object, because small and large point at components of
    // templates it holds. Those two pointers are also the keys by which made() finds the pools.
    engine::Engine& engine;
    FlickerFader* small = nullptr;
    FlickerFader* large = nullptr;
    explicit RecordedPops(engine::Engine& e) : engine(e) {
        e.RegisterTemplate("Small pop",
                           [](engine::GameObject& g) { g.AddComponent<FlickerFader>(); });
        e.RegisterTemplate("Large pop",
                           [](engine::GameObject& g) { g.AddComponent<FlickerFader>(); });
        small = e.Template("Small pop").GetComponent<FlickerFader>();
        large = e.Template("Large pop").GetComponent<FlickerFader>();
        // The templates are fetched first because the controller is given their components as the
        // pops to use.
        auto& c = e.CreateObject("Effects").AddComponent<EffectsController>();
        c.projectileFlickPuff = small;
        c.projectileLargeFlickPuff = large;
    }
    // Lists the small pops before the large ones, each as kind and whole coordinates, such as
    // "large 40,4". Without pools, or for a kind that has no pool yet, it adds nothing, so "no
    // pops" reads as an empty list and not as a crash.
    std::vector<std::string> made() const {
        std::vector<std::string> out;
        auto* pools = Effects::EffectsControllerPool::Instance();
        for (auto [kind, t] : {std::pair{"small", small}, std::pair{"large", large}}) {
            Effects::EffectPool* pool = pools ? pools->PoolOf(*t) : nullptr;
            for (int i = 0; pool && i < pool->AliveCount(); ++i) {
                engine::Vector3 p = pool->AliveAt(i)->transform().position();
                out.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(p.x)) +
                              "," + std::to_string(static_cast<int>(p.y)));
            }
        }
        return out;
    }
    // Returns the pops in use to their pools, so that made() lists only those of the next case.
    void Clear() const {
        if (auto* pools = Effects::EffectsControllerPool::Instance())
            pools->ReturnAllPooledObjects();
    }
};

TEST_F(UnitHits, WhipHurtsTheSameButPopsLargerTowardsItsTip) {
    RecordedPops pops(engine_);
    struct Case {
        // The factors fit 0.375 + 0.0125 for each unit along the whip: 20 behind the attacker
        // gives 0.125, and 40 ahead gives 0.875. The second case mirrors the first, so the factor
        // has to follow the whip's direction and not the sign of x.
        int whipDirection;
        float near, mid, tip;  // factors 0.125, 0.375, 0.875
    } cases[] = {{1, -20.0f, 0.0f, 40.0f}, {-1, 20.0f, 0.0f, -40.0f}};
    for (const Case& c : cases) {
        MakeLevel(32, 16);
        pops.Clear();
        auto& nearUnit = Dummy(c.near, 0.0f, 5);
        // The tip unit is placed second of three, so it is visited neither first nor last. The
        // 0.875 expected below must therefore be the largest factor, not merely the first or last
        // one seen.
        auto& tipUnit = Dummy(c.tip, 0.0f, 5);
        auto& midUnit = Dummy(c.mid, 0.0f, 5);
        float maxDamageM = -1.0f;
        EXPECT_TRUE(MapUnitHits::WhipUnits(nullptr, nullptr, 0, 2, DamageType::Melee, 100.0f, 10.0f,
                                           c.whipDirection, 0.0f, 4.0f, 0.0f, 0.0f, true, false,
                                           true, maxDamageM));
        EXPECT_FLOAT_EQ(maxDamageM, 0.875f);
        for (HitDummy* u : {&nearUnit, &tipUnit, &midUnit})
            EXPECT_EQ(u->log, std::vector<std::string>{"Damage 2"});
        std::string tip = std::to_string(static_cast<int>(c.tip));
        // The near unit is hurt like the others but leaves no pop; the middle one leaves a small
        // pop and the tip a large one.
        EXPECT_EQ(pops.made(), (std::vector<std::string>{"small 0,4", "large " + tip + ",4"}));
    }
    // Nothing in reach: the factor is reset to 0.
    MakeLevel(32, 16);
    float maxDamageM = 5.0f;
    EXPECT_FALSE(MapUnitHits::WhipUnits(nullptr, nullptr, 0, 2, DamageType::Melee, 100.0f, 10.0f, 1,
                                        0.0f, 4.0f, 0.0f, 0.0f, true, false, true, maxDamageM));
    EXPECT_EQ(maxDamageM, 0.0f);
    // A corpse under a whip that cannot gib takes nothing.
    auto& corpse = Dummy(0.0f, 0.0f, 0);
    MapUnitHits::WhipUnits(nullptr, nullptr, 0, 2, DamageType::Melee, 100.0f, 10.0f, 1, 0.0f, 4.0f,
                           0.0f, 0.0f, true, false, false, maxDamageM);
    // The corpse is still told of the blow, but with no damage. In Queries the whip passes true
    // for this same argument.
    EXPECT_EQ(corpse.log, std::vector<std::string>{"Damage 0"});
}

TEST_F(UnitHits, ArrowGoesOnlyOnceItHitSomething) {
    auto& arrowObject = engine_.CreateObject("arrow");
    auto& arrow = arrowObject.AddComponent<Arrow>();
    // The reference turns false once the object is destroyed, which is how the test sees the arrow
    // go without touching a dead object.
    engine::Ref<engine::GameObject> kept(&arrowObject);
    EXPECT_FALSE(MapUnitHits::HitUnitsWithArrow(nullptr, &arrow, 0, 3, DamageType::Bullet, 10.0f,
                                                10.0f, 100.0f, 104.0f, 5.0f, 0.0f, false));
    // A frame has to pass before the check, since an object is destroyed only when the frame ends;
    // checked at once, an arrow wrongly spent would still seem to be there.
    Frames(1);
    ASSERT_TRUE(kept);

    auto& a = Dummy(100.0f, 100.0f, 5);
    auto& b = Dummy(104.0f, 100.0f, 5);
    // One shot has to reach both units and treat them differently: a takes head shots and b does
    // not.
    b.headShots = false;
    // Above a's head zone but inside b's box: a head shot for a, a plain hit for b.
    EXPECT_TRUE(MapUnitHits::HitUnitsWithArrow(nullptr, &arrow, 0, 3, DamageType::Bullet, 10.0f,
                                               10.0f, 102.0f, 116.0f, 5.0f, 0.0f, false));
    EXPECT_EQ(a.log, std::vector<std::string>{"HeadShot 3"});
    EXPECT_EQ(b.log, std::vector<std::string>{"Damage 3"});
    EXPECT_TRUE(kept);  // gone at the end of the frame
    Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(UnitHits, BeheadingTakesTheHeadOrKnocksAUnitThatKeepsIt) {
    auto& keeps = Dummy(100.0f, 100.0f, 5);
    keeps.headShots = false;
    auto& loses = Dummy(100.0f, 100.0f, 5);
    // Both units stand at the same point, and the newer one is visited first, so it is the one
    // that loses its head.
    EXPECT_EQ(MapUnitHits::DecapitateUnits(nullptr, 0, 4, DamageType::Knifed, 10.0f, 10.0f, 100.0f,
                                           104.0f, 0.0f, 0.0f, false),
              &loses);
    EXPECT_EQ(loses.log, std::vector<std::string>{"HeadShot 4"});
    EXPECT_TRUE(keeps.log.empty());
    // Set by hand so that the next pass goes past this unit to the older one, which keeps its
    // head. That unit is knocked and given no damage, and is still returned as the one struck.
    loses.decapitated = true;
    EXPECT_EQ(MapUnitHits::DecapitateUnits(nullptr, 0, 4, DamageType::Knifed, 10.0f, 10.0f, 100.0f,
                                           104.0f, 0.0f, 0.0f, false),
              &keeps);
    EXPECT_EQ(keeps.log, (std::vector<std::string>{"Knock", "Damage 0"}));
}

TEST_F(UnitHits, KnockOversHurtNobodyAndFlipTheUnit) {
    auto& mook = Dummy(100.0f, 100.0f, 5);
    EXPECT_TRUE(MapUnitHits::KnockMooks(nullptr, DamageType::Knock, 10.0f, 10.0f, 100.0f, 104.0f,
                                        -50.0f, 0.0f, false, true, false));
    EXPECT_EQ(mook.log, (std::vector<std::string>{"Knock", "Damage 0", "Somersault"}));
    // The knock goes at -50 across, so the somersault turns to the left.
    EXPECT_EQ(mook.lastDirection, -1);
    EXPECT_EQ(mook.health, 5);
}

TEST_F(UnitHits, TheHuggerGoesToTheFirstHostOnly) {
    auto& second = Dummy(100.0f, 100.0f, 5);
    auto& refuses = Dummy(100.0f, 100.0f, 5);
    // Placed last and so visited first. The pass ends with this host, so neither of the older
    // units hears of it.
    auto& first = Dummy(100.0f, 100.0f, 5);
    second.takesHugger = first.takesHugger = true;
    EXPECT_TRUE(MapUnitHits::InseminateUnits(nullptr, 0, 10.0f, 10.0f, 100.0f, 104.0f, 0, 0));
    EXPECT_EQ(first.log, std::vector<std::string>{"Inseminate"});
    EXPECT_TRUE(refuses.log.empty());
    EXPECT_TRUE(second.log.empty());
}

TEST_F(UnitHits, OtherFormsOfTheAreaPass) {
    // The hit-list form over positioned objects: each unit once.
    auto& corpse = Dummy(100.0f, 100.0f, 0);
    // Shared by both rounds of the loop: the first adds the corpse to the list and the second
    // finds it there and leaves it alone. The corpse takes 6, the damage for the dead, and not the
    // 2 for the living.
    std::vector<KavoxObject*> seen;
    for (int i = 0; i < 2; ++i)
        MapUnitHits::HitUnits(nullptr, 0, 2, 6, DamageType::Melee, 10.0f, 10.0f, 100.0f, 104.0f,
                              0.0f, 0.0f, true, false, true, seen, false);
    EXPECT_EQ(corpse.log, std::vector<std::string>{"Damage 6"});
    EXPECT_EQ(seen, std::vector<KavoxObject*>{&corpse});
    // The square hit-list form gives corpses the same damage as the living.
    std::vector<Unit*> hit;
    // A new, empty list, so the corpse can be hit again. This form takes a single damage number,
    // hence 2 where the form above gave 6.
    MapUnitHits::HitUnits(nullptr, 0, 2, DamageType::Melee, 10.0f, 100.0f, 104.0f, 0.0f, 0.0f, true,
                          false, true, hit, false, false);
    EXPECT_EQ(corpse.log.back(), "Damage 2");
    // The square everyone form reports the blood of what it hit.
    corpse.bloodColor = BloodColor::Green;
    BloodColor blood = BloodColor::None;
    EXPECT_TRUE(MapUnitHits::HitUnits(nullptr, 1, DamageType::Explosion, 10.0f, 100.0f, 104.0f,
                                      0.0f, 0.0f, false, false, blood));
    EXPECT_EQ(blood, BloodColor::Green);
}

// A collision world of a few objects under a point, and rays that count
// themselves and are all blocked.
struct StubCollision : MapCollision {
    // Returned as it stands, whatever point and radius are asked for, so a test decides both what
    // lies there and in which order it is looked at.
    std::vector<engine::GameObject*> around;
    int rays = 0;
    std::vector<engine::GameObject*> OverlapSphere(engine::Vector3, float, int) override {
        return around;
    }
    std::optional<MapRayHit> Raycast(engine::Vector3 o, engine::Vector3, float, int) override {
        ++rays;
        // A hit at the ray's own start, on no object: nothing is in sight from anywhere.
        return MapRayHit{o, nullptr, {}};
    }
};

class UnitHitsStubbed : public ::testing::Test {
  protected:
    engine::Engine engine_;
    // Declared after the engine and so ended before it, since members are destroyed in reverse
    // order.
    engine::Engine::Scope scope_{engine_};
    StubCollision& world_ = engine_.AddService(std::make_unique<StubCollision>());
    void SetUp() override { MakeLevel(32, 16); }
    engine::GameObject& Part(const char* name) {
        auto& go = engine_.CreateObject(name);
        // Parts are found in the order they are made, which the palm test relies on.
        world_.around.push_back(&go);
        return go;
    }
    // Player 0's palm at (100, 104), reach 10.
    bool Palm(NetworkedUnit* striker, bool penetrates) {
        return MapUnitHits::FivePointPalmExplodingHeartTechnique(
            striker, 0, 3, 10.0f, 10.0f, 100.0f, 104.0f, 20.0f, 0.0f, penetrates, false);
    }
};

int HeartOf(const engine::GameObject& go) {
    auto* heart = go.GetComponent<ExplodingHeartCountDown>();
    // -99 stands for no heart, because 0 is a real player number here.
    return heart == nullptr ? -99 : heart->playerNum;
}

TEST_F(UnitHitsStubbed, PalmMarksItsVictimOrElseABossPartOnTheGround) {
    auto& striker = PlaceDummy(engine_, 0.0f, 0.0f, 5, 0);
    striker.isHero = true;
    Part("wall");
    auto& relay = Part("relay");
    relay.AddComponent<DamageRelay>();
    auto& piece = Part("piece");
    piece.AddComponent<BossBlockPiece>();

    // No unit in reach: the first boss part around the point.
    EXPECT_TRUE(Palm(&striker, false));
    // The wall is no boss part and is passed over, the relay is marked for player 0, and the
    // search ends before it reaches the piece.
    EXPECT_EQ(HeartOf(relay), 0);
    EXPECT_EQ(HeartOf(piece), -99);

    // A unit struck without penetration ends the strike there.
    auto& victim = PlaceDummy(engine_, 100.0f, 100.0f, 5);
    EXPECT_TRUE(Palm(&striker, false));
    EXPECT_EQ(victim.log, std::vector<std::string>{"Damage 3"});
    EXPECT_EQ(HeartOf(victim.gameObject()), 0);
    // Still the one heart from the first strike, so the boss part was not touched this time.
    EXPECT_EQ(relay.GetComponents<ExplodingHeartCountDown>().size(), 1u);

    // Penetrating, the boss part is marked as well.
    EXPECT_TRUE(Palm(&striker, true));
    // A second heart is added beside the first and does not replace it.
    EXPECT_EQ(relay.GetComponents<ExplodingHeartCountDown>().size(), 2u);

    // Another peer's striker hurts, but the hearts are counted on its own peer.
    striker.SetOwner(PID(std::uint8_t{9}));
    // Newer than the first victim at the same point, so this is the unit that the next strike
    // reaches.
    auto& other = PlaceDummy(engine_, 100.0f, 100.0f, 5);
    EXPECT_TRUE(Palm(&striker, false));
    EXPECT_EQ(HeartOf(other.gameObject()), -99);

    // Nothing on the ground nor in reach.
    world_.around.clear();
    // Removes both victims from the field. The only dummy placed afterwards is far from the point
    // and on the striker's own side.
    MakeLevel(32, 16);
    PlaceDummy(engine_, 0.0f, 0.0f, 5, 0);
    EXPECT_FALSE(Palm(&striker, false));
}

TEST_F(UnitHitsStubbed, CorpseSearchLooksPastBlockedRaysOnlyForCorpsesAtHand) {
    float corpseX = -1.0f;
    EXPECT_EQ(MapUnitHits::CheckForCorpse(100.0f, 50.0f, 60.0f, 20.0f, corpseX), nullptr);
    // Every ray is blocked: a corpse far off is out of sight, one within 8 of
    // (x, y + 6) needs no ray.
    auto& atHand = PlaceDummy(engine_, 106.0f, 50.0f, 0);
    PlaceDummy(engine_, 96.0f, 30.0f, 0);   // nearer, but 26 below the eyes
    PlaceDummy(engine_, 100.0f, 50.0f, 5);  // alive
    // Cleared so that only the rays of the next search are counted.
    world_.rays = 0;
    EXPECT_EQ(MapUnitHits::CheckForCorpse(100.0f, 50.0f, 60.0f, 20.0f, corpseX), &atHand);
    EXPECT_EQ(corpseX, 106.0f);
    EXPECT_EQ(world_.rays, 1);  // only for the one out of hand
}

TEST_F(UnitHits, CorpseSearchPicksTheNearestInSight) {
    // The search runs from x 120 with a reach of 100 to either side. The invulnerable corpse is 10
    // away, the two tied ones 20, the hidden one 56 and the far one 60.
    Fill(engine_, 10, 10, 0, 6);  // a wall at x 152..168
    auto& hidden = Dummy(176.0f, 8.0f, 0);
    auto& far = Dummy(60.0f, 8.0f, 0);
    auto& tieVisitedSecond = Dummy(100.0f, 8.0f, 0);
    auto& tieVisitedFirst = Dummy(140.0f, 8.0f, 0);
    Dummy(130.0f, 8.0f, 0).Invulnerable = true;
    (void)hidden;
    (void)far;
    (void)tieVisitedSecond;
    float corpseX = 0.0f;
    // The invulnerable corpse is nearest but is passed over. Of the two at 20 the newer is visited
    // first, and an equal distance does not replace it.
    EXPECT_EQ(MapUnitHits::CheckForCorpse(120.0f, 8.0f, 100.0f, 20.0f, corpseX), &tieVisitedFirst);
    EXPECT_EQ(corpseX, 140.0f);
    // Out of the vertical reach: none.
    EXPECT_EQ(MapUnitHits::CheckForCorpse(120.0f, 60.0f, 100.0f, 20.0f, corpseX), nullptr);
}

}  // namespace

#include "peer_group.hpp"

namespace {

// The striker's peer strikes and tells the other where the victim went and what
// it took; the hearts count only there.
TEST(UnitHitsAcrossPeers, PalmStrikeSyncsTheVictimFromTheStrikersPeer) {
    // Each peer has an engine of its own, and On runs a block as that peer. The units made by
    // OnEach are copies of one another, so a call on one can reach its copy over the net.
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    peers.Connect();
    auto mooks = peers.OnEach<HitDummy>("mook");
    auto heroes = peers.OnEach<TestMarvadiAnim>("hero");
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            // The level has to exist before the mook is registered with it; until then no pass
            // could find the unit.
            MakeLevel(32, 16);
            mooks[i]->SetXY(100.0f, 100.0f);
            mooks[i]->health = 5;
            Map::RegisterUnit(mooks[i], true);
            // Both copies of the hero belong to peer 6, the one that strikes below.
            heroes[i]->SetOwner(PID(std::uint8_t{6}));
            heroes[i]->isHero = true;
            heroes[i]->SetPlayerNum(0);
            return 0;
        });
    // Only the owner runs the strike, so whatever happens to the other peer's mook comes by
    // message.
    peers.On(0, [&] {
        return MapUnitHits::FivePointPalmExplodingHeartTechnique(
            heroes[0], 0, 3, 10.0f, 10.0f, 100.0f, 104.0f, 20.0f, 0.0f, false, true);
    });
    // Time for the messages to cross and be carried out.
    peers.Step(12);
    EXPECT_EQ(mooks[0]->log, (std::vector<std::string>{"Knock", "Damage 3"}));
    // The other copy is not knocked by itself but moved to where the striker's peer has it, and
    // then takes the same damage.
    EXPECT_EQ(mooks[1]->log, (std::vector<std::string>{"Moved", "Damage 3"}));
    EXPECT_NE(mooks[0]->gameObject().GetComponent<ExplodingHeartCountDown>(), nullptr);
    EXPECT_EQ(mooks[1]->gameObject().GetComponent<ExplodingHeartCountDown>(), nullptr);
}

}  // namespace

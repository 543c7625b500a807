// The desert level played on its own: its sand drums are the storm's toys (a
// drum knocked loose in a raging storm is carried downwind and bounces itself to
// pieces; without a storm it drops where it stood), and its soldiers run to the
// shelters as the storm blows up. In the dust storm the gulls flee and the
// palm's coconuts are shaken down.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "map/level_file.hpp"
#include "objects/coconut_tree.hpp"
#include "objects/wildlife.hpp"
#include "storm_fixture.hpp"
#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/trigger_factory.hpp"
#include "units/character_controller.hpp"
#include "wind/sandstorm_barrel.hpp"

using wind_test::FlatRows;
using wind_test::StormFixture;

namespace {

// Flat ground, a sand drum standing on it at column 30 (the theme's boulder
// variation 2).
std::shared_ptr<MapData> DrumLevel() {
    auto record = wind_test::StormLevel(FlatRows(48));
    record->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(30, 2), DoodadType::Boulder, 2));
    return record;
}

std::shared_ptr<MapData> Desert() {
    return LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                           "content/levels/21_sandstorm.bytes");
}

}  // namespace

TEST_F(StormFixture, ASandDrumIsCarriedDownwindByARagingStormAndStaysPutWithoutOne) {
    struct Case {
        const char* name;
        bool storm;
    };
    for (const Case c : {Case{"no storm", false}, Case{"raging storm", true}}) {
        SCOPED_TRACE(c.name);
        Load(DrumLevel());
        engine_.Step();
        auto drums = engine_.FindObjectsOfType<SandstormBarrel>();
        ASSERT_EQ(drums.size(), 1u) << "the level's drum is a sand drum";
        engine::Ref<SandstormBarrel> drum(drums.front());
        EXPECT_TRUE(drum->veryBouncy);
        const float startX = drum->x;
        if (c.storm) {
            Sandstorm::Instance()->SetWindForce(300);
            Sandstorm::Instance()->StartStorm(0.0f, -1);
            Run(1.0f);
            ASSERT_TRUE(Sandstorm::IsRagingNow());
        }
        // Thrown straight up: it falls back through the storm's wind.
        drum->SetSpeed(0.0f, 300.0f);
        const int startHealth = drum->health;
        float leftmost = startX;
        for (int f = 0; f < 60 * 3 && drum; ++f) {
            engine_.Step(1.0f / 60);
            if (drum) leftmost = std::min(leftmost, drum->x);
        }
        if (c.storm) {
            EXPECT_LT(leftmost, startX - 16.0f) << "the storm blows left, and takes it along";
            EXPECT_TRUE(!drum || drum->health < startHealth) << "each bounce wears it down";
        } else {
            ASSERT_TRUE(drum);
            EXPECT_FLOAT_EQ(drum->x, startX) << "without a storm it drops where it stood";
            EXPECT_EQ(drum->health, startHealth);
        }
    }
}

TEST_F(StormFixture, TheDesertsSoldiersRunToTheirSheltersAsTheStormBlowsUp) {
    std::shared_ptr<MapData> record = Desert();
    Load(record);
    engine_.Step();
    Sandstorm* storm = Sandstorm::Instance();
    ASSERT_TRUE(storm && storm->gameObject().activeSelf()) << "the desert has a storm";
    EXPECT_EQ(storm->safeAreas.size(), 3u) << "three shelters";
    EXPECT_EQ(engine_.FindObjectsOfType<SandstormBarrel>().size(), 2u) << "two sand drums";
    // Its trigger actions: the storm, the band and the storm's end, and the
    // face huggers from the dunes.
    std::vector<std::shared_ptr<TriggerAction>> blow;
    bool aliens = false;
    for (const auto& t : record->TriggerList())
        for (const auto& a : *t->actions) {
            if (t->name == "sandstorm") blow.push_back(TriggerFactory::CreateAction(a));
            aliens |= a->type == TriggerActionType::AlienSpawn;
        }
    ASSERT_EQ(blow.size(), 3u);
    EXPECT_TRUE(aliens);

    // The soldiers standing five cells before each shelter's cell, and one
    // between two shelters out of reach of both (224 and 192 units away).
    std::vector<TestMarvadiAnim*> soldiers;
    TestMarvadiAnim* farOff = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>()) {
        if (!u->IsHero() && (u->collumn == 19 || u->collumn == 47 || u->collumn == 73))
            soldiers.push_back(u);
        if (!u->IsHero() && u->collumn == 66) farOff = u;
    }
    ASSERT_NE(farOff, nullptr);
    ASSERT_EQ(soldiers.size(), 3u);
    blow.front()->Start();
    EXPECT_EQ(storm->ShelteringUnits(), 3)
        << "each within reach of a shelter, not the one between two shelters";
    // The first stands where the heroes' view wakes him: he runs in under the
    // roof (the others wake, orders queued, as the heroes come).
    TestMarvadiAnim* first = soldiers.front();
    for (TestMarvadiAnim* s : soldiers)
        if (s->collumn < first->collumn) first = s;
    const int shelter = first->collumn + 5;
    int deepest = first->collumn;
    for (int f = 0; f < 60 * 6 && deepest < shelter - 2; ++f) {
        engine_.Step(1.0f / 60);
        deepest = std::max(deepest, first->collumn);
    }
    EXPECT_GE(deepest, shelter - 2) << "he ran in under the roof";
    EXPECT_GT(first->health, 0);
}

namespace {

std::shared_ptr<MapData> DustStorm() {
    return LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                           "content/levels/47_the_dust_storm.bytes");
}

}  // namespace

// The dust storm's gulls fly off the moment the storm is started, before it
// rages; once it rages the palm's crown shakes five times a second in the
// wind's direction and its coconuts are shaken down.
TEST_F(StormFixture, TheDustStormSendsTheGullsOffAndShakesThePalmsCoconutsDown) {
    std::shared_ptr<MapData> record = DustStorm();
    Load(record);
    // Each gull is there one time in three: this run wants all of them.
    for (auto* g : engine_.FindObjectsOfType<Seagull>(true)) g->chanceToSpawn = 1;
    engine_.Step();
    std::vector<engine::Ref<Seagull>> gulls;
    for (auto* g : engine_.FindObjectsOfType<Seagull>()) gulls.emplace_back(g);
    ASSERT_EQ(gulls.size(), 3u);
    auto palms = engine_.FindObjectsOfType<CoconutTree>();
    ASSERT_EQ(palms.size(), 1u);
    CoconutTree& palm = *palms.front();
    const int hanging = palm.Hanging();
    ASSERT_GT(hanging, 0);

    std::vector<std::shared_ptr<TriggerAction>> blow;
    for (const auto& t : record->TriggerList())
        if (t->name == "dust storm")
            for (const auto& a : *t->actions) blow.push_back(TriggerFactory::CreateAction(a));
    ASSERT_FALSE(blow.empty());
    blow.front()->Start();
    engine_.Step(1.0f / 60);
    ASSERT_FALSE(Sandstorm::IsRagingNow()) << "the storm waits out its delay of 1.5 s";
    for (auto& g : gulls) EXPECT_TRUE(!g.get() || g->alerted) << "every gull took off";
    Run(1.4f);
    EXPECT_EQ(palm.Hanging(), hanging) << "nothing shakes the palm before the storm rages";

    // Raging: count the crown's shakes over two seconds (each one adds to what
    // the crown has been shaken by so far).
    while (!Sandstorm::IsRagingNow()) engine_.Step(1.0f / 60);
    int shakes = 0;
    for (int f = 0; f < 120; ++f) {
        const float before = palm.coconutShakeAmount;
        engine_.Step(1.0f / 60);
        if (palm.coconutShakeAmount > before) {
            ++shakes;
            // Away from a push from lower x, as the wind blows toward lower x.
            EXPECT_GT(palm.angleI, 0.0f);
        }
    }
    EXPECT_EQ(shakes, 10) << "one shake each 0.2 s";
    EXPECT_LT(palm.Hanging(), hanging) << "the storm shook coconuts down";
}

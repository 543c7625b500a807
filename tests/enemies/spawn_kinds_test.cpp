// A trigger's spawn of enemies, in the shipped pit and roster, for the kinds
// the theme picks by the counts: in devil mode no count brings the devil
// himself and a count of n brings n of the theme's big guys; a negative
// count brings that many of the theme's first animal. Nothing else comes.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <typeinfo>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/hell/satan.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/trigger_info.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

struct SpawnCase {
    const char* name;
    const char* level;
    int mooksCount;
    bool devil;
    int devils, bigGuys, animals;
};

void PrintTo(const SpawnCase& c, std::ostream* os) {
    *os << c.name;
}

const SpawnCase kCases[] = {
    {"DevilAlone", "11_hell.bytes", 0, true, 1, 0, 0},
    {"DevilModeBigGuys", "11_hell.bytes", 2, true, 0, 2, 0},
    {"Animals", "12_roster.bytes", -2, false, 0, 0, 2},
};

template <class U>
int Exactly(engine::Engine& e) {
    int n = 0;
    for (U* u : e.FindObjectsOfType<U>())
        if (typeid(*u) == typeid(U)) ++n;
    return n;
}

class SpawnKinds : public level_test::LevelFixture,
                   public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnKinds, TheCountsPickTheThemesKinds) {
    const SpawnCase& c = GetParam();
    RunSeeds::Fix(2031);
    std::shared_ptr<MapData> record =
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / c.level);
    // An area by the start; the spawn a few cells on, on the floor.
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->name = "spawn";
    trigger->type = TriggerType::Area;
    trigger->bottomLeft->collumn = 3;
    trigger->bottomLeft->row = 3;
    trigger->upperRight->collumn = 5;
    trigger->upperRight->row = 7;
    auto spawn = std::make_shared<SpawnMooksActionInfo>();
    spawn->targetPoint = GridPoint::New(12, 3);
    spawn->mooksCount = c.mooksCount;
    spawn->mooksSuicideCount = 0;
    spawn->spawnSatan = c.devil;
    trigger->actions->push_back(spawn);
    record->TriggerList().push_back(trigger);
    Load(record);
    engine_.StepFrames(30);
    const int devils = Exactly<Satan>(engine_), bigGuys = Exactly<MookHellBigGuy>(engine_),
              animals = Exactly<Animal>(engine_);

    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                            {16.0f * 4, 16.0f * 3 + 8.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(0, HeroType::Wystrel, false);
    hero->player = std::make_shared<ScriptedUnitInput>();
    ai_test::SeatHero(*hero, 0);
    hero->SetInvulnerable(true);
    engine_.StepFrames(20);

    EXPECT_EQ(Exactly<Satan>(engine_) - devils, c.devils);
    EXPECT_EQ(Exactly<MookHellBigGuy>(engine_) - bigGuys, c.bigGuys);
    EXPECT_EQ(Exactly<Animal>(engine_) - animals, c.animals);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// A character the level's triggers drive: his brain never acts on its own. A
// hero in plain sight in front of him is noticed by a rifle soldier's brain,
// never by his; what a trigger queues on his brain he does.

#include <gtest/gtest.h>

#include "ai/mook_trooper_ai.hpp"
#include "ai/scriptable_character_ai.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"

namespace {
using namespace enemy_test;

class ScriptedCharacter : public EnemyTest {};

TEST_F(ScriptedCharacter, HeNeverNoticesAHeroOnHisOwnButDoesWhatHeIsGiven) {
    Character hero = Hero(14);
    Vulnerable(hero);
    struct Case {
        bool scripted;
        bool notices;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scripted ? "scripted" : "rifle soldier's brain");
        PolymorphicAI* brain = c.scripted
                                   ? static_cast<PolymorphicAI*>(
                                         Place<MookTrooper, ScriptableCharacterAI>(10, 1, 3).second)
                                   : Place<MookTrooper, MookTrooperAI>(10, 1, 3).second;
        bool alerted = false;
        for (int f = 0; f < 240; ++f) {
            engine_.Step();
            alerted = alerted || brain->IsAlerted();
            if (c.scripted && brain->CurrentAction() != nullptr) {
                ASSERT_EQ(brain->CurrentAction()->type, EnemyActionType::Wait) << "frame " << f;
            }
        }
        EXPECT_EQ(alerted, c.notices);
        engine_.Destroy(brain->gameObject());
        engine_.Step();
    }
    // A trigger's command: the scripted one looks for the hero when told to.
    auto* brain = Place<MookTrooper, ScriptableCharacterAI>(10, 1, 3).second;
    engine_.Step();
    brain->ClearActionQueue(false);
    brain->AddAction(EnemyActionType::LookForEnemy);
    for (int f = 0; f < 10 && !brain->IsAlerted(); ++f) engine_.Step();
    EXPECT_TRUE(brain->IsAlerted()) << "told to look, he sees the hero";
}

}  // namespace

// The small level components: chance removal, one-in-N spawning, difficulty
// visibility, and the terrain rotator's cell.

#include "objects/level_components.hpp"
#include "engine/math/random.hpp"
#include "level_fixture.hpp"

using level_test::LevelFixture;

// Twenty seeds each build a fresh trio: one object with the default ChanceToSpawn, one with
// ChanceToAppear, and a rival that the latter lists. Exactly one of the last two may be left after
// the steps.
TEST_F(LevelFixture, ChanceComponentsRemoveTheirObjectOrItsRivalsNeverBoth) {
    for (int seed = 0; seed < 20; ++seed) {
        // Seeding before the objects exist makes each round repeatable, and the seed printed on
        // failure is enough to replay it.
        engine::Random::InitState(seed);
        auto& kept = engine_.CreateObject("sure");
        kept.AddComponent<ChanceToSpawn>();  // a chance of 1 keeps it always
        auto& rival = engine_.CreateObject("rival");
        auto& go = engine_.CreateObject("maybe");
        auto& chance = go.AddComponent<ChanceToAppear>();
        chance.otherObjectsThatMustNotAppear.push_back(&rival);
        // Refs turn false once their object is gone, which the plain references above cannot show.
        engine::Ref<engine::GameObject> goRef = &go, rivalRef = &rival, keptRef = &kept;
        engine_.Step();
        engine_.Step();
        EXPECT_TRUE(keptRef);
        // Fails both when the two survive together and when neither does.
        EXPECT_NE(static_cast<bool>(goRef), static_cast<bool>(rivalRef)) << seed;
        // The component lives on the object, so it may be read only while that object is alive.
        if (goRef) {
            EXPECT_FALSE(chance.enabled());
        }
        // Clears whichever objects survived, so the next seed does not start among leftovers.
        for (auto* ref : {&goRef, &rivalRef, &keptRef})
            if (*ref) engine_.Destroy(**ref);
        engine_.Step();
    }
}

TEST_F(LevelFixture, SometimesSpawnKeepsOneInNAndRunsItsIndexOn) {
    // The index is shared by all SometimesSpawn components, so it is set to a known start; the
    // first spawn may then move it to 1 or 2.
    SometimesSpawn::sometimesIndex() = 0;
    auto& always = engine_.CreateObject("always").AddComponent<SometimesSpawn>();
    always.oneInHowMany = 1;
    engine::Ref<engine::GameObject> ref = &always.gameObject();
    engine_.Step();
    EXPECT_TRUE(ref);
    const int after = SometimesSpawn::sometimesIndex();
    EXPECT_TRUE(after == 1 || after == 2) << after;
    // VekDown removes those that may not appear there, and the index still moves.
    LevelRules::Current().gameMode = GameMode::VekDown;
    auto& no = engine_.CreateObject("no").AddComponent<SometimesSpawn>();
    no.oneInHowMany = 0;  // counts as 1
    no.appearInVekdown = false;
    engine::Ref<engine::GameObject> noRef = &no.gameObject();
    engine_.Step();
    engine_.Step();
    EXPECT_FALSE(noRef);
    // Measured from the stored value, since the first move may be one or two. The removed object
    // still moves it by exactly one.
    EXPECT_EQ(SometimesSpawn::sometimesIndex(), after + 1);
    LevelRules::Current() = LevelRules{};
}

// The object is shown in hard mode only, so the flag in the save decides alone. It is switched
// inactive rather than destroyed, which is why it can still be asked for its state after the step.
TEST_F(LevelFixture, VisibilityFollowsTheSavesDifficulty) {
    struct Case {
        bool hardSave;
        bool want;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& k : cases) {
        DifficultySettings::Current() = DifficultySettings{};
        DifficultySettings::Current().haveSave = true;
        DifficultySettings::Current().worldMapIsInHardMode = k.hardSave;
        auto& go = engine_.CreateObject("hard only");
        auto& t = go.AddComponent<ToggleVisibilityPerDifficulty>();
        t.ShowInNormalMode = false;
        t.ShowInHardMode = true;
        engine_.Step();
        EXPECT_EQ(go.activeSelf(), k.want) << k.hardSave;
        engine_.Destroy(go);
        engine_.Step();
    }
    // The settings are global to the process; later tests would otherwise see the hard save of the
    // last case.
    DifficultySettings::Current() = DifficultySettings{};
}

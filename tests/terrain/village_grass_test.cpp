// Long grass joins the jiggle list of the block it grows on, and a footstep on
// that block rustles it: at most once per 0.2 s, and never on bare ground.

#include "engine/audio/audio_clip.hpp"
#include "heard_sounds.hpp"
#include "objects/doodad.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"
#include "units/unit_looks.hpp"

using terrain_test::TerrainFixture;

TEST_F(TerrainFixture, AFootstepOnLongGrassRustlesItAtMostOnceAFifthOfASecond) {
    Level({
        "........",
        "........",
        "TTTTTTTT",
    });
    DoodadInfo info(GridPoint::New(3, 1), DoodadType::TreeBushes, 2);
    engine::GameObject* grassObject = Map::Instance()->PlaceDoodad(info);
    ASSERT_NE(grassObject, nullptr);
    Frames(2);
    Block* grown = At(3, 0);
    ASSERT_NE(grown, nullptr);
    ASSERT_EQ(grown->extras().jiggleDoodads.size(), 1u);
    EXPECT_EQ(grown->extras().jiggleDoodads[0].get(), grassObject->GetComponent<Doodad>());
    EXPECT_TRUE(At(5, 0)->extras().jiggleDoodads.empty());

    HeardSounds heard;
    SoundFeedback::Install(&heard);
    auto& go = engine_.CreateObject("walker");
    auto& unit = go.AddComponent<TestMarvadiAnim>();
    unit_looks::AddSounds(go, unit, unit_looks::Voice::Hero);
    unit.SetEnabled(false);
    // The generated rustle when the sounds are built, else a stand-in of its name.
    if (unit.soundHolderFootSteps->longGrassSounds.empty())
        unit.soundHolderFootSteps->longGrassSounds = {
            engine::AudioClip::Create("grass_rustle", std::vector<float>(64, 0.0f), 1, 22050)};
    auto step = [&](Block* on) {
        unit.blockCurrentlyStandingOn = on;
        unit.footstepDelay = 0.0f;
        unit.PlayFootStepSound();
    };
    step(grown);
    EXPECT_EQ(heard.Count("grass_rustle"), 1);
    step(grown);  // within the 0.2 s spacing
    EXPECT_EQ(heard.Count("grass_rustle"), 1);
    unit.longGrassDelayTimer = 0.0f;
    step(At(5, 0));  // bare ground
    EXPECT_EQ(heard.Count("grass_rustle"), 1);
    step(grown);
    EXPECT_EQ(heard.Count("grass_rustle"), 2);
    SoundFeedback::Uninstall(&heard);
}

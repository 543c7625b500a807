// The shipped clone vats: a hero walking under the first pod brings it down,
// and it throws its eight soldiers out of the floor it broke.

#include <algorithm>

#include "alien_traps_fixture.hpp"
#include "enemies/mook.hpp"
#include "map/level_file.hpp"
#include "objects/clone_pod.hpp"

using namespace alien_traps_test;

namespace {

// Runs the pod in the level file as shipped rather than in drawn rows: SetUp loads it and steps
// two frames, At finds a pod by its column, and the test steps until that pod has counted eight
// throws.
class CloneVatsLevel : public AlienTrapsTest {
  protected:
    void SetUp() override {
        Load(LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/27_the_clone_vats.bytes"));
        BlockEffects::Install(effects_);
        CameraFeedback::Install(&camera_);
        Frames(2);
    }
    // Null when no pod has that column.
    ClonePod* At(int c) {
        for (ClonePod* p : engine_.FindObjectsOfType<ClonePod>())
            if (p->collumn == c) return p;
        return nullptr;
    }
};

TEST_F(CloneVatsLevel, AHeroUnderThePodBringsItDownAndItThrowsEightSoldiers) {
    ASSERT_EQ(engine_.FindObjectsOfType<ClonePod>().size(), 3u);
    ClonePod* pod = At(14);
    ASSERT_NE(pod, nullptr);
    EXPECT_TRUE(pod->waitingToDrop);
    // Mooks present before the drop are counted first, so only the increase is tested.
    const std::size_t before = engine_.FindObjectsOfType<Mook>().size();
    Seconds(1.0f);
    EXPECT_TRUE(pod->waitingToDrop) << "nobody under it yet";
    // 16 * 14 + 16 = 240 across, the middle of the pod at column 14.
    Hero(16.0f * 14 + 16.0f, 40.0f);
    bool thrown = false;
    // At most 600 frames, ending early on the eighth throw.
    for (int i = 0; i < 60 * 10 && !thrown; ++i) {
        Frames(1);
        thrown = pod->mookSpawnCount >= 8;
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(engine_.FindObjectsOfType<Mook>().size(), before + 8);
    EXPECT_FALSE(pod->chuckingMooks);
    EXPECT_LT(pod->y, 16.0f * 5) << "it fell through the floor";
    EXPECT_TRUE(At(30)->waitingToDrop) << "the others still hang";
}

}  // namespace

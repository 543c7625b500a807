// A scripted run in the first shipped level: Vintrell, as the game makes him,
// shoots a soldier of the level (who dies once and is reported killed once),
// shoots a wall (its block is sent the damage of every shot that reached it) and
// throws his special grenade, which bounces on the ground and explodes there.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../units/recording_world.hpp"
#include "damage_recorder.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class ShippedLevelFight : public level_test::LevelFixture {
  protected:
    std::shared_ptr<RecordingWorld> world = std::make_shared<RecordingWorld>();
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    TestMarvadiAnim* hero = nullptr;

    void SetUp() override {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/01_first_steps.bytes"));
        // After the level's players' controller put in its own.
        UnitWorld::Install(world);
    }
    void TearDown() override { UnitWorld::Install(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    static bool Solid(int c, int r) {
        return c >= 0 && r >= 0 && c < Map::Width() && r < Map::Height() && Front(c, r) != nullptr;
    }
    // A hero standing on the cell (c, r), facing right.
    TestMarvadiAnim& HeroAt(int c, int r) {
        auto& go = engine_.Instantiate(
            engine_.Template(hero_templates::TemplateName(HeroType::Vintrell)),
            {16.0f * c, 16.0f * r - 8.0f, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Vintrell, false);
        hero->player = input;
        Frames(3);
        hero->SetInvulnerable(false);
        return *hero;
    }
    void Hold(bool fire, bool right, bool special, int frames) {
        UnitButtons b;
        b.fire = fire;
        b.right = right;
        b.special = special;
        input->Queue(b, frames);
    }
    // Free cells (c, r) .. (c + n - 1, r) over a floor at row r - 1.
    static bool Corridor(int c, int r, int n) {
        if (!Solid(c, r - 1)) return false;
        for (int k = 0; k < n; ++k)
            if (Solid(c + k, r) || Solid(c + k, r + 1)) return false;
        return true;
    }
};

TEST_F(ShippedLevelFight, TheHeroShootsASoldierAWallAndThrowsAGrenade) {
    // The soldier: the first enemy with three free cells on its left on its floor.
    TestMarvadiAnim* mook = nullptr;
    int mc = 0, mr = 0;
    // Idle soldiers wander about their post: the room is looked for where the
    // level put them.
    std::vector<float> postX;
    for (std::size_t i = 0; i < Map::State().units.Count(); ++i)
        postX.push_back(Map::State().units[i] ? Map::State().units[i]->x : 0.0f);
    Frames(30);  // the level's units stand on the ground
    for (std::size_t i = 0; i < postX.size() && i < Map::State().units.Count() && !mook; ++i) {
        auto* u = dynamic_cast<TestMarvadiAnim*>(Map::State().units[i].get());
        if (!u || u->playerNum() >= 0 || u->health < 1) continue;
        const int c = Map::GetCollumn(postX[i]), r = Map::GetRow(u->y + 8.0f);
        if (!Corridor(c - 3, r, 3)) continue;
        mook = u;
        mc = c;
        mr = r;
    }
    ASSERT_NE(mook, nullptr) << "the level has a soldier with room before him";
    HeroAt(mc - 3, mr);
    Hold(false, true, false, 1);  // face right
    Hold(true, false, false, 90);
    Frames(91);
    EXPECT_LT(mook->health, 1);
    EXPECT_EQ(world->kills, std::vector<int>{0});  // killed once, by player 1
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The wall: a block with four free cells on its left over a floor.
    std::optional<std::pair<int, int>> wall;
    for (int r = 1; r < Map::Height() && !wall; ++r)
        for (int c = 1; c + 4 < Map::Width() && !wall; ++c)
            if (Corridor(c, r, 4) && Solid(c + 4, r)) wall = {{c + 4, r}};
    ASSERT_TRUE(wall.has_value());
    auto& log = Front(wall->first, wall->second)->gameObject().AddComponent<DamageRecorder>();
    HeroAt(wall->first - 4, wall->second);
    Hold(false, true, false, 1);
    Hold(true, false, false, 60);
    Frames(61);
    EXPECT_GE(log.damage.size(), 2u);
    for (const DamageObject& d : log.damage) EXPECT_EQ(d.damageSender.get(), hero);

    // The grenade: thrown right, it falls to the floor, bounces and explodes.
    Hold(false, false, false, 10);
    Frames(10);
    hero->SetSpecialAmmo(3);
    Hold(false, false, true, 1);
    Hold(false, false, false, 1);
    engine::Ref<Grenade> thrown;
    bool bounced = false;
    for (int i = 0; i < 300; ++i) {
        Frames(1);

        if (!thrown) {
            auto all = engine_.FindObjectsOfType<Grenade>();
            if (!all.empty()) thrown = all.front();
        } else if (thrown->yI > 0.0f && thrown->y < hero->y + 20.0f) {
            bounced = true;
        }
        if (bounced && !thrown) break;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FALSE(thrown);  // exploded
    EXPECT_EQ(hero->SpecialAmmo(), 2);
}

}  // namespace

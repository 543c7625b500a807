// Sandstorms played in levels: the bunker's storm from its own trigger, and a
// falling block carried by a storm's wind.

#include <algorithm>
#include <filesystem>

#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "storm_fixture.hpp"
#include "terrain/falling_block.hpp"
#include "triggers/trigger_factory.hpp"
#include "units/character_controller.hpp"

using wind_test::StormFixture;

namespace {

// Runs every action of the level's trigger of that name, each after its own
// time offset, as the trigger would when a hero walks in.
void Fire(StormFixture&, const MapData& record, const std::string& name,
          const std::function<void(float)>& run) {
    std::vector<std::shared_ptr<TriggerAction>> actions;
    for (const auto& t : record.TriggerList())
        if (t->name == name)
            for (const auto& a : *t->actions) actions.push_back(TriggerFactory::CreateAction(a));
    ASSERT_FALSE(actions.empty()) << "no trigger " << name;
    std::sort(actions.begin(), actions.end(),
              [](const auto& a, const auto& b) { return a->timeOffsetLeft < b->timeOffsetLeft; });
    float at = 0;
    for (auto& a : actions) {
        run(a->timeOffsetLeft - at);
        at = a->timeOffsetLeft;
        a->Start();
    }
}

}  // namespace

TEST_F(StormFixture, TheBunkersStormFillsTheGridAndItsBandCoatsASoldierInAcid) {
    const auto file = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/04_bunker.bytes";
    std::shared_ptr<MapData> record = LevelFile::Read(file);
    Load(record);
    engine_.Step();
    Sandstorm* storm = Sandstorm::Instance();
    ASSERT_TRUE(storm && storm->gameObject().activeSelf()) << "the bunker has a sandstorm";
    const auto soldiers = [&] {
        std::vector<TestMarvadiAnim*> out;
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (!u->IsHero() && u->health > 0) out.push_back(u);
        return out;
    };
    ASSERT_FALSE(soldiers().empty());
    bool raged = false;
    std::size_t most = 0;
    Fire(*this, *record, "sandstorm", [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            engine_.Step(1.0f / 60);
            raged = raged || storm->IsRaging();
            most = std::max(most, WindController::WindList().size());
        }
    });
    EXPECT_TRUE(raged);
    // The band sweeps the view from its right edge to its left. The soldier
    // nearest the start stands in the wind by the crates as it comes.
    TestMarvadiAnim* standing = nullptr;
    for (auto* u : soldiers())
        if (!standing || u->x < standing->x) standing = u;
    bool coated = false;
    for (int f = 0; f < 60 * 8 && !coated; ++f) {
        standing->SetXY(16.0f * 16, standing->y);
        standing->SetPosition();
        engine_.Step(1.0f / 60);
        most = std::max(most, WindController::WindList().size());
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            coated = coated || (!u->IsHero() && u->HasBeenCoveredInAcid());
    }
    EXPECT_GT(most, 100u) << "the storm's wind filled the open air";
    EXPECT_TRUE(coated) << "a soldier in the band on screen was coated in acid";
}

TEST_F(StormFixture, AFallingBlockDriftsWithTheStorm) {
    std::vector<std::string> rows = wind_test::FlatRows(40);
    rows[2][20] = 'F';  // high in the open air
    Sandstorm& s = LoadStorm(rows);
    s.SetWindForce(300);
    s.StartStorm(0.0f, -1);
    Run(0.6f);  // the front has passed column 20
    ASSERT_TRUE(s.IsRaging());
    FallingBlock* block = nullptr;
    for (auto* b : engine_.FindObjectsOfType<FallingBlock>()) block = b;
    ASSERT_NE(block, nullptr);
    const float x0 = block->x;
    block->CollapseForced();
    Run(0.8f);
    EXPECT_LT(block->x, x0 - 8.0f) << "the wind carried it left as it fell";
}

// The prisoner of the first shipped level. Reached once freed, it breaks its
// ropes cell by cell (the ropes heard on the fourth cell), flashes between two
// cells, and goes once the new hero is there, which only then shows; while it
// waits it calls for help with its bubble, and once freed it is unhurt for a
// moment.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"

namespace {

using State = RescueVek::RescueState;

constexpr float kDt = 0.01f;  // a hundred frames a second: times to a hundredth
constexpr float kFrameRate = 0.0667f, kFlashRate = 0.03333f, kFlash = 0.35f;
// A change is seen up to a frame late, and the first may come a frame early
// (the prisoner may count the frame it was reached in).
constexpr float kSlack = 2.0f * kDt + 0.001f;

// When the ropes are heard, in seconds of the test's clock.
class RopeLog : public SoundFeedback {
  public:
    const float* clock = nullptr;
    std::vector<float> heard;
    float volume = 0.0f;
    void PlayNamedClipAt(const std::string& name, float v, V3, float) override {
        if (name == "rescue_ropes_break") {
            heard.push_back(*clock);
            volume = v;
        }
    }
};

// When the prisoner's bubble is shown again, for how long, and over which x;
// the first time it makes the bubble, as the effects would.
class BubbleLog : public EffectFeedback {
  public:
    const float* clock = nullptr;
    struct Restart {
        float at, life, x;
    };
    std::vector<Restart> restarts;
    engine::GameObject* SaveMeBubble(engine::Transform& prisoner, engine::GameObject* bubble,
                                     float life) override {
        restarts.push_back({*clock, life, prisoner.position().x});
        return bubble ? bubble : &prisoner.gameObject().CreateChild("Save me bubble");
    }
};

class RescuePrisoner : public level_test::LevelFixture {
  protected:
    Player* player = nullptr;
    Cage* cage = nullptr;
    engine::Ref<RescueVek> prisoner;
    float clock = 0.0f;

    void SetUp() override {
        RunSeeds::Fix(4);
        app::RegisterHeroTemplates(engine_);
        app::InstallGameFlow(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 0});
        std::shared_ptr<MapData> record = LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                                          "content/levels/01_first_steps.bytes");
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cages
        record->propaneTankSpawnProbability = 0;
        Load(record);
        engine_.StepFrames(320);  // the countdown passes
        player = HeroController::GetPlayer(0);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->character);
        for (const engine::Ref<Cage>& ref : Map::State().cages.Entries())
            if (ref && ref->rescueVek && !cage) cage = ref.get();
        ASSERT_NE(cage, nullptr) << "the level has a prisoner";
        prisoner = cage->rescueVek.get();
    }
    void Step() {
        engine_.Step(kDt);
        clock += kDt;
    }
    void Steps(float seconds) {
        for (float t = 0.0f; t < seconds - kDt / 2; t += kDt) Step();
    }
    void BreakTheCage() {
        cage->Collapse(0.0f, 0.0f, 1.0f);
        for (int f = 0; f < 100 && prisoner && !prisoner->freed; ++f) Step();
        ASSERT_TRUE(prisoner && prisoner->freed);
    }
    // The player's hero `away` units left of the prisoner (within 12 it reaches it).
    void Reach(float away = 4.0f) {
        TestMarvadiAnim* hero = player->character.get();
        const engine::Vector3 at = prisoner->transform().position();
        hero->SetXY(at.x - away, at.y);
        hero->SetPosition();
    }
};

TEST_F(RescuePrisoner, BreaksFreeCellByCellFlashesAndGoesOnceTheNewHeroIsThere) {
    // The level draws nothing here: the prisoner gets a sheet's quad of 32-pixel
    // cells to show its cells on.
    if (prisoner->GetComponent<engine::SpriteSM>() == nullptr)
        prisoner->gameObject().AddComponent<engine::SpriteSM>();
    engine::SpriteSM* sprite = prisoner->GetComponent<engine::SpriteSM>();
    sprite->SetPixelDimensions(32.0f, 32.0f);
    RopeLog ropes;
    ropes.clock = &clock;
    SoundFeedback::Install(&ropes);
    BreakTheCage();
    const TestMarvadiAnim* before = player->character.get();
    const float prisonerX = prisoner->transform().position().x;

    Reach();
    float reached = -1.0f, flashFrom = -1.0f, gone = -1.0f;
    std::vector<std::pair<float, int>> breakingCells, flashCells;  // (seen at, column)
    bool hiddenWhileThere = false, wrongRow = false;
    float hiddenAt = -1.0f;  // where the new hero waits
    for (int f = 0; f < 300 && gone < 0.0f; ++f) {
        Step();
        if (!prisoner) {
            gone = clock;
            break;
        }
        const State s = prisoner->rescueState;
        if (s == State::Idle) continue;
        if (reached < 0.0f) reached = clock;
        const int column = static_cast<int>(std::lround(sprite->lowerLeftPixel().x / 32.0f));
        wrongRow |= sprite->lowerLeftPixel().y != 32.0f;
        auto& cells = s == State::BreakingConstraints ? breakingCells : flashCells;
        if (s == State::AwaitingSpawn && flashFrom < 0.0f) flashFrom = clock;
        if (cells.empty() || cells.back().second != column) cells.push_back({clock, column});
        if (TestMarvadiAnim* hero = player->character.get(); hero && hero != before) {
            hiddenWhileThere |= hero->HidingPlayer;
            hiddenAt = hero->x;
        }
    }
    SoundFeedback::Uninstall(&ropes);
    ASSERT_GE(reached, 0.0f) << "the hero reached the prisoner";
    EXPECT_FALSE(wrongRow) << "the rescue cells sit on the row at pixel 32";

    // Columns 21 to 30, one every 0.0667 s from the moment the hero reached it.
    ASSERT_EQ(breakingCells.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("breaking cell " + std::to_string(k));
        EXPECT_EQ(breakingCells[k].second, 21 + k);
        EXPECT_NEAR(breakingCells[k].first - reached, k * kFrameRate, kSlack);
    }
    // The ropes are heard once, on the fourth cell, at 0.6 of full volume.
    ASSERT_EQ(ropes.heard.size(), 1u);
    EXPECT_NEAR(ropes.heard[0] - reached, 3 * kFrameRate, kSlack);
    EXPECT_FLOAT_EQ(ropes.volume, 0.6f);
    // After the eleventh frame the flash: columns 30 and 31 in turn, every 0.0333 s.
    EXPECT_NEAR(flashFrom - reached, 11 * kFrameRate, kSlack);
    ASSERT_GE(flashCells.size(), 8u);
    for (std::size_t j = 0; j < flashCells.size(); ++j) {
        SCOPED_TRACE("flash cell " + std::to_string(j));
        EXPECT_EQ(flashCells[j].second, 30 + static_cast<int>(j % 2));
        if (j > 0) {
            EXPECT_NEAR(flashCells[j].first - flashCells[j - 1].first, kFlashRate, kDt + 0.001f);
        }
    }
    // The flash lasts 0.35 s; the new hero was made meanwhile, so the prisoner
    // goes then, and the hero hidden in it comes out where it stood.
    ASSERT_GE(gone, 0.0f) << "the prisoner went";
    EXPECT_NEAR(gone - flashFrom, kFlash, kSlack);
    EXPECT_TRUE(hiddenWhileThere) << "the new hero waited hidden";
    for (int f = 0; f < 5; ++f) Step();
    TestMarvadiAnim* now = player->character.get();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, before);
    EXPECT_FALSE(now->HidingPlayer);
    EXPECT_NEAR(hiddenAt, prisonerX, 1.0f) << "it waited where the prisoner stood";
}

TEST_F(RescuePrisoner, CallsForHelpEveryFourAndAHalfSecondsCagedAndEveryOneAndAHalfFreed) {
    BubbleLog log;
    log.clock = &clock;
    EffectFeedback::Install(&log);
    Reach(40.0f);  // near enough for the level to run around it, not to reach it
    const float x = prisoner->transform().position().x;
    // The times between this prisoner's calls from `from` on, and their lives.
    auto gaps = [&](float from, std::vector<float>& lives) {
        std::vector<float> at, out;
        for (const auto& r : log.restarts)
            if (r.at >= from && std::abs(r.x - x) < 1.0f) {
                at.push_back(r.at);
                lives.push_back(r.life);
            }
        for (std::size_t i = 1; i < at.size(); ++i) out.push_back(at[i] - at[i - 1]);
        return out;
    };
    struct Case {
        const char* name;
        float period;
    };
    const Case caged{"caged: at a third of the pace", 1.5f / 0.33f}, freed{"freed", 1.5f};
    float from = clock;
    Steps(15.0f);
    for (const Case* k : {&caged, &freed}) {
        SCOPED_TRACE(k->name);
        std::vector<float> lives;
        const std::vector<float> between = gaps(from, lives);
        ASSERT_GE(between.size(), 2u);
        for (float g : between) EXPECT_NEAR(g, k->period, 0.02f);
        for (float life : lives) EXPECT_FLOAT_EQ(life, 0.6f);
        if (k == &caged) {
            BreakTheCage();
            Steps(2.0f);  // the call pending when it was freed
            from = clock;
            Steps(6.0f);
        }
    }
    // Once reached it calls no more, and its bubble is put away.
    Reach();
    Step();
    ASSERT_NE(prisoner->rescueState, State::Idle);
    ASSERT_TRUE(prisoner->saveMeBubble);
    EXPECT_FALSE(prisoner->saveMeBubble->activeSelf());
    from = clock;
    Steps(3.0f);
    std::vector<float> lives;
    gaps(from, lives);
    EXPECT_TRUE(lives.empty());
    EffectFeedback::Uninstall(&log);
}

TEST_F(RescuePrisoner, AFreedPrisonerIsUnhurtForThreeQuartersOfASecond) {
    BreakTheCage();
    Steps(0.7f);
    prisoner->GibNow(DamageType::Crush, 0.0f, 100.0f);
    Step();
    ASSERT_TRUE(prisoner) << "still unhurt 0.7 s after";
    Steps(0.1f);
    prisoner->GibNow(DamageType::Crush, 0.0f, 100.0f);
    Step();
    EXPECT_FALSE(prisoner) << "hurt again 0.8 s after";
}

}  // namespace

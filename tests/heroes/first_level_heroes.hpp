#pragma once
// A row of heroes played in the first shipped level, each as the game makes
// him: the level read with fixed seeds and no propane tanks (a tank taking off
// would disturb the row), over the recording unit world. A test stands the
// hero on a cell facing right, holds his buttons for some frames and looks for
// a soldier of the level to fight.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "../map/level_fixture.hpp"
#include "../units/recording_world.hpp"
#include "core/random/run_seeds.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "units/unit_input_source.hpp"

class FirstLevelHeroes : public level_test::LevelFixture,
                         public ::testing::WithParamInterface<HeroType> {
  protected:
    std::shared_ptr<RecordingWorld> world = std::make_shared<RecordingWorld>();
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    VekBase* hero = nullptr;

    // The level, its run seeded with `seed`.
    void LoadFirstLevel(std::int32_t seed) {
        RunSeeds::Fix(seed);
        std::shared_ptr<MapData> record = LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                                          "content/levels/01_first_steps.bytes");
        record->propaneTankSpawnProbability = 0;
        Load(record);
        UnitWorld::Install(world);
    }
    void SetUp() override { LoadFirstLevel(52); }
    void TearDown() override { UnitWorld::Install(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    static bool Solid(int c, int r) {
        return c >= 0 && r >= 0 && c < Map::Width() && r < Map::Height() && Front(c, r) != nullptr;
    }
    // Ground under `n` cells from (c, r) on, each free for two rows.
    static bool Corridor(int c, int r, int n) {
        if (!Solid(c, r - 1)) return false;
        for (int k = 0; k < n; ++k)
            if (Solid(c + k, r) || Solid(c + k, r + 1)) return false;
        return true;
    }

    // Where a hero standing at x on the row r is placed.
    static engine::Vector3 StandingAt(float px, int r) { return {px, 16.0f * r - 8.0f, 0.0f}; }
    // The row's hero made from his template, standing at x on the row r.
    engine::GameObject& MakeHero(float px, int r) {
        return engine_.Instantiate(engine_.Template(hero_templates::TemplateName(GetParam())),
                                   StandingAt(px, r), engine::Quaternion::identity());
    }
    // The hero made in `go` becomes player 0's, driven by the script, and is
    // turned to face right after three frames of standing.
    void Stand(engine::GameObject& go) {
        hero = go.GetComponent<VekBase>();
        hero->SetUpHero(0, GetParam(), false);
        hero->player = input;
        Frames(3);
        hero->SetInvulnerable(false);
        UnitButtons b;
        b.right = true;
        input->Queue(b, 1);
        input->Queue({}, 2);
        Frames(3);
    }
    // A voice of the hero's own, for the test to give named clips.
    static SoundHolder& Voice(engine::GameObject& go) {
        auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
        go.GetComponent<VekBase>()->soundHolder = &voice;
        return voice;
    }
    // A silent clip known by its name.
    static ClipArray Named(const char* name) {
        return {engine::AudioClip::Create(name, std::vector<float>(8, 0.0f), 1, 22050)};
    }

    void Hold(UnitButtons b, int frames) {
        input->Queue(b, frames);
        input->Queue({}, 1);
        Frames(frames + 1);
    }
    // The first living soldier of the level on the ground whose `room` cells on
    // the left pass `free` (the column and row he stands on in mc and mr); with
    // `highest`, the one standing highest of them.
    template <class Free>
    TestMarvadiAnim* SoldierWith(Free free, int room, int& mc, int& mr, bool highest = false) {
        TestMarvadiAnim* best = nullptr;
        for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
            auto* u = dynamic_cast<TestMarvadiAnim*>(Map::State().units[i].get());
            if (!u || u->playerNum() >= 0 || u->health < 1 || !u->IsOnGround()) continue;
            const int c = Map::GetCollumn(u->x), r = Map::GetRow(u->y + 8.0f);
            if (!free(c - room, r, room) || (best && u->y <= best->y)) continue;
            mc = c;
            mr = r;
            best = u;
            if (!highest) break;
        }
        return best;
    }
    // The first living soldier with a corridor of `room` cells on his left.
    TestMarvadiAnim* SoldierWithRoom(int room, int& mc, int& mr, bool highest = false) {
        return SoldierWith(&Corridor, room, mc, mr, highest);
    }
};

// Two engines in one process (two peers, or a test and the next one's game)
// keep their own settings and counters: what one sets, the other never reads.
// A setting given while no engine runs is the program's, and every engine reads
// it until it is given its own.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "core/singletons/engine_setting.hpp"
#include "effects/small/heat_wave_spawner.hpp"
#include "effects/sound/sound_options.hpp"
#include "enemies/mook.hpp"
#include "engine/engine.hpp"
#include "input/touch_controls.hpp"
#include "menus/victory_menus.hpp"
#include "persistence/file_io.hpp"
#include "persistence/lighting_requests.hpp"
#include "persistence/platform/controller_users.hpp"
#include "players/input_options.hpp"
#include "players/player_platform.hpp"
#include "players/saved_progress.hpp"
#include "presentation/camera/screen_resolution.hpp"
#include "presentation/camera/view_options.hpp"
#include "units/character_controller.hpp"

namespace {

// A single object at namespace scope, yet what it reads depends on the engine in scope. The 5 is
// what it gives until something is assigned.
EngineSetting<int> g_setting{5};

// Runs f with e as the current engine and returns its result by value. The scope closes on return,
// so whatever is current outside is back for the caller's next statement.
template <class F>
auto In(engine::Engine& e, F f) {
    engine::Engine::Scope scope(e);
    return f();
}

TEST(EngineSetting, OneSetWhileNoEngineRunsIsReadByEveryEngineWithoutItsOwn) {
    engine::Engine a, b;
    // Building a and b does not make either current. Outside In() no engine runs, so this read and
    // the assignment of 8 below concern the program's value.
    EXPECT_EQ(g_setting.Get(), 5);
    g_setting = 8;
    EXPECT_EQ(In(a, [] { return g_setting.Get(); }), 8);
    EXPECT_EQ(In(b, [] { return g_setting.Get(); }), 8);

    // The comma makes the lambda return a plain 0 instead of the result of the assignment.
    In(a, [] { return g_setting = 3, 0; });
    EXPECT_EQ(In(a, [] { return g_setting.Get(); }), 3);
    EXPECT_EQ(In(b, [] { return g_setting.Get(); }), 8) << "a's own is a's alone";
    EXPECT_EQ(g_setting.Get(), 8) << "nor is it the program's";

    // The program's changes reach an engine until it has its own, not after.
    g_setting = 9;
    // Engine a holds its own 3, so the program's change to 9 passes it by, while b, never given a
    // value, follows it.
    EXPECT_EQ(In(a, [] { return g_setting.Get(); }), 3);
    EXPECT_EQ(In(b, [] { return g_setting.Get(); }), 9);
    {
        // Built after both changes, it reads the program's 9 and nothing of a's 3.
        engine::Engine next;
        EXPECT_EQ(In(next, [] { return g_setting.Get(); }), 9) << "a new engine starts afresh";
    }
    // The setting outlives this test, so the initial 5 is put back; otherwise a repeat in the same
    // process would fail at its first check.
    g_setting = 5;
}

// The sources below answer with values chosen to stand out, such as a splatter of 3, so a reading
// shows whether this source or the default one replied.
struct SavesWithBlood : SavedProgress::Source {
    bool IsPickupUnlockedInAnySave(PickupType) override { return true; }
    int TruckBloodSplatter() override { return 3; }
    std::string LastMissionThatBloodiedTheTruck() override { return "m"; }
    void BloodyTheTruck(const std::string&) override {}
};
// Rumble is the telling value here: the table takes false as the sign that this source is in use.
struct QuietPads : InputOptions::Source {
    const PlayerKeys& Keys(int) override { return keys; }
    bool ControllerRumble() override { return false; }
    PlayerKeys keys{};
};
struct LoudMusic : SoundOptions::Source {
    float MusicVolume() override { return 0.5f; }
    bool SuppressAnnouncer() override { return true; }
};
struct SecondPad : player_platform::Source {
    int PrimaryUserController() override { return 2; }
    void ShowLocalisedOkDialog(const std::string&) override {}
    void SetUserPlaying(int, bool) override {}
    void SetPrimaryUser(int) override {}
    void ResetControllerLight(int) override {}
};
// These live at namespace scope because Provide() is given their addresses: they have to last
// beyond the lambda that installs them.
SavesWithBlood g_saves;
QuietPads g_pads;
LoudMusic g_music;
SecondPad g_platform;

// A value of the game set in one engine, and whether the running engine shows it.
struct Kept {
    // Passed to SCOPED_TRACE, so a failure names the entry it came from.
    const char* what;
    std::function<void()> set;
    std::function<bool()> shown;
};

// An entry works only if shown is false in an engine where set has not run, so choose a value that
// differs from the default. The lambdas capture nothing and act on whichever engine is current
// when they are called. To cover another value kept per engine, add a row here.
const std::vector<Kept> kKept = {
    {"brains thinking", [] { PolymorphicAI::thinkingEnabled = false; },
     [] { return !PolymorphicAI::thinkingEnabled; }},
    {"the tea-bag cheat", [] { TestMarvadiAnim::teaBagCheatEnabled = true; },
     [] { return bool(TestMarvadiAnim::teaBagCheatEnabled); }},
    {"the corpses' explosion chance", [] { Mook::corpseExplosionChance = 0.5f; },
     [] { return Mook::corpseExplosionChance == 0.5f; }},
    {"the lights' mode",
     [] {
         // The mode is set through the function but read back from the static member, so the entry
         // covers the pair.
         AlienFXControllerManaged::SetLightMode(AlienFXControllerManaged::LightEffectsMode::Dark);
     },
     [] {
         return AlienFXControllerManaged::switchToLightMode ==
                AlienFXControllerManaged::LightEffectsMode::Dark;
     }},
    {"the lights' flash", [] { AlienFXControllerManaged::FireFlash(); },
     [] { return AlienFXControllerManaged::flashTime > 0.0f; }},
    {"the heat waves' count", [] { HeatWaveSpawner::heatWaveSpawnerCount = 7; },
     [] { return HeatWaveSpawner::heatWaveSpawnerCount == 7; }},
    {"the touch overlay hidden", [] { TouchControls::ForceHide = true; },
     [] { return bool(TouchControls::ForceHide); }},
    {"the touch overlay locked", [] { TouchControls::InputLocked = true; },
     [] { return bool(TouchControls::InputLocked); }},
    {"the screen's boot check", [] { ScreenResolution::screenResolutionSet = true; },
     [] { return bool(ScreenResolution::screenResolutionSet); }},
    {"the pre-order clicks", [] { OutsideLinks::preOrderClicks = 4; },
     [] { return OutsideLinks::preOrderClicks == 4; }},
    {"the primary user", [] { Utility::DesktopControllerUserManagerBase::PrimaryUserId = 3; },
     [] { return Utility::DesktopControllerUserManagerBase::PrimaryUserId == 3; }},
    {"the saved progress", [] { SavedProgress::Provide(&g_saves); },
     [] { return SavedProgress::TruckBloodSplatter() == 3; }},
    {"the input options", [] { InputOptions::Provide(&g_pads); },
     [] { return !InputOptions::ControllerRumble(); }},
    {"the sound options", [] { SoundOptions::Provide(&g_music); },
     [] { return SoundOptions::MusicVolume() == 0.5f && SoundOptions::SuppressAnnouncer(); }},
    {"the view options",
     [] {
         // A function is installed here, not a value; the check sees its 3.0 through
         // ViewOptions::Current().
         ViewOptions::SetSource([] {
             ViewOptions v;
             v.cameraShakeAmount = 3.0f;
             return v;
         });
     },
     [] { return ViewOptions::Current().cameraShakeAmount == 3.0f; }},
    {"the platform's side", [] { player_platform::Provide(&g_platform); },
     [] { return player_platform::PrimaryUserController() == 2; }},
    {"the data folder", [] { FileIO::SetDataRoot("/nowhere/peer"); },
     [] { return FileIO::DataRoot() == std::filesystem::path("/nowhere/peer"); }},
    {"the save key", [] { FileIO::SetSaveKey("peerskey"); },
     [] { return FileIO::GetEncryptionKey() == "peerskey"; }},
};

TEST(EachEngineKeepsItsOwn, WhatOneEngineSetsNoOtherEngineReads) {
    for (const Kept& k : kKept) {
        SCOPED_TRACE(k.what);
        // Fresh engines for each entry, so nothing set by an earlier row can reach a later one.
        engine::Engine a, b;
        // Guards the final check: if b already showed the value, the last expectation would fail
        // for a reason other than a leak from a. ASSERT ends the whole test at this point, so
        // later rows are not tried.
        ASSERT_FALSE(In(b, k.shown)) << "set before the test";
        // The scope of a has closed when this returns. The next line enters a again, which shows
        // that the value stays with the engine and not with the scope.
        In(a, [&] { return k.set(), 0; });
        EXPECT_TRUE(In(a, k.shown));
        EXPECT_FALSE(In(b, k.shown)) << "the other engine reads it";
    }
}

}  // namespace

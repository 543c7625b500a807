// The title's logo in motion: the opening counted in the preferences, the
// shine's sweeps and the glow's breathing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "menu_game_fixture.hpp"
#include "menus/logo_anims.hpp"
#include "test_support.hpp"

namespace {

// These tests run the title's animations on a bare engine in frames of 10 ms and compare their
// state with the expected times, then check the same components in the whole game. The opening
// finds its count through a preferences pointer shared by the class, so a test sets that pointer
// before it creates a LogoAnim. The count then links one opening to the next: it is raised when
// the title is spoken, and a later opening plays differently because of it.
class Logo : public testing::Test {
  protected:
    // A frame of 10 ms, so the times of the opening fall between frames.
    void Seconds(float s) {
        // Rounded, not cut off: 4.0f - 2.9f comes out just under 1.1, and truncation would run 109
        // frames in place of 110.
        for (int i = 0, n = static_cast<int>(std::lround(s * 100.0f)); i < n; ++i) e.Step(0.01f);
    }
    LogoAnim& Opening() {
        auto& go = e.CreateObject("Logo");
        // A volume other than 1, so the test can tell a first opening, which leaves it alone, from
        // a later one, which raises it to 1.
        go.AddComponent<engine::AudioSource>().SetVolume(0.7f);
        auto& anim = go.AddComponent<LogoAnim>();
        anim.eagleScream = engine::AudioClip::Create("scream", std::vector<float>(100), 1, 1000);
        anim.kavoxAnnounce =
            engine::AudioClip::Create("announce", std::vector<float>(100), 1, 1000);
        anim.mainCam = &go.AddComponent<TitleCameraPush>();
        return anim;
    }
    // Declared before the engine and so destroyed after it: the folder outlasts everything that
    // runs in the test.
    testing_support::TempFolder tmp;
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::AudioSystem& audio = e.AddService(engine::AudioSystem::CreateDefault(true));
};

TEST_F(Logo, EachOpeningCountsOnceAndLaterOnesPlayAtFullVolume) {
    engine::Preferences prefs(tmp / "prefs.json");
    LogoAnim::UsePreferences(&prefs);
    for (int run = 1; run <= 2; ++run) {
        LogoAnim& anim = Opening();
        auto* source = anim.GetComponent<engine::AudioSource>();
        Seconds(2.1f);
        EXPECT_FALSE(anim.mainCam->IsPlaying());
        // Only the first run can expect no key; in the second the key is there from the run
        // before.
        EXPECT_FALSE(prefs.HasKey(LogoAnim::kCountKey) && run == 1);
        Seconds(0.1f);  // past 2.17 s: the screech
        EXPECT_FLOAT_EQ(source->volume(), run == 1 ? 0.7f : 1.0f) << run;
        Seconds(0.65f);  // 2.85 s: the title not spoken yet
        // At 2.85 s the stored count is still that of the earlier runs, 0 and then 1; the frames
        // up to 2.9 s cross 2.87 s and add one.
        EXPECT_EQ(prefs.GetInt(LogoAnim::kCountKey, 0), run - 1);
        Seconds(0.05f);  // past 2.87 s
        EXPECT_TRUE(anim.mainCam->IsPlaying());
        EXPECT_EQ(prefs.GetInt(LogoAnim::kCountKey, 0), run);
        e.DestroyImmediate(anim.gameObject());
    }
    // The count was written out at once.
    engine::Preferences reread(tmp / "prefs.json");
    // Read through a second object while the first still exists, so the 2 can only come from the
    // file.
    EXPECT_EQ(reread.GetInt(LogoAnim::kCountKey, 0), 2);
}

TEST_F(Logo, LeavingBeforeTheTitleIsSpokenStoresNothing) {
    engine::Preferences prefs(tmp / "prefs.json");
    LogoAnim::UsePreferences(&prefs);
    LogoAnim& anim = Opening();
    Seconds(2.8f);
    e.DestroyImmediate(anim.gameObject());
    // Carries the clock to 3.8 s, well past 2.87 s, so a count still pending after its object was
    // destroyed would show up here.
    Seconds(1.0f);
    EXPECT_FALSE(prefs.HasKey(LogoAnim::kCountKey));
}

TEST_F(Logo, TheShineSweepsTwoSecondsAfterStartInOneSecond) {
    auto& go = e.CreateObject("Logo");
    auto& shineGo = e.CreateObject("Shine");
    auto& shineRt = shineGo.AddComponent<engine::ui::RectTransform>();
    auto& shine = go.AddComponent<LogoShine>();
    shine.shine = &shineRt;
    shine.width = 1000.0f;
    struct Case {
        float at, offset;
        bool shown;
    };
    float t = 0.0f;
    // The sweep runs from 2 s to 3 s and the offset falls from 1 to 0 with it: at 2.25 s it is 1 -
    // 0.25 = 0.75. Before and after, the shine is hidden and its offset is back at 1. The
    // tolerance of 0.02 allows for two frames.
    for (const Case& c : {Case{1.0f, 1.0f, false}, Case{2.25f, 0.75f, true}, Case{2.5f, 0.5f, true},
                          Case{2.9f, 0.1f, true}, Case{4.0f, 1.0f, false}}) {
        // The engine runs on from case to case, so only the time since the last one is stepped.
        Seconds(c.at - t);
        t = c.at;
        EXPECT_NEAR(shine.offset.x, c.offset, 0.02f) << c.at;
        EXPECT_FLOAT_EQ(shine.offset.y, 0.0f);
        EXPECT_EQ(shineGo.activeSelf(), c.shown) << c.at;
    }
    EXPECT_NEAR(shineRt.anchoredPosition().x, 500.0f, 1e-3f) << "waits off the right edge";
    // Past 5 s the clock restarts between -3 and 0: the next sweep is 5 to 8 s
    // after the last one began.
    Seconds(1.05f);
    EXPECT_GE(shine.counter, -3.0f);
    EXPECT_LE(shine.counter, 0.0f);
}

TEST_F(Logo, TheGlowBreathesAroundItsSpreadUnlessTheBloomIsOff) {
    for (bool on : {true, false}) {
        auto& go = e.CreateObject("Glow");
        auto& bloom = go.AddComponent<MenuBloom>();
        bloom.blurSpread = 1.5f;
        bloom.SetEnabled(on);
        auto& anim = go.AddComponent<MainMenuBloomAnim>();
        anim.bloom = &bloom;
        // The first frame comes after the spread and the enabled state are set, as the animation
        // takes 1.5 for its centre and, with the bloom off, disables itself.
        e.Step(0.01f);
        Seconds(1.0f);
        if (on) {
            EXPECT_EQ(anim.spread, 1.5f);
            EXPECT_NEAR(bloom.blurSpread, 1.5f + std::sin(anim.time * 1.0f) * 0.2f, 1e-5f);
            // The formula above would also hold with the clock stuck at 0, where both sides are
            // 1.5. After about a second the sine is near 0.84, which gives about 1.67, so this
            // proves the glow moved.
            EXPECT_GT(bloom.blurSpread, 1.6f);
        } else {
            EXPECT_FALSE(anim.enabled());
            EXPECT_EQ(bloom.blurSpread, 1.5f);
        }
        e.DestroyImmediate(go);
    }
}

// The running game's title: the opening is counted once a run in the app's
// preferences, and the glow and the shine move.
using TitleScreen = MenuGame;

TEST_F(TitleScreen, TheOpeningIsCountedOnceEachRun) {
    for (int run = 1; run <= 2; ++run) {
        if (run > 1) {
            // The fixture has already started the first run. The second starts on the same data
            // folder, so a count of 2 has to come from what the first one saved.
            Quit();
            Start();
        }
        ReachMainMenu();
        // Opened anew in each run, after the restart, because Quit destroys the engine of the run
        // before.
        engine::Engine::Scope scope(e());
        ASSERT_NE(LogoAnim::Preferences(), nullptr);
        EXPECT_EQ(LogoAnim::Preferences()->GetInt(LogoAnim::kCountKey, 0), run);
        auto* bloom = e().FindObjectOfType<MenuBloom>(true);
        ASSERT_NE(bloom, nullptr);
        EXPECT_NE(bloom->blurSpread, 1.0f) << "the glow breathes";
        auto* shine = e().FindObjectOfType<LogoShine>(true);
        ASSERT_NE(shine, nullptr);
        EXPECT_GT(shine->counter, 0.0f);
    }
}

}  // namespace

// The small pieces of menu and end scenes: the system dialog's timer, the
// level-select entry's looks, the title's version line, the build and offline
// switches.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/systems/version_number.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/persistent_overlays.hpp"
#include "menu_game_fixture.hpp"
#include "menus/menu_animators.hpp"
#include "menus/small_screens.hpp"
#include "net/connect.hpp"

namespace {

using Interface::PersistentOverlayUI;

// Runs the small menu pieces inside the headless game and checks what each shows after a change of
// state or a stretch of time. The system dialogs are plain local objects that the engine does not
// update, so Run steps the game and then hands each frame's time to the dialog. The other pieces
// are components and react to being added, activated, hidden or stepped. Tests that need the
// overlay or the title's version line reach the main menu first.
class SmallScreens : public MenuGame {
  protected:
    void Fire() { e().Service<engine::InputSystem>().script().PressKey(engine::KeyCode::X, 1); }
    // Steps `seconds` of frames, giving each to the dialog as the game would.
    void Run(PersistentOverlaySystemDialog& d, float seconds, bool fireEachFrame = false) {
        // Counts frames at 60 a second; the half rounds to the nearest, so 0.95 s gives 57 frames
        // and 1/60 s gives exactly one.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            // The press goes in before the step, so the dialog's update in the same frame can see
            // it.
            if (fireEachFrame) Fire();
            e().Step();
            d.OnUpdate(engine::Time::deltaTime());
        }
    }
};

TEST_F(SmallScreens, ASystemDialogIgnoresConfirmUntilItsSkipTimeAndClosesItself) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    // The first number is compared with the time left, not the time gone: of 5 s, a press counts
    // once 4 s or less remain, which is one second after opening.
    PersistentOverlaySystemDialog dialog(4.0f, 5.0f);
    EXPECT_FLOAT_EQ(dialog.RemainingTime(), 0.0f);
    dialog.SystemDialog("SIGNED OUT", 0);
    EXPECT_FLOAT_EQ(dialog.RemainingTime(), 5.0f);
    EXPECT_TRUE(PersistentOverlayUI::IsOverlayMessageShowing());
    // Fire all through the first second: ignored.
    Run(dialog, 0.95f, true);
    // 57 frames leave about 4.05 s, just short of the point where a press counts.
    EXPECT_GT(dialog.RemainingTime(), 4.0f);
    Run(dialog, 0.2f);
    // Another 12 frames leave about 3.85 s, so a press would now be taken.
    EXPECT_GT(dialog.RemainingTime(), 3.5f) << "no press: it stands";
    Fire();
    Run(dialog, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(dialog.RemainingTime(), 0.0f) << "a press past the skip time ends it";

    // Unanswered, it closes after its five seconds.
    PersistentOverlaySystemDialog second(4.0f, 5.0f);
    Steps(60);
    second.SystemDialog("SIGNED OUT", 0);
    Run(second, 4.9f);
    EXPECT_GT(second.RemainingTime(), 0.0f);
    // About 0.1 s is left and these 9 frames last 0.15 s; the time must stop at zero and not go
    // negative.
    Run(second, 0.15f);
    EXPECT_FLOAT_EQ(second.RemainingTime(), 0.0f);

    // While the overlay holds its message, the clock stands.
    PersistentOverlaySystemDialog held(0.0f, 1.0f);
    Steps(60);
    held.SystemDialog("HELD", 0);
    PersistentOverlayUI::SetBlockOverlayHiding(true);
    // Twice the dialog's whole length, so a clock that still ran would have reached zero.
    Run(held, 2.0f);
    EXPECT_FLOAT_EQ(held.RemainingTime(), 1.0f);
    // The dialog still has its full second left, so the message is taken down by hand once the
    // block is lifted.
    PersistentOverlayUI::SetBlockOverlayHiding(false);
    PersistentOverlayUI::HideSystemDialogOverlay(true);
}

TEST(SystemDialog, ADialogWithNoOverlayToShowItRaisesAndSetsNoTime) {
    engine::Engine bare;
    engine::Engine::Scope scope(bare);
    PersistentOverlaySystemDialog dialog(1.0f, 3.0f);
    try {
        dialog.SystemDialog("ONE", 0);
        FAIL() << "there is no overlay to show it";
    } catch (const std::invalid_argument& ex) {
        EXPECT_STREQ(ex.what(), "PersistentOverlayUI unable to show System Dialog");
    }
    // The time may be set only after the overlay has taken the message; a failed call leaves no 3
    // s countdown behind.
    EXPECT_FLOAT_EQ(dialog.RemainingTime(), 0.0f);
}

TEST_F(SmallScreens, ALevelEntryShowsItsStateAndKeepsTheNextToCompleteLook) {
    engine::Engine::Scope scope(e());
    auto complete = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTinted, "complete");
    auto incomplete =
        std::make_shared<engine::Material>(engine::ShaderKind::UnlitTinted, "incomplete");
    auto next = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTinted, "next");
    // Builds a new object at each call, so the looks given to the first entry cannot carry over to
    // the second.
    auto make = [&] {
        auto& go = e().CreateObject("Level entry");
        engine::RenderComponent& r = go.AddComponent<engine::MeshRenderer>();
        auto& entry = go.AddComponent<LevelSelectObject>();
        entry.completeMaterial = complete;
        entry.incompleteMaterial = incomplete;
        entry.nextToCompleteMaterial = next;
        return std::pair<LevelSelectObject*, engine::RenderComponent*>(&entry, &r);
    };
    auto [a, ra] = make();
    a->Incomplete();
    EXPECT_EQ(ra->sharedMaterial(), incomplete);
    a->Complete();
    EXPECT_EQ(ra->sharedMaterial(), complete);
    EXPECT_TRUE(a->isCompleted);
    auto [b, rb] = make();
    // Marked before Incomplete, which on an unmarked entry picks the incomplete material, as the
    // first entry shows.
    b->IsInitial();
    b->Incomplete();
    EXPECT_EQ(rb->sharedMaterial(), next) << "the next level to play keeps its look";
    EXPECT_TRUE(b->isInitial);
}

// The title's version line reads "VERSION ID: " with the build's number and
// date. Each time it shows it waits at its out position for 3.3 s, then
// slides in; hidden, it snaps back out.
TEST_F(SmallScreens, TheVersionLineNamesTheBuildAndSlidesInThreeSecondsAfterItShows) {
    ReachMainMenu();
    engine::Engine::Scope scope(e());
    const auto lines = e().FindObjectsOfType<DisplayVersionNumber>();
    ASSERT_EQ(lines.size(), 1u);
    DisplayVersionNumber& line = *lines.front();
    using DovrinGames::Systems::VersionNumber;
    EXPECT_EQ(line.GetComponent<engine::ui::Text>()->text(),
              "VERSION ID: " + std::to_string(VersionNumber::version()) + " " +
                  VersionNumber::versionDateString());
    LerpInOut& lerp = *line.GetComponent<LerpInOut>();
    auto* rt = line.GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 out{lerp.inPos.x + lerp.lerpOutOffset.x,
                              lerp.inPos.y + lerp.lerpOutOffset.y};
    // Without a vertical offset the later height checks would pass even if the line never moved.
    ASSERT_NE(out.y, lerp.inPos.y);
    // Hiding and showing the line again starts its wait from a known moment, whatever time has
    // passed since the menu appeared.
    line.gameObject().SetActive(false);
    EXPECT_FALSE(lerp.lerpingIn);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, out.y);
    line.gameObject().SetActive(true);
    // Ends on the first frame at or past the target, so it can overrun by up to one frame.
    auto runFor = [&](float seconds) {
        const float until = e().time().time + seconds;
        while (e().time().time < until) e().Step();
    };
    // Even with a frame's overrun this stays below 3.3 s; the next 0.1 s takes the total to at
    // least 3.35 s.
    runFor(3.25f);
    EXPECT_FALSE(lerp.lerpingIn);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, out.y);
    runFor(0.1f);
    EXPECT_TRUE(lerp.lerpingIn);
    runFor(2.0f);
    EXPECT_NEAR(rt->anchoredPosition().y, lerp.inPos.y, 1.0f);
}

TEST_F(SmallScreens, TheBuildSwitchShowsTheBetaObjectAndOfflineHidesAtCreationOnly) {
    engine::Engine::Scope scope(e());
    auto& beta = e().CreateObject("Beta");
    auto& preview = e().CreateObject("Preview");
    auto& exhibition = e().CreateObject("Exhibition");
    beta.SetActive(false);
    auto& holder = e().CreateObject("Switch");
    // Kept inactive until the three objects are set, so that activation finds them in place.
    holder.SetActive(false);
    auto& sw = holder.AddComponent<BetaOrNotObjectSwitcher>();
    sw.betaObject = &beta;
    sw.previewObject = &preview;
    sw.exhibitionObject = &exhibition;
    holder.SetActive(true);
    // It was switched off above, so being active now is the switch's doing.
    EXPECT_TRUE(beta.activeSelf());
    EXPECT_FALSE(preview.activeSelf());
    EXPECT_FALSE(exhibition.activeSelf()) << "this is no exhibition build";

    ASSERT_TRUE(Connect::IsOffline());
    auto& hidden = e().CreateObject("Online only");
    hidden.AddComponent<HideInOfflineMode>();
    // No frame is stepped in between: adding the component is enough to hide the object.
    EXPECT_FALSE(hidden.activeSelf());
}

}  // namespace

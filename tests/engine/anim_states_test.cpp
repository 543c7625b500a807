/*
 * Steps sets of named clip states by hand and reads back their weight, time and enabled flag. Play
 * and CrossFade choose what runs on a layer; Step then moves weights and times on and hands the
 * events it crosses to the callback it was given. The tests cover fades on separate layers, what
 * happens at the end of a clip, and how often events fire. Each test builds its own sets, so
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/animation_states.hpp"

using engine::AnimationEvent;
using engine::AnimationState;
using engine::AnimationStateSet;
using engine::AnimationWrapMode;
using engine::PlayMode;

// Steps of a quarter second keep every time and weight exact.
constexpr float kQuarter = 0.25f;

TEST(AnimationStates, CrossFadeOnOneLayerLeavesTheOtherLayerAlone) {
    AnimationStateSet set;
    set.AddClip("Walk", 1.0f, AnimationWrapMode::Loop, 0);
    set.AddClip("Run", 1.0f, AnimationWrapMode::Loop, 0);
    set.AddClip("Aim", 2.0f, AnimationWrapMode::Loop, 1);
    ASSERT_TRUE(set.Play("Walk"));
    ASSERT_TRUE(set.Play("Aim"));
    EXPECT_TRUE(set.IsPlaying("Walk")) << "playing on another layer stops nothing here";

    // The fade takes two steps: Run goes 0, 0.5, 1 while Walk goes 1, 0.5, 0.
    ASSERT_TRUE(set.CrossFade("Run", 0.5f));
    set.Step(kQuarter);
    // These references are read again after later steps, so they must go on naming the live
    // states.
    const AnimationState& walk = *set.Find("Walk");
    const AnimationState& run = *set.Find("Run");
    const AnimationState& aim = *set.Find("Aim");
    EXPECT_EQ(run.weight, 0.5f);
    EXPECT_EQ(run.time, 0.25f) << "a state faded in starts from its beginning";
    EXPECT_EQ(walk.weight, 0.5f);
    EXPECT_EQ(walk.time, 0.25f) << "a state fading out keeps running";
    set.Step(kQuarter);
    EXPECT_EQ(run.weight, 1.0f);
    EXPECT_FALSE(walk.enabled) << "faded out, it stops";
    EXPECT_EQ(walk.weight, 0.0f);
    EXPECT_EQ(walk.time, 0.0f);
    EXPECT_TRUE(aim.enabled);
    EXPECT_EQ(aim.weight, 1.0f);
    EXPECT_EQ(aim.time, 0.5f);

    // Cross-fading to the state already at full weight changes nothing.
    set.CrossFade("Run", 0.5f);
    set.Step(kQuarter);
    EXPECT_EQ(run.weight, 1.0f);
    // Three quarter steps since the fade began; a restart would read 0.25.
    EXPECT_EQ(run.time, 0.75f);

    // Stopping every layer cuts the other layer too.
    set.Play("Walk", PlayMode::StopAll);
    EXPECT_FALSE(set.IsPlaying("Aim"));
    EXPECT_FALSE(set.IsPlaying("Run"));
    // Play gives full weight at once, though the fade had left Walk at 0.
    EXPECT_EQ(walk.weight, 1.0f);
    // An unknown name is reported by the return value, without an exception.
    EXPECT_FALSE(set.Play("NoSuchClip"));
    EXPECT_FALSE(set.CrossFade("NoSuchClip", 0.3f));
}

TEST(AnimationStates, WrapModesAtTheEndOfTheClip) {
    struct Case {
        AnimationWrapMode mode;
        bool enabled;
        float time;
    };
    // Five quarter steps over a clip of one second.
    for (const Case& c :
         {Case{AnimationWrapMode::Default, false, 0.0f}, Case{AnimationWrapMode::Once, false, 0.0f},
          Case{AnimationWrapMode::Loop, true, 0.25f},
          Case{AnimationWrapMode::ClampForever, true, 1.0f}}) {
        AnimationStateSet set;
        set.AddClip("Clip", 1.0f, c.mode);
        set.Play("Clip");
        // 1.25 s in total: Loop wraps to 0.25, ClampForever holds 1.0, and Once and Default switch
        // off and go back to 0.
        for (int i = 0; i < 5; ++i) set.Step(kQuarter);
        const AnimationState& s = *set.Find("Clip");
        EXPECT_EQ(s.enabled, c.enabled) << static_cast<int>(c.mode);
        EXPECT_EQ(s.time, c.time) << static_cast<int>(c.mode);
        EXPECT_EQ(set.isPlaying(), c.enabled) << static_cast<int>(c.mode);
    }

    // Speed scales the time; playing a state that plays keeps its time.
    AnimationStateSet set;
    AnimationState& s = set.AddClip("Clip", 4.0f, AnimationWrapMode::ClampForever);
    s.speed = 2.0f;
    set.Play("Clip");
    set.Step(kQuarter);
    // 0.25 s at speed 2 is 0.5 s of clip time, an eighth of its 4 s.
    EXPECT_EQ(s.time, 0.5f);
    set.Play("Clip");
    EXPECT_EQ(s.time, 0.5f);
    EXPECT_EQ(s.normalizedTime(), 0.125f);
}

TEST(AnimationStates, EventsFireOncePerPass) {
    AnimationStateSet set;
    set.AddClip("Loop", 1.0f, AnimationWrapMode::Loop).events = {{0.0f, "Start"}, {0.5f, "Middle"}};
    // A layer of its own lets Held play beside Loop instead of replacing it.
    set.AddClip("Held", 0.5f, AnimationWrapMode::ClampForever, 1).events = {{0.5f, "End"}};
    std::map<std::string, int> calls;
    auto count = [&](const AnimationState&, const AnimationEvent& e) { ++calls[e.functionName]; };
    set.Play("Loop");
    set.Play("Held");
    for (int i = 0; i < 12; ++i) set.Step(kQuarter, count);  // three seconds
    // Middle falls at 0.5, 1.5 and 2.5 s. The step that ends on 3 s also fires Start, so a step
    // includes its end point.
    EXPECT_EQ(calls["Middle"], 3);
    EXPECT_EQ(calls["Start"], 4) << "at 0, 1, 2 and 3 s";
    EXPECT_EQ(calls["End"], 1) << "a held state does not fire its last event again";

    // One long step crosses several passes of a loop, each one firing.
    calls.clear();
    // Play keeps the time of a state that already plays, so Loop must be stopped first to start
    // from 0 and fire Start again.
    set.Stop();
    set.Play("Loop");
    set.Step(2.5f, count);
    EXPECT_EQ(calls["Middle"], 3);
    EXPECT_EQ(calls["Start"], 3);
    EXPECT_EQ(set.Find("Loop")->time, 0.5f);

    // Rewinding fires the start event once more; a handler may play states
    // of the set it is called from.
    calls.clear();
    set.Rewind("Loop");
    set.Step(kQuarter, count);
    EXPECT_EQ(calls["Start"], 1);
    // The handler stops the very state whose event is being fired, so Step must cope with states
    // changing under it.
    auto cutToHeld = [&](const AnimationState& from, const AnimationEvent& e) {
        EXPECT_EQ(from.name, "Loop");
        ++calls[e.functionName];
        set.Play("Held", PlayMode::StopAll);
    };
    // This step takes Loop from 0.25 to 0.5, right onto Middle.
    set.Step(kQuarter, cutToHeld);
    EXPECT_EQ(calls["Middle"], 1);
    EXPECT_FALSE(set.IsPlaying("Loop"));
    EXPECT_TRUE(set.IsPlaying("Held"));
}

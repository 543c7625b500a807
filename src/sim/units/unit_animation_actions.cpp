// The character's picture while it acts: throws, specials and high fives,
// hanging and ziplines, ladders, walls (drags, the knife climb's anticipation and
// stabs) and gestures. The cell convention is unit_animation.cpp's.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/random/effects_random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/achievement_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/networking.hpp"
#include "objects/zip_line.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {
// The same wrap as in unit_animation.cpp, repeated because that one is local to its file. Mod(-1,
// 12) gives 11, so a frame of -1 stays on the strip.
int Mod(int a, int n) {
    return n <= 0 ? 0 : ((a % n) + n) % n;
}
}  // namespace

// ---- throws, specials, high fives ----

void TestMarvadiAnim::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = 0.0334f;
    if (useNewThrowingFrames) {
        SetCell(17 + std::clamp(frame(), 0, 7), 5);
        // The special goes off on one exact frame, so it happens once only if the count passes
        // through 4 a single time; resetting the frame during the throw would repeat or lose it.
        if (frame() == 4) UseSpecial();
        if (frame() > 6) {
            // The flags are cleared before ChangeFrame, which would otherwise choose the special
            // again from frame 0. The nested call replaces the throw's last cell at once, and it
            // also runs the countdowns in PickFrameCell a second time in this step.
            SetFrame(0);
            usingSpecial = usingPockettedSpecial = false;
            ActivateGun();
            ChangeFrame();
        }
        return;
    }
    // The short strip has five cells, goes off at frame 2 and ends at frame 4. Its last cell stays
    // until the next step, as ChangeFrame is not called here.
    SetCell(16 + std::clamp(frame(), 0, 4), 1);
    if (frame() == 2) UseSpecial();
    if (frame() >= 4) {
        SetFrame(0);
        ActivateGun();
        usingSpecial = usingPockettedSpecial = false;
    }
}

void TestMarvadiAnim::AnimatePockettedSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = 0.0334f;
    SetCell(16 + std::clamp(frame(), 0, 10), 12);
    // Goes off at frame 4 like the thrown special but calls UsePockettedSpecial, and ends at frame
    // 10. Both flags are cleared because AnimateSpecialInUse would otherwise pick whichever was
    // left.
    if (frame() == 4) UsePockettedSpecial();
    if (frame() > 9) {
        SetFrame(0);
        usingSpecial = usingPockettedSpecial = false;
        ActivateGun();
        ChangeFrame();
    }
}

void TestMarvadiAnim::AnimateHighFiveHold() {
    const int n = useNewHighFivingFrames ? 1 : 0;
    // The new layout lies one column to the right: 17 to 19 instead of 16 to 18. The clamp holds
    // the last cell for as long as the pose is held.
    SetCell(16 + n + std::clamp(frame(), 0, 2), 1);
    frameRate = 0.0334f;
}

void TestMarvadiAnim::AnimateHighFiveRelease() {
    const int n = useNewHighFivingFrames ? 1 : 0;
    // The lower bound of 2 starts the release on the hold's last cell, so the arm does not jump
    // back: columns 19 to 22 in the new layout, 18 to 20 in the old.
    SetCell(16 + n + std::clamp(frame(), 2, useNewHighFivingFrames ? 5 : 4), 1);
    frameRate = useNewHighFivingFrames && frame() == 3 ? 0.03334f : 0.0667f;
    // The release's end and the connection belong to the high five itself.
}

// ---- hanging and ziplines ----

void TestMarvadiAnim::AnimateHanging() {
    // The picture hangs 2 lower than the unit's usual offset; PickFrameCell resets this at the
    // next step.
    SetSpriteOffset(0.0f, -2.0f);
    Sprite();
    const float rowY = 4.0f * static_cast<float>(spritePixelHeight);
    if (left || right) {
        frameRate = 0.0667f;
        DeactivateGun();
        wasHangingMoving = true;
        SetLowerLeftPixel(static_cast<float>((11 + Mod(frame(), 12)) * spritePixelWidth), rowY);
        SetGunSprite(0, 1);
        return;
    }
    // The first step after moving restarts the count. Without this, a unit that stops at frame 9
    // would be clamped straight to column 28 instead of playing columns 23 to 28.
    if (wasHangingMoving) {
        wasHangingMoving = false;
        SetFrame(0);
    }
    frameRate = 0.045f;
    hangingOneArmed = true;
    ActivateGun();
    SetLowerLeftPixel(static_cast<float>((23 + std::clamp(frame(), 0, 5)) * spritePixelWidth),
                      rowY);
}

void TestMarvadiAnim::AnimateZipline() {
    // Which way the line runs comes with the zipline points; until then every
    // line counts as level, so either direction held is moving by hand.
    const bool byHand = !slidingOnZipline && (left || right) && !fire;
    if (byHand) {
        DeactivateGun();
        // Hand over hand uses the same twelve cells of row 4 as moving along a ceiling, and the
        // one-armed cells below are shared as well.
        SetCell(11 + Mod(frame(), 12), 4);
        return;
    }
    ActivateGun();
    frameRate = 0.075f;
    SetCell(23 + std::clamp(frame(), 0, 5), 4);
    if (!slidingOnZipline) return;
    const float d = static_cast<float>(Direction());
    // The spray starts 5 ahead of the unit and 18 above its feet, and is made anew with each
    // animation step of the slide. A line of guts gives blood, any other gives sparks.
    const float px = x + 5.0f * d, py = y + 18.0f;
    if (attachedToZipline && attachedToZipline->isGuts)
        EffectFeedback::Get().BloodParticlesSmall(BloodColor::Red, px, py, 4.0f, 1, 2.0f, 2.0f,
                                                  80.0f, 60.0f * d, yI);
    else
        EffectFeedback::Get().GrindingSparkShower(px, py, 4, 1.0f, 80.0f, 60.0f * d, yI, 0.2f);
}

// ---- ladders ----

void TestMarvadiAnim::AnimateClimbingLadderTransition(bool intoClimbing) {
    DeactivateGun();
    frameRate = intoClimbing ? 0.025f : 0.033f;
    // The present count is drawn before it moves. Going in draws columns 0 to 4 and leaves the
    // count at 5; coming out draws 5 to 1 and leaves 0. Those end values are what
    // AnimateClimbingLadder tests to go on to its loops.
    SetCell(std::clamp(ladderClimbingTransitionFrames, 0, 5), 7);
    // Holding the frame at 0 makes the loop that follows the transition start from its beginning.
    SetFrame(0);
    ladderClimbingTransitionFrames =
        std::clamp(ladderClimbingTransitionFrames + (intoClimbing ? 1 : -1), 0, 5);
}

// Sorts the climber into four cases: no ladder found ahead, no direction held, shooting or moving
// sideways, and climbing proper. The first three play the transition out before their own picture,
// and the last plays it in first.
void TestMarvadiAnim::AnimateClimbingLadder() {
    const bool held = up || down || left || right;
    const bool transitions = useLadderClimbingTransition;
    const float d = static_cast<float>(Direction());
    // True means that a transition cell was drawn and the caller must not draw over it. Units
    // without transitions get false and go straight to the loops.
    auto transitionOut = [&] {
        if (transitions && ladderClimbingTransitionFrames > 0) {
            AnimateClimbingLadderTransition(false);
            return true;
        }
        return false;
    };
    auto transitionIn = [&] {
        if (transitions && ladderClimbingTransitionFrames < 5) {
            AnimateClimbingLadderTransition(true);
            return true;
        }
        return false;
    };
    if (!IsNearbyLadder(6.0f * d, 22.0f)) {
        if (transitionOut()) return;
        if (held)
            AnimateActualNewRunningFrames();
        else
            AnimateActualIdleFrames();
        return;
    }
    if (!held) {
        if (!transitionOut()) {
            if (!useNewLadderClimbingFrames) {
                AnimateActualIdleFrames();
            } else {
                // PickFrameCell cleared this flag at the start of the step, so it is set again for
                // as long as the unit hangs still on the ladder.
                hangingOneArmed = true;
                ActivateGun();
                SetGunPosition(0.0f, 0.0f);
                SetCell(11 + Mod(frame(), 3), 6);
            }
        }
        if (gunFrame <= 0 && !fire && !doingMelee) SetGunSprite(0, 0);
        return;
    }
    // Sideways movement is drawn as running only where no wall stands within half the width plus
    // 3. Pressed against a wall, the unit keeps its climbing picture.
    if (!useNewLadderClimbingFrames || fire ||
        ((right || left) && !IsWallInFront(width / 2.0f + 3.0f))) {
        if (!transitionOut()) {
            ActivateGun();
            SetGunPosition(0.0f, 0.0f);
            SetSpriteOffset(0.0f, 0.0f);
            frameRate = 0.044455f;
            SetCell(Mod(frame(), 4), 1);
            if (frame() % 4 == 0) PlayFootStepSound(0.15f, EffectsRandom::Range(0.9f, 1.1f));
        }
        if (gunFrame <= 0 && !fire && !doingMelee) SetGunSprite(0, 0);
        return;
    }
    if (transitionIn()) return;
    DeactivateGun();
    SetSpriteOffset(0.0f, 0.0f);
    if (down) {
        frameRate = 0.033f;
        SetCell(8 + Mod(frame(), 3), 6);
        // A fast slide, below -240, raises dust on both sides of the unit. The second ladder test,
        // at 12, keeps the dust away once the ladder has run out there.
        if (yI < -240.0f && IsNearbyLadder(0.0f, 12.0f))
            for (float side : {1.0f, -1.0f})
                EffectFeedback::Get().FootPoof(x + side * 5.0f * d, y + 18.0f, 0.0f, {},
                                               BloodColor::None);
        return;
    }
    frameRate = 0.02f;
    // Reached with up held, and also with left or right held against a wall, so both show the
    // eight climbing cells.
    SetCell(Mod(frame(), 8), 6);
}

// ---- walls ----

namespace {
// The wall's dust at height h before the unit, unless under water.
void WallDust(TestMarvadiAnim& u, float h) {
    if (u.IsSubmerged()) return;
    EffectFeedback::Get().FootPoof(u.x + 6.0f * static_cast<float>(u.Direction()), u.y + h, 0.0f,
                                   {0.0f, 1.0f, 0.0f}, BloodColor::None);
}
}  // namespace

void TestMarvadiAnim::AnimateWallDrag() {
    wallClimbAnticipation = false;
    // The parity of knifeHand picks the arm for all the wall hooks: in the new layout odd strips
    // start at column 22 and even ones at 12. Adding one to it is how the arms change over.
    const bool odd = knifeHand % 2 != 0;
    if (useNewKnifeClimbingFrames) {
        const int b = odd ? 22 : 12;
        if (yI > 100.0f) {
            // While the unit still rises faster than 100, the frame is held at 1 or less, so the
            // knife does not bite and its sound at frame 2 waits until the rise slows.
            SetFrame(std::min(frame(), 1));
            SetCell(b + std::clamp(frame(), 0, 1), 3);
            return;
        }
        if (frame() == 2) PlayKnifeClimbSound();
        WallDust(*this, 16.0f);
        SetCell(b + std::clamp(frame(), 0, 4), 3);
        return;
    }
    WallDust(*this, 12.0f);
    SetCell((odd ? 14 : 11) + std::clamp(frame(), 0, 2), 1);
}

void TestMarvadiAnim::AnimateWallAnticipation() {
    DeactivateGun();
    wallClimbAnticipation = true;
    frameRate = 0.025f;
    if (yI > -50.0f) SetFrame(std::min(frame(), 1));
    // AnimateWallClimb stores the stab as y plus the same height, so s is the unit's rise since
    // then. Stabbed at y 100 and now at 107, s is 7 and the cell is 2 along: column 18, or 28 for
    // the odd hand.
    const float s = y + knifeClimbStabHeight - lastKnifeClimbStabY;
    if (s > -1.0f && s < 16.0f) {
        const int c = knifeHand % 2 != 0 ? 26 : 16;
        SetCell(c + std::clamp(static_cast<int>(s / 3.0f), 0, 5), 3);
        // The frame waits at -1 while the arm still follows the last stab, so the raised arm
        // begins its two cells afresh.
        SetFrame(-1);
        armUpInAnticipationWallClimb = false;
        return;
    }
    // The flag lets the hand change once for each raising of the arm; without it the arms would
    // swap at every step.
    if (!armUpInAnticipationWallClimb) {
        ++knifeHand;
        armUpInAnticipationWallClimb = true;
    }
    SetCell((knifeHand % 2 != 0 ? 22 : 12) + std::clamp(frame(), 0, 1), 3);
}

void TestMarvadiAnim::AnimateWallClimb() {
    wallClimbAnticipation = false;
    if (useNewKnifeClimbingFrames) {
        DeactivateGun();
        const bool odd = knifeHand % 2 != 0;
        // Frames below 8 are the reach and the stab; frame 8 is the pull. The stab height is
        // stored on this frame, so the same step goes on below with a rise of 0 and shows the
        // first pulling cell.
        if (frame() == 8) {
            frameRate = 0.02f;
            yI = 190.0f;  // the stab pulls the unit up
            PlayClimbSound();
            lastKnifeClimbStabY = y + knifeClimbStabHeight;
        }
        if (frame() < 8) {
            SetCell((odd ? 22 : 12) + std::clamp(frame(), 0, 4), 3);
            if (frame() == 2) PlayKnifeClimbSound();
            if (frame() == 1) {
                frameRate = 0.0222f;
                // Setting the frame back to 0 repeats frame 1 until the rise has slowed to 16, so
                // the next stab waits for the last pull to fade.
                if (yI > 16.0f) SetFrame(frame() - 1);
            } else {
                frameRate = 0.033f;
            }
        } else {
            // Height, not time, drives the pull: a rise of 7 shows the fourth cell, column 19 or
            // 29. Past 12 the hand changes, and the frame of -1 becomes 0 at the next increment,
            // which starts a new reach.
            const float rise = y + knifeClimbStabHeight - lastKnifeClimbStabY;
            SetCell((odd ? 26 : 16) + std::clamp(static_cast<int>(rise * 0.5f), 0, 5), 3);
            if (rise > 12.0f) {
                SetFrame(-1);
                ++knifeHand;
            }
        }
    } else {
        SetCell((knifeHand % 2 != 0 ? 13 : 10) + std::clamp(frame(), 0, 3), 1);
        // The short strip pulls at frame 1, raises dust on frames 2 to 4 and changes hands at
        // frame 5. The wall is stepped on at every second change, when knifeHand turns even.
        if (frame() == 1) {
            yI = 190.0f;
            PlayKnifeClimbSound();
            PlayClimbSound();
        } else if (frame() > 4) {
            SetFrame(0);
            ++knifeHand;
            if (knifeHand % 2 == 0) RunStepOnWalls();
            PlayClimbSound();
        } else if (frame() > 1) {
            WallDust(*this, 12.0f);
        }
    }
    // The wall being climbed: its tag is the footstep ground, and it hears the step.
    const float reach = width / 2.0f + 2.0f;
    std::optional<GridProbe::Hit> wall;
    // The right side is tried only if the left gave no hit, so with both directions held and walls
    // on both sides the left one counts.
    if (left) wall = GridProbe::Left(x, y + headHeight, reach, groundLayer);
    if (!wall && right) wall = GridProbe::Right(x, y + headHeight, reach, groundLayer);
    if (!wall || wall->object == nullptr) return;
    // The footstep ground is changed for units with a player number alone, but the wall receives
    // StepOn from any climber.
    if (playerNum() >= 0) SetCurrentFootstepSound(wall->object);
    wall->object->SendMessage("StepOn", this);
}

void TestMarvadiAnim::SetCurrentFootstepSound(engine::GameObject* collider) {
    if (soundHolderFootSteps && collider != nullptr) {
        // Told by the text's length first: most ground tags are shorter.
        const std::string_view tag = collider->tag();
        // An untagged wall leaves the former ground type in place, so steps keep their last sound.
        if (tag != std::string_view("Untagged")) currentFootStepGroundType = tag;
    }
}

// ---- gestures ----

namespace {
// One gesture's strip: rowY is in pixels, frames is the number of cells, hold is how many more
// frames the last cell stays, and a loopBack above 0 steps the count back instead of ending. The
// rows of the table must follow the order of the enum, because AnimateGesture indexes it by value
// minus 1.
struct GestureCells {
    float rowY;
    int frames, hold, loopBack;
};
// Salute to Shhh; the high five has no cells of its own and shows the idle.
const GestureCells kGestures[] = {{288, 5, 30, 0},  {320, 11, 0, 4}, {352, 6, 30, 0},
                                  {384, 24, 30, 0}, {416, 6, 0, 6},  {448, 12, 30, 0},
                                  {512, 13, 30, 0}};
}  // namespace

void TestMarvadiAnim::SetGestureAnimation(GestureElement::Gestures gesture) {
    using G = GestureElement::Gestures;
    // A different gesture starts at once, but asking for the running one again is ignored until
    // frame 20. This keeps a repeated request from holding the strip on its first cell.
    if ((gesture != G::None && gesture != currentGesture) ||
        (gesture == currentGesture && frame() > 19)) {
        SetFrame(0);
        blockMovementForGesture = true;
    }
    currentGesture = gesture;
    // All four players' heroes gesturing at once earn the whole game an achievement.
    bool allFour = true;
    // The loop stops at the first seat that is empty, has no character or is not gesturing, so
    // fewer than four players cannot earn it.
    for (int p = 0; p < 4 && allFour; ++p) {
        Player* player = HeroController::IsPlaying(p) ? HeroController::GetPlayer(p) : nullptr;
        const TestMarvadiAnim* hero = player != nullptr ? player->character.get() : nullptr;
        allFour = hero != nullptr && hero->IsGesturing();
    }
    if (allFour) AchievementFeedback::Get().AwardAchievement(Achievement::gunshow, -1);
}

void TestMarvadiAnim::AnimateGesture() {
    using G = GestureElement::Gestures;
    DeactivateGun();
    frameRate = 0.1f;
    const int index = static_cast<int>(currentGesture) - 1;
    if (index < 0 || index >= static_cast<int>(std::size(kGestures))) {
        // A gesture without cells (the high five): the idle picture, and it
        // ends as any other once nothing holds it.
        AnimateActualIdleFrames();
        frameRate = 0.1f;
        if (frame() > 0 && !blockMovementForGesture && !buttonGesture) SetGestureAnimation(G::None);
        return;
    }
    const GestureCells& g = kGestures[index];
    // Columns are a fixed 32 pixels wide here, whatever the sprite's cell size. The clamp keeps
    // the last cell on show during the hold.
    SetLowerLeftPixel(32.0f * static_cast<float>(std::clamp(frame(), 0, g.frames - 1)), g.rowY);
    if (currentGesture == G::Flex) {
        // Frames 7, 12 and 19 linger on the pose. Frames 8 and 18 carry the sound, the event and
        // the shaking off of a face hugger, and keep the 0.1 set above.
        const int f = frame();
        if (f == 7 || f == 12 || f == 19) {
            frameRate = 0.24f;
        } else if (f == 8 || f == 18) {
            PlayFlexSound(0.5f);
            TriggerFlexEvent();
            DisConnectFaceHugger();
        } else {
            frameRate = 0.0667f;
        }
    }
    // With 5 cells and a hold of 30, the first frame past the end is 36. A looping strip of 11
    // cells with a loopBack of 4 goes from frame 12 back to 8, and returns before the ending
    // below.
    if (frame() - g.hold > g.frames) {
        if (g.loopBack > 0) {
            SetFrame(frame() - g.loopBack);
            return;
        }
        auto* input = engine::Engine::Current().FindService<engine::InputSystem>();
        // A held gesture button or the 1 key keeps the last cell up past the hold. Without an
        // input service the key counts as not held, so the gesture can still end.
        const bool digitHeld = input != nullptr && input->GetKey(engine::KeyCode::Alpha1);
        if (!blockMovementForGesture && !buttonGesture && !digitHeld) SetGestureAnimation(G::None);
    }
}

void TestMarvadiAnim::TriggerFlexEvent() {
    // The players' perks hear the flex once perks exist.
}

/*
 * Counts blood hits on one peer, mirrors the total to the others and turns it into pictures,
 * sounds and a single trigger. Bloody and SetBloodAmount both end in AddBloodHit, which queues a
 * drip; Update runs the queue down and lets the skull follow. Once the altar is full and the queue
 * is empty, Update steps the rising animation, which calls Trigger at its end. FirstFrame has to
 * fill the trigger record before RegisterTrigger hands it over.
 */
#include "terrain/altar_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_info.hpp"
#include "triggers/trigger_manager.hpp"

KAVOX_REGISTER(AltarBase) {
    // The host counts the blood and tells the others how full the altar is.
    AllowedRPC(t, "SetBloodAmount", &AltarBase::SetBloodAmount, RpcRule::HostOnly);
}

namespace {

// True on exactly one peer of a game, so no hit is counted twice.
bool CountsBlood() {
    return Connect::IsHost() || Connect::IsOffline();
}

}  // namespace

float AltarBase::TriggerProgress() const {
    // A requirement of zero or less counts as full, which also keeps the division below away from
    // zero.
    if (bloodAmountRequiredToTrigger <= 0) return 1.0f;
    return static_cast<float>(bloodAmount) / static_cast<float>(bloodAmountRequiredToTrigger);
}

void AltarBase::FirstFrame() {
    if (hasDoneFirstFrame) return;
    BigBlock::FirstFrame();
    // A record that came with the level keeps its actions; only its type, name and corners are
    // overwritten. Both corners are the altar's own cell.
    if (!triggerInfo) triggerInfo = std::make_shared<TriggerInfo>();
    triggerInfo->type = TriggerType::Entity;
    triggerInfo->name = "Altar at " + std::to_string(collumn) + ", " + std::to_string(row);
    triggerInfo->bottomLeft = GridPoint::New(collumn, row);
    triggerInfo->upperRight = GridPoint::New(collumn, row);
}

void AltarBase::RegisterTrigger() {
    // Update calls this on every step of play, so the flag keeps it to one registration.
    if (hasResetTrigger) return;
    trigger = TriggerManager::RegisterEntityTrigger(triggerInfo);
    hasResetTrigger = true;
}

void AltarBase::Bloody(DirectionEnum direction, BloodColor color, bool fully) {
    // Oil is no blood. Only the counting peer's hits fill the altar; the others
    // learn the fill from it.
    if (color != BloodColor::Oil && !IsFull() && CountsBlood()) {
        // Counted before sending, so the message carries the new total. A total rather than a step
        // lets a later message make up for one that came late.
        AddBloodHit();
        if (!Connect::IsOffline())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SetBloodAmount"), false,
                            bloodAmount);
    }
    BigBlock::Bloody(direction, color, fully);
}

void AltarBase::SetBloodAmount(int amount) {
    // With 10 hits held, an amount of 12 adds two drips; a repeated or smaller amount adds none,
    // so the fill never goes down.
    amount = std::min(amount, bloodAmountRequiredToTrigger);
    while (bloodAmount < amount) AddBloodHit();
}

void AltarBase::AddBloodHit() {
    // Raised first, so the progress stored below includes this hit. The two lists must grow and
    // shrink together, as Update reads both fronts as one drip.
    ++bloodAmount;
    bloodAnimations.push_back(dripDuration);
    bloodProgressAfterAnimation.push_back(TriggerProgress());
    if (engine::GameObject* drip = dripObject.get()) drip->SetActive(true);
    SoundFeedback::Get().PlayNamedClipAt(dripSound, 0.3f, transform().position());
}

void AltarBase::Update() {
    BigBlock::Update();
    // The cap stays below the 0.065 s animation step, so one step a frame is enough and a long
    // frame slows the animation instead of skipping pictures.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // Registered on the first step of play, once the level's own triggers are
    // loaded (every peer steps its altars in the same order, so the trigger
    // takes the same id everywhere).
    if (!Map::State().isEditing) RegisterTrigger();
    // The rise waits for the last drip to end.
    if (IsFull() && bloodAnimations.empty()) {
        animDelay -= t;
        if (animDelay < 0.0f) {
            animDelay += 0.065f;
            StepFullAnimation();
        }
    }
    // Every drip runs its own course; the oldest that has ended goes, one a frame.
    for (float& left : bloodAnimations) left -= t;
    if (!bloodAnimations.empty()) {
        if (bloodAnimations.front() <= 0.0f) {
            SetProgressSprite(bloodProgressAfterAnimation.front());
            bloodAnimations.erase(bloodAnimations.begin());
            bloodProgressAfterAnimation.erase(bloodProgressAfterAnimation.begin());
            if (bloodAnimations.empty())
                if (engine::GameObject* drip = dripObject.get()) drip->SetActive(false);
        }
    }
}

void AltarBase::StepFullAnimation() {
    headFrame = std::max(headFrame - 1, 0);
    if (engine::SpriteSM* skull = skullSprite.get())
        skull->SetLowerLeftPixel(32.0f * static_cast<float>(headFrame), skull->pixelDimensions().y);
    engine::SpriteSM* s = sprite.get();
    const float w = s ? s->pixelDimensions().x : 32.0f, h = s ? s->pixelDimensions().y : 32.0f;
    // Pictures 1 to 15 lie in one row and 16 to 27 in the next, starting again at its left edge:
    // picture 20 is column 4. At 0.065 s a step the 27 steps take about 1.8 s.
    if (baseFrame < 27) {
        CameraFeedback::Get().Shake(0.1f, transform().position());
        ++baseFrame;
        ShowBaseFrame(static_cast<float>(baseFrame % 16) * w, baseFrame < 16 ? h : 2.0f * h);
        return;
    }
    // Reached on every later step too; Trigger itself acts once.
    Trigger();
    if (ping) {
        if (++baseFrame >= 32) {
            baseFrame = 31;
            // The swing runs 28, 29, 30, 31, 31, 30, 29, 28, 28 and so on: each end is held for
            // two steps. The first step from 27 lands on 28 through the branch below.
            ping = false;
        }
    } else if (--baseFrame <= 27) {
        baseFrame = 28;
        ping = true;
    }
    ShowBaseFrame(static_cast<float>(baseFrame - 16) * w, 2.0f * h);
}

void AltarBase::ShowBaseFrame(float px, float py) {
    if (engine::SpriteSM* s = sprite.get()) s->SetLowerLeftPixel(px, py);
}

void AltarBase::SetProgressSprite(float headAmount) {
    engine::SpriteSM* skull = skullSprite.get();
    // When the altar is full, any drip that ends shows the full skull, even one queued with a
    // lower fill. 416 is cell 13 times 32 pixels.
    if (IsFull()) {
        headFrame = 13;
        if (skull) skull->SetLowerLeftPixel(416.0f, skull->lowerLeftPixel().y);
        return;
    }
    if (bloodAmount <= 0) return;
    // A quarter full gives 3.25, so cell 3. The lower bound makes the very first hit, 0.325,
    // already show cell 1.
    headFrame = static_cast<int>(std::clamp(headAmount * 13.0f, 1.0f, 13.0f));
    if (skull)
        skull->SetLowerLeftPixel(32.0f * static_cast<float>(headFrame), skull->lowerLeftPixel().y);
}

void AltarBase::Trigger() {
    if (haveTriggered) return;
    haveTriggered = true;
    CameraFeedback::Get().Shake(0.7f, transform().position());
    SoundFeedback::Get().PlayNamedClipAt(triggerSound, 0.7f, transform().position());
    if (trigger) trigger->triggerNextFrame = true;
}

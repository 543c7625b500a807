// The brain's reactions: the greeting when it notices an enemy, the laugh at a
// fallen one, the puzzled question, and the "!" and "?" bubbles over the unit.
// The queue plays these on every peer; the owner also tells the others to
// restart the bubble, so a peer whose copy of the queue lags still shows it.

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/networking.hpp"
#include "units/unit.hpp"

void PolymorphicAI::GreetPlayer() {
    if (!mook || !mook->CanSpeak()) return;
    mook->PlayGreetingSound();
    RestartExclamationBubble_Networked();
}

void PolymorphicAI::LaughAtPlayer() {
    if (!mook || !mook->CanSpeak() || !mook->CanLaugh()) return;
    mook->PlayLaughterSound();
    RestartExclamationBubble_Networked();
}

void PolymorphicAI::ShowQuestionBubble() {
    if (!unit || unit->health < 1 || unit->IsIncapacitated()) return;
    if (mook && mook->CanSpeak()) {
        if (mentalState == MentalState::Attracted && RandomValue() < 0.7f)
            mook->PlayAttractedSound();
        else
            mook->PlayConfusedSound();
        RestartQuestionBubble_Networked();
    }
    if (mentalState == MentalState::Hiding && mook) mook->PerformHearSoundAnimation();
}

void PolymorphicAI::HideSpeachBubbles() {
    for (engine::Behaviour* b : {exclamationMark.get(), questionMark.get()})
        if (b) b->gameObject().SetActive(false);
}

void PolymorphicAI::RestartExclamationBubble_Networked() {
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RestartExclamationBubbleRPC"),
                        true);
    RestartExclamationBubbleRPC();
}

void PolymorphicAI::RestartQuestionBubble_Networked() {
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RestartQuestionBubbleRPC"), true);
    RestartQuestionBubbleRPC();
}

void PolymorphicAI::RestartExclamationBubbleRPC() {
    if (engine::Behaviour* b = exclamationMark.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

void PolymorphicAI::RestartQuestionBubbleRPC() {
    if (engine::Behaviour* b = questionMark.get()) EffectFeedback::Get().BubbleRestarted(*b);
}

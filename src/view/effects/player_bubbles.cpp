/*
 * Shows up to four numbered bubbles over a hero, each a child object found by its name, so no
 * state is kept here. The restarting calls make a bubble when it is first needed; stopping and
 * asking only look for one. Slots run from 0 to 3, while names and sprites count from 1.
 */
#include "effects/player_bubbles.hpp"

#include <algorithm>
#include <string>

#include "effects/content/effects_art.hpp"
#include "hud/reaction_bubble.hpp"

namespace {

bool IsSlot(int playerNum) {
    return playerNum >= 0 && playerNum < 4;
}

ReactionBubble* Find(engine::Transform& hero, int playerNum) {
    const std::string name = PlayerBubbles::NameOf(playerNum);
    for (engine::Transform* child : hero.children())
        if (child->gameObject().name() == name)
            return child->gameObject().GetComponent<ReactionBubble>();
    return nullptr;
}

// Returns null for a slot outside 0 to 3, before anything is created, so the callers ignore such a
// player.
ReactionBubble* FindOrMake(engine::Transform& hero, int playerNum) {
    if (!IsSlot(playerNum)) return nullptr;
    if (ReactionBubble* bubble = Find(hero, playerNum)) return bubble;
    engine::GameObject& go = hero.gameObject().CreateChild(PlayerBubbles::NameOf(playerNum));
    go.transform().SetLocalPosition({0.0f, 28.0f, -4.0f});
    EffectsArt::Get().AddSprite(go, "bubbles", "player" + std::to_string(playerNum + 1), 12.0f);
    auto& bubble = go.AddComponent<ReactionBubble>();
    // The number reads the right way round whichever way the hero faces.
    bubble.adjustForFlipping = true;
    bubble.RefreshYStart();
    return &bubble;
}

// The bubble rises in and holds: for as long as it is told to stay, else for
// its usual life and a half.
constexpr float kUsualLife = 1.5f, kStaying = 1.0e6f;

// A showing bubble fades out from where it is, and hides.
void Leave(ReactionBubble& bubble) {
    bubble.stay = false;
    // Cuts the life to one tweenTime from now: counter 0.4 and tweenTime 0.2 turn a life of 1.5
    // into 0.6. The min keeps a bubble that would end sooner from being prolonged.
    bubble.life = std::min(bubble.life, bubble.counter + bubble.tweenTime);
}

}  // namespace

PlayerBubbles& PlayerBubbles::Shared() {
    static PlayerBubbles sink;
    return sink;
}

std::string PlayerBubbles::NameOf(int playerNum) {
    return "Player bubble " + std::to_string(playerNum + 1);
}

// Answers for the slot alone; the bubble itself may not have been made yet.
bool PlayerBubbles::HasPlayerBubble(engine::Transform&, int playerNum) {
    return IsSlot(playerNum);
}

void PlayerBubbles::PlayerBubbleRestarted(engine::Transform& hero, int playerNum, bool stay) {
    if (ReactionBubble* bubble = FindOrMake(hero, playerNum)) {
        bubble->RestartBubbleWithBoolParam(stay);
        // Written after the restart, so this value is the one that stands.
        bubble->life = stay ? kStaying : kUsualLife;
    }
}

void PlayerBubbles::PlayerBubbleRestartedFor(engine::Transform& hero, int playerNum, float life) {
    if (ReactionBubble* bubble = FindOrMake(hero, playerNum)) bubble->RestartBubble(life);
}

void PlayerBubbles::PlayerBubblesStopped(engine::Transform& hero) {
    // Looks without making, and passes over bubbles that are not showing.
    for (int p = 0; p < 4; ++p)
        if (ReactionBubble* bubble = Find(hero, p); bubble && bubble->showing()) Leave(*bubble);
}

bool PlayerBubbles::PlayerBubbleShowing(engine::Transform& hero, int playerNum) {
    ReactionBubble* bubble = IsSlot(playerNum) ? Find(hero, playerNum) : nullptr;
    return bubble != nullptr && bubble->showing();
}

/*
 * Keeps one palm bubble per hero as a named child object and looks it up again by that name on
 * every call, so nothing is cached here. Showing it makes the object if it is absent and restarts
 * it either way; the other two calls do nothing for a hero without one.
 */
#include "effects/high_five_bubbles.hpp"

#include "effects/content/effects_art.hpp"
#include "hud/reaction_bubble.hpp"

namespace {

ReactionBubble* BubbleOf(engine::Transform& hero) {
    for (engine::Transform* child : hero.children())
        if (child->gameObject().name() == HighFiveBubbles::kName)
            return child->gameObject().GetComponent<ReactionBubble>();
    return nullptr;
}

}  // namespace

HighFiveBubbles& HighFiveBubbles::Shared() {
    static HighFiveBubbles sink;
    return sink;
}

void HighFiveBubbles::HighFiveBubbleShown(engine::Transform& hero) {
    ReactionBubble* bubble = BubbleOf(hero);
    if (bubble == nullptr) {
        engine::GameObject& go = hero.gameObject().CreateChild(kName);
        go.transform().SetLocalPosition({0.0f, 20.0f, -4.0f});
        EffectsArt::Get().AddSprite(go, "interface", "high_five", 12.0f);
        bubble = &go.AddComponent<ReactionBubble>();
        bubble->RefreshYStart();
    }
    bubble->RestartBubble();
}

void HighFiveBubbles::HighFiveBubbleGoesAway(engine::Transform& hero) {
    if (ReactionBubble* bubble = BubbleOf(hero)) bubble->GoAway();
}

void HighFiveBubbles::HighFiveBubbleStopped(engine::Transform& hero) {
    ReactionBubble* bubble = BubbleOf(hero);
    // A bubble whose object is already inactive is left as it is.
    if (bubble != nullptr && bubble->gameObject().activeSelf()) bubble->StopBubble();
}

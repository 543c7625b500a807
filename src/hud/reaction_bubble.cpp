#include "hud/reaction_bubble.hpp"

#include <algorithm>

#include "engine/render/render_component.hpp"

KAVOX_REGISTER(ReactionBubble) {
    t.Method("RestartBubble", &ReactionBubble::RestartBubble);
    t.Method("GoAway", &ReactionBubble::GoAway);
}

void ReactionBubble::RestartBubble() {
    engine::Vector3 p = transform().position();
    restY_ = p.y;
    transform().SetPosition({p.x, p.y - 5.0f, p.z});
    counter_ = 0.0f;
    showing_ = true;
    gameObject().SetActive(true);
    for (auto* r : GetComponentsInChildren<engine::RenderComponent>(true)) r->SetEnabled(true);
}

void ReactionBubble::GoAway() {
    showing_ = false;
    for (auto* r : GetComponentsInChildren<engine::RenderComponent>(true)) r->SetEnabled(false);
}

void ReactionBubble::Update() {
    if (!showing_) return;
    counter_ += engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    const float f = riseTime > 0.0f ? std::min(1.0f, counter_ / riseTime) : 1.0f;
    transform().SetPosition({p.x, restY_ - 5.0f * (1.0f - f), p.z});
    if (counter_ > showTime) GoAway();
}

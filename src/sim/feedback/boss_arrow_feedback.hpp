#pragma once
// What the world tells the off-screen arrows about the level's boss: which
// object the boss arrow points at (none clears it) and that the boss is
// falling this frame (its arrow pulses as a triangle). Each peer shows its own
// arrows; nothing the game decides depends on them.

#include "feedback/feedback_sink.hpp"

namespace engine {
class GameObject;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class BossArrowFeedback : public FeedbackSink<BossArrowFeedback> {
  public:
    virtual void SetArrowBoss(engine::GameObject* boss) {}
    // The boss object the arrow points at now, or null.
    virtual engine::GameObject* ArrowBoss() { return nullptr; }
    virtual void BossFalling() {}
};

#pragma GCC diagnostic pop

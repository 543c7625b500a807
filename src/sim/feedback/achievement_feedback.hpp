#pragma once
// What the simulation tells the platform's achievements: a player earned one.
// Nothing happens until the platform layer installs its sink; the world plays
// the same game either way.

#include "feedback/feedback_sink.hpp"

// The achievements the world awards, by the platform's numbers.
enum class Achievement : int {
    hot_vektato = 5,
    morrin_castel = 6,
    martini = 7,
    turkey_dinner = 8,
    rest_in_pieces = 9,
};

class AchievementFeedback : public FeedbackSink<AchievementFeedback> {
  public:
    virtual void AwardAchievement(Achievement /*achievement*/, int /*playerNum*/) {}
};

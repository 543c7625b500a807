#pragma once
// What the simulation tells the platform's achievements: a player earned one.
// Nothing happens until the platform layer installs its sink; the world plays
// the same game either way. Each peer awards only for its own players, so an
// award is made once.

#include "feedback/feedback_sink.hpp"

// The achievements the world awards, by the platform's numbers.
enum class Achievement : int {
    hot_vektato = 5,
    morrin_castel = 6,
    martini = 7,
    turkey_dinner = 8,
    rest_in_pieces = 9,
    // Kicking one unit three times before it lands.
    kicked_three_times = 11,
    // All four playing heroes gesturing at the same time.
    gunshow = 13,
};

class AchievementFeedback : public FeedbackSink<AchievementFeedback> {
  public:
    virtual void AwardAchievement(Achievement /*achievement*/, int /*playerNum*/) {}
};

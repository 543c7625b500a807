#pragma once
// The HUD's texts by key, in the player's language. The shell's language
// manager installs its lookup on its engine when it wakes; until then every key
// gives the empty text, as the lookup itself does without a manager.

#include <string>

#include "feedback/feedback_sink.hpp"

class HudTexts : public FeedbackSink<HudTexts> {
  public:
    virtual std::string Localise(const std::string& /*key*/) { return {}; }
};

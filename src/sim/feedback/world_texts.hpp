#pragma once
// The texts the world hands up to be read (the outcome of a round, the
// countdown's last word), by key in the player's language. The shell's
// language manager installs its lookup on its engine when it wakes; until then,
// and for a key its bank lacks, the English text given with the key is used.

#include <string>

#include "feedback/feedback_sink.hpp"

class WorldTexts : public FeedbackSink<WorldTexts> {
  public:
    // The bank's text of a key, or the empty text.
    virtual std::string Localise(const std::string& /*key*/) { return {}; }

    // The text of `key`, or `english` when there is none (or no engine runs).
    static std::string Text(const std::string& key, const std::string& english) {
        if (!engine::Engine::CurrentOrNull()) return english;
        std::string t = Get().Localise(key);
        return t.empty() ? english : t;
    }
    // The same with its first "{0}" filled with `value`.
    static std::string Format(const std::string& key, const std::string& english,
                              const std::string& value) {
        std::string t = Text(key, english);
        if (auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, value);
        return t;
    }
};

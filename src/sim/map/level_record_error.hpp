#pragma once
// A level or campaign record that cannot be read: truncated, oversized or
// garbled data. The message says what was wrong; the file layer adds the file.

#include <stdexcept>
#include <string>

class LevelRecordError : public std::runtime_error {
  public:
    explicit LevelRecordError(const std::string& message) : std::runtime_error(message) {}
};

// A record that reads well but is larger than the game plays (a grid beyond the
// largest level).
class LevelRecordTooLarge : public LevelRecordError {
  public:
    using LevelRecordError::LevelRecordError;
};

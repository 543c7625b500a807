#pragma once
// A setting that each engine may hold for itself and otherwise reads from the
// program: set while an engine runs, it is that engine's alone; set while no
// engine runs (as the program does when it starts, or a test before it makes
// its peers), it is the program's, which every engine reads until it is given
// its own. It reads as the value and takes assignments, as the plain static it
// stands for did.

#include <optional>
#include <utility>

#include "engine/engine.hpp"

template <class T>
class EngineSetting {
  public:
    EngineSetting() = default;
    explicit EngineSetting(T initial) : program_(std::move(initial)) {}
    // Each setting has its own place in every engine: a copy would share it.
    EngineSetting(const EngineSetting&) = delete;
    EngineSetting& operator=(const EngineSetting&) = delete;

    // The running engine's value: its own once it was given one, else the
    // program's (with no engine running, the program's).
    const T& Get() const {
        if (!engine::Engine::CurrentOrNull()) return program_;
        const std::optional<T>& own = held_->own;
        return own ? *own : program_;
    }
    void Set(T value) {
        if (!engine::Engine::CurrentOrNull())
            program_ = std::move(value);
        else
            held_->own = std::move(value);
    }
    operator T() const { return Get(); }
    EngineSetting& operator=(T value) {
        Set(std::move(value));
        return *this;
    }

  private:
    struct Held {
        std::optional<T> own;
    };
    T program_{};
    engine::EngineLocal<Held> held_;
};

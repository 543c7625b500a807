#pragma once
// A plain value (a number, a switch) that a class keeps as a static member,
// held once per engine: each engine, so each peer in one process, starts from
// `Initial` and reads and writes its own. It reads as the value and takes
// assignments, as the plain static it stands for did.

#include "engine/engine.hpp"

template <class T, T Initial = T{}>
class EngineValue {
  public:
    operator T() const { return held_->value; }
    EngineValue& operator=(T value) {
        held_->value = value;
        return *this;
    }

  private:
    struct Held {
        T value = Initial;
    };
    engine::EngineLocal<Held> held_;
};

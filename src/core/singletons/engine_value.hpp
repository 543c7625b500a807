#pragma once
// A plain value (a number, a switch) that a class keeps as a static member,
// held once per engine: each engine, so each peer in one process, starts from
// `Initial` and reads and writes its own. It reads as the value and takes
// assignments, as the plain static it stands for did. `Initial` is a whole
// number or a switch, converted to T (a floating-point number cannot be a
// template argument on every compiler the game builds with); none given, the
// value starts as T{}.

#include <cstddef>
#include <type_traits>

#include "engine/engine.hpp"

template <class T, auto Initial = nullptr>
class EngineValue {
  public:
    operator T() const { return held_->value; }
    EngineValue& operator=(T value) {
        held_->value = value;
        return *this;
    }

  private:
    static T Start() {
        if constexpr (std::is_same_v<decltype(Initial), std::nullptr_t>)
            return T{};
        else
            return static_cast<T>(Initial);
    }
    struct Held {
        T value = Start();
    };
    engine::EngineLocal<Held> held_;
};

#pragma once
// Checks of their own that some open remote calls make of their sender, beyond
// the rule of their allow-list entry: who may send them depends on the state of
// the object they reach (the one that saw it happen, the one that started it).
// A check runs after the entry's rule passed and before the call; it refuses
// (and logs why) by returning false.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/engine.hpp"
#include "net/ids.hpp"

namespace Networking {

class RPCChecks {
  public:
    using Check = std::function<bool(const PID& sender, engine::Object& target)>;
    // The check of the method `name` on objects of `cls` and of every class below it.
    // (Given as the class's type, so that a class's own registration may declare it.)
    static void Declare(std::type_index cls, std::string name, Check check);
    // The check a call of `name` on an object of `cls` runs, or null for none.
    static const Check* Find(const engine::TypeInfo& cls, std::string_view name);
};

}  // namespace Networking

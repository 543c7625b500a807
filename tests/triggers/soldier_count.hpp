#pragma once
// The theme's rifle soldiers standing in the running engine's level.

#include <string>

#include "engine/engine.hpp"
#include "units/character_controller.hpp"

namespace triggers_test {

inline int JungleSoldiers() {
    int n = 0;
    for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
        n += u->gameObject().name().find("Jungle Mook") != std::string::npos;
    return n;
}

}  // namespace triggers_test

/*
 * Hands out the UnitWorld installed for the current engine, or a shared base object when none has
 * been installed.
 */
#include "units/unit_world.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<std::shared_ptr<UnitWorld>> installed;
}

UnitWorld& UnitWorld::Current() {
    static UnitWorld base;  // answers only; holds no state
    UnitWorld* world = installed->get();
    return world != nullptr ? *world : base;
}

void UnitWorld::Install(std::shared_ptr<UnitWorld> world) {
    installed = std::move(world);
}

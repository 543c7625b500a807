#pragma once
// The running level's map controller, reached as a scene singleton. The hierarchy
// searches treat its direct children as the tops of their hierarchies.

#include "core/singletons/singleton_mono.hpp"

class MapController : public SingletonMono<MapController> {
    KAVOX_COMPONENT(MapController, SingletonMono<MapController>)
};

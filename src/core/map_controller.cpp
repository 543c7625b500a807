/*
 * Registers the MapController component; its registration body is empty.
 */
#include "core/map_controller.hpp"

KAVOX_REGISTER(MapController) {}

#include "core/game_layers.hpp"

#include "engine/physics/layers.hpp"

namespace game_layers {

namespace {
// Layers 0 to 7 are the engine's; the game's start at 8. The order is part of
// every saved mask: add new layers at the end.
constexpr const char* kGameLayers[] = {
    "Ground",       "Units",          "Ladders",    "IndestructibleGround",
    "LargeObjects", "MobileBarriers", "Platform",   "Finish",
    "Switches",     "DirtyHippie",    "Movetivate", "FriendlyBarriers",
    "Terrain",      "Effects",        "Mouse",      "FLUI",
    "Victory",      "Displacement",   "Hanging",
};
constexpr int kFirstGameLayer = 8;
}  // namespace

void Register() {
    auto& table = engine::LayerTable::Current();
    int index = kFirstGameLayer;
    for (const char* name : kGameLayers) {
        if (table.IndexOf(name) < 0) table.SetName(index, name);
        ++index;
    }
}

}  // namespace game_layers

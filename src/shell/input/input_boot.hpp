#pragma once
// The game's input at start-up: the input reader's step at the start of every
// frame, the saved pad maps given to the pads (see SavedPadMaps), the touch
// overlay (its layout kept in the preferences) and the pad presence watch. All
// live for the whole run, across scene loads.

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

void BootGameInput(engine::Engine& engine, engine::Preferences* preferences);

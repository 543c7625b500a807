#pragma once
// The game's named collision and drawing layers. Every engine (every peer) names
// them the same way at start-up, so masks built from names agree everywhere.

namespace game_layers {

// Names the game's layers in the running engine's layer table.
void Register();

}  // namespace game_layers

#pragma once
// How far past the views the map keeps its cells awake: left and right, below
// and above. The shared view (units/shared_view.hpp) takes them off the active
// rectangle again to find the views it was made from.

namespace awake_margins {
constexpr float kX = 256.0f, kY = 160.0f;
}  // namespace awake_margins

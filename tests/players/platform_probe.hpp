#pragma once
// The platform as the players' tests see it (platform_probe.cpp).

#include <vector>

namespace platform_probe {

// A fresh desktop platform: nobody plays.
void Reset();
// The devices whose users play, in device order.
std::vector<int> PlayingControllers();

}  // namespace platform_probe

#pragma once
// A hold on the running engine's scenes. While held, the behaviours of every
// scene but the persistent one wait as they are: none starts, steps or
// updates, no routine or delayed call runs and the game time stands (the
// unscaled clock runs on). The services and the persistent scene's
// behaviours go on. A hold takes effect at once; letting go, from the
// engine's next frame on.

namespace engine {

void HoldScenes(bool held);
bool ScenesHeld();

}  // namespace engine

#pragma once
// The camera's options come from the player's options: the program installs
// this source as it starts. A test that gives the camera options of its own
// installs it again when it is done, so the tests after it read the player's.

namespace view_options_source {

// Makes the view's options read from, and keep the post-effects level in, the
// player's options of the running engine.
void Install();

}  // namespace view_options_source

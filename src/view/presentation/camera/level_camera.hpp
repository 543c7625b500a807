#pragma once
// What the view adds to the level's main camera once the level scene has made
// and placed it (map/level_scene.hpp): the rig that keeps the layer cameras in
// step and its records, then, once the effects have put the following camera
// on it, the arrows that show which way a scrolling view moves. Set up for the
// level scene when the program starts.

namespace engine {
class GameObject;
}  // namespace engine

namespace level_camera {

void AddRig(engine::GameObject& camera);
// Nothing without a following camera on it.
void AddScrollArrows(engine::GameObject& camera);

}  // namespace level_camera

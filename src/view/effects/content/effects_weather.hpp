#pragma once
// The level's weather: fog bands and a sun that go with the view in city levels,
// a red haze in hell, and the rain and ash that fall from above the view when a
// level has them. The effects controller decides which show.

namespace engine {
class GameObject;
}
class EffectsController;

namespace effects_content {

// Makes the weather objects, switched off, and hands them to the controller; fog,
// haze and sun go under `camera` when there is one.
void AddWeather(engine::GameObject& root, EffectsController& controller,
                engine::GameObject* camera);

}  // namespace effects_content

#pragma once
// The looks a template is dressed in while it is made: a soldier's voice clips,
// the bubbles over his head, the pieces he flies apart into, a pickup's sprite.
// The simulation builds what a template is and calls `Dress` where a look goes
// on; what is shown registers, when the program starts, the code that adds that
// look under the dressing's name. With nothing registered (a headless run) the
// call does nothing and the template is the same game without its looks.
//
// A dressing must add its components and children, and draw its random values,
// only where the simulation calls it, so every peer builds the same template.

#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace template_dressing {

// Dresses `go` (a template, or part of one, being made). `part` is the
// component the look is for (a unit, a brain) or null; `value` is a size the
// dressing names (a height over the feet, a scale), 0 when it needs none.
using Dressing = void (*)(engine::GameObject& go, engine::Component* part, float value);

// Registers `dressing` under `name` (the last registration of a name holds;
// registering null takes the look away).
void Register(std::string_view name, Dressing dressing);
// Calls the dressing registered under `name`, if any; true when one ran.
bool Dress(std::string_view name, engine::GameObject& go, engine::Component* part = nullptr,
           float value = 0.0f);
// The dressing registered under `name`, or null.
Dressing Find(std::string_view name);
// The first component on `go` past its transform (the holder a dressing put at
// the root of a template), or null when nothing was added.
engine::Component* FirstPart(const engine::GameObject& go);

}  // namespace template_dressing

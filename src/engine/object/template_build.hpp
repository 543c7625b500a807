#pragma once
// Whether this thread is building one of the engine's templates (Engine::FindTemplate
// runs a template's builder the first time the template is asked for). A template
// is a pattern to copy, not an object of the world: what counts the world's
// objects as they are made leaves out those made while this holds.

namespace engine {

bool BuildingTemplate() noexcept;

}  // namespace engine

#pragma once
// The templates the boot creates. Their data is content: the built-in resources
// "Main" and "GameSystems" are template assets whose documents hold the fields.
//
//   Main.template         {"template": "Main", "prefabs": ["GameSystems"]}
//   GameSystems.template  {"template": "GameSystems", "fnServerUrl": ..., ...}
//
// "prefabs" names the template resources the boot creates, in order.

namespace engine {
class Engine;
}

namespace Corvane {

// Registers the "Main" and "GameSystems" template builders with the engine.
void RegisterFrameworkTemplates(engine::Engine& engine);

}  // namespace Corvane

#pragma once
// The templates the players' code makes over the network: "Player", the object
// of one taken slot, and "Hero", the hero every type makes until the roster
// gives each its own (the app dresses it with its sprite). Both join the list
// of templates peers may make for each other.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace players {
void RegisterTemplates(engine::Engine& e);
// What every hero template holds: the character and its rules.
void BuildHero(engine::GameObject& go);
}  // namespace players

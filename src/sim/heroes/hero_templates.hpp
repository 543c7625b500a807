#pragma once
// The templates of the playable heroes, registered with the engine by name
// ("Hero Vintrell" and so on): each hero's class, gun, fire rate and special.
// Every template value of a hero sits here.

#include <functional>
#include <string>
#include <vector>

#include "heroes/hero_type.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace hero_templates {

// The template name of a hero ("Hero " and the hero's name); empty for a hero
// that has none yet.
std::string TemplateName(HeroType hero);

// The template of the gunmen pair's third gunman (on no roster).
extern const char* const kQuarrowTemplate;

// The heroes that have a template, in the roster's order.
std::vector<HeroType> Roster();

// Registers the heroes' templates once; `dress`, when given, finishes each hero
// made from them (the app gives it its look).
void Register(engine::Engine& e, std::function<void(engine::GameObject&)> dress = {});

}  // namespace hero_templates

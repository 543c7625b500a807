#pragma once
// The level objects the themes hold. Each object registers its template in its
// own file with one line,
//
//     KAVOX_LEVEL_OBJECT("Jungle Checkpoint", level_object_templates::CheckPointTemplate);
//
// naming the engine template and what registers it (a function taking the
// engine and the name; a few objects register more templates beside it, the
// torture post its villagers, the zipline pole its cable). The theme registers
// them all with one call, and its holder's fields name them. The registrations
// are always taken in the order of their template names, whatever order the
// files were linked or started in, so every peer builds the same.

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace level_object_registry {

using Register = void (*)(engine::Engine& e, const std::string& name);

// One level object's template.
struct LevelObjectTemplate {
    const char* name = nullptr;  // the engine template, "Jungle Checkpoint"
    Register registerTemplate = nullptr;
};

// Notes a registration (the registrars' work, as files start).
void Note(const LevelObjectTemplate& object);
// The registrations by template name. Two of one name are a fault of the
// game's: it throws.
std::vector<LevelObjectTemplate> Sorted(std::vector<LevelObjectTemplate> objects);
// Every registered level object, by template name.
std::vector<LevelObjectTemplate> All();
// Registers every level object's engine template.
void RegisterTemplates(engine::Engine& e);

struct Registrar {
    Registrar(const char* name, Register registerTemplate) { Note({name, registerTemplate}); }
};

}  // namespace level_object_registry

// Registers a level object's template: its name and what registers it.
#define KAVOX_LEVEL_OBJECT(...)                                                           \
    static const ::level_object_registry::Registrar KAVOX_DETAIL_CAT(kavox_level_object_, \
                                                                     __LINE__) {          \
        __VA_ARGS__                                                                       \
    }

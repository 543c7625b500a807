/*
 * Collects the registrations that static registrars make as the program starts, and replays them
 * in name order on an engine. The noted list itself stays unsorted: All sorts a copy, so templates
 * can be registered on several engines.
 */
#include "objects/level_object_registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace level_object_registry {

namespace {
// Held inside the function so that it is built on first use: a registrar in another file may run
// before this file's statics are ready.
std::vector<LevelObjectTemplate>& Noted() {
    static std::vector<LevelObjectTemplate> noted;
    return noted;
}
}  // namespace

void Note(const LevelObjectTemplate& object) {
    Noted().push_back(object);
}

std::vector<LevelObjectTemplate> Sorted(std::vector<LevelObjectTemplate> objects) {
    std::sort(objects.begin(), objects.end(),
              [](const LevelObjectTemplate& a, const LevelObjectTemplate& b) {
                  return std::string_view(a.name) < std::string_view(b.name);
              });
    // Sorting has put equal names side by side, so comparing neighbours finds a double.
    for (std::size_t i = 1; i < objects.size(); ++i)
        if (std::string_view(objects[i - 1].name) == objects[i].name)
            throw std::logic_error(std::string("two level objects are named ") + objects[i].name);
    return objects;
}

std::vector<LevelObjectTemplate> All() {
    return Sorted(Noted());
}

void RegisterTemplates(engine::Engine& e) {
    for (const LevelObjectTemplate& object : All()) object.registerTemplate(e, object.name);
}

}  // namespace level_object_registry

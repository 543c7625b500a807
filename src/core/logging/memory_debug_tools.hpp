#pragma once
// A developer aid for hunting leaked engine objects: counts of the loaded objects
// of the running engine by name or by type, compared between two moments, and
// the objects of one name or type.

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/bag.hpp"
#include "engine/engine.hpp"

namespace DovrinGames::Logging {

class MemoryDebugTools {
  public:
    // Every scene object and component of the running engine, in creation order.
    static std::vector<engine::Object*> GetAllObjects();
    static Bag<std::string> GetCountsByName();
    // Keyed by the full name of each object's type ("engine.Transform").
    static Bag<std::string> GetCountsByType();
    // Keys whose counts differ; a key of both bags is listed once per bag.
    static std::vector<std::string> ObjectsWithDifferentCounts(const Bag<std::string>& counter1,
                                                               const Bag<std::string>& counter2);
    // Keys counted once in the first bag and twice in the second (listed twice).
    static std::vector<std::string> SingleObjectsThatDoubled(const Bag<std::string>& counter1,
                                                             const Bag<std::string>& counter2);
    static std::vector<engine::Object*> FindObjectsWithName(std::string_view name);
    // Compares the type's short name ("Transform").
    static std::vector<engine::Object*> FindObjectsWithType(std::string_view typeName);

    static std::string NameOf(const engine::Object& o);
    static const engine::TypeInfo& TypeOf(const engine::Object& o);
};

}  // namespace DovrinGames::Logging

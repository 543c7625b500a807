#include "net/method_name.hpp"

#include <unordered_set>

#include "engine/reflect/type_info.hpp"

namespace {
// Every method name of every registered class, made once. The set's entries
// never move, so a pointer to one lasts as long as the program.
const std::unordered_set<std::string>& RegisteredNames() {
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> out;
        for (const engine::TypeInfo* type : engine::TypeInfo::All())
            for (const engine::MethodInfo& m : type->methods_) out.insert(m.name);
        return out;
    }();
    return names;
}
}  // namespace

const std::string* FindRegisteredMethodName(std::string_view name) {
    const std::unordered_set<std::string>& names = RegisteredNames();
    // The set is asked with a text of the name (names are short: no allocation).
    auto it = names.find(std::string(name));
    return it == names.end() ? nullptr : &*it;
}

MethodName MethodName::Of(std::string_view name) {
    if (const std::string* found = FindRegisteredMethodName(name)) return Registered(*found);
    return MethodName(name);
}

/*
 * Keeps sender checks in one list that Declare fills and Find searches in declaration order,
 * matching subclasses too.
 */
#include "net/rpc_checks.hpp"

#include <utility>
#include <vector>

namespace Networking {

namespace {
struct Entry {
    std::type_index cls;
    std::string name;
    RPCChecks::Check check;
};
// Built on first use, so a Declare run during static initialization finds it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void RPCChecks::Declare(std::type_index cls, std::string name, Check check) {
    for (Entry& e : Entries())
        if (e.cls == cls && e.name == name) {
            e.check = std::move(check);
            return;
        }
    Entries().push_back({cls, std::move(name), std::move(check)});
}

const RPCChecks::Check* RPCChecks::Find(const engine::TypeInfo& cls, std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.name != name) continue;
        const engine::TypeInfo* declared = engine::TypeInfo::Find(e.cls);
        // The earliest matching declaration wins, even over one for a nearer class; a later
        // Declare may invalidate the pointer.
        if (declared != nullptr && cls.IsA(*declared)) return &e.check;
    }
    return nullptr;
}

}  // namespace Networking

/*
 * Keeps the process-wide tables that map names and C++ types to TypeInfo, and answers questions
 * that span a class and its bases by following base_ links. Registrars add entries during static
 * initialisation, and the Find functions and All read them afterwards. Nothing here locks, so
 * registration must be over before threads share the tables.
 */
#include "engine/reflect/type_info.hpp"

#include <algorithm>
#include <map>

namespace engine {

namespace {
struct Tables {
    // std::less<> allows look-up by string_view without building a string; the map's order is also
    // what sorts All.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};
Tables& tables() {
    // Built on first use, so registrars in different source files may run in any order.
    static Tables t;
    return t;
}
}  // namespace

bool PropertyInfo::HasMarker(std::string_view m) const {
    return std::find(markers.begin(), markers.end(), m) != markers.end();
}

TypeInfo::TypeInfo(std::string name, std::type_index type, const TypeInfo* base)
    : name_(std::move(name)), type_(type), base_(base) {}

// The view points into name_, so it must not outlive this TypeInfo.
std::string_view TypeInfo::shortName() const {
    std::string_view n = name_;
    auto dot = n.rfind('.');
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, which relies on one TypeInfo per class.
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view name) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) out.push_back(&m);
    return out;
}

// The first match wins: derived classes before bases, then registration order. A null argument
// fits every object pointer parameter, so that order settles such overloads.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, Args args) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name && m.accepts(args)) return &m;
    return nullptr;
}

std::vector<const PropertyInfo*> TypeInfo::Properties() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const PropertyInfo*> out;
    // The chain was gathered from derived to base, so it is read backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& p : (*it)->properties_) out.push_back(&p);
    return out;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : tables().byName) out.push_back(info);
    return out;
}

namespace detail {

TypeRegistrar::TypeRegistrar(const TypeInfo& (*get)()) {
    RegisterTypeInfo(get());
}

void RegisterTypeInfo(const TypeInfo& info) {
    auto& t = tables();
    // Stores only the address, so info must outlive the tables; emplace keeps the first entry when
    // a name or type repeats.
    t.byName.emplace(info.name(), &info);
    t.byType.emplace(info.type(), &info);
}

// "engine::shapes::Probe" becomes "engine.shapes.Probe"; spaces are dropped and a lone colon
// stays.
std::string DottedName(std::string_view cppName) {
    std::string out;
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (cppName[i] != ' ') {
            out += cppName[i];
        }
    }
    return out;
}

}  // namespace detail
}  // namespace engine

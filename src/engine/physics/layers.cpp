/*
 * Layer names sit in a fixed array where an empty string means unnamed, and the LayerMask helpers
 * look them up in the running engine's table at each call.
 */
#include "engine/physics/layers.hpp"

#include <stdexcept>

#include "engine/engine.hpp"

namespace engine {

namespace {
EngineLocal<LayerTable> g_table;
// NameOf returns a reference, so its out-of-range answer must outlive the call.
const std::string kNoName;
}  // namespace

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerTable::SetName(int index, std::string name) {
    if (index < 0 || index >= kCount)
        throw std::out_of_range("Layer index " + std::to_string(index) + " is outside 0..31");
    // An empty name skips the duplicate check, so several layers can be unnamed at once.
    if (!name.empty()) {
        int other = IndexOf(name);
        if (other >= 0 && other != index)
            throw std::invalid_argument("Layer name \"" + name + "\" is already layer " +
                                        std::to_string(other));
    }
    names_[static_cast<std::size_t>(index)] = std::move(name);
}

int LayerTable::IndexOf(std::string_view name) const {
    // Without this, an empty name would match the first unnamed slot, index 3 in a new table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerTable::NameOf(int index) const {
    if (index < 0 || index >= kCount) return kNoName;
    return names_[static_cast<std::size_t>(index)];
}

LayerTable& LayerTable::Current() {
    return g_table.get();
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const LayerTable& t = LayerTable::Current();
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int i = t.IndexOf(n);
        // The unsigned shift keeps bit 31 well defined; in a new table "Default" and "Water" give
        // 1 | 16 = 17.
        if (i >= 0) mask |= 1u << i;
    }
    return static_cast<std::int32_t>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
    return LayerTable::Current().IndexOf(name);
}

std::string LayerMask::LayerToName(int layer) {
    return LayerTable::Current().NameOf(layer);
}

}  // namespace engine

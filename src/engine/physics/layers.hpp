#pragma once
// Named layers: every scene object sits on one of 32 layers (its index, 0..31),
// and queries take a mask with one bit per layer. Each engine keeps its own table
// of names; the game names its layers once when it starts. Indices 0, 1, 2, 4 and
// 5 come named ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
  public:
    static constexpr int kCount = 32;

    LayerTable();
    // Names layer `index`; raises std::out_of_range for an index outside 0..31
    // and std::invalid_argument for a name another layer already has.
    void SetName(int index, std::string name);
    // The layer of this name, or -1.
    int IndexOf(std::string_view name) const;
    // The name of the layer, or "" for an unnamed or out-of-range index.
    const std::string& NameOf(int index) const;

    // The table of the running engine.
    static LayerTable& Current();

  private:
    std::array<std::string, kCount> names_;
};

struct LayerMask {
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t v) : value(v) {}          // NOLINT: masks pass as ints
    constexpr operator std::int32_t() const { return value; }  // NOLINT

    // The mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
};

namespace Layers {
// Every layer but "Ignore Raycast": the mask queries use when none is given.
inline constexpr std::int32_t kDefaultRaycastLayers = ~(1 << 2);
inline constexpr std::int32_t kAllLayers = ~0;
}  // namespace Layers

}  // namespace engine

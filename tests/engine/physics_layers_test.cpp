/*
 * Checks that layer names, indices and bit masks agree, setting names in the table of the engine
 * in scope and reading them back through LayerMask.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/physics/layers.hpp"

using engine::LayerMask;
using engine::LayerTable;

namespace {

TEST(Layers, NamesIndicesAndMasks) {
    engine::Engine a, b;
    {
        engine::Engine::Scope s(a);
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
        LayerTable::Current().SetName(8, "Ground");
        LayerTable::Current().SetName(12, "Ladders");
        LayerTable::Current().SetName(31, "Finish");
        EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
        EXPECT_EQ(LayerMask::LayerToName(12), "Ladders");
        EXPECT_EQ(LayerMask::GetMask({"Ground", "Ladders"}), (1 << 8) | (1 << 12));
        // Layer 31 lands on the sign bit, so the mask is negative as a signed 32-bit value; the
        // expected bits are written unsigned, then cast.
        EXPECT_EQ(LayerMask::GetMask({"Finish"}), static_cast<std::int32_t>(0x80000000u));
        // An unknown name adds no bit; its index of -1 must not reach the shift.
        EXPECT_EQ(LayerMask::GetMask({"Ground", "Nothing"}), 1 << 8);
        EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
        EXPECT_EQ(LayerMask::NameToLayer(""), -1);
        EXPECT_EQ(LayerMask::LayerToName(40), "");
        // Layer 8 still holds this name, so index 9 is refused although it is in range.
        EXPECT_THROW(LayerTable::Current().SetName(9, "Ground"), std::invalid_argument);
        EXPECT_THROW(LayerTable::Current().SetName(32, "Far"), std::out_of_range);
        // Renaming a layer frees its old name.
        LayerTable::Current().SetName(8, "Earth");
        EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    }
    {
        engine::Engine::Scope s(b);
        EXPECT_EQ(LayerMask::NameToLayer("Earth"), -1);  // each engine has its own table
    }
}

}  // namespace

/*
 * Creates objects with one repeated name inside a scoped engine and checks that the counts,
 * differences and searches taken from live objects agree.
 */
#include <gtest/gtest.h>

#include "core/logging/memory_debug_tools.hpp"

using DovrinGames::Logging::MemoryDebugTools;

TEST(MemoryDebugTools, CountsCompareAndFind) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    e.CreateObject("Crate");
    auto before = MemoryDebugTools::GetCountsByName();
    EXPECT_EQ(before.GetCount("Crate"), 2);  // the object and its transform
    e.CreateObject("Crate");
    auto after = MemoryDebugTools::GetCountsByName();
    // The name count rises from 2 to 4, and the list repeats the name once for each unit of
    // difference.
    EXPECT_EQ(MemoryDebugTools::ObjectsWithDifferentCounts(before, after),
              (std::vector<std::string>{"Crate", "Crate"}));
    EXPECT_EQ(MemoryDebugTools::GetCountsByType().GetCount("engine.Transform"), 2);
    EXPECT_EQ(MemoryDebugTools::FindObjectsWithType("Transform").size(), 2u);
    // Matching respects case, so the lower-case name finds nothing.
    EXPECT_EQ(MemoryDebugTools::FindObjectsWithName("crate").size(), 0u);

    DovrinGames::Logging::Bag<std::string> once, twice;
    once.Add("x");
    twice.Add("x");
    twice.Add("x");
    // "x" goes from 1 to 2, an exact doubling, and is listed twice.
    EXPECT_EQ(MemoryDebugTools::SingleObjectsThatDoubled(once, twice),
              (std::vector<std::string>{"x", "x"}));
}

/*
 * Checks prefix lookup over UTF-16 words and the bounds and copying of a resizable array of flags.
 */
#include <gtest/gtest.h>

#include "core/collections/prefix_tree.hpp"
#include "core/framework_errors.hpp"

using PrefixTreeNampeSpace::PrefixTree;

TEST(PrefixTree, MatchesComeDepthFirstInInsertionOrder) {
    PrefixTree t;
    for (auto w : {u"car", u"cat", u"ca"}) t.AddWord(w);
    // "ca" was added last but comes first, because a node's own word precedes those below it;
    // "car" and "cat" keep insertion order.
    EXPECT_EQ(t.GetMatches(u"ca"), (std::vector<std::u16string>{u"ca", u"car", u"cat"}));
    EXPECT_TRUE(t.GetMatches(u"cart").empty());
    EXPECT_TRUE(t.Find(u"c"));
    EXPECT_TRUE(t.Find(u""));
    EXPECT_FALSE(t.Find(u"d"));
    // The empty prefix starts at the root, and the words come back with a leading space.
    EXPECT_EQ(t.GetMatches(u""), (std::vector<std::u16string>{u" ca", u" car", u" cat"}));
    const auto* first = &t.GetMatches(u"car");
    // Both calls return the same list, refilled by the second one, so a caller must copy a result
    // it wants to keep.
    EXPECT_EQ(first, &t.GetMatches(u"cat"));
    EXPECT_EQ(*first, std::vector<std::u16string>{u"cat"});
}

TEST(PrefixTree, CaseSensitiveAndIdempotent) {
    PrefixTree t;
    t.AddWord(u"Car");
    t.AddWord(u"Car");
    t.AddWord(u"");
    EXPECT_TRUE(t.GetMatches(u"ca").empty());
    EXPECT_EQ(t.GetMatches(u"C").size(), 1u);
    EXPECT_EQ(t.Root().Subtree.size(), 1u);
}

TEST(BoolArray, ResizeCopiesAndIndexErrors) {
    BoolArray a(3);
    a.Set(0, true);
    a.Set(2, true);
    a.Resize(5);
    EXPECT_EQ(a.Values(), (std::vector<bool>{true, false, true, false, false}));
    a.Resize(1);
    EXPECT_EQ(a.Values(), std::vector<bool>{true});
    std::vector<bool> source{false, true};
    BoolArray b(source);
    source[0] = true;
    EXPECT_FALSE(b[0]);
    // Two values make index 2 the first one out of range.
    EXPECT_THROW(b[2], Corvane::IndexOutOfRangeError);
    EXPECT_THROW(b.Set(-1, true), Corvane::IndexOutOfRangeError);
    EXPECT_THROW(b.Resize(-1), Corvane::ArgumentError);
    EXPECT_EQ(BoolArray().Length(), 0);
}

/*
 * Exercises a quad tree that files raw item pointers by their bounding rectangles. A node splits
 * into quarters when it holds too many items, and items that fit no quarter stay where they are.
 * Queries walk the nodes that meet the search area, so the results depend both on an item's
 * current rectangle and on the node it is filed in. The tests therefore change rectangles in place
 * and call Move, then look at queries and at the shape of the tree.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/collections/quad_tree.hpp"

using namespace DovrinGames::Collections;

namespace {

struct Box : IQuadTreeStorableObject {
    engine::Rect rect;
    explicit Box(engine::Rect r) : rect(r) {}
    engine::Rect Bounds() const override { return rect; }
};

// A tree over (0, 0, 100, 100) and boxes that live as long as the fixture.
struct Field {
    QuadTree<Box> tree{0, 0, 100, 100};
    // A deque keeps existing elements in place when it grows at the end, so the pointers held by
    // the tree stay valid.
    std::deque<Box> boxes;
    Box* Add(float x, float y, float w = 1, float h = 1) {
        boxes.emplace_back(engine::Rect(x, y, w, h));
        tree.Add(&boxes.back());
        return &boxes.back();
    }
};

}  // namespace

TEST(QuadTree, NinthItemSubdividesAndStraddlersStay) {
    Field f;
    // Eight boxes with x from 5 to 75 and y alternating between 5 and 55 still fit in the
    // undivided root.
    for (int i = 0; i < 8; ++i) f.Add(5.0f + i * 10.0f, 5.0f + (i % 2) * 50.0f);
    EXPECT_FALSE(f.tree.Root().HasChildren());
    // It spans 45 to 55 on both axes and crosses the middle lines at 50, so no quarter can hold
    // it. The other eight move down.
    Box* straddler = f.Add(45, 45, 10, 10);
    ASSERT_TRUE(f.tree.Root().HasChildren());
    EXPECT_EQ(f.tree.Root().Objects().size(), 1u);
    EXPECT_EQ(f.tree.Root().Objects()[0]->Item, straddler);
    EXPECT_EQ(f.tree.Count(), 9);
    EXPECT_EQ(f.tree.Root().Count(), 9);
}

TEST(QuadTree, ItemsOutsideTheBoundsLiveAtTheRootOnce) {
    Field f;
    Box* outside = f.Add(150, 150, 5, 5);
    Box* partly = f.Add(95, 95, 10, 10);
    for (int i = 0; i < 10; ++i) f.Add(1.0f + i, 1.0f);
    EXPECT_EQ(f.tree.Count(), 12);
    // The area ends at 110, yet the box at 150 is returned: when a query contains the tree's
    // bounds, items are taken without a test of their own rectangles.
    auto all = f.tree.GetObjects(engine::Rect(-10, -10, 120, 120));  // contains the whole tree
    EXPECT_EQ(std::count(all.begin(), all.end(), outside), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), partly), 1);
    EXPECT_EQ(all.size(), 12u);
    // This area does not contain the tree, so rectangles are tested and the box at 150 drops out.
    EXPECT_EQ(f.tree.GetObjects(engine::Rect(90, 90, 20, 20)), std::vector<Box*>{partly});
    EXPECT_TRUE(f.tree.Remove(outside));
    all = f.tree.GetObjects(engine::Rect(-10, -10, 500, 500));
    EXPECT_EQ(std::count(all.begin(), all.end(), outside), 0);
}

TEST(QuadTree, TouchingEdgesDoNotMatch) {
    Field f;
    f.Add(10, 10, 5, 5);
    // The box ends at x = 15 where this area begins; a shared edge has no overlap. Starting at 14
    // gives one unit of overlap.
    EXPECT_TRUE(f.tree.GetObjects(engine::Rect(15, 10, 5, 5)).empty());
    EXPECT_EQ(f.tree.GetObjects(engine::Rect(14, 10, 5, 5)).size(), 1u);
}

TEST(QuadTree, MoveRelocatesAndDropsEmptiedQuarters) {
    Field f;
    std::vector<Box*> topLeft;
    for (int i = 0; i < 9; ++i) topLeft.push_back(f.Add(1.0f + i * 4.0f, 1.0f));
    const auto* tl = f.tree.Root().TopLeftChild();
    ASSERT_NE(tl, nullptr);
    Box* mover = topLeft[0];
    // The tree is not told of a changed rectangle, so Move must follow before queries can rely on
    // it.
    mover->rect = engine::Rect(80, 80, 1, 1);
    EXPECT_TRUE(f.tree.Move(mover));
    EXPECT_EQ(f.tree.GetObjects(engine::Rect(75, 75, 10, 10)), std::vector<Box*>{mover});
    for (std::size_t i = 1; i < topLeft.size(); ++i) f.tree.Remove(topLeft[i]);
    f.tree.Remove(mover);
    // Once the last item is gone, the emptied quarters are dropped and the root is a leaf again.
    // The pointer to the old quarter must not be used from here on.
    EXPECT_FALSE(f.tree.Root().HasChildren());
    EXPECT_TRUE(f.tree.Root().IsEmptyLeaf());

    Box stranger(engine::Rect(1, 1, 1, 1));
    EXPECT_FALSE(f.tree.Move(&stranger));
}

TEST(QuadTree, MoveOutOfBoundsLeavesTheItemInItsOldNode) {
    Field f;
    std::vector<Box*> items;
    for (int i = 0; i < 9; ++i) items.push_back(f.Add(1.0f + i * 4.0f, 1.0f));
    Box* b = items[3];
    b->rect = engine::Rect(200, 200, 1, 1);
    // Move reports true because the item is known, although it stays filed in its old node. The
    // search around its new place therefore misses it.
    EXPECT_TRUE(f.tree.Move(b));
    EXPECT_TRUE(f.tree.GetObjects(engine::Rect(190, 190, 20, 20)).empty());
    auto wide = f.tree.GetObjects(engine::Rect(1, 1, 250, 250));  // overlaps its old quarter too
    EXPECT_EQ(std::count(wide.begin(), wide.end(), b), 1);
}

TEST(QuadTree, ManyItemsInOneSpotStopAtTheDepthLimit) {
    Field f;
    // Items at one point cannot be separated by splitting, so without a depth limit subdivision
    // would go on without end.
    for (int i = 0; i < 200; ++i) f.Add(10, 10, 0, 0);
    // A std::function gives the lambda a name through which it can call itself.
    std::function<int(const QuadTreeNode<Box>&)> deepest = [&](const QuadTreeNode<Box>& n) {
        int d = n.Depth();
        if (n.HasChildren())
            for (auto* c :
                 {n.TopLeftChild(), n.TopRightChild(), n.BottomLeftChild(), n.BottomRightChild()})
                d = std::max(d, deepest(*c));
        return d;
    };
    EXPECT_EQ(deepest(f.tree.Root()), QuadTreeNode<Box>::MaxDepth);
    EXPECT_EQ(f.tree.GetObjects(engine::Rect(9, 9, 2, 2)).size(), 200u);
    f.tree.Clear();
    EXPECT_EQ(f.tree.Count(), 0);
    EXPECT_TRUE(f.tree.Root().IsEmptyLeaf());
}

TEST(QuadTree, ArgumentAndDuplicateErrors) {
    Field f;
    Box* b = f.Add(1, 1);
    EXPECT_THROW(f.tree.Add(b), Corvane::DuplicateKeyError);
    // The refused duplicate leaves the count as it was.
    EXPECT_EQ(f.tree.Count(), 1);
    try {
        f.tree.Add(nullptr);
        FAIL();
    } catch (const Corvane::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "item");
    }
    EXPECT_THROW(f.tree.Remove(nullptr), Corvane::ArgumentNullError);
    EXPECT_THROW(f.tree.GetObjects(engine::Rect(), nullptr), Corvane::ArgumentNullError);
    Box* c = f.Add(50, 50);
    EXPECT_EQ(f.tree.GetAllObjects(), (std::vector<Box*>{b, c}));
    std::vector<Box*> copy(3);
    f.tree.CopyTo(copy, 1);
    // Copying starts at index 1, so slot 0 keeps its null.
    EXPECT_EQ(copy, (std::vector<Box*>{nullptr, b, c}));
}

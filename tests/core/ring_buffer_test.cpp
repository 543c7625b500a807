/*
 * Checks a fixed-capacity ring buffer and a counting bag. The buffer overwrites the opposite end
 * when full, so the tests compare its logical order after pushes, pops and wrapping. Its
 * enumerators are tied to the contents at the time they were made and report later changes. The
 * bag tests cover counting, arithmetic between bags and the order of ranked keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/logging/bag.hpp"
#include "core/logging/ring_buffer.hpp"

using DovrinGames::Logging::Bag;
using DovrinGames::Logging::RingBuffer;

namespace {

// Returns the message of the exception, or an empty string when nothing is thrown, so a missing
// error fails the comparison with an expected text.
template <class F>
std::string ErrorText(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// More items than the capacity are allowed; the oldest ones are overwritten.
RingBuffer<int> Filled(int capacity, std::initializer_list<int> items) {
    RingBuffer<int> b(capacity);
    for (int i : items) b.PushBack(i);
    return b;
}

}  // namespace

TEST(RingBuffer, PushesOnAFullBufferOverwriteTheOppositeEnd) {
    // The fourth push overwrites 1, the oldest item.
    auto b = Filled(3, {1, 2, 3, 4});
    EXPECT_EQ(b.ToVector(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(b.Head(), 2);
    EXPECT_EQ(b.Tail(), 4);
    EXPECT_EQ(b[0], 2);
    // The buffer is full with 2, 3, 4, so pushing at the front drops 4 at the back.
    b.PushFront(0);
    EXPECT_EQ(b.ToVector(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(b.PopBack(), 3);
    EXPECT_EQ(b.PopFront(), 0);
    EXPECT_EQ(b.ToVector(), (std::vector<int>{2}));
}

TEST(RingBuffer, CopyToWorksWhetherOrNotItemsWrap) {
    auto b = Filled(4, {1, 2, 3});
    // Moves the start to slot 1, so the next two pushes fill slot 3 and then slot 0. Copying must
    // then join two stretches.
    b.PopFront();
    std::vector<int> out(2);
    b.CopyTo(&out, 0);
    EXPECT_EQ(out, (std::vector<int>{2, 3}));
    b.PushBack(4);
    b.PushBack(5);  // wraps into slot 0
    // The -1 filler shows that copying from index 1 leaves the slots before and after the items
    // untouched.
    std::vector<int> wide(6, -1);
    b.CopyTo(&wide, 1);
    EXPECT_EQ(wide, (std::vector<int>{-1, 2, 3, 4, 5, -1}));
    std::vector<int> small(3);
    EXPECT_EQ(ErrorText([&] { b.CopyTo(&small, 0); }),
              "Destination array is not large enough to contain all items.");
    EXPECT_THROW(b.CopyTo(nullptr, 0), Corvane::ArgumentNullError);
    EXPECT_THROW(b.CopyTo(&wide, -1), Corvane::ArgumentOutOfRangeError);
}

TEST(RingBuffer, ConstructorsCheckCapacityAndStartingItems) {
    RingBuffer<int> full(std::vector<int>{1, 2, 3}, 3);
    EXPECT_TRUE(full.IsFull());
    // A buffer built with as many items as its capacity starts full, so the first push already
    // overwrites 1.
    full.PushBack(9);
    EXPECT_EQ(full.ToVector(), (std::vector<int>{2, 3, 9}));
    EXPECT_EQ(ErrorText([] {
                  RingBuffer<int>(std::vector<int>{1, 2, 3, 4}, 3);
              }),
              "Too many items to fit in the ring buffer.");
    for (int bad : {0, -1}) {
        try {
            RingBuffer<int> b(bad);
            FAIL();
        } catch (const Corvane::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "capacity");
            EXPECT_STREQ(e.what(), "Ring buffer cannot have zero or negative capacity.");
        }
    }
}

TEST(RingBuffer, BufferBuiltFromNoItemsDropsPushesInsteadOfCrashing) {
    // Building from an empty list gives capacity 0, which the capacity constructor refuses. Such a
    // buffer is full and empty at once, so pushes are dropped and pops throw.
    RingBuffer<int> b(std::vector<int>{});
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_TRUE(b.IsFull());
    b.PushBack(1);
    b.PushFront(2);
    EXPECT_EQ(b.Count(), 0);
    EXPECT_THROW(b.PopFront(), Corvane::InvalidOperationError);
    EXPECT_EQ(b.IndexOf(1), -1);
}

TEST(RingBuffer, ErrorsOnEmptyAndBadPositions) {
    RingBuffer<int> b(2);
    for (auto op : std::vector<std::function<void()>>{[&] { b.Head(); }, [&] { b.Tail(); },
                                                      [&] { b.PopFront(); }, [&] { b.PopBack(); }})
        EXPECT_EQ(ErrorText(op), "The ring buffer is empty.");
    b.PushBack(7);
    EXPECT_EQ(ErrorText([&] { b[-1]; }), "Provided index (-1) cannot be negative.");
    // The limit is the number of items, not the capacity: slot 1 exists but holds nothing yet.
    EXPECT_EQ(ErrorText([&] { b.Set(1, 0); }), "Index 1 is out of range. Buffer contains 1 items.");
    EXPECT_THROW(b.Insert(0, 1), Corvane::NotSupportedError);
    EXPECT_THROW(b.RemoveAt(0), Corvane::NotSupportedError);
    EXPECT_THROW(b.Remove(7), Corvane::NotSupportedError);
}

TEST(RingBuffer, EqualityFindsNotANumber) {
    RingBuffer<float> b(3);
    b.PushBack(1.0f);
    b.PushBack(std::nanf(""));
    // NaN does not equal itself under ==, so a search with that operator alone would miss it.
    EXPECT_TRUE(b.Contains(std::nanf("")));
    EXPECT_EQ(b.IndexOf(std::nanf("")), 1);
    EXPECT_EQ(b.IndexOf(5.0f), -1);
}

TEST(RingBuffer, EnumeratorNoticesChanges) {
    auto b = Filled(3, {1, 2});
    auto e = b.GetEnumerator();
    EXPECT_THROW(e.Current(), Corvane::InvalidOperationError);  // before the first advance
    b.PushBack(3);
    // MoveNext still succeeds after the change; it is reading Current that reports it.
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(ErrorText([&] { e.Current(); }), "Underlying collection has changed.");
    // Reset goes back to the start but does not accept the new contents, so the enumerator stays
    // invalid and a new one is needed.
    e.Reset();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(ErrorText([&] { e.Current(); }), "Underlying collection has changed.");

    auto f = b.GetEnumerator();
    b.Clear();
    // With the buffer emptied there is nothing to advance to, so this returns false instead of
    // throwing.
    EXPECT_FALSE(f.MoveNext());
    EXPECT_EQ(ErrorText([&] { f.Current(); }), "Underlying collection has changed.");

    auto g = b.GetEnumerator();
    g.Dispose();
    EXPECT_THROW(g.MoveNext(), Corvane::ObjectDisposedError);

    auto h = Filled(2, {5, 6});
    auto it = h.GetEnumerator();
    std::vector<int> seen;
    while (it.MoveNext()) seen.push_back(it.Current());
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
}

TEST(Bag, CountsSumsDifferencesAndTop) {
    Bag<std::string> bag;
    // An absent key counts as zero and is not an error.
    EXPECT_EQ(bag.GetCount("x"), 0);
    for (const char* s : {"a", "b", "a"}) bag.Add(s);
    EXPECT_EQ(bag.GetCount("a"), 2);
    EXPECT_EQ(bag.GetTop(1), (std::vector<std::string>{"a"}));
    // Asking for more keys than there are returns those present, highest count first.
    EXPECT_EQ(bag.GetTop(5), (std::vector<std::string>{"a", "b"}));

    Bag<std::string> ties;
    ties.Add("a");
    ties.Add("b");
    // Keys with equal counts come out in reverse order of being added here.
    EXPECT_EQ(ties.GetTop(2), (std::vector<std::string>{"b", "a"}));

    Bag<std::string> twoA;
    twoA.Add("a");
    twoA.Add("a");
    // The bag holds a twice and b once; taking away two a leaves zero, and a key at zero
    // disappears from the result.
    auto diff = bag - twoA;
    EXPECT_EQ(diff.Keys(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(diff.GetCount("b"), 1);

    Bag<std::string> a1, b1;
    a1.Add("a");
    b1.Add("b");
    auto d = a1 - b1;
    EXPECT_EQ(d.GetCount("a"), 1);
    // A key found only in the subtracted bag is kept with a negative count, so a difference shows
    // losses as well as gains.
    EXPECT_EQ(d.GetCount("b"), -1);
    auto sum = bag + b1;
    EXPECT_EQ(sum.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sum.GetCount("b"), 2);

    Bag<std::string> f;
    for (const char* s : {"a", "a", "b", "c"}) f.Add(s);
    // The filter wants the exact count, so "a" with 2 is left out.
    EXPECT_EQ(f.FilterByCount(1), (std::vector<std::string>{"b", "c"}));
}

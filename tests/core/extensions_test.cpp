/*
 * Checks the shared extension helpers: weighted picks, shuffles, the nullable-string byte format,
 * truncation, hierarchy searches, and colour, rectangle and transform edits. Random helpers are
 * fed a scripted generator where the exact pick or the number of draws matters, and the engine's
 * own where only membership or the set of elements does. Tests that need scene objects or that
 * default generator open a Peer first, whose scope makes its engine current for the rest of the
 * test. Byte-level results are compared as spaced hex text, so a mismatch can be read directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/extensions/extensions.hpp"
#include "core/extensions/list_extensions.hpp"
#include "core/extensions/rect_extensions.hpp"
#include "map/map_controller.hpp"

using Corvane::Extensions::ListExtensions;

namespace {

// Replays its list of draws in a loop and counts them, so a test can fix the outcome and also see
// how often the code under test asked. The list must not be empty, because the index is taken
// modulo its size.
struct Fixed : Corvane::Maths::IRandomNumberGenerator {
    explicit Fixed(std::vector<double> v) : values(std::move(v)) {}
    std::vector<double> values;
    std::size_t calls = 0;
    double NextDouble() override { return values[calls++ % values.size()]; }
};

class Tag : public engine::Behaviour {
    KAVOX_COMPONENT(Tag, engine::Behaviour)
};

// The engine is declared before the scope that refers to it. Members are destroyed in reverse
// order, so the scope closes while its engine is still alive.
struct Peer {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

std::string Bytes(const std::string& s) {
    std::string out;
    char buf[4];
    // Reading each char as unsigned keeps bytes above 7F from being sign-extended: C3 prints as
    // "C3 ", not as "FFFFFFC3 ". Two digits, a space and the terminator fill the four-byte buffer
    // exactly.
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    // Drops the last separator; an empty input has none, and pop_back on an empty string is
    // undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace

KAVOX_REGISTER(Tag) {}

TEST(WeightedSelection, IntegerWeightsPickByRunningSum) {
    std::vector<int> weights{0, 5, 5};
    auto w = [](const int& x) { return x; };
    for (int draw = 0; draw < 10; ++draw) {
        // The half step keeps each draw off a boundary. Scaled by the sum of 10, the draws are 0.5
        // to 9.5 against running sums of 0, 5 and 10: 4.5 falls in index 1, 5.5 in index 2, and
        // the zero weight at index 0 is never picked.
        Fixed g({(draw + 0.5) / 10.0});
        EXPECT_EQ(ListExtensions::WeightedSelectionIndex<int>(weights, 10, w, &g), draw < 5 ? 1 : 2)
            << draw;
    }
    std::vector<int> short5{5, 5};
    // The weights add up to 10 but the caller claims 12, so a draw worth 11.5 runs past the last
    // element and must be reported against weightSum.
    Fixed high({11.5 / 12.0});
    try {
        ListExtensions::WeightedSelectionIndex<int>(short5, 12, w, &high);
        FAIL();
    } catch (const Corvane::ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     "Weighted selection exceeded indexable range. Is your weightSum correct?");
        EXPECT_EQ(e.ParamName(), "weightSum");
    }
    // The call counter shows the order of the checks: a zero weightSum is refused before any draw,
    // while the empty collection is refused only after one draw has been used.
    Fixed counting({0.1});
    EXPECT_THROW(ListExtensions::WeightedSelectionIndex<int>(weights, 0, w, &counting),
                 Corvane::ArgumentError);
    EXPECT_EQ(counting.calls, 0u);
    try {
        ListExtensions::WeightedSelectionIndex<int>({}, 3, w, &counting);
        FAIL();
    } catch (const Corvane::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform selection on an empty collection");
    }
    EXPECT_EQ(counting.calls, 1u);
    std::vector<float> fw{0.5f, 1.5f};
    // 0.3 of 2.0 is 0.6, just past the first weight of 0.5, so the second element is returned.
    Fixed g({0.3});
    EXPECT_EQ(ListExtensions::WeightedSelection(
                  fw, 2.0f, [](const float& x) { return x; }, &g),
              1.5f);
}

TEST(Shuffle, InsideOutOrderAndDrawCount) {
    // A draw of zero puts each new element in slot 0 and moves the one there to the end: a, then b
    // a, then c a b. The first element costs a draw too, hence three calls for three elements.
    Fixed zero({0.0});
    EXPECT_EQ(ListExtensions::Shuffle(std::vector<char>{'a', 'b', 'c'}, &zero),
              (std::vector<char>{'c', 'a', 'b'}));
    EXPECT_EQ(zero.calls, 3u);
    Fixed none({0.0});
    EXPECT_TRUE(ListExtensions::Shuffle(std::vector<int>{}, &none).empty());
    EXPECT_EQ(none.calls, 0u);
    Peer p;  // the default generator is the engine's
    auto shuffled = ListExtensions::Shuffle(std::vector<int>{1, 2, 3, 4, 5});
    // The order is random here, so sorting leaves one thing to check: no element is lost or
    // doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(NullableString, GoldenBytes) {
    struct Case {
        std::optional<std::string> value;
        std::string bytes;
    };
    // The first byte tells null from present, then comes the length, then the text. Null and empty
    // therefore stay distinct, and the length counts bytes, not characters: the one accented
    // letter has length 2.
    std::vector<Case> cases{{std::nullopt, "00"},
                            {std::string(), "01 00"},
                            {std::string("abc"), "01 03 61 62 63"},
                            {std::string("\xC3\xA9"), "01 02 C3 A9"}};
    for (auto& c : cases) {
        std::ostringstream out;
        Extensions::WriteNullableString(out, c.value);
        EXPECT_EQ(Bytes(out.str()), c.bytes);
        std::istringstream in(out.str());
        EXPECT_EQ(Extensions::ReadNullableString(in), c.value);
    }
    std::ostringstream out;
    Extensions::WriteNullableString(out, std::string(200, 'x'));
    // The length is written seven bits at a time, lowest first, with the top bit set while more
    // follow. 200 is 72 + 1 * 128, so 48 becomes C8 and 01 ends it; 20000 needs three such bytes.
    EXPECT_EQ(Bytes(out.str().substr(0, 3)), "01 C8 01");
    std::ostringstream big;
    Extensions::WriteNullableString(big, std::string(20000, 'y'));
    EXPECT_EQ(Bytes(big.str().substr(0, 4)), "01 A0 9C 01");
    std::istringstream back(big.str());
    EXPECT_EQ(Extensions::ReadNullableString(back)->size(), 20000u);

    // A flag of 02 still reads as present, so the reader treats more than just 01 as "has a
    // value".
    std::istringstream flag2(std::string("\x02\x01z", 3));
    EXPECT_EQ(Extensions::ReadNullableString(flag2), std::string("z"));
    // Each input ends too early at a different point: before the flag, before the length, and two
    // bytes into a text of five. The last literal is split because "ab" would otherwise be read as
    // more hex digits of the escape.
    for (std::string broken : {std::string(), std::string("\x01", 1),
                               std::string("\x01\x05"
                                           "ab",
                                           4)}) {
        std::istringstream in(broken);
        EXPECT_THROW(Extensions::ReadNullableString(in), Corvane::EndOfStreamError);
    }
    // Every length byte here says that another follows. The reader has to give up on the overlong
    // length as a format error, not run on to the end of the stream.
    std::istringstream runaway(std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF", 7));
    EXPECT_THROW(Extensions::ReadNullableString(runaway), Corvane::FormatError);
}

TEST(Truncate, CutsToTextUnitsAndSurvivesShortLimits) {
    struct Case {
        std::string text;
        int maxLength;
        std::string expected;
    };
    // Text longer than maxLength - 2 units is cut to that many and gets three dots, so a cut
    // result can be one unit over the limit: "abcdef" with 5 keeps 3 and ends up 6 long. That is
    // also why 79 characters are cut at a limit of 80. Limits below 2 keep nothing but the dots.
    for (auto& c :
         std::vector<Case>{{"abcdef", 5, "abc..."},
                           {"abc", 5, "abc"},
                           {std::string(79, 'x'), 80, std::string(78, 'x') + "..."},
                           {"ab", 1, "..."},
                           {"", 0, ""},
                           {"a", -4, "..."},
                           {"\xC3\xA9\xC3\xA9\xC3\xA9", 4, "\xC3\xA9\xC3\xA9..."},
                           // a character outside the basic plane takes two units and is not split
                           {"a\xF0\x9F\x98\x80"
                            "b",
                            4, "a..."}})
        EXPECT_EQ(Extensions::Truncate(c.text, c.maxLength), c.expected)
            << c.text << " " << c.maxLength;
}

TEST(Extensions, RandomPicksOnEmptyArrays) {
    Peer p;
    engine::Random::InitState(3);
    // An empty list yields the element type's default, null for pointers and 0 for int, so for int
    // the result looks the same as a picked 0.
    EXPECT_EQ(Extensions::RandomElement(std::vector<engine::GameObject*>{}), nullptr);
    EXPECT_EQ(Extensions::RandomElement(std::vector<int>{}), 0);
    std::vector<int> three{7, 8, 9};
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(Extensions::Contains(three, Extensions::RandomElement(three)));
}

TEST(Extensions, CollectionsHelpers) {
    EXPECT_FALSE(Extensions::Contains(std::vector<int>{}, 3));
    EXPECT_TRUE(Extensions::Contains(std::vector<int>{1, 3}, 3));
    // The separator follows each value, the last one included.
    EXPECT_EQ(Extensions::ValuesAsString(std::vector<int>{1, 2}), "1, 2, ");
    std::vector<int> v{1, 2, 3};
    Extensions::InitializeValues(v, 9);
    EXPECT_EQ(v, (std::vector<int>{9, 9, 9}));
    int a = 1, b = 2;
    // An entry goes if either its key or its value is null, which leaves just the pair of a and b.
    std::map<int*, int*> m{{&a, &b}, {&b, nullptr}, {nullptr, &a}};
    Extensions::StripNullValues(m);
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.begin()->first, &a);
}

TEST(Extensions, ClosestAndAngles) {
    Peer p;
    auto& a = p.engine.CreateObject("a").AddComponent<Tag>();
    auto& b = p.engine.CreateObject("b").AddComponent<Tag>();
    // The depth of 50 must not count: in the plane both objects are 1 away from the origin, so
    // they tie. If z were included, b would win.
    a.transform().SetPosition({1, 0, 50});
    b.transform().SetPosition({-1, 0, 0});
    std::vector<Tag*> list{&a, &b};
    EXPECT_EQ(Extensions::GetClosest(list, {0, 0}), &a);  // tie: the first
    // This overload returns the squared distance: 1 * 1 + 2 * 2 = 5. With no candidates it returns
    // the largest float, so any real distance compares as smaller.
    EXPECT_EQ(Extensions::GetClosest(engine::Vector2{0, 2}, list), 5.0f);
    EXPECT_EQ(Extensions::GetClosest(engine::Vector2{}, std::vector<Tag*>{}), 3.4028235e38f);

    struct Case {
        engine::Vector3 from, to;
        float degrees;
    };
    // The angle runs clockwise from the first vector to the second over a full turn, so up to
    // right is 90 while down to right is 270, not -90.
    for (auto c : {Case{{0, 1, 0}, {1, 0, 0}, 90}, Case{{0, -1, 0}, {1, 0, 0}, 270},
                   Case{{2, 0, 0}, {1, 0, 0}, 0}, Case{{-1, 0, 0}, {1, 0, 0}, 180}})
        EXPECT_NEAR(Extensions::Angle360(c.from, c.to), c.degrees, 1e-3f);
}

TEST(Extensions, HierarchySearchStopsBelowTheMapController) {
    Peer p;
    auto& root = p.engine.CreateObject("root");
    root.AddComponent<Tag>();
    auto& mapObject = root.CreateChild("map");
    auto& holder = mapObject.CreateChild("holder");
    // The variable holds the "deep" object, the last one created in the chain, so the searches
    // below start two levels under holder.
    auto& inner = holder.CreateChild("inner").CreateChild("deep");
    auto& found = holder.CreateChild("sibling").AddComponent<Tag>();
    EXPECT_EQ(Extensions::GetComponentInHeirarchy<Tag>(inner),
              root.GetComponent<Tag>());  // no map controller
    // With the controller on "map", the climb from "deep" ends at holder, and the search down from
    // there finds the sibling's Tag instead of the root's.
    mapObject.AddComponent<MapController>();
    EXPECT_EQ(Extensions::GetComponentInHeirarchy<Tag>(inner), &found);
    EXPECT_EQ(Extensions::GetComponentInHeirarchy<Tag>(found), &found);
    // Starting from the Transform gives the root's Tag even with the controller in place, unlike
    // the call that starts from the object itself.
    EXPECT_EQ(Extensions::GetComponentInHeirarchy<Tag>(*inner.GetComponent<engine::Transform>()),
              root.GetComponent<Tag>());
}

TEST(Extensions, SceneObjectHelpers) {
    Peer p;
    Tag& made = GameObjectUtils::FindOrCreateGameObject<Tag>();
    EXPECT_EQ(made.gameObject().name(), "Tag");
    EXPECT_EQ(&GameObjectUtils::FindOrCreateGameObject<Tag>(), &made);
    EXPECT_EQ(Extensions::GetGameObject(engine::Ref<engine::Object>(&made)), &made.gameObject());
    auto& go = p.engine.CreateObject("parent");
    EXPECT_EQ(Extensions::GetGameObject(engine::Ref<engine::Object>(&go)), &go);
    auto& child = go.CreateChild("c");
    auto& grandchild = child.CreateChild("g");
    // Switched off by its own flag before the parent's children are toggled, to show that
    // SetChildrenActive touches direct children alone: turning them on again leaves this one off.
    grandchild.SetActive(false);
    Extensions::SetChildrenActive(go, false);
    EXPECT_FALSE(child.activeSelf());
    Extensions::SetChildrenActive(go, true);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(grandchild.activeSelf());
    // The reference is taken while the component is alive, then outlives it; a reference to a
    // destroyed object must resolve to null.
    engine::Ref<engine::Object> gone(&made);
    p.engine.DestroyImmediate(made.gameObject());
    EXPECT_EQ(Extensions::GetGameObject(gone), nullptr);
    Tag& again = GameObjectUtils::FindOrCreateGameObject<Tag>();
    Tag& copy = Extensions::Clone(again);
    EXPECT_NE(&copy, &again);
}

TEST(Extensions, ColoursRectanglesAndTransforms) {
    // Channels are cut down, not rounded: 0.5 * 255 = 127.5 gives 7F. The way back divides by 255,
    // and six digits leave alpha at 1.
    EXPECT_EQ(Extensions::ToHex(engine::Color(1, 0.5f, 0, 1)), "#FF7F00FF");
    EXPECT_EQ(Extensions::HexToColor("FF8000"), engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_THROW(Extensions::HexToColor("FFZZ00"), Corvane::FormatError);
    // The sum is not clamped to 1.
    EXPECT_EQ(Extensions::SetIncrementAlpha({0, 0, 0, 0.9f}, 0.5f).a, 1.4f);
    using DovrinGames::Extensions::RectExtensions;
    engine::Rect r(0, 0, 4, 4);
    // A rectangle contains itself, so shared edges count as inside; the next one reaches x = 5 and
    // does not fit. For Overlap, touching along x = 2 is not enough.
    EXPECT_TRUE(RectExtensions::Contains(r, r));
    EXPECT_FALSE(RectExtensions::Contains(r, engine::Rect(1, 1, 4, 1)));
    EXPECT_FALSE(RectExtensions::Overlap({0, 0, 2, 2}, {2, 0, 2, 2}));
    EXPECT_TRUE(RectExtensions::Overlap({0, 0, 2, 2}, {1, 1, 2, 2}));

    Peer p;
    auto& parent = p.engine.CreateObject("p");
    auto& child = parent.CreateChild("c");
    parent.transform().SetPosition({10, 0, 0});
    // SetXY writes the world position and keeps z. Under a parent at x = 10, world x 1 becomes
    // local x -9.
    Extensions::SetXY(child.transform(), 1, 2);
    EXPECT_EQ(child.transform().position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(child.transform().localPosition(), engine::Vector3(-9, 2, 0));
    Extensions::SetLocalZ(child.transform(), 3);
    Extensions::FlipXScale(child.transform());
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(-1, 1, 1));
    EXPECT_EQ(Extensions::ManhattanDistance(engine::Vector3(1, 2, 3), engine::Vector3(0, 0, 0)),
              6.0f);
}

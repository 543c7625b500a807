// World positions under parents: kept between reads, and given up by every
// change above them.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"

using namespace engine;

namespace {

struct Chain {
    Engine e;
    Engine::Scope s{e};
    Transform& root = e.CreateObject("root").transform();
    Transform& middle = e.CreateObject("middle").transform();
    Transform& leaf = e.CreateObject("leaf").transform();
    Transform& other = e.CreateObject("other").transform();
    Chain() {
        root.SetLocalPosition({1, 2, 0});
        middle.SetParent(&root, false);
        middle.SetLocalPosition({10, 0, 0});
        leaf.SetParent(&middle, false);
        leaf.SetLocalPosition({0.5f, 0, 0});
        other.SetLocalPosition({-100, 50, 0});
    }
};

void ExpectAt(const Transform& t, Vector3 at, const std::string& step) {
    const Vector3 p = t.position();
    EXPECT_EQ(p.x, at.x) << step;
    EXPECT_EQ(p.y, at.y) << step;
    EXPECT_EQ(p.z, at.z) << step;
}

}  // namespace

// Each change is made after the leaf (and, in some, the middle) was read, so
// a position kept from before it would show.
TEST(Transform, AKeptWorldPositionFollowsEveryChangeAboveIt) {
    Chain c;
    ExpectAt(c.leaf, {11.5f, 2, 0}, "start");
    c.root.SetLocalPosition({3, 2, 0});
    ExpectAt(c.leaf, {13.5f, 2, 0}, "root moved");
    // The middle read first, then the leaf: and the other way round.
    c.root.SetLocalScale({2, 1, 1});
    ExpectAt(c.middle, {23, 2, 0}, "root scaled: middle");
    ExpectAt(c.leaf, {24, 2, 0}, "root scaled: leaf");
    c.middle.SetLocalPosition({20, 0, 0});
    ExpectAt(c.leaf, {44, 2, 0}, "middle moved: leaf");
    ExpectAt(c.middle, {43, 2, 0}, "middle moved: middle");
    c.leaf.SetLocalPosition({1, 1, 0});
    ExpectAt(c.leaf, {45, 3, 0}, "leaf moved");
    // Turned half a turn about z: x and y change sign under the root.
    c.root.SetLocalRotation(Quaternion::Euler({0, 0, 180}));
    const Vector3 turned = c.leaf.position();
    EXPECT_NEAR(turned.x, 3 - 42, 1e-4f);
    EXPECT_NEAR(turned.y, 2 - 1, 1e-4f);
    c.root.SetLocalRotation(Quaternion::identity());
    c.root.SetLocalScale({1, 1, 1});
    ExpectAt(c.leaf, {24, 3, 0}, "root back");
}

TEST(Transform, AKeptWorldPositionFollowsANewParent) {
    Chain c;
    ExpectAt(c.leaf, {11.5f, 2, 0}, "start");
    // The middle to the other root, keeping its local pose: the leaf goes along.
    c.middle.SetParent(&c.other, false);
    ExpectAt(c.leaf, {-89.5f, 50, 0}, "middle under other");
    // The middle with nothing above: the leaf's position is the middle's
    // local one plus its own.
    c.middle.SetParent(nullptr, false);
    ExpectAt(c.leaf, {10.5f, 0, 0}, "middle alone");
    // A parent without a parent of its own, its leaf read, put under another.
    c.middle.SetParent(&c.root, false);
    ExpectAt(c.leaf, {11.5f, 2, 0}, "middle back under root");
    c.root.SetParent(&c.other, false);
    ExpectAt(c.leaf, {-88.5f, 52, 0}, "root under other");
    c.other.SetLocalPosition({0, 0, 0});
    ExpectAt(c.leaf, {11.5f, 2, 0}, "other moved");
    // The leaf straight under the other, keeping where it is in the world.
    c.leaf.SetParent(&c.other, true);
    ExpectAt(c.leaf, {11.5f, 2, 0}, "leaf under other");
    c.root.SetLocalPosition({0, 0, 0});
    ExpectAt(c.leaf, {11.5f, 2, 0}, "the old parents moved");
    c.other.SetLocalPosition({1, 0, 0});
    ExpectAt(c.leaf, {12.5f, 2, 0}, "other moved again");
}

// A copy of a hierarchy is placed where its pose says, under the new parent.
TEST(Transform, ACopiesChildrenAreWhereTheirNewPosesSay) {
    Chain c;
    ExpectAt(c.leaf, {11.5f, 2, 0}, "start");
    GameObject& copy = Instantiate(c.middle.gameObject());
    Transform& copiedLeaf = *copy.transform().GetChild(0);
    const Vector3 at = copy.transform().position();
    ExpectAt(copiedLeaf, {at.x + 0.5f, at.y, at.z}, "copy");
    copy.transform().SetPosition({0, 0, 0});
    ExpectAt(copiedLeaf, {0.5f, 0, 0}, "copy moved");
    ExpectAt(c.leaf, {11.5f, 2, 0}, "original stays");
}

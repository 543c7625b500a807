// The links of a level object (targets, anchors, attachments, the disturb and
// crumble events): made by the first write only, carried by a copy, and the
// events subscribe, fire in order and unsubscribe.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "units/kavox_object.hpp"

namespace {

class KavoxLinks : public ::testing::Test {
  protected:
    engine::Engine engine_;
    // Declared after the engine, so it is built on a live engine and ends before the engine is
    // destroyed.
    engine::Engine::Scope scope_{engine_};
    KavoxObject& Make() { return engine_.CreateObject("obj").AddComponent<KavoxObject>(); }
    KavoxObject& CopyOf(KavoxObject& o) {
        return *engine_.Instantiate(o.gameObject()).GetComponent<KavoxObject>();
    }
};

TEST_F(KavoxLinks, ReadingRaisingAndClearingMakeNoRecord) {
    KavoxObject& o = Make();
    EXPECT_EQ(o.xandruTarget(), nullptr);
    EXPECT_EQ(o.chainAnchor(), nullptr);
    EXPECT_TRUE(o.otherAttachments().empty());
    // Writing null where there is no link must not count as a first write, or the HasLinks checks
    // below would fail.
    o.SetXandruTarget(nullptr);
    o.SetChainAnchor(nullptr);
    o.Disturb();
    o.CrumbleBridge(1.0f);
    o.HideOtherAttachments();
    KavoxObject& copy = CopyOf(o);
    EXPECT_FALSE(o.HasLinks());
    EXPECT_FALSE(copy.HasLinks());

    o.AttachMe(engine_.CreateObject("rope").transform());
    EXPECT_TRUE(o.HasLinks());
    EXPECT_EQ(o.otherAttachments().size(), 1u);
}

TEST_F(KavoxLinks, EventsFireInOrderAndUnsubscribe) {
    KavoxObject& o = Make();
    std::string log;
    const int a = o.OnDisturb().Add([&] { log += "a"; });
    // Declared before the handler is added, because the handler captures it by reference and Add
    // returns the id only afterwards.
    int b = 0;
    b = o.OnDisturb().Add([&] {
        log += "b";
        o.OnDisturb().Remove(b);  // one shot: leaves while the event runs
    });
    o.OnDisturb().Add([&] { log += "c"; });
    o.OnCrumbleBridge().Add([&] { log += "X"; });
    // The first run logs "abc" and drops b without skipping c, the second logs "ac". With a
    // removed the third logs "c", and the bridge event adds "X", which gives "abcaccX".
    o.Disturb();
    o.Disturb();
    o.OnDisturb().Remove(a);
    o.Disturb();
    o.CrumbleBridge(0.5f);
    EXPECT_EQ(log, "abcaccX");
}

TEST_F(KavoxLinks, ACopyCarriesTheLinksAndOwnsThem) {
    KavoxObject& o = Make();
    o.health = 7;
    o.protectedFromDestruction = true;
    o.x = 16.0f;
    o.yI = -2.0f;
    engine::GameObject& rope = engine_.CreateObject("rope");
    o.AttachMe(rope.transform());
    int fired = 0;
    o.OnDisturb().Add([&] { ++fired; });

    KavoxObject& copy = CopyOf(o);
    EXPECT_EQ(copy.health, 7);
    EXPECT_TRUE(copy.protectedFromDestruction);
    EXPECT_EQ(copy.x, 16.0f);
    EXPECT_EQ(copy.yI, -2.0f);
    ASSERT_EQ(copy.otherAttachments().size(), 1u);
    // The link still names the same rope: an attachment is a reference to another object, not a
    // part that is cloned along.
    EXPECT_EQ(copy.otherAttachments()[0], engine::Ref<engine::GameObject>(rope));
    // The copied handler holds the same reference to fired, so raising the event on the copy
    // counts in this test's variable.
    copy.Disturb();
    EXPECT_EQ(fired, 1);

    // The copy's record is its own.
    copy.AttachMe(engine_.CreateObject("chain").transform());
    EXPECT_EQ(o.otherAttachments().size(), 1u);
    // Added to the original only. The copy's next Disturb therefore adds 1 and gives 2; a shared
    // record would run this handler too and give 12.
    o.OnDisturb().Add([&] { fired += 10; });
    copy.Disturb();
    EXPECT_EQ(fired, 2);
}

}  // namespace

// The registry of network ids: numbering an object with its components, the
// names the ids take, reuse of a dead object's id, destroyed ids, and objects
// whose parts are kept as one record.
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/engine.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/registry.hpp"

namespace {

// Where the game area keeps a record's first number + 1 for its object.
std::unordered_map<const engine::GameObject*, std::uint32_t> firstNumbers;
std::uint32_t FirstOf(const engine::GameObject& go) {
    auto it = firstNumbers.find(&go);
    return it == firstNumbers.end() ? 0 : it->second;
}

class Registered : public ::testing::Test {
  protected:
    void SetUp() override {
        Registry::Reset();
        firstNumbers.clear();
    }
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};

// An object numbered as a block is: its transform, itself, a number kept for
// later, then two components (`onChild` puts the second on a child object): a
// network object and a plain component, as a block and its collider.
struct Grouped {
    engine::GameObject* go = nullptr;
    NetworkObject* net = nullptr;
    engine::ui::CanvasGroup* part = nullptr;
    std::uint32_t first = 0;
    NID Id(std::uint32_t offset) const {
        return NID(Connect::SessionID(), PID::TargetServer(), first + offset, 0);
    }
};
Grouped MakeGrouped(engine::Engine& e, const char* name, bool onChild = false) {
    Grouped g;
    g.go = &e.CreateObject(name);
    g.net = &g.go->AddComponent<NetworkObject>();
    g.part =
        &(onChild ? g.go->CreateChild("Child") : *g.go).AddComponent<engine::ui::CanvasGroup>();
    engine::Object* parts[] = {&g.go->transform(), g.go, nullptr, g.net, g.part};
    g.first = Registry::RegisterDeterministicGroup(*g.go, parts, &FirstOf).GameObjectID();
    firstNumbers[g.go] = g.first + 1;
    return g;
}

}  // namespace

TEST_F(Registered, AnObjectAndItsComponentsTakeNumbersInOrderWithTheirTextForms) {
    auto& crate = engine_.CreateObject("Crate");
    auto& net = crate.AddComponent<NetworkObject>();
    auto& lid = crate.CreateChild("Lid");
    Registry::RegisterDeterminsiticGameObject(crate);
    auto& barrel = engine_.CreateObject("Crate");  // the same text forms again
    Registry::RegisterDeterminsiticGameObject(barrel);

    const struct {
        engine::Object* object;
        std::uint32_t number;
        std::uint16_t component;
        const char* name;
    } expected[] = {
        {&crate, 0, 0, "Crate"},
        {&crate.transform(), 0, 1, "Crate (engine.Transform)"},
        {&net, 0, 2, "Crate (NetworkObject)"},
        {&lid.transform(), 0, 3, "Lid (engine.Transform)"},
        {&barrel, 1, 0, "Crate"},
        {&barrel.transform(), 1, 1, "Crate (engine.Transform)"},
    };
    for (const auto& e : expected) {
        NID id = Registry::GetNID(*e.object);
        EXPECT_EQ(id.GameObjectID(), e.number) << e.name;
        EXPECT_EQ(id.ComponentID(), e.component) << e.name;
        EXPECT_EQ(id.objName(), e.name);
        EXPECT_TRUE(id.OwnerID() == PID::TargetServer()) << e.name;
        EXPECT_EQ(Registry::GetObject(id), e.object) << e.name;
    }
    EXPECT_EQ(Registry::Count(), 6u);
    EXPECT_EQ(Registry::GetNID(lid), NID::NoID());  // the child object itself has no number
}

TEST_F(Registered, ADeadObjectsIdIsFreeAgainButALiveOneKeepsIt) {
    auto& first = engine_.CreateObject("First");
    NID id(SID(1), PID::TargetServer(), 7, 0);
    ASSERT_TRUE(Registry::RegisterObject(id, &first));
    auto& second = engine_.CreateObject("Second");
    EXPECT_FALSE(Registry::RegisterObject(id, &second));
    EXPECT_FALSE(Registry::RegisterObject(NID(SID(1), PID::TargetServer(), 8, 0), &first));
    EXPECT_FALSE(Registry::RegisterObject(id, nullptr));

    engine_.DestroyImmediate(first);
    EXPECT_TRUE(Registry::IsDestroyed(id));
    EXPECT_EQ(Registry::GetObject(id), nullptr);
    ASSERT_TRUE(Registry::RegisterObject(id, &second));
    EXPECT_EQ(Registry::GetObject(id), &second);
    EXPECT_EQ(Registry::GetNID(second).objName(), "Second");
    // An object made later in the freed object's place has no id of its own.
    auto& third = engine_.CreateObject("Third");
    EXPECT_EQ(Registry::GetNID(third), NID::NoID());
}

TEST_F(Registered, DestroyedIdsFindNothingUntilTheReset) {
    std::vector<engine::GameObject*> objects;
    std::vector<NID> ids;
    for (std::uint32_t i = 0; i < 300; ++i) {
        objects.push_back(&engine_.CreateObject("Block"));
        ids.emplace_back(SID(1), PID::TargetServer(), i, 0);
        ASSERT_TRUE(Registry::RegisterObject(ids.back(), objects.back()));
    }
    for (std::uint32_t i = 0; i < 300; i += 3) Registry::DestroyedMapObjects().push_back(ids[i]);
    for (std::uint32_t i = 0; i < 300; ++i) {
        const bool gone = i % 3 == 0;
        EXPECT_EQ(Registry::GetObject(ids[i]), gone ? nullptr : objects[i]) << i;
        EXPECT_EQ(Registry::IsDestroyed(ids[i]), gone) << i;
    }
    // Found after the list has grown since the last look-up.
    Registry::DestroyedMapObjects().push_back(ids[1]);
    EXPECT_EQ(Registry::GetObject(ids[1]), nullptr);
    Registry::Reset();
    EXPECT_TRUE(Registry::DestroyedMapObjects().empty());
    ASSERT_TRUE(Registry::RegisterObject(ids[0], objects[0]));
    EXPECT_EQ(Registry::GetObject(ids[0]), objects[0]);
}

TEST_F(Registered, AnIdDestroyedInPlayAndTakenAgainFindsItsNewObject) {
    // A peer's hero under a run-time id of peer 8's range, with a network
    // object; the peer leaves and its hero is destroyed in play. The next peer
    // to join takes id 8 again and counts its range from the start: its hero
    // comes under the same ids.
    const PID peer(std::uint8_t{8});
    const NID hero(SID(1), peer, 80000, 0);
    auto register_ = [&](const char* name) {
        auto& go = engine_.CreateObject(name);
        auto& net = go.AddComponent<NetworkObject>();
        EXPECT_TRUE(Registry::RegisterGameObject(hero, go));
        return &net;
    };
    NetworkObject* first = register_("Hero");
    const NID heroNet = Registry::GetNID(*first);
    ASSERT_EQ(heroNet.GameObjectID(), 80000u);
    ASSERT_NE(heroNet.ComponentID(), 0u);
    ASSERT_EQ(Registry::GetObject(heroNet), first);
    engine_.DestroyImmediate(first->gameObject());
    ASSERT_TRUE(Registry::DestroyedMapObjects().Contains(heroNet))
        << "an object destroyed in play is listed for the joiners";
    EXPECT_EQ(Registry::GetObject(heroNet), nullptr);

    NetworkObject* second = register_("Hero Again");
    ASSERT_TRUE(Registry::GetNID(*second) == heroNet);
    EXPECT_EQ(Registry::GetObject(heroNet), second);
    EXPECT_EQ(Registry::GetObject(hero), &second->gameObject());
    EXPECT_FALSE(Registry::IsDestroyed(heroNet));
    EXPECT_TRUE(Registry::IsKeyInUse(heroNet));
    // A peer that joins now is not told to destroy the new hero.
    EXPECT_FALSE(Registry::DestroyedMapObjects().Contains(heroNet));
    EXPECT_FALSE(Registry::DestroyedMapObjects().Contains(hero));
    for (const NID& id : Registry::DestroyedMapObjects()) EXPECT_FALSE(id == heroNet);
    // Destroyed once more, it is listed once more.
    engine_.DestroyImmediate(second->gameObject());
    EXPECT_TRUE(Registry::DestroyedMapObjects().Contains(heroNet));
    EXPECT_EQ(Registry::GetObject(heroNet), nullptr);
}

TEST_F(Registered, IdsThatDifferOnlyInSessionOwnerOrComponentAreApart) {
    // The level's objects take the counter's numbers; ids that share a number
    // with them but not their session, owner or component are other ids.
    std::vector<engine::GameObject*> level;
    for (int i = 0; i < 3; ++i) {
        level.push_back(&engine_.CreateObject("Block"));
        Registry::RegisterDeterminsiticObject(*level.back());
    }
    const NID first = Registry::GetNID(*level[0]);
    ASSERT_EQ(first.GameObjectID(), 0u);
    const NID others[] = {
        NID(SID(static_cast<std::uint8_t>(first.Sid().AsByte() + 1)), PID::TargetServer(), 0, 0),
        NID(first.Sid(), PID(std::uint8_t{6}), 0, 0), NID(first.Sid(), PID::TargetServer(), 0, 1),
        NID(first.Sid(), PID::TargetServer(), 5000000, 0),  // far past the counter
    };
    std::vector<engine::GameObject*> theirs;
    for (const NID& id : others) {
        EXPECT_EQ(Registry::GetObject(id), nullptr) << id.ToString();
        EXPECT_FALSE(Registry::IsKeyInUse(id)) << id.ToString();
        theirs.push_back(&engine_.CreateObject("Other"));
        ASSERT_TRUE(Registry::RegisterObject(id, theirs.back())) << id.ToString();
    }
    for (std::size_t i = 0; i < std::size(others); ++i) {
        EXPECT_EQ(Registry::GetObject(others[i]), theirs[i]) << others[i].ToString();
        EXPECT_TRUE(Registry::GetNID(*theirs[i]) == others[i]) << others[i].ToString();
    }
    EXPECT_EQ(Registry::GetObject(first), level[0]);
    EXPECT_EQ(Registry::Count(), 3u + std::size(others));

    // A dead entry of either kind is replaced, and the count stays.
    engine_.DestroyImmediate(*level[1]);
    engine_.DestroyImmediate(*theirs[0]);
    auto& again = engine_.CreateObject("Again");
    auto& twice = engine_.CreateObject("Twice");
    const NID second(first.Sid(), PID::TargetServer(), 1, 0);
    ASSERT_TRUE(Registry::RegisterObject(second, &again));
    ASSERT_TRUE(Registry::RegisterObject(others[0], &twice));
    EXPECT_EQ(Registry::GetObject(second), &again);
    EXPECT_EQ(Registry::GetObject(others[0]), &twice);
    EXPECT_EQ(Registry::GetNID(twice).objName(), "Twice");
    EXPECT_EQ(Registry::GetObject(first), level[0]);
    EXPECT_EQ(Registry::Count(), 3u + std::size(others));
}

TEST_F(Registered, AnObjectKeptAsOneRecordAnswersForEachPartAsEntriesWould) {
    const Grouped wall = MakeGrouped(engine_, "Wall");
    auto& after = engine_.CreateObject("After");
    Registry::RegisterDeterminsiticObject(after);
    const Grouped child = MakeGrouped(engine_, "Post", true);  // kept as entries
    const Grouped last = MakeGrouped(engine_, "Last");

    const struct {
        std::uint32_t number;
        engine::Object* object;  // null: the number answers nothing
        const char* name;
    } expected[] = {
        {0, &wall.go->transform(), "Wall (engine.Transform)"},
        {1, wall.go, "Wall"},
        {2, nullptr, ""},
        {3, wall.net, "Wall (NetworkObject)"},
        {4, wall.part, "Wall (CanvasGroup)"},
        {5, &after, "After"},
        {6, &child.go->transform(), "Post (engine.Transform)"},
        {7, child.go, "Post"},
        {8, nullptr, ""},
        {9, child.net, "Post (NetworkObject)"},
        {10, child.part, "Child (CanvasGroup)"},
        {11, &last.go->transform(), "Last (engine.Transform)"},
        {12, last.go, "Last"},
        {13, nullptr, ""},
        {14, last.net, "Last (NetworkObject)"},
        {15, last.part, "Last (CanvasGroup)"},
        {16, nullptr, ""},  // one past the last record
    };
    for (const auto& e : expected) {
        const NID id(Connect::SessionID(), PID::TargetServer(), e.number, 0);
        EXPECT_EQ(Registry::GetObject(id), e.object) << e.number;
        EXPECT_EQ(Registry::IsKeyInUse(id), e.object != nullptr) << e.number;
        EXPECT_FALSE(Registry::IsDestroyed(id)) << e.number;
        if (!e.object) continue;
        const NID back = Registry::GetNID(*e.object);
        EXPECT_TRUE(back == id) << e.number << " " << back.ToString();
        EXPECT_EQ(back.objName(), e.name);
    }
    EXPECT_EQ(Registry::Count(), 3u * 4u + 1u);
    EXPECT_EQ(Registry::Records(), 2u);  // the wall and the last one
    // The numbers of a record under another session, owner or component are
    // other ids, and nothing of the record's object that is not a part has one.
    for (const NID& id : {NID(SID(static_cast<std::uint8_t>(Connect::SessionID().AsByte() + 1)),
                              PID::TargetServer(), 3, 0),
                          NID(Connect::SessionID(), PID(std::uint8_t{6}), 3, 0),
                          NID(Connect::SessionID(), PID::TargetServer(), 3, 1)})
        EXPECT_EQ(Registry::GetObject(id), nullptr) << id.ToString();
    EXPECT_EQ(Registry::GetNID(wall.go->AddComponent<engine::ui::CanvasGroup>()), NID::NoID());
    // A part is registered once: not again under an id of its own.
    EXPECT_FALSE(
        Registry::RegisterObject(NID(Connect::SessionID(), PID::TargetServer(), 90, 0), wall.net));
}

TEST_F(Registered, RecordsOfOtherShapesAndSessionsLaidEndToEndEachAnswerForTheirOwnNumbers) {
    // Records whose numbers follow on from one another but that differ in how
    // many numbers they take, in the number they keep or in their session.
    const std::uint8_t session = Connect::SessionID().AsByte();
    const Grouped wall = MakeGrouped(engine_, "Wall");  // 0 to 4
    auto& post = engine_.CreateObject("Post");          // 5 to 8: a number fewer, the same one kept
    auto& postNet = post.AddComponent<NetworkObject>();
    engine::Object* postParts[] = {&post.transform(), &post, nullptr, &postNet};
    ASSERT_EQ(Registry::RegisterDeterministicGroup(post, postParts, &FirstOf).GameObjectID(), 5u);
    firstNumbers[&post] = 5 + 1;
    auto& gate = engine_.CreateObject("Gate");  // 9 to 12, the last number kept
    auto& gateNet = gate.AddComponent<NetworkObject>();
    engine::Object* gateParts[] = {&gate.transform(), &gate, &gateNet, nullptr};
    ASSERT_EQ(Registry::RegisterDeterministicGroup(gate, gateParts, &FirstOf).GameObjectID(), 9u);
    firstNumbers[&gate] = 9 + 1;
    const Grouped second = MakeGrouped(engine_, "Second");  // 13 to 17
    const Grouped third = MakeGrouped(engine_, "Third");    // 18 to 22, as the one before
    Connect::SetSessionID(static_cast<std::uint8_t>(session + 1));
    const Grouped other = MakeGrouped(engine_, "Other");  // 23 to 27 in the next session
    Connect::SetSessionID(session);
    ASSERT_EQ(second.first, 13u);
    ASSERT_EQ(third.first, 18u);
    ASSERT_EQ(other.first, 23u);
    EXPECT_EQ(Registry::Records(), 6u);

    const SID here(session), next(static_cast<std::uint8_t>(session + 1));
    const struct {
        std::uint32_t number;
        engine::Object* object;  // null: the number answers nothing in this session
        engine::Object* inNext;  // what it answers in the next session
    } expected[] = {
        {3, wall.net, nullptr},
        {4, wall.part, nullptr},
        {5, &post.transform(), nullptr},
        {6, &post, nullptr},
        {7, nullptr, nullptr},
        {8, &postNet, nullptr},
        {9, &gate.transform(), nullptr},
        {10, &gate, nullptr},
        {11, &gateNet, nullptr},
        {12, nullptr, nullptr},
        {13, &second.go->transform(), nullptr},
        {15, nullptr, nullptr},
        {16, second.net, nullptr},
        {17, second.part, nullptr},
        {18, &third.go->transform(), nullptr},
        {19, third.go, nullptr},
        {21, third.net, nullptr},
        {22, third.part, nullptr},
        {23, nullptr, &other.go->transform()},
        {24, nullptr, other.go},
        {26, nullptr, other.net},
        {27, nullptr, other.part},
        {28, nullptr, nullptr},
    };
    for (const auto& e : expected) {
        const NID id(here, PID::TargetServer(), e.number, 0);
        const NID nextId(next, PID::TargetServer(), e.number, 0);
        EXPECT_EQ(Registry::GetObject(id), e.object) << e.number;
        EXPECT_EQ(Registry::GetObject(nextId), e.inNext) << e.number;
        if (e.object) {
            EXPECT_TRUE(Registry::GetNID(*e.object) == id) << e.number;
        }
        if (e.inNext) {
            EXPECT_TRUE(Registry::GetNID(*e.inNext) == nextId) << e.number;
        }
    }
    EXPECT_EQ(Registry::Count(), 4u + 3u + 3u + 4u + 4u + 4u);
}

TEST_F(Registered, AnObjectIsOneRecordHoweverFarItsPartsGenerationsAreFromItsOwn) {
    // The slots the next object takes have been used hundreds of times, as a
    // long game uses them; its components take fresh ones.
    for (int i = 0; i < 300; ++i) engine_.DestroyImmediate(engine_.CreateObject("Churn"));
    const Grouped wall = MakeGrouped(engine_, "Wall");
    ASSERT_GT(wall.go->generation(), wall.net->generation() + 200);
    ASSERT_GT(wall.go->generation(), wall.part->generation() + 200);
    EXPECT_EQ(Registry::Records(), 1u);
    EXPECT_EQ(Registry::GetObject(wall.Id(3)), wall.net);
    EXPECT_EQ(Registry::GetObject(wall.Id(4)), wall.part);
    EXPECT_TRUE(Registry::GetNID(*wall.part) == wall.Id(4));
    EXPECT_EQ(Registry::Count(), 4u);
}

TEST_F(Registered, ARecordsDeadPartIsGoneAndALaterObjectInItsSlotIsNoPartOfIt) {
    const Grouped wall = MakeGrouped(engine_, "Wall");
    const std::uint32_t partSlot = wall.part->slot();
    engine_.DestroyImmediate(*wall.part);
    EXPECT_EQ(Registry::GetObject(wall.Id(4)), nullptr);
    EXPECT_TRUE(Registry::IsDestroyed(wall.Id(4)));
    EXPECT_FALSE(Registry::IsKeyInUse(wall.Id(4)));
    EXPECT_EQ(Registry::GetObject(wall.Id(3)), wall.net);
    EXPECT_EQ(Registry::Count(), 4u);  // a dead part keeps its number, as an entry does
    auto& later = wall.go->AddComponent<engine::ui::CanvasGroup>();
    ASSERT_EQ(later.slot(), partSlot);  // the freed slot is taken again
    EXPECT_EQ(Registry::GetNID(later), NID::NoID());
    EXPECT_EQ(Registry::GetObject(wall.Id(4)), nullptr);

    // A live part's number stays its own; the dead part's and the kept one are
    // free for others.
    auto& other = engine_.CreateObject("Other");
    EXPECT_FALSE(Registry::RegisterObject(wall.Id(3), &other));
    ASSERT_TRUE(Registry::RegisterObject(wall.Id(4), &later));
    EXPECT_EQ(Registry::GetObject(wall.Id(4)), &later);
    EXPECT_TRUE(Registry::GetNID(later) == wall.Id(4));
    EXPECT_EQ(Registry::Count(), 4u);
    ASSERT_TRUE(Registry::RegisterObject(wall.Id(2), &other));
    EXPECT_EQ(Registry::GetObject(wall.Id(2)), &other);
    EXPECT_EQ(Registry::Count(), 5u);

    // The object goes: its parts are gone, and an object made in its place is
    // none of them, even where the game area names the record's number for it.
    const std::uint32_t goSlot = wall.go->slot();
    engine_.DestroyImmediate(*wall.go);
    for (std::uint32_t n : {0u, 1u, 3u}) {
        EXPECT_EQ(Registry::GetObject(wall.Id(n)), nullptr) << n;
        EXPECT_TRUE(Registry::IsDestroyed(wall.Id(n))) << n;
    }
    engine::GameObject* again = nullptr;
    for (int i = 0; i < 8 && (!again || again->slot() != goSlot); ++i)
        again = &engine_.CreateObject("Again");
    ASSERT_EQ(again->slot(), goSlot);
    firstNumbers[again] = wall.first + 1;
    EXPECT_EQ(Registry::GetNID(*again), NID::NoID());
    EXPECT_EQ(Registry::GetNID(again->transform()), NID::NoID());
    EXPECT_EQ(Registry::Count(), 5u);
}

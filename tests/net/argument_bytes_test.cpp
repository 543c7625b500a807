// A call's arguments are written by their static types while the call is made.
// The bytes must be those the run-time table writes for the same arguments
// boxed, whatever the arguments are: the table's path is the reference here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/ack.hpp"
#include "net/networking.hpp"
#include "net/parameter_list.hpp"
#include "net/registry.hpp"
#include "net_fixture.hpp"
#include "units/damage_object.hpp"

namespace {

using Networking::detail::ArgumentBytes;
using Networking::detail::Box;
using Networking::detail::WriteArguments;

struct Case {
    std::string name;
    // The bytes of the arguments written typed, and boxed through the table.
    std::function<Bytes()> typed;
    std::function<Bytes()> boxed;
};

template <class... A>
Case Args(std::string name, A... args) {
    return Case{std::move(name),
                [=] {
                    ArgumentBytes list;
                    WriteArguments(list, args...);
                    return Bytes(list.view().begin(), list.view().end());
                },
                [=] {
                    auto b = Box(args...);
                    return SerializeParameterList(b.types, b.values, Registry::Resolver());
                }};
}

}  // namespace

class ArgumentBytesTest : public NetTest {};

TEST_F(ArgumentBytesTest, TypedArgumentsAreTheBytesTheTableWritesForThemBoxed) {
    auto& go = engine_.CreateObject("crate");
    Registry::RegisterDeterminsiticGameObject(go);
    engine::Transform* known = &go.transform();
    engine::Transform* none = nullptr;
    const DamageObject hit(5, DamageType::Bullet, 1, 0, 10, 20, nullptr);
    const std::vector<Case> cases = {
        Args("numbers", std::int32_t{-3}, 2.5f, true, std::uint8_t{7}, 1.0, std::int64_t{-1}),
        Args("texts", std::string("abc"), std::string(200, 'x'), std::string()),
        Args("a text literal and a pointer to one", "Go", static_cast<const char*>("far")),
        Args("an enumeration", DamageType::Fire),
        Args("a known and a missing object of a class", known, none),
        Args("a reference to a missing object", engine::Ref<engine::Transform>()),
        Args("ids and a position", NID(SID(4), PID(std::uint8_t{6}), 60000u, 1), SID(3),
             engine::Vector3(1, 2, 3)),
        Args("a damage record with no sender", hit),
        Args("arrays", std::vector<std::int32_t>{1, 2}, std::vector<std::uint8_t>{9},
             std::vector<DamageType>{DamageType::Fire, DamageType::Bullet},
             std::vector<engine::Object*>{known, nullptr}),
        Args("a missing type", TypeRef()),
        Args("an acknowledgement", Ack(NID(SID(1), PID(std::uint8_t{6}), 2, 0), true, "Go")),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes expected = c.boxed();
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(c.typed(), expected);
    }
    // Spelled out for two of them: an int and a text literal.
    EXPECT_EQ(Args("", std::int32_t{5}, "abc").typed(),
              Cat({{11, 5, 0, 0, 0, 6}, TextBytes("abc")}));
}

TEST_F(ArgumentBytesTest, TheFirstAcknowledgementIsKeptAndAnArgumentWithNoWireFormFails) {
    const Ack first(NID(SID(1), PID(std::uint8_t{6}), 2, 0), false, "Go");
    const Ack second(NID(SID(1), PID(std::uint8_t{6}), 3, 0), false, "Stop");
    ArgumentBytes list;
    WriteArguments(list, std::int32_t{1}, first, second);
    ASSERT_NE(list.ack, nullptr);
    EXPECT_EQ(list.ack->AckID, first.AckID);

    ArgumentBytes bad;
    EXPECT_THROW(WriteArguments(bad, std::optional<std::int32_t>(4)), WireError);
}

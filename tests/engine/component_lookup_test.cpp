// Finding components by type: through bases, through an interface beside the
// component's own bases, and among more kinds of component than the look-up
// remembers answers for; the same question asked again gets the same answer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fixtures.hpp"

using namespace engine;

namespace {

// Not a Component and not registered, so no component type chain leads to it; a Barrel is reached
// as one only through its second base.
class Damageable {
  public:
    virtual ~Damageable() = default;
    virtual int Armour() const = 0;
};

class Crate : public Behaviour {
    KAVOX_COMPONENT(Crate, Behaviour)
};

class SteelCrate final : public Crate {
    KAVOX_COMPONENT(SteelCrate, Crate)
};

// The interface comes second, so it sits away from the start of the object.
class Barrel final : public Behaviour, public Damageable {
    KAVOX_COMPONENT(Barrel, Behaviour)

  public:
    int Armour() const override { return 7; }
};

class Plain final : public Component {
    KAVOX_COMPONENT(Plain, Component)
};

template <int N>
class Kind final : public Behaviour {
    KAVOX_COMPONENT(Kind, Behaviour)
};

// The comma fold adds Kind<0> first and Kind<39> last, so Kind<k> lands at index k + 1, behind the
// transform at 0.
template <int... N>
void AddKinds(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Kind<N>>(), ...);
}

template <int... N>
void ExpectEachKindFound(GameObject& go, std::integer_sequence<int, N...>) {
    // A braced list is evaluated left to right, so found[k] is the answer for Kind<k>, even with
    // more kinds asked for in a row than the look-up remembers.
    const Component* found[] = {go.GetComponent<Kind<N>>()...};
    // Each kind sits at its own place after the transform.
    for (std::size_t k = 0; k < sizeof...(N); ++k)
        EXPECT_EQ(found[k], go.components()[k + 1].get()) << "kind " << k;
}

using FortyKinds = std::make_integer_sequence<int, 40>;

}  // namespace

KAVOX_REGISTER(Crate) {}
KAVOX_REGISTER(SteelCrate) {}
KAVOX_REGISTER(Barrel) {}
KAVOX_REGISTER(Plain) {}
// The template needs its StaticType written out here: each N gets its own static TypeInfo, made on
// the first call, named "Kind7" for N = 7 and with Behaviour as its parent.
template <int N>
const TypeInfo& Kind<N>::StaticType() {
    static const TypeInfo info("Kind" + std::to_string(N), typeid(Kind<N>),
                               &Behaviour::StaticType());
    return info;
}

TEST(ComponentLookup, FindsThroughBasesAndInterfacesEveryTimeAsked) {
    Engine e;
    Engine::Scope s(e);
    GameObject& go = e.CreateObject("yard");
    auto& plain = go.AddComponent<Plain>();
    auto& barrel = go.AddComponent<Barrel>();
    // The order of adding matters below: the list is transform, plain, barrel, steel, and a
    // look-up by a shared base gives the first match.
    auto& steel = go.AddComponent<SteelCrate>();
    GameObject& bare = e.CreateObject("bare");

    // The first round asks afresh and the later two repeat it, misses included. The same types are
    // asked of both objects, so an answer for one must not leak into the other.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go.GetComponent<Crate>(), &steel);
        EXPECT_EQ(go.GetComponent<SteelCrate>(), &steel);
        EXPECT_EQ(go.GetComponent<Plain>(), &plain);
        EXPECT_EQ(go.GetComponent<Behaviour>(), &barrel);  // the first behaviour
        EXPECT_EQ(go.GetComponent<Component>(), &go.transform());
        Damageable* d = go.GetComponent<Damageable>();
        // The cast moves the pointer to the Damageable part inside the barrel, so a look-up
        // returning the object's start would fail here. It asserts because the next line
        // dereferences d.
        ASSERT_EQ(d, static_cast<Damageable*>(&barrel));
        EXPECT_EQ(d->Armour(), 7);
        EXPECT_EQ(bare.GetComponent<Damageable>(), nullptr);
        EXPECT_EQ(bare.GetComponent<Crate>(), nullptr);
        // Barrel and steel; plain and the transform are no Behaviours.
        EXPECT_EQ(go.GetComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(e.FindObjectOfType<Damageable>(), static_cast<Damageable*>(&barrel));
        EXPECT_EQ(e.FindObjectsOfType<Crate>(), std::vector<Crate*>{&steel});
    }
}

TEST(ComponentLookup, ManyKindsOnOneObjectAreEachFound) {
    Engine e;
    Engine::Scope s(e);
    GameObject& go = e.CreateObject("crowd");
    AddKinds(go, FortyKinds{});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ExpectEachKindFound(go, FortyKinds{});
        EXPECT_EQ(go.GetComponent<Crate>(), nullptr);
    }
}

// An object holds up to 255 components, the transform among them; one more is
// refused and freed, and the object keeps what it had.
TEST(ComponentLookup, AnObjectHoldsAtMost255Components) {
    Engine e;
    Engine::Scope s(e);
    GameObject& go = e.CreateObject("full");
    // i runs from 2 to 254 and adds 253 Plains; with the transform that makes 254, and the Barrel
    // below fills the last place.
    for (int i = 2; i < 255; ++i) go.AddComponent<Plain>();
    auto& last = go.AddComponent<Barrel>();
    ASSERT_EQ(go.components().size(), 255u);
    EXPECT_THROW(go.AddComponent<Plain>(), std::length_error);
    EXPECT_THROW(go.AddComponent<Barrel>(), std::length_error);
    EXPECT_EQ(go.components().size(), 255u);
    EXPECT_EQ(go.components()[0].get(), &go.transform());
    EXPECT_EQ(go.components().back().get(), &last);
    EXPECT_EQ(go.GetComponent<Barrel>(), &last);
    // The refused Barrel must not turn up in the engine-wide search either.
    EXPECT_EQ(e.FindObjectsOfType<Barrel>(), std::vector<Barrel*>{&last});
}

TEST(ComponentLookup, FindObjectOfTypeSkipsWhatIsOff) {
    Engine e;
    Engine::Scope s(e);
    GameObject& asleep = e.CreateObject("asleep");
    auto& hidden = asleep.AddComponent<Barrel>();
    asleep.SetActive(false);
    GameObject& off = e.CreateObject("off");
    auto& disabled = off.AddComponent<Barrel>();
    disabled.SetEnabled(false);
    GameObject& on = e.CreateObject("on");
    auto& live = on.AddComponent<Barrel>();

    // The single search passes over both the inactive object and the disabled component, so the
    // one made last wins.
    EXPECT_EQ(e.FindObjectOfType<Barrel>(), &live);
    EXPECT_EQ(e.FindObjectOfType<Barrel>(true), &hidden);
    // Unlike the single search, the plural one keeps a disabled component and leaves out only what
    // sits on an inactive object, unless passed true.
    EXPECT_EQ(e.FindObjectsOfType<Barrel>(), (std::vector<Barrel*>{&disabled, &live}));
    EXPECT_EQ(e.FindObjectsOfType<Barrel>(true).size(), 3u);
}

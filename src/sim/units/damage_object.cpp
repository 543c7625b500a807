/*
 * Gives the hit record its wire field list and its readable text. The field list names each member
 * once, and the registration macros tie the record and its damage type to the wire code. The text
 * form builds on the damage type's name lookup and on the sender reference, which may be empty.
 * Nothing here changes a hit except a field visitor given a mutable record.
 */
#include "units/damage_object.hpp"

#include <sstream>

#include "net/network_object.hpp"
#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

// Self is deduced, so this one list serves a const record as well as a mutable one. The visitor
// meets the fields in the order written here.
template <class Self, class F>
void WireTraits<DamageObject>::Fields(Self& d, F& f) {
    f.Payload("damage", d.damage);
    f.Payload("x", d.x);
    f.Payload("y", d.y);
    f.Payload("xForce", d.xForce);
    f.Payload("yForce", d.yForce);
    f.Record("damageSender", d.damageSender);
    f.Record("damageType", d.damageType);
}
// The list names every member, so a damage record is read into one held before
// with no blank made first; a member added to the record needs its place here
// (the size below is the record's with these members alone).
static_assert(sizeof(DamageObject) == 48 && alignof(DamageObject) == 8,
              "a member added to DamageObject needs its field in the wire list");
KAVOX_WIRE_WHOLE_RECORD_CODE(DamageObject);
KAVOX_WIRE_ENUM(DamageType, "DamageType");

// A hit without a sender needs no check of its own, because dynamic_cast turns a null pointer into
// null.
NetworkObject* DamageSenderAsNetObj(const DamageObject& d) {
    return dynamic_cast<NetworkObject*>(d.damageSender.get());
}

const char* DamageTypeName(DamageType type) {
    // A name is found by the type's numeric value, so this order has to follow the enum's: value 2
    // reads "Explosion".
    static const char* const names[] = {"Bullet",
                                        "Fire",
                                        "Explosion",
                                        "Normal",
                                        "Crush",
                                        "OutOfBounds",
                                        "Stun",
                                        "Melee",
                                        "Chainsaw",
                                        "Knifed",
                                        "Spikes",
                                        "Bite",
                                        "Fall",
                                        "InstaGib",
                                        "Knock",
                                        "Drill",
                                        "Bounce",
                                        "Plasma",
                                        "SelfEsteem",
                                        "Fizzle",
                                        "SilencedBullet",
                                        "Blade",
                                        "Acid",
                                        "None",
                                        "BruteCharge",
                                        "BittenBySandworm",
                                        "GibOnImpact",
                                        "Shock",
                                        "ChainsawImpale",
                                        "Disembowel",
                                        "GibIfDead",
                                        "Unholy",
                                        "DestroyBackground",
                                        "Freeze"};
    // A negative value becomes a huge unsigned one, so the single bound below covers both ends: 33
    // gives "Freeze", while 34 or -1 gives "?".
    auto i = static_cast<std::size_t>(type);
    return i < std::size(names) ? names[i] : "?";
}

// The hit's position, x and y, is left out of the text.
std::string ToString(const DamageObject& d) {
    std::ostringstream s;
    s << "[ damage: " << d.damage << "] "
      << "[ damageType: " << DamageTypeName(d.damageType) << "] "
      << "[ damageSender: ";
    // Without a sender the brackets stay empty, so the text keeps its four groups either way.
    if (engine::Behaviour* sender = d.damageSender.get())
        s << sender->gameObject().name() << " (" << sender->GetType().name() << ")";
    s << "] "
      << "[ Force: " << d.xForce << ", " << d.yForce << "] ";
    return s.str();
}

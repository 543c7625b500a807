// The registry's records of whole objects: a level's blocks each take four or
// five fixed-order numbers (transform, object, a number kept for a replacement,
// the block, its collider), kept as one record of 32 bytes instead of an entry
// each. Records made one after another with numbers end to end and of one shape
// form a run that keeps their numbers for them. Look-ups by number find the
// run by a binary search over the runs' first numbers (the counter hands them
// out in order), the record within it by a division, and walk the object to
// the part; look-ups by object ask the game area for the record's first number.

#include <algorithm>
#include <bit>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"

namespace {

// Which of a record's components an offset names: the parts before it that are
// neither the transform, the object nor a kept number.
std::size_t ComponentIndex(std::uint8_t kept, std::uint8_t offset) {
    const unsigned before = (1u << offset) - 1u;
    return static_cast<std::size_t>(std::popcount(before & ~3u & ~static_cast<unsigned>(kept)));
}

}  // namespace

NID Registry::RegisterDeterministicGroup(engine::GameObject& go,
                                         std::span<engine::Object* const> parts,
                                         GroupFinder firstOf) {
    Registry& r = Instance();
    const SID sid = Connect::SessionID();
    const std::uint32_t first = r.deterministicCount_;
    r.deterministicCount_ += static_cast<std::uint32_t>(parts.size());
    if (!r.AddGroup(go, parts, firstOf, first, sid))
        for (std::size_t k = 0; k < parts.size(); ++k)
            if (parts[k])
                RegisterObject(
                    NID(sid, PID::TargetServer(), first + static_cast<std::uint32_t>(k), 0),
                    parts[k]);
    NID id(sid, PID::TargetServer(), first, 0);
    id.SetObjName("base");
    return id;
}

bool Registry::AddGroup(engine::GameObject& go, std::span<engine::Object* const> parts,
                        GroupFinder firstOf, std::uint32_t first, SID sid) {
    static_assert(sizeof(Group) <= 32, "a block's record stays small");
    if (!firstOf || (groupFinder_ && groupFinder_ != firstOf)) return false;
    if (parts.size() < 2 || parts.size() > kGroupNumbers || parts[0] != &go.transform() ||
        parts[1] != &go)
        return false;
    // The records stay in the order of their numbers, apart from one another.
    std::uint32_t lastEnd = 0;
    if (groups_) {
        const Run& last = runs_.back();
        lastEnd = FirstOf(groups_ - 1, static_cast<std::uint32_t>(runs_.size() - 1)) + last.count;
        if (first < lastEnd) return false;
    }
    // No number may be an entry already (one registered ahead of the counter).
    if (first < entriesFixedOrderEnd_)
        for (std::size_t k = 0; k < parts.size(); ++k)
            if (Find(NID(sid, PID::TargetServer(), first + static_cast<std::uint32_t>(k), 0)))
                return false;
    // Nor may the object have a record already (all parts are of its record).
    if (groups_ && groupSlots_.Has(go.slot()))
        if (const std::uint32_t was = groupFinder_(go)) {
            Member at;
            if (GroupOf(was - 1, at) && FirstOf(at.group, at.run) == was - 1 &&
                GroupAt(at.group).go.get() == &go)
                return false;
        }
    Group g;
    g.go = engine::Ref<engine::GameObject>(&go);
    const auto count = static_cast<std::uint8_t>(parts.size());
    std::uint8_t kept = 0;
    std::size_t components = 0;
    std::uint32_t members = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        engine::Object* part = parts[k];
        if (!part) {
            if (k < 2) return false;
            kept |= static_cast<std::uint8_t>(1u << k);
            continue;
        }
        // A part registered already keeps its id, and its number here stays
        // unanswered: the entries do that as they always have.
        if (EntryOfObject(*part)) return false;
        ++members;
        if (k < 2) continue;
        if (!part->IsComponent() || part->IsTransform() ||
            &static_cast<engine::Component*>(part)->gameObject() != &go ||
            components == kGroupComponents)
            return false;
        g.slots[components] = part->slot();
        g.generations[components] = part->generation();
        ++components;
    }
    if (groups_ / kChunk >= groupChunks_.size())
        groupChunks_.push_back(std::make_unique<Group[]>(kChunk));
    // The record goes on its run, or starts one.
    if (groups_ == 0 || first != lastEnd || !(runs_.back().sid == sid) ||
        runs_.back().count != count || runs_.back().kept != kept)
        runs_.push_back({groups_, first, sid, count, kept});
    GroupAt(groups_++) = g;
    groupSlots_.Set(go.slot());
    groupMembers_ += members;
    groupFinder_ = firstOf;
    return true;
}

bool Registry::GroupOf(std::uint32_t number, Member& m) const {
    // The last run whose first number is at most `number`.
    std::uint32_t lo = 0, hi = static_cast<std::uint32_t>(runs_.size());
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (runs_[mid].first <= number)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0) return false;
    const std::uint32_t run = lo - 1;
    const Run& r = runs_[run];
    const std::uint32_t group = r.group + (number - r.first) / r.count;
    if (group >= RunEnd(run)) return false;
    m = {group, run, 0};
    return true;
}

bool Registry::FindMember(const NID& id, Member& m) const {
    if (!groups_ || id.ComponentID() != 0 || !id.OwnerID().present() || id.OwnerID().AsByte() != 0)
        return false;
    Member at;
    if (!GroupOf(id.GameObjectID(), at)) return false;
    const Run& r = runs_[at.run];
    const auto offset = static_cast<std::uint8_t>(id.GameObjectID() - FirstOf(at.group, at.run));
    if (!(r.sid == id.Sid()) || (r.kept >> offset) & 1u || Elsewhere(at.group, offset))
        return false;
    m = {at.group, at.run, offset};
    return true;
}

bool Registry::MemberOfObject(const engine::Object& o, Member& m) const {
    if (!groups_) return false;
    const engine::GameObject* go = nullptr;
    if (o.IsGameObject())
        go = static_cast<const engine::GameObject*>(&o);
    else if (o.IsComponent())
        go = &static_cast<const engine::Component&>(o).gameObject();
    if (!go || !groupSlots_.Has(go->slot())) return false;
    const std::uint32_t first = groupFinder_(*go);
    if (!first) return false;
    Member at;
    if (!GroupOf(first - 1, at)) return false;
    const Group& g = GroupAt(at.group);
    const Run& r = runs_[at.run];
    // The record's object, not a later one in its slot.
    if (FirstOf(at.group, at.run) != first - 1 || g.go.slot() != go->slot() ||
        g.go.generation() != go->generation())
        return false;
    std::uint8_t offset = 0;
    if (&o == go) {
        offset = 1;
    } else if (&o != &go->transform()) {
        for (offset = 2; offset < r.count; ++offset) {
            if ((r.kept >> offset) & 1u) continue;
            const std::size_t c = ComponentIndex(r.kept, offset);
            if (o.slot() == g.slots[c] && o.generation() == g.generations[c]) break;
        }
        if (offset == r.count) return false;
    }
    if (Elsewhere(at.group, offset)) return false;
    m = {at.group, at.run, offset};
    return true;
}

engine::Object* Registry::MemberObject(const Member& m) const {
    const Group& g = GroupAt(m.group);
    engine::GameObject* go = g.go.get();
    if (!go) return nullptr;
    if (m.offset == 0) return &go->transform();
    if (m.offset == 1) return go;
    const std::size_t c = ComponentIndex(runs_[m.run].kept, m.offset);
    const std::uint32_t slot = g.slots[c];
    const std::uint32_t generation = g.generations[c];
    for (const auto& part : go->components())
        if (part && part->slot() == slot && part->generation() == generation) return part.get();
    return nullptr;
}

NID Registry::IdOf(const Member& m) const {
    const Group& g = GroupAt(m.group);
    NID id(runs_[m.run].sid, PID::TargetServer(), FirstOf(m.group, m.run) + m.offset, 0);
    // The text form: the object's name as it is now, and a component's class.
    if (const engine::GameObject* go = g.go.get()) {
        std::string text = go->name();
        if (m.offset != 1)
            if (const engine::Object* part = MemberObject(m))
                text.append(" (")
                    .append(static_cast<const engine::Component*>(part)->GetType().name())
                    .append(")");
        id.SetObjName(std::move(text));
    } else {
        id.SetObjName(std::string());
    }
    return id;
}

std::uint64_t Registry::KeyOf(const Member& m) const {
    return (static_cast<std::uint64_t>(runs_[m.run].sid.AsByte()) << 56) |
           (static_cast<std::uint64_t>(FirstOf(m.group, m.run) + m.offset) << 16);
}

/*
 * Builds the wire type table once and reads records back through it. Registrations noted elsewhere
 * are sorted and added to the wire's own forms, the stable keys are checked, and the object
 * classes follow. Each entry is owned by one list and indexed by name, C++ type, type_info address
 * and key, so all look-ups reach the same object. Reading takes a key byte, finds its registration
 * and lets that read the payload; arrays and missing values have their own paths.
 */
#include "net/type_serializer.hpp"

#include <algorithm>
#include <stdexcept>

#include "net/serialize.hpp"
#include "net/wire_registration.hpp"

namespace {

// The list is a function-local static, so it exists as soon as the first registrar runs, whatever
// order the source files' static objects are constructed in.
std::vector<wire::PendingRegistration>& Noted() {
    static std::vector<wire::PendingRegistration> noted;
    return noted;
}

}  // namespace

namespace wire {

void NoteRegistration(PendingRegistration registration) {
    Noted().push_back(registration);
}

void AddNotedRegistrations(TypeSerializer& t) {
    std::vector<PendingRegistration> noted = Noted();
    // Records by key, then enumerations (key 0) by name: the link order of the
    // areas changes nothing in the table.
    std::sort(noted.begin(), noted.end(), [](const auto& a, const auto& b) {
        // Key 0 would sort first as a number, so it is tested apart: keys 0, 7, 3 come out as 3,
        // 7, 0.
        if ((a.key == 0) != (b.key == 0)) return a.key != 0;
        if (a.key != b.key) return a.key < b.key;
        return std::string_view(a.name) < std::string_view(b.name);
    });
    for (const PendingRegistration& r : noted) r.add(t);
}

}  // namespace wire

const std::string& TypeRef::Name() const {
    static const std::string empty;
    return entry_ ? entry_->name : empty;
}

const TypeSerializer* TypeSerializer::Build() {
    auto* t = new TypeSerializer();
    RegisterWireTypes(*t);
    wire::AddNotedRegistrations(*t);
    t->CheckEveryKeyRegistered();
    RegisterObjectClasses(*t);
    return t;
}

TypeSerializer::TypeSerializer() = default;

WireTypeEntry& TypeSerializer::Add(WireTypeEntry entry) {
    // A name already present wins: the caller gets the existing entry, and the new one is dropped
    // before its key is looked at.
    if (auto it = byName_.find(entry.name); it != byName_.end()) return *it->second;
    if (entry.key != NoKey) {
        // The array key can't be registered because DeserializeInto handles it before looking in
        // keys_.
        if (entry.key == ArrayKey || keys_[entry.key])
            throw std::logic_error("Wire key registered twice: " + entry.name);
        ++registrationCount_;
    }
    // Entries are held by pointer so that their addresses survive growth of the list; the indexes
    // keep those addresses, and byNameHashed_ also views the entry's own name, which must
    // therefore not change after this.
    entries_.push_back(std::make_unique<WireTypeEntry>(std::move(entry)));
    WireTypeEntry* e = entries_.back().get();
    byName_.emplace(e->name, e);
    byNameHashed_.emplace(e->name, e);
    // The first entry of a C++ type answers for it (every object class decodes
    // to engine::Object*, whose own entry comes first).
    if (byType_.emplace(e->type, e).second) byTypeInfo_.Add(e->typeInfo, e);
    if (e->key != NoKey) keys_[e->key] = e;
    return *e;
}

void TypeSerializer::AddArrayOf(WireTypeEntry& element, const WireTypeEntry& arrayTemplate) {
    WireTypeEntry a = arrayTemplate;
    a.name = element.name + "[]";
    a.kind = WireKind::Array;
    a.isReference = true;
    a.element = &element;
    if (auto it = byName_.find(a.name); it != byName_.end()) {
        // The registered arrays (int[], byte[], ...) are the arrays of their items.
        it->second->element = &element;
        element.arrayOf = it->second;
        return;
    }
    element.arrayOf = &Add(std::move(a));
}

void TypeSerializer::CheckEveryKeyRegistered() const {
    for (const wire::StableKey& k : wire::kStableKeys)
        if (!keys_[k.key] || keys_[k.key]->name != k.name)
            throw std::logic_error("Wire key " + std::to_string(k.key) + " (" +
                                   std::string(k.name) +
                                   ") has no registration: is the area that owns it built in?");
}

void TypeSerializer::AddressTable::Add(const std::type_info* key, const WireTypeEntry* entry) {
    if (Find(key)) return;
    // At most half the slots are filled, so a probe in Find always meets an empty one and ends.
    // With 64 slots, 32 entries fit and the 33rd doubles the table. Sizes stay powers of two,
    // which the masking in Slot needs.
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<Item> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, 2 * old.size()), Item{});
        // Adding the old items again counts them anew, and each gets a new slot because the mask
        // has changed.
        count_ = 0;
        for (const Item& item : old)
            if (item.key) Add(item.key, item.entry);
    }
    std::size_t i = Slot(key);
    while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Item{key, entry};
    ++count_;
}

const WireTypeEntry* TypeSerializer::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const WireTypeEntry* TypeSerializer::FindByTypeName(const std::type_info& type) const {
    return FindByType(std::type_index(type));
}

std::vector<std::string> TypeSerializer::GetTypeList() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    for (const auto& [name, entry] : byName_) out.push_back(name);
    return out;
}

void TypeSerializer::DeserializeInto(WireReader& r, WireValue& out) const {
    WireReader::Nested level(r);
    std::uint8_t key = r.U8();
    if (key == ArrayKey) {
        out = DeserializeArray(r);
        return;
    }
    const WireTypeEntry* reg = keys_[key];
    if (!reg) throw WireError("Unknown record key " + std::to_string(key) + ".");
    if (key != kNullWrapperKey) {
        if (reg->readPayloadInto) {
            reg->readPayloadInto(r, out);
        } else {
            out = reg->readPayload(r);
        }
        return;
    }
    // The type is read and checked before the value is cleared, so a failure here leaves the old
    // value in place.
    const TypeRef t = WireTraits<NullWrapper>::Read(r).type;
    if (t.present() && !t.entry()->isReference)
        throw WireError("A value of " + t.Name() + " cannot be missing.");
    out.reset();
}

WireValue TypeSerializer::DeserializeArray(WireReader& r) const {
    std::uint8_t elementKey = r.U8();
    std::size_t count = r.Count(1);
    WireValue typeValue = Deserialize(r);
    if (typeValue.type() != typeid(TypeRef))
        throw WireError("An array record names no known element type.");
    const WireTypeEntry* element = std::any_cast<const TypeRef&>(typeValue).entry();
    if (element->elementKey == NoKey || element->elementKey != elementKey || !element->arrayOf)
        throw WireError("An array record's element key does not fit its element type " +
                        element->name + ".");
    // Elements are read by the registration of the shared key, while the array is made by the
    // element type itself: different enumerations have one key but their own makeArray.
    const WireTypeEntry* reg = keys_[elementKey];
    // Now that the element type is known, every element must fit in what is left.
    if (count > r.remaining() / reg->minPayloadBytes)
        throw WireError("A count runs past the end of the data.");
    std::vector<WireValue> items;
    // The count comes from the data, so the first allocation is capped: a count of 5000 with 6000
    // bytes left reserves 1024 places, and the list grows as elements are really read.
    items.reserve(std::min<std::size_t>({count, r.remaining(), 1024}));
    for (std::size_t i = 0; i < count; ++i) items.push_back(reg->readPayload(r));
    return element->makeArray(std::move(items));
}

#include "net/type_serializer.hpp"

#include <algorithm>
#include <stdexcept>

#include "net/serialize.hpp"

namespace {

struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > WireReader::kMaxDepth) {
            --depth_;
            throw WireError("Records are nested too deep.");
        }
    }
    ~DepthGuard() { --depth_; }
    int& depth_;
};

}  // namespace

const std::string& TypeRef::Name() const {
    static const std::string empty;
    return entry_ ? entry_->name : empty;
}

const TypeSerializer& TypeSerializer::Instance() {
    static const TypeSerializer* instance = [] {
        auto* t = new TypeSerializer();
        RegisterWireTypes(*t);
        return t;
    }();
    return *instance;
}

TypeSerializer::TypeSerializer() = default;

WireTypeEntry& TypeSerializer::Add(WireTypeEntry entry) {
    if (auto it = byName_.find(entry.name); it != byName_.end()) return *it->second;
    if (entry.key != NoKey) {
        if (entry.key == ArrayKey || keys_[entry.key])
            throw std::logic_error("Wire key registered twice: " + entry.name);
        ++registrationCount_;
    }
    entries_.push_back(std::make_unique<WireTypeEntry>(std::move(entry)));
    WireTypeEntry* e = entries_.back().get();
    byName_.emplace(e->name, e);
    byType_.emplace(e->type, e);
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

const WireTypeEntry* TypeSerializer::GetType(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const WireTypeEntry* TypeSerializer::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeSerializer::GetTypeList() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    for (const auto& [name, entry] : byName_) out.push_back(name);
    return out;
}

WireValue TypeSerializer::Deserialize(WireReader& r) const {
    DepthGuard guard(r.depth());
    std::uint8_t key = r.U8();
    if (key == ArrayKey) return DeserializeArray(r);
    const WireTypeEntry* reg = keys_[key];
    if (!reg) throw WireError("Unknown record key " + std::to_string(key) + ".");
    WireValue v = reg->readPayload(r);
    if (v.type() == typeid(NullWrapper)) {
        const TypeRef& t = std::any_cast<const NullWrapper&>(v).type;
        if (t.present() && !t.entry()->isReference)
            throw WireError("A value of " + t.Name() + " cannot be missing.");
        return {};
    }
    return v;
}

WireValue TypeSerializer::DeserializeArray(WireReader& r) const {
    std::uint8_t elementKey = r.U8();
    std::size_t count = r.Count(1);  // every element payload takes at least one byte
    WireValue typeValue = Deserialize(r);
    if (typeValue.type() != typeid(TypeRef))
        throw WireError("An array record names no known element type.");
    const WireTypeEntry* element = std::any_cast<const TypeRef&>(typeValue).entry();
    if (element->elementKey == NoKey || element->elementKey != elementKey || !element->arrayOf)
        throw WireError("An array record's element key does not fit its element type " +
                        element->name + ".");
    const WireTypeEntry* reg = keys_[elementKey];
    std::vector<WireValue> items;
    items.reserve(std::min<std::size_t>({count, r.remaining(), 1024}));
    for (std::size_t i = 0; i < count; ++i) items.push_back(reg->readPayload(r));
    return element->makeArray(std::move(items));
}

#include "net/parameter_list.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "engine/storage/codecs.hpp"
#include "net/id_in_place.hpp"
#include "net/ids.hpp"
#include "net/serialize.hpp"
#include "net/type_serializer.hpp"
#include "net/wire_fields.hpp"

void SerializeObjectWithType(const WireValue& value, TypeRef declared, WireWriter& w) {
    if (!value.has_value()) {
        if (!declared.present())
            throw WireError("A missing value has no declared type to travel as.");
        if (!declared.entry()->isReference)
            throw WireError("A value of " + declared.Name() + " cannot be missing on the wire.");
        wire::WriteNullWrapper(*declared.entry(), w);
        return;
    }
    // The declared type answers when the value has it (a boxed argument's type is
    // the one it was boxed with); otherwise the table is asked.
    const std::type_info& type = value.type();
    const WireTypeEntry* entry = declared.present() && declared.entry()->typeInfo == &type
                                     ? declared.entry()
                                     : TypeSerializer::Instance().FindByType(type);
    if (!entry || !entry->writeRecord)
        throw WireError(std::string("A value of type ") + value.type().name() +
                        " has no wire form.");
    entry->writeRecord(value, w);
}

namespace {
// Lists are written into a writer kept for the purpose (on each thread; a list
// written while another is, such as a state's values inside it, takes a writer of
// its own) and then copied out at their exact size: one allocation a list.
struct KeptWriter {
    explicit KeptWriter(const ObjectResolver* resolver) : own(resolver) {
        // The writer and whether it is in use: one thread-local record, found once.
        struct Kept {
            WireWriter writer;
            bool busy = false;
        };
        thread_local Kept mine;
        if (mine.busy) return;
        mine.busy = true;
        release = &mine.busy;
        kept = &mine.writer;
        kept->Clear();
        kept->SetResolver(resolver);
    }
    ~KeptWriter() {
        if (!release) return;
        *release = false;
        kept->SetResolver(nullptr);
    }
    KeptWriter(const KeptWriter&) = delete;
    KeptWriter& operator=(const KeptWriter&) = delete;
    WireWriter& get() { return kept ? *kept : own; }

    WireWriter own;
    WireWriter* kept = nullptr;
    bool* release = nullptr;
};
}  // namespace

std::vector<std::uint8_t> SerializeParameterList(std::span<const TypeRef> types,
                                                 std::span<const WireValue> values,
                                                 const ObjectResolver* resolver) {
    KeptWriter writer(resolver);
    WireWriter& w = writer.get();
    for (std::size_t i = 0; i < values.size(); ++i)
        SerializeObjectWithType(values[i], i < types.size() ? types[i] : TypeRef(), w);
    const std::span<const std::uint8_t> bytes = w.view();
    return {bytes.begin(), bytes.end()};
}

std::vector<WireValue> DeserializeParameterList(std::span<const std::uint8_t> bytes,
                                                const ObjectResolver* resolver) {
    std::vector<WireValue> out;
    // Every record takes at least two bytes: room for the usual few values at once.
    out.reserve(std::min<std::size_t>(bytes.size() / 2, 8));
    DeserializeParameterList(bytes, out, resolver);
    return out;
}

namespace {
// The plain numbers and vectors among arguments, read into a value of their type
// in the slot (made there when the slot held something else): the record (key
// and payload, a fixed size) is bounds checked once and its numbers copied into
// place. False, with nothing read, when the record is cut short or the key is
// not registered for T; the table reads it then. (A list's records are read at the
// top level, so nesting is never at its bound here.)
template <class T>
constexpr std::size_t kPlainBytes = sizeof(T);
template <>
constexpr std::size_t kPlainBytes<engine::Vector2> = 8;
template <>
constexpr std::size_t kPlainBytes<engine::Vector3> = 12;

// Whether each plain key reads the type it is read as here, asked once.
struct PlainKeys {
    bool f32, i32, f64, vec2, vec3, id;
};
const PlainKeys& OwnPlainKeys() {
    static const PlainKeys keys{wire::detail::KeyDecodesTo<float>(),
                                wire::detail::KeyDecodesTo<std::int32_t>(),
                                wire::detail::KeyDecodesTo<double>(),
                                wire::detail::KeyDecodesTo<engine::Vector2>(),
                                wire::detail::KeyDecodesTo<engine::Vector3>(),
                                wire::detail::KeyDecodesTo<NID>()};
    return keys;
}

// A slot of either kind of list, as the type it holds (null for another).
template <class T>
KAVOX_WIRE_INLINE T* Holding(WireValue& slot) {
    return std::any_cast<T>(&slot);
}
template <class T>
KAVOX_WIRE_INLINE T* Holding(engine::Value& slot) {
    return slot.get_if<T>();
}

template <class T, class Slot>
KAVOX_WIRE_INLINE bool ReadPlainInPlace(bool ownKey, const std::uint8_t*& at,
                                        const std::uint8_t* end, Slot& slot) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        if (!ownKey || static_cast<std::size_t>(end - at) < 1 + kPlainBytes<T>) return false;
        // A slot that held another type is given a T in its place.
        T* value = Holding<T>(slot);
        if (!value) value = &slot.template emplace<T>();
        const std::uint8_t* p = at + 1;
        if constexpr (std::is_same_v<T, engine::Vector2>) {
            std::memcpy(&value->x, p, 4);
            std::memcpy(&value->y, p + 4, 4);
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            std::memcpy(&value->x, p, 4);
            std::memcpy(&value->y, p + 4, 4);
            std::memcpy(&value->z, p + 8, 4);
        } else {
            std::memcpy(value, p, sizeof(T));
        }
        at = p + kPlainBytes<T>;
        return true;
    }
}

// A network id the same way: its payload has a fixed size too.
template <class Slot>
KAVOX_WIRE_INLINE bool ReadIdInPlace(bool ownKey, const std::uint8_t*& at, const std::uint8_t* end,
                                     Slot& slot) {
    if (!ownKey || static_cast<std::size_t>(end - at) < 1 + wire::kIdPayloadBytes) return false;
    NID* id = Holding<NID>(slot);
    if (!id) id = &slot.template emplace<NID>(SID(), PID(), 0, 0);
    wire::PutIdPayload(at + 1, *id);
    at += 1 + wire::kIdPayloadBytes;
    return true;
}

template <class Slot>
KAVOX_WIRE_INLINE bool ReadPlain(const PlainKeys& own, const std::uint8_t*& at,
                                 const std::uint8_t* end, Slot& slot) {
    switch (at[0]) {
        case WireTraits<float>::Key:
            return ReadPlainInPlace<float>(own.f32, at, end, slot);
        case WireTraits<std::int32_t>::Key:
            return ReadPlainInPlace<std::int32_t>(own.i32, at, end, slot);
        case WireTraits<double>::Key:
            return ReadPlainInPlace<double>(own.f64, at, end, slot);
        case WireTraits<engine::Vector2>::Key:
            return ReadPlainInPlace<engine::Vector2>(own.vec2, at, end, slot);
        case WireTraits<engine::Vector3>::Key:
            return ReadPlainInPlace<engine::Vector3>(own.vec3, at, end, slot);
        case WireTraits<NID>::Key:
            return ReadIdInPlace(own.id, at, end, slot);
        default:
            return false;
    }
}

// A record under a registration that reads in place, into the slot.
KAVOX_WIRE_INLINE void ReadRegisteredInto(const WireTypeEntry& reg, WireReader& r,
                                          WireValue& slot) {
    reg.readPayloadInto(r, slot);
}
KAVOX_WIRE_INLINE void ReadRegisteredInto(const WireTypeEntry& reg, WireReader& r,
                                          engine::Value& slot) {
    reg.readPayloadIntoArgument(r, slot);
}
// Any other record, read by the table.
void ReadByTable(const TypeSerializer& ts, WireReader& r, WireValue& slot) {
    ts.DeserializeInto(r, slot);
}
void ReadByTable(const TypeSerializer& ts, WireReader& r, engine::Value& slot) {
    WireValue read;
    ts.DeserializeInto(r, read);
    slot = std::move(read);
}

// A record a list's shape reads: one of the plain kinds, or a record read as
// its block.
// A shape's steps end with an End step.
enum class StepKind : std::uint8_t { F32, I32, F64, Vec2, Vec3, Id, Block, End };

KAVOX_WIRE_INLINE bool PlainKind(std::uint8_t key, StepKind& kind) {
    switch (key) {
        case WireTraits<float>::Key:
            kind = StepKind::F32;
            return true;
        case WireTraits<std::int32_t>::Key:
            kind = StepKind::I32;
            return true;
        case WireTraits<double>::Key:
            kind = StepKind::F64;
            return true;
        case WireTraits<engine::Vector2>::Key:
            kind = StepKind::Vec2;
            return true;
        case WireTraits<engine::Vector3>::Key:
            kind = StepKind::Vec3;
            return true;
        case WireTraits<NID>::Key:
            kind = StepKind::Id;
            return true;
        default:
            return false;
    }
}

KAVOX_WIRE_INLINE void TakeBlockInto(const WireTypeEntry& reg, const std::uint8_t* payload,
                                     const std::uint16_t* fixedRuns, engine::Value& slot) {
    reg.takeBlockArgument(payload, fixedRuns, slot);
}
KAVOX_WIRE_INLINE void TakeBlockInto(const WireTypeEntry& reg, const std::uint8_t* payload,
                                     const std::uint16_t* fixedRuns, WireValue& slot) {
    reg.takeBlockValue(payload, fixedRuns, slot);
}

// The shape of a list read before: its size, which of its bytes are fixed (the
// keys, the fixed runs of block records) with their values, and where each
// record's payload starts. The calls of one method send lists of one shape, so
// the next list is first compared with it as a whole, a few machine words under
// a mask, 16 bytes at a time; when it has the shape, only the numbers are copied into the slots
// (a slot that held another type is given the record's in its place). A list
// whose fixed bytes differ is read record by record and gives the next shape.
// The shape is checked against every byte that decides how a record is read,
// so a list read by its shape gives the values reading it record by record
// would, whatever its numbers; its size is the list's own, so nothing past its
// end is read.
// Sixteen bytes of a list, as two machine words compared at once.
using Piece = std::uint64_t __attribute__((vector_size(16)));
KAVOX_WIRE_INLINE Piece PieceAt(const std::uint8_t* p) {
    Piece v;
    std::memcpy(&v, p, 16);
    return v;
}
// The last piece of a list of `n` bytes (at least 8): its last sixteen bytes,
// or, shorter than that, its first word and its last (which overlap).
KAVOX_WIRE_INLINE Piece LastPiece(const std::uint8_t* p, std::size_t n) {
    if (n >= 16) return PieceAt(p + n - 16);
    return Piece{wire::detail::WordAt(p), wire::detail::WordAt(p + n - 8)};
}

struct ListShape {
    static constexpr std::size_t kMaxBytes = 256;
    static constexpr std::size_t kMaxPieces = kMaxBytes / 16 - 1;
    static constexpr std::size_t kMaxSteps = 16;
    struct Step {
        StepKind kind;
        std::uint16_t payload;
        const WireTypeEntry* reg;
        // A block's fixed runs' sizes, in order (its layout has at most 16 segments).
        std::uint16_t fixedRuns[wire::detail::BlockLayout::kMaxSegments];
    };
    // The list's size, at least 8; for no shape, a size no list has (so that
    // an empty list is not taken for one).
    std::size_t size = ~std::size_t{0};
    // The pieces before the last, from the start, and the last (LastPiece),
    // which overlaps the one before when the size is not a multiple of 16.
    std::size_t pieces = 0;
    Piece want[kMaxPieces] = {};
    Piece mask[kMaxPieces] = {};
    Piece wantLast = {};
    Piece maskLast = {};
    // The piece after those before the last, from its multiple of 16, for a
    // list whose bytes can be read on to the next multiple: only the list's own
    // bytes of it are compared.
    Piece wantTail = {};
    Piece maskTail = {};
    // The steps, then an End step (so that the loop over them needs no count).
    Step steps[kMaxSteps + 1] = {};
    std::size_t stepCount = 0;
    // The bytes of as many slots of the list's kind.
    std::size_t slotBytes = 0;

    // With `sixteens`, the bytes from `p` can be read up to the multiple of 16
    // after `n`: the last piece is then read from its own multiple of 16, as
    // the bytes were written just before (in pieces of 16 from the start), so
    // that it comes straight from one store.
    template <bool Sixteens>
    KAVOX_WIRE_INLINE bool Matches(const std::uint8_t* p, std::size_t n) const {
        if (n != size) return false;
        Piece diff = Sixteens ? (PieceAt(p + 16 * pieces) ^ wantTail) & maskTail
                              : (LastPiece(p, n) ^ wantLast) & maskLast;
        auto piece = [&](std::size_t k) { diff |= (PieceAt(p + 16 * k) ^ want[k]) & mask[k]; };
        // Entered once at the list's number of pieces, each case falling
        // through to the next: no count is compared piece by piece.
        // clang-format off
        switch (pieces) {
            case 15: piece(14); [[fallthrough]];
            case 14: piece(13); [[fallthrough]];
            case 13: piece(12); [[fallthrough]];
            case 12: piece(11); [[fallthrough]];
            case 11: piece(10); [[fallthrough]];
            case 10: piece(9); [[fallthrough]];
            case 9: piece(8); [[fallthrough]];
            case 8: piece(7); [[fallthrough]];
            case 7: piece(6); [[fallthrough]];
            case 6: piece(5); [[fallthrough]];
            case 5: piece(4); [[fallthrough]];
            case 4: piece(3); [[fallthrough]];
            case 3: piece(2); [[fallthrough]];
            case 2: piece(1); [[fallthrough]];
            case 1: piece(0); [[fallthrough]];
            default: break;
        }
        // clang-format on
        return (diff[0] | diff[1]) == 0;
    }
};

// Notes the records of a list as the loop reads them and makes its shape.
class ShapeBuilder {
  public:
    // Only the list's own bytes of the fixed marks are used.
    ShapeBuilder(const std::uint8_t* begin, std::size_t size) : begin_(begin) {
        // Up to the next multiple of 16, so that the tail piece's mask ends at
        // the list's end.
        std::memset(fixed_, 0, std::min((size + 15) & ~std::size_t{15}, ListShape::kMaxBytes));
    }
    // A plain record at `at`.
    KAVOX_WIRE_INLINE void Plain(const std::uint8_t* at, StepKind kind) {
        if (!Room(at, 1)) return;
        fixed_[at - begin_] = 0xFF;
        Push(kind, at, nullptr);
    }
    // A registered record at `at`, `bytes` long, read: kept when it is the
    // record's block, every fixed run of it as the layout says.
    void Registered(const std::uint8_t* at, std::size_t bytes, const WireTypeEntry& reg) {
        if (!ok_) return;
        if (!reg.blockLayout) {
            ok_ = false;
            return;
        }
        wire::detail::BlockLayout layout;
        reg.blockLayout(layout);
        if (!layout.fits || bytes != 1 + layout.bytes || !Room(at, bytes)) {
            ok_ = false;
            return;
        }
        std::size_t i = static_cast<std::size_t>(at - begin_);
        fixed_[i++] = 0xFF;
        std::uint16_t runs[wire::detail::BlockLayout::kMaxSegments] = {};
        std::size_t run = 0;
        for (std::size_t s = 0; s < layout.count; ++s) {
            const wire::detail::BlockLayout::Segment& seg = layout.segments[s];
            if (!seg.fixed.empty() &&
                std::memcmp(begin_ + i, seg.fixed.data(), seg.fixed.size()) != 0) {
                ok_ = false;
                return;
            }
            if (!seg.fixed.empty()) {
                std::memset(fixed_ + i, 0xFF, seg.fixed.size());
                runs[run++] = static_cast<std::uint16_t>(seg.fixed.size());
            }
            i += seg.fixed.size() + seg.varying;
        }
        Push(StepKind::Block, at, &reg);
        std::copy(runs, runs + run, steps_[count_ - 1].fixedRuns);
    }
    void Other() { ok_ = false; }

    // The shape of the list read, into `shape`; false when it has none.
    bool Make(std::size_t size, std::size_t slotBytes, ListShape& shape) const {
        if (!ok_ || size < 8 || size > ListShape::kMaxBytes) return false;
        shape.size = size;
        shape.pieces = (size - 1) / 16;
        for (std::size_t k = 0; k < shape.pieces; ++k) {
            shape.mask[k] = PieceAt(fixed_ + 16 * k);
            shape.want[k] = PieceAt(begin_ + 16 * k) & shape.mask[k];
        }
        shape.maskLast = LastPiece(fixed_, size);
        shape.wantLast = LastPiece(begin_, size) & shape.maskLast;
        const std::size_t tail = 16 * shape.pieces;
        std::uint8_t tailBytes[16] = {};
        std::memcpy(tailBytes, begin_ + tail, size - tail);
        shape.maskTail = PieceAt(fixed_ + tail);
        shape.wantTail = PieceAt(tailBytes) & shape.maskTail;
        std::copy(steps_, steps_ + count_, shape.steps);
        shape.steps[count_] = {StepKind::End, 0, nullptr, {}};
        shape.stepCount = count_;
        shape.slotBytes = count_ * slotBytes;
        return true;
    }

  private:
    KAVOX_WIRE_INLINE bool Room(const std::uint8_t* at, std::size_t bytes) {
        if (ok_ && static_cast<std::size_t>(at - begin_) + bytes <= ListShape::kMaxBytes &&
            count_ < ListShape::kMaxSteps)
            return true;
        ok_ = false;
        return false;
    }
    KAVOX_WIRE_INLINE void Push(StepKind kind, const std::uint8_t* at, const WireTypeEntry* reg) {
        steps_[count_++] = {kind, static_cast<std::uint16_t>(at + 1 - begin_), reg, {}};
    }

    const std::uint8_t* begin_;
    bool ok_ = true;
    std::uint8_t fixed_[ListShape::kMaxBytes];
    ListShape::Step steps_[ListShape::kMaxSteps];
    std::size_t count_ = 0;
};

// The payload's numbers into a value of T.
template <class T>
KAVOX_WIRE_INLINE void PutNumbers(T* value, const std::uint8_t* p) {
    if constexpr (std::is_same_v<T, engine::Vector2>) {
        std::memcpy(&value->x, p, 4);
        std::memcpy(&value->y, p + 4, 4);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        std::memcpy(&value->x, p, 4);
        std::memcpy(&value->y, p + 4, 4);
        std::memcpy(&value->z, p + 8, 4);
    } else {
        std::memcpy(value, p, sizeof(T));
    }
}

// The payload's numbers into the slot, given a T in its place when it held
// another type (each way its own copy, so that the usual one, a slot holding a
// T, takes no second test).
template <class T, class Slot>
KAVOX_WIRE_INLINE void TakeNumbers(Slot& slot, const std::uint8_t* p) {
    if (T* value = Holding<T>(slot)) [[likely]] {
        PutNumbers(value, p);
    } else {
        PutNumbers(&slot.template emplace<T>(), p);
    }
}

// Reads a list that has `shape` into its slots (as many as its records), each
// given the record's type in its place when it held another, as reading the
// list record by record would.
template <class Slot>
KAVOX_WIRE_INLINE void ReadByShape(const ListShape& shape, const std::uint8_t* begin, Slot* slot) {
    for (const ListShape::Step* at = shape.steps;; ++at, ++slot) {
        const ListShape::Step& step = *at;
        const std::uint8_t* p = begin + step.payload;
        switch (step.kind) {
            case StepKind::F32:
                TakeNumbers<float>(*slot, p);
                break;
            case StepKind::I32:
                TakeNumbers<std::int32_t>(*slot, p);
                break;
            case StepKind::F64:
                TakeNumbers<double>(*slot, p);
                break;
            case StepKind::Vec2:
                TakeNumbers<engine::Vector2>(*slot, p);
                break;
            case StepKind::Vec3:
                TakeNumbers<engine::Vector3>(*slot, p);
                break;
            case StepKind::Id:
                if (NID* id = Holding<NID>(*slot)) [[likely]] {
                    wire::PutIdPayload(p, *id);
                } else {
                    wire::PutIdPayload(p, slot->template emplace<NID>(SID(), PID(), 0, 0));
                }
                break;
            case StepKind::Block:
                TakeBlockInto(*step.reg, p, step.fixedRuns, *slot);
                break;
            case StepKind::End:
                return;
            default:
                // A shape holds only the kinds above.
                __builtin_unreachable();
        }
    }
}

// The shapes of the last lists read on this thread, for each kind of list: two,
// so that calls of two methods taken in turns keep theirs.
template <class Slot>
struct KeptShapes {
    ListShape shapes[2];
    // The one the next new shape replaces.
    std::size_t next = 0;
};

// A list without a kept shape, record by record; it gives the next shape. Out
// of line, so that reading by a shape keeps a small frame.
template <class Slot>
[[gnu::noinline]] void ReadListByRecords(std::span<const std::uint8_t> bytes,
                                         std::vector<Slot>& out, const ObjectResolver* resolver,
                                         KeptShapes<Slot>& kept) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    const PlainKeys& own = OwnPlainKeys();
    ShapeBuilder shape(bytes.data(), bytes.size());
    // The loop keeps its place in plain pointers, which stay in registers while
    // values are copied into the slots; a record the table reads is read by a
    // reader over the rest of the bytes, which starts at the top level as the
    // list's records do.
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const end = at + bytes.size();
    std::size_t n = 0;
    std::size_t slots = out.size();
    Slot* slot = out.data();
    // Every record takes at least its key byte, so this ends.
    for (; at != end; ++n) {
        if (n == slots) {
            out.emplace_back();
            slots = out.size();
            slot = out.data();
        }
        // A registration that reads its payload in place is read from here, as
        // the table would read it; arrays, missing values and the rest by the table.
        const std::uint8_t* const start = at;
        if (ReadPlain(own, at, end, slot[n])) {
            StepKind kind{};
            PlainKind(start[0], kind);
            shape.Plain(start, kind);
            continue;
        }
        WireReader r(std::span<const std::uint8_t>(at, end), resolver);
        const int key = at[0];
        const WireTypeEntry* reg = key > TypeSerializer::ArrayKey && key != kNullWrapperKey
                                       ? ts.Registration(static_cast<std::uint8_t>(key))
                                       : nullptr;
        if (reg && reg->readPayloadInto) {
            WireReader::Nested level(r);
            r.U8();
            ReadRegisteredInto(*reg, r, slot[n]);
        } else {
            ReadByTable(ts, r, slot[n]);
        }
        at += r.position();
        if (reg && reg->readPayloadInto) {
            shape.Registered(start, r.position(), *reg);
        } else {
            shape.Other();
        }
    }
    out.resize(n);
    ListShape& next = kept.shapes[kept.next];
    if (shape.Make(bytes.size(), sizeof(Slot), next)) kept.next = 1 - kept.next;
}

// Reads the list by the kept shape `s` when it has it (`Sixteens` as in
// ListShape::Matches).
template <bool Sixteens, class Slot>
KAVOX_WIRE_INLINE bool ReadByKeptShape(KeptShapes<Slot>& kept, std::size_t s,
                                       std::span<const std::uint8_t> bytes,
                                       std::vector<Slot>& out) {
    const ListShape& shape = kept.shapes[s];
    if (!shape.template Matches<Sixteens>(bytes.data(), bytes.size())) return false;
    // The list is resized only when it has another number of slots, found
    // from its bytes' span without a division.
    if (static_cast<std::size_t>(reinterpret_cast<const char*>(std::to_address(out.end())) -
                                 reinterpret_cast<const char*>(out.data())) != shape.slotBytes)
        out.resize(shape.stepCount);
    ReadByShape(shape, bytes.data(), out.data());
    kept.next = 1 - s;
    return true;
}

// The kept shapes of each kind of list, found with the thread's own block, not
// by a call each time: the library is loaded with the program.
template <class Slot>
[[gnu::tls_model("initial-exec")]] thread_local KeptShapes<Slot> keptShapes;

template <bool Sixteens, class Slot>
KAVOX_WIRE_INLINE void ReadList(std::span<const std::uint8_t> bytes, std::vector<Slot>& out,
                                const ObjectResolver* resolver) {
    KeptShapes<Slot>& kept = keptShapes<Slot>;
    // Each shape is tried by code of its own, so that its place is a constant.
    if (ReadByKeptShape<Sixteens>(kept, 0, bytes, out) ||
        ReadByKeptShape<Sixteens>(kept, 1, bytes, out))
        return;
    ReadListByRecords(bytes, out, resolver, kept);
}
}  // namespace

void DeserializeParameterList(std::span<const std::uint8_t> bytes, std::vector<WireValue>& out,
                              const ObjectResolver* resolver) {
    ReadList<false>(bytes, out, resolver);
}

void DeserializeParameterList(std::span<const std::uint8_t> bytes, std::vector<engine::Value>& out,
                              const ObjectResolver* resolver) {
    ReadList<false>(bytes, out, resolver);
}

namespace {
template <class Slot>
void ReadCallArguments(const CallArguments& bytes, std::vector<Slot>& out,
                       const ObjectResolver* resolver) {
    if (bytes.ReadableInSixteens()) return ReadList<true>(bytes.view(), out, resolver);
    ReadList<false>(bytes.view(), out, resolver);
}
}  // namespace

void DeserializeParameterList(const CallArguments& bytes, std::vector<WireValue>& out,
                              const ObjectResolver* resolver) {
    ReadCallArguments(bytes, out, resolver);
}

void DeserializeParameterList(const CallArguments& bytes, std::vector<engine::Value>& out,
                              const ObjectResolver* resolver) {
    ReadCallArguments(bytes, out, resolver);
}

std::vector<std::uint8_t> ObjectToByteArray(const WireValue& value,
                                            const ObjectResolver* resolver) {
    WireWriter w(resolver);
    SerializeObjectWithType(value, TypeRef(), w);
    return w.bytes();
}

WireValue BytesToObject(std::span<const std::uint8_t> bytes, const ObjectResolver* resolver) {
    if (bytes.empty()) return {};
    WireReader r(bytes, resolver);
    return TypeSerializer::Instance().Deserialize(r);
}

std::string SerializeToString(const WireValue& value, const ObjectResolver* resolver) {
    return Base64Encode(ObjectToByteArray(value, resolver));
}

WireValue DeserializefromString(std::string_view text, const ObjectResolver* resolver) {
    std::vector<std::uint8_t> bytes = Base64Decode(text);
    return BytesToObject(bytes, resolver);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    return engine::codec::Base64Encode(bytes);
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    try {
        return engine::codec::Base64Decode(text);
    } catch (const engine::CodecError&) {
        throw WireError("The text is not Base64.");
    }
}

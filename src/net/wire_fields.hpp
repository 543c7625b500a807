#pragma once
// A record's fields, listed once. Each record's WireTraits<T>::Fields names its
// fields in wire order and says how each travels:
//
//   f.Payload("name", field)        the field's own payload (its WireTraits), no key
//   f.Payload("name", field, Form)  the payload of another form (PeerByte, UShort, ...)
//   f.Record("name", field)         a whole record: key byte, then payload
//                                   (enumerations, optionals, arrays, objects included)
//
// The one list is walked by four visitors: the writer, the reader, the sizer (the
// fewest payload bytes a record can take, which bounds counts read from a peer)
// and the describer (the layout the golden tests pin). The writer and the reader
// are plain inlined calls: the names are for the describer alone.
//
//   // beside the type, in its header
//   KAVOX_WIRE_RECORD(GridPoint, "GridPoint");
//   // in its source file
//   template <class Self, class F>
//   void WireTraits<GridPoint>::Fields(Self& p, F& f) {
//       f.Payload("row", p.row);
//       f.Payload("collumn", p.collumn);
//   }
//   KAVOX_WIRE_RECORD_CODE(GridPoint);  // also registers it in the type table

#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "net/ids.hpp"
#include "net/serialize.hpp"
#include "net/short_copy.hpp"
#include "net/wire_registration.hpp"

namespace wire {

// The fewest bytes of a whole record: its key and at least one byte of payload.
inline constexpr std::size_t kMinRecordBytes = 2;

namespace detail {
// The payloads of a fixed size a record's writer puts down itself: their bytes
// and how they are made (numbers little-endian, as WireWriter writes them).
template <class T>
struct FixedPayload {
    static constexpr std::size_t Bytes = 0;
};
template <FixedNumber T>
struct FixedPayload<T> {
    static constexpr std::size_t Bytes = sizeof(T);
    KAVOX_WIRE_INLINE static void Put(const T& v, std::uint8_t* p) { PutNumber(v, p); }
    // The payload read back (bool, whose byte may be any value, as the reader reads it).
    KAVOX_WIRE_INLINE static void Get(T& v, const std::uint8_t* p) {
        if constexpr (std::is_same_v<T, bool>) {
            v = p[0] != 0;
        } else if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, p, sizeof(T));
        } else {
            WireReader r(std::span<const std::uint8_t>(p, sizeof(T)));
            v = WireTraits<T>::Read(r);
        }
    }
};
template <>
struct FixedPayload<SID> {
    static constexpr std::size_t Bytes = 1;
    KAVOX_WIRE_INLINE static void Put(const SID& v, std::uint8_t* p) { p[0] = v.AsByte(); }
    KAVOX_WIRE_INLINE static void Get(SID& v, const std::uint8_t* p) { v = SID(p[0]); }
};
}  // namespace detail

// A peer id as one byte. A missing id cannot be written; a read id is the plain
// value (not the own id that follows later changes).
struct PeerByte {
    static constexpr const char* Name = "peer byte";
    static constexpr std::size_t MinBytes = 1;
    static constexpr std::size_t Bytes = 1;
    KAVOX_WIRE_INLINE static void Write(const PID& v, WireWriter& w) { w.U8(ByteOf(v)); }
    KAVOX_WIRE_INLINE static void Put(const PID& v, std::uint8_t* p) { p[0] = ByteOf(v); }
    KAVOX_WIRE_INLINE static void Read(PID& v, WireReader& r) { v = PID(r.U8()); }
    KAVOX_WIRE_INLINE static void Get(PID& v, const std::uint8_t* p) { v = PID(p[0]); }

  private:
    KAVOX_WIRE_INLINE static std::uint8_t ByteOf(const PID& v) {
        if (!v.present()) throw WireError("A peer id to be written is missing.");
        return v.AsByte();
    }
};

namespace detail {
// The bytes of the two records whose start is the same every time for a given
// type, made once from its table entry: an enumeration's record up to its value
// (key, name, module) and the record of a missing reference (NullWrapper key,
// type key, type name). Empty when the type has no such record or a name is too
// long for a one-byte length; such fields take the general way.
template <class E>
KAVOX_WIRE_INLINE const std::string& EnumRecordStart() {
    static const std::string bytes = [] {
        std::string out;
        const WireTypeEntry* e = MaybeEntryOf<E>();
        if (!e || e->kind != WireKind::Enum || !IsShortText(e->name) || !IsShortText(e->module))
            return out;
        out.push_back(static_cast<char>(kEnumKey));
        out.push_back(static_cast<char>(e->name.size()));
        out += e->name;
        out.push_back(static_cast<char>(e->module.size()));
        out += e->module;
        return out;
    }();
    return bytes;
}
template <class P>
KAVOX_WIRE_INLINE const std::string& MissingRecord() {
    static const std::string bytes = [] {
        std::string out;
        const WireTypeEntry* e = MaybeEntryOf<P>();
        if (!e || !e->isReference || !IsShortText(e->name)) return out;
        out.push_back(static_cast<char>(kNullWrapperKey));
        out.push_back(static_cast<char>(kTypeRefKey));
        out.push_back(static_cast<char>(e->name.size()));
        out += e->name;
        return out;
    }();
    return bytes;
}
// The object pointer type a field of T refers to (void for any other field).
template <class T>
struct PointerOf {
    using type = void;
};
template <class T>
requires IsObjectPtr<T>
struct PointerOf<T> {
    using type = T;
};
template <class U>
struct PointerOf<engine::Ref<U>> {
    using type = U*;
};

// A record's fixed start (an enumeration's key, name and module, a missing
// value's record) is a short run of bytes, 8 to 32 of them for the usual names:
// such a run is copied and compared as a few machine words that overlap where
// its length is not a multiple of theirs, rather than through a library call
// for a length known only at run time. Longer and shorter runs take memcpy and
// memcmp.
KAVOX_WIRE_INLINE std::uint64_t WordAt(const void* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
KAVOX_WIRE_INLINE void PutRun(std::uint8_t* to, std::string_view run) {
    const std::size_t n = run.size();
    const char* from = run.data();
    if (n >= 16 && n <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8 && n < 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else {
        std::memcpy(to, from, n);
    }
}
KAVOX_WIRE_INLINE bool SameRun(const std::uint8_t* at, std::string_view run) {
    const std::size_t n = run.size();
    const char* b = run.data();
    if (n >= 16 && n <= 32) {
        return ((WordAt(at) ^ WordAt(b)) | (WordAt(at + 8) ^ WordAt(b + 8)) |
                (WordAt(at + n - 16) ^ WordAt(b + n - 16)) |
                (WordAt(at + n - 8) ^ WordAt(b + n - 8))) == 0;
    }
    if (n >= 8 && n < 16)
        return ((WordAt(at) ^ WordAt(b)) | (WordAt(at + n - 8) ^ WordAt(b + n - 8))) == 0;
    return std::memcmp(at, b, n) == 0;
}

// Whether the next `bytes.size()` bytes are `bytes`; if so they are read.
KAVOX_WIRE_INLINE bool ReadExactly(WireReader& r, std::string_view bytes) {
    if (r.remaining() < bytes.size()) return false;
    const std::size_t at = r.position();
    const std::span<const std::uint8_t> next = r.Raw(bytes.size());
    if (SameRun(next.data(), bytes)) return true;
    r.Rewind(at);
    return false;
}
}  // namespace detail

struct UShort {
    static constexpr const char* Name = "ushort";
    static constexpr std::size_t MinBytes = 2;
    static constexpr std::size_t Bytes = 2;
    KAVOX_WIRE_INLINE static void Write(std::uint16_t v, WireWriter& w) { w.U16(v); }
    KAVOX_WIRE_INLINE static void Put(std::uint16_t v, std::uint8_t* p) { PutNumber(v, p); }
    KAVOX_WIRE_INLINE static void Read(std::uint16_t& v, WireReader& r) { v = r.U16(); }
    KAVOX_WIRE_INLINE static void Get(std::uint16_t& v, const std::uint8_t* p) {
        v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
};

// Writes a record's fields with a cursor of its own, kept in registers: the
// writer's size is read once at the start, written back once at the end and
// around any field it hands to the writer (a nested record, an array), instead
// of at every number.
class FieldWriter {
  public:
    KAVOX_WIRE_INLINE explicit FieldWriter(WireWriter& w)
        : w_(w), at_(w.Cursor()), end_(w.RoomEnd()) {}
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, const T& v) {
        if constexpr (detail::FixedPayload<T>::Bytes > 0) {
            detail::FixedPayload<T>::Put(v, Room(detail::FixedPayload<T>::Bytes));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (IsShortText(v)) {
                PutShortText(v, Room(1 + v.size()));
            } else {
                Hand([&] { w_.Text(v); });
            }
        } else {
            Hand([&] { WireTraits<T>::Write(v, w_); });
        }
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, const T& v, Form) {
        if constexpr (requires { Form::Bytes; }) {
            Form::Put(v, Room(Form::Bytes));
        } else {
            Hand([&] { Form::Write(v, w_); });
        }
    }
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T& v) {
        if constexpr (std::is_enum_v<T>) {
            const std::string& start = detail::EnumRecordStart<T>();
            if (!start.empty()) {
                std::uint8_t* p = Room(start.size() + 4);
                detail::PutRun(p, start);
                PutNumber(static_cast<std::int32_t>(v), p + start.size());
                return;
            }
        } else if constexpr (!std::is_void_v<typename detail::PointerOf<T>::type>) {
            if (v == nullptr) {
                const std::string& missing =
                    detail::MissingRecord<typename detail::PointerOf<T>::type>();
                if (!missing.empty()) {
                    detail::PutRun(Room(missing.size()), missing);
                    return;
                }
            }
        }
        Hand([&] { Serialize(v, w_); });
    }
    // The record is written: the writer's size catches up with the cursor.
    KAVOX_WIRE_INLINE void Done() { w_.Advance(at_); }

  private:
    // Room for `n` bytes at the cursor, which moves past them.
    KAVOX_WIRE_INLINE std::uint8_t* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) {
            at_ = w_.MakeRoom(at_, n);
            end_ = w_.RoomEnd();
        }
        std::uint8_t* p = at_;
        at_ += n;
        return p;
    }
    // A field the writer writes itself.
    template <class Write>
    KAVOX_WIRE_INLINE void Hand(Write write) {
        w_.Advance(at_);
        write();
        at_ = w_.Cursor();
        end_ = w_.RoomEnd();
    }

    WireWriter& w_;
    std::uint8_t* at_;
    std::uint8_t* end_;
};

class FieldReader {
  public:
    explicit FieldReader(WireReader& r) : r_(r) {}
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, T& v) {
        v = WireTraits<T>::Read(r_);
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, T& v, Form) {
        Form::Read(v, r_);
    }
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, T& v) {
        if constexpr (std::is_enum_v<T>) {
            // The record's start compared in one go, then the value.
            const std::string& start = detail::EnumRecordStart<T>();
            if (!start.empty() && r_.depth() < WireReader::kMaxDepth &&
                r_.remaining() >= start.size() + 4 && detail::ReadExactly(r_, start)) {
                v = static_cast<T>(r_.I32());
                return;
            }
        } else if constexpr (!std::is_void_v<typename detail::PointerOf<T>::type>) {
            // A missing reference: the wrapper holds a type record (two levels).
            const std::string& missing =
                detail::MissingRecord<typename detail::PointerOf<T>::type>();
            if (!missing.empty() && r_.depth() + 2 <= WireReader::kMaxDepth &&
                detail::ReadExactly(r_, missing)) {
                v = nullptr;
                return;
            }
        }
        if (!detail::ReadFast(r_, v)) v = Convert<T>(TypeSerializer::Instance().Deserialize(r_));
    }

  private:
    WireReader& r_;
};

// A record whose every field has a fixed form (numbers, ids' bytes, peer bytes,
// an enumeration's record, a missing reference's record) is written and read as
// one block: its size summed first, then one bounds check, and each field put or
// taken at its offset. Any other record, or one whose bytes are in another form
// (a present object, another module's enumeration, names too long for a
// one-byte length), takes the field list's way, which gives the same bytes and
// raises every error.
namespace detail {

template <class T>
inline constexpr bool IsBlockPayload = FixedPayload<T>::Bytes > 0;
template <class Form>
inline constexpr bool IsBlockForm = requires {
    Form::Bytes;
};

// The most fixed runs (an enumeration's or a missing value's record start) a block holds.
inline constexpr std::size_t kBlockRuns = 4;

// Sums a record's block and notes its fixed runs in field order. For writing
// (`Writing`) a present reference leaves the block; for reading, the block
// expects a missing one (other bytes are found out when they are compared).
template <bool Writing>
class BlockSizer {
  public:
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, const T&) {
        if constexpr (IsBlockPayload<T>) {
            bytes += FixedPayload<T>::Bytes;
        } else {
            fits = false;
        }
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, const T&, Form) {
        if constexpr (IsBlockForm<Form>) {
            bytes += Form::Bytes;
        } else {
            fits = false;
        }
    }
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T& v) {
        if constexpr (std::is_enum_v<T>) {
            Run(EnumRecordStart<T>(), 4);
        } else if constexpr (!std::is_void_v<typename PointerOf<T>::type>) {
            if constexpr (Writing) {
                if (!(v == nullptr)) {
                    fits = false;
                    return;
                }
            }
            Run(MissingRecord<typename PointerOf<T>::type>(), 0);
        } else {
            fits = false;
        }
    }

    std::size_t bytes = 0;
    bool fits = true;
    // Only the first runCount are set.
    std::string_view runs[kBlockRuns] = {};
    std::size_t runCount = 0;

  private:
    KAVOX_WIRE_INLINE void Run(const std::string& run, std::size_t after) {
        if (run.empty() || runCount == kBlockRuns) {
            fits = false;
            return;
        }
        runs[runCount++] = run;
        bytes += run.size() + after;
    }
};

// Puts a block's fixed-size payloads at its cursor, in order: the part that
// writing a block and putting its numbers over its image share.
class BlockPayloadPutter {
  public:
    KAVOX_WIRE_INLINE explicit BlockPayloadPutter(std::uint8_t* at) : at_(at) {}
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, const T& v) {
        if constexpr (IsBlockPayload<T>) {
            FixedPayload<T>::Put(v, at_);
            at_ += FixedPayload<T>::Bytes;
        }
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, const T& v, Form) {
        if constexpr (IsBlockForm<Form>) {
            Form::Put(v, at_);
            at_ += Form::Bytes;
        }
    }

  protected:
    std::uint8_t* at_;
};

// Puts a block's fields at its cursor (the sizer's runs, in the same order).
class BlockWriter : public BlockPayloadPutter {
  public:
    KAVOX_WIRE_INLINE BlockWriter(std::uint8_t* at, const std::string_view* runs)
        : BlockPayloadPutter(at), runs_(runs) {}
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T& v) {
        if constexpr (std::is_enum_v<T>) {
            const std::string_view start = *runs_++;
            PutRun(at_, start);
            PutNumber(static_cast<std::int32_t>(v), at_ + start.size());
            at_ += start.size() + 4;
        } else if constexpr (!std::is_void_v<typename PointerOf<T>::type>) {
            const std::string_view missing = *runs_++;
            PutRun(at_, missing);
            at_ += missing.size();
        }
    }

  private:
    const std::string_view* runs_;
};

// Takes a block's fixed-size payloads from its bytes, in order: the part that
// reading a block and taking one known to be in its layout share.
class BlockPayloadTaker {
  public:
    KAVOX_WIRE_INLINE explicit BlockPayloadTaker(const std::uint8_t* at) : at_(at) {}
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, T& v) {
        if constexpr (IsBlockPayload<T>) {
            FixedPayload<T>::Get(v, at_);
            at_ += FixedPayload<T>::Bytes;
        }
    }
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, T& v, Form) {
        if constexpr (IsBlockForm<Form>) {
            Form::Get(v, at_);
            at_ += Form::Bytes;
        }
    }

  protected:
    const std::uint8_t* at_;
};

// Takes a block's fields from its bytes; `same` turns false at a run that is not
// the one expected (the fields are then read again the general way).
class BlockReader : public BlockPayloadTaker {
  public:
    KAVOX_WIRE_INLINE BlockReader(const std::uint8_t* at, const std::string_view* runs)
        : BlockPayloadTaker(at), runs_(runs) {}
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, T& v) {
        if constexpr (std::is_enum_v<T>) {
            const std::string_view start = *runs_++;
            same &= SameRun(at_, start);
            std::int32_t value;
            FixedPayload<std::int32_t>::Get(value, at_ + start.size());
            v = static_cast<T>(value);
            at_ += start.size() + 4;
        } else if constexpr (!std::is_void_v<typename PointerOf<T>::type>) {
            const std::string_view missing = *runs_++;
            same &= SameRun(at_, missing);
            v = nullptr;
            at_ += missing.size();
        }
    }
    bool same = true;

  private:
    const std::string_view* runs_;
};

// Whether a record's block holds fixed runs (an enumeration's or a missing
// value's record start); the answer depends on the field types alone, so the
// compiler knows it.
class HoldsRuns {
  public:
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, const T&) {}
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, const T&, Form) {}
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T&) {
        if constexpr (std::is_enum_v<T> || !std::is_void_v<typename PointerOf<T>::type>) any = true;
    }
    bool any = false;
};

// Whether every reference among a record's fields is missing (as a block
// writes them).
class ReferencesMissing {
  public:
    template <class T>
    KAVOX_WIRE_INLINE void Payload(const char*, const T&) {}
    template <class T, class Form>
    KAVOX_WIRE_INLINE void Payload(const char*, const T&, Form) {}
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T& v) {
        if constexpr (!std::is_enum_v<T> && !std::is_void_v<typename PointerOf<T>::type>)
            missing &= v == nullptr;
    }
    bool missing = true;
};

// A block's bytes made once for its type: the fixed runs in place, with the
// length of each; the varying bytes are put over it for every value written.
struct BlockImage {
    static constexpr std::size_t kMaxBytes = 128;
    bool fits = false;
    std::size_t bytes = 0;
    std::size_t runBytes[kBlockRuns] = {};
    std::uint8_t image[kMaxBytes] = {};
};

template <class T>
BlockImage MakeBlockImage(const T& v) {
    BlockImage out;
    // The runs a block with its references missing holds.
    BlockSizer<false> size;
    WireTraits<T>::Fields(v, size);
    if (!size.fits || size.bytes > BlockImage::kMaxBytes) return out;
    BlockWriter put(out.image, size.runs);
    WireTraits<T>::Fields(v, put);
    out.fits = true;
    out.bytes = size.bytes;
    for (std::size_t i = 0; i < size.runCount; ++i) out.runBytes[i] = size.runs[i].size();
    return out;
}

// Puts a block's varying bytes over its image, stepping over the fixed runs.
class BlockNumbersWriter : public BlockPayloadPutter {
  public:
    KAVOX_WIRE_INLINE BlockNumbersWriter(std::uint8_t* at, const std::size_t* runBytes)
        : BlockPayloadPutter(at), runBytes_(runBytes) {}
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, const T& v) {
        if constexpr (std::is_enum_v<T>) {
            at_ += *runBytes_++;
            PutNumber(static_cast<std::int32_t>(v), at_);
            at_ += 4;
        } else if constexpr (!std::is_void_v<typename PointerOf<T>::type>) {
            at_ += *runBytes_++;
        }
    }

  private:
    const std::size_t* runBytes_;
};

// Writes `v` as one block; false, with nothing written, when it has no block.
// A block with fixed runs has them copied from its image in one go.
template <class T>
KAVOX_WIRE_INLINE bool WriteBlock(const T& v, WireWriter& w) {
    HoldsRuns runs;
    WireTraits<T>::Fields(v, runs);
    if (!runs.any) {
        // Numbers alone: the block's size is known here.
        BlockSizer<true> size;
        WireTraits<T>::Fields(v, size);
        if (!size.fits) return false;
        std::uint8_t* at = w.Cursor();
        if (static_cast<std::size_t>(w.RoomEnd() - at) < size.bytes)
            at = w.MakeRoom(at, size.bytes);
        BlockWriter put(at, size.runs);
        WireTraits<T>::Fields(v, put);
        w.Advance(at + size.bytes);
        return true;
    }
    ReferencesMissing refs;
    WireTraits<T>::Fields(v, refs);
    if (!refs.missing) return false;
    static const BlockImage image = MakeBlockImage(v);
    if (!image.fits) return false;
    std::uint8_t* at = w.Cursor();
    if (static_cast<std::size_t>(w.RoomEnd() - at) < image.bytes) at = w.MakeRoom(at, image.bytes);
    CopyShortRun(at, image.image, image.bytes);
    BlockNumbersWriter put(at, image.runBytes);
    WireTraits<T>::Fields(v, put);
    w.Advance(at + image.bytes);
    return true;
}

// Reads `v`'s payload as one block, every field of it overwritten; false, with
// nothing consumed, when the record has no block or its bytes are in another
// form (`v` then holds no meaningful value).
template <class T>
KAVOX_WIRE_INLINE bool ReadBlock(WireReader& r, T& v) {
    BlockSizer<false> size;
    WireTraits<T>::Fields(v, size);
    // A run's record lies up to two levels deeper (a missing value's wrapper and
    // its type); nearer the bound the field list's way counts the levels.
    if (!size.fits || r.remaining() < size.bytes ||
        (size.runCount > 0 && r.depth() + 2 > WireReader::kMaxDepth))
        return false;
    const std::size_t start = r.position();
    BlockReader take(r.Raw(size.bytes).data(), size.runs);
    WireTraits<T>::Fields(v, take);
    if (take.same) return true;
    r.Rewind(start);
    return false;
}

// A block record's layout, for a reader that checks a whole run of records at
// once: the block's bytes in order, each segment either a fixed run (the same
// every time) or so many bytes that vary (numbers, any value of which reads).
struct BlockLayout {
    static constexpr std::size_t kMaxSegments = 16;
    struct Segment {
        std::string_view fixed;
        std::size_t varying = 0;
    };
    Segment segments[kMaxSegments] = {};
    std::size_t count = 0;
    std::size_t bytes = 0;
    bool fits = true;

    KAVOX_WIRE_INLINE void Fixed(std::string_view run) {
        if (run.empty()) fits = false;
        Add({run, 0});
    }
    KAVOX_WIRE_INLINE void Varying(std::size_t n) { Add({{}, n}); }

  private:
    KAVOX_WIRE_INLINE void Add(Segment s) {
        if (count == kMaxSegments) {
            fits = false;
            return;
        }
        segments[count++] = s;
        bytes += s.fixed.size() + s.varying;
    }
};

// The value a record is read into before its fields (one made blank); defined
// beside each record's field list.
template <class T>
void MakeBlank(T& v);

// Walks a record's field list into its block layout.
class BlockLayoutOf {
  public:
    explicit BlockLayoutOf(BlockLayout& layout) : layout_(layout) {}
    template <class T>
    void Payload(const char*, const T&) {
        if constexpr (IsBlockPayload<T>) {
            layout_.Varying(FixedPayload<T>::Bytes);
        } else {
            layout_.fits = false;
        }
    }
    template <class T, class Form>
    void Payload(const char*, const T&, Form) {
        if constexpr (IsBlockForm<Form>) {
            layout_.Varying(Form::Bytes);
        } else {
            layout_.fits = false;
        }
    }
    template <class T>
    void Record(const char*, const T&) {
        if constexpr (std::is_enum_v<T>) {
            layout_.Fixed(EnumRecordStart<T>());
            layout_.Varying(4);
        } else if constexpr (!std::is_void_v<typename PointerOf<T>::type>) {
            layout_.Fixed(MissingRecord<typename PointerOf<T>::type>());
        } else {
            layout_.fits = false;
        }
    }

  private:
    BlockLayout& layout_;
};

template <class T>
void LayoutOf(BlockLayout& layout) {
    T blank;
    MakeBlank(blank);
    BlockLayoutOf f(layout);
    WireTraits<T>::Fields(blank, f);
}

// Takes a block's fields from bytes known to be in the block's layout (its
// fixed runs compared already, their sizes given in order): the numbers alone
// are read.
class BlockTaker : public BlockPayloadTaker {
  public:
    KAVOX_WIRE_INLINE BlockTaker(const std::uint8_t* at, const std::uint16_t* fixedRuns)
        : BlockPayloadTaker(at), fixedRuns_(fixedRuns) {}
    template <class T>
    KAVOX_WIRE_INLINE void Record(const char*, T& v) {
        if constexpr (std::is_enum_v<T>) {
            at_ += *fixedRuns_++;
            std::int32_t value;
            FixedPayload<std::int32_t>::Get(value, at_);
            v = static_cast<T>(value);
            at_ += 4;
        } else if constexpr (!std::is_void_v<typename PointerOf<T>::type>) {
            Clear(v);
            at_ += *fixedRuns_++;
        }
    }

  private:
    // A missing reference, as a blank one is: a Ref's slot and generation
    // cleared with its object, with no Ref made and dropped for it.
    template <class U>
    KAVOX_WIRE_INLINE static void Clear(engine::Ref<U>& v) {
        v.Reset(nullptr);
    }
    template <class P>
    KAVOX_WIRE_INLINE static void Clear(P& v) {
        v = nullptr;
    }

    const std::uint16_t* fixedRuns_;
};

// A slot of either kind of list as a T, or null when it holds another type.
template <class T>
KAVOX_WIRE_INLINE T* SlotAs(WireValue& slot) {
    return std::any_cast<T>(&slot);
}
template <class T>
KAVOX_WIRE_INLINE T* SlotAs(engine::Value& slot) {
    return slot.get_if<T>();
}

// The payload at `payload`, in T's block layout, into a slot, as reading the
// record would: the value made blank (a T made in the slot's place when it
// held another type), then its fields. A record whose field list names every
// member of it (`Whole`) has nothing a blank would set that its fields do not:
// a slot that holds one takes the fields where it is. Always true.
template <class T>
KAVOX_WIRE_INLINE void TakeBlockFields(const std::uint8_t* payload, const std::uint16_t* fixedRuns,
                                       T& v) {
    BlockTaker take(payload, fixedRuns);
    WireTraits<T>::Fields(v, take);
}
// A slot that held another type given a blank T, then its fields: seldom, and
// out of line, so that the usual taking keeps a small frame.
template <class T, class Slot>
[[gnu::noinline]] bool TakeBlockInNew(const std::uint8_t* payload, const std::uint16_t* fixedRuns,
                                      Slot& slot) {
    T& v = slot.template emplace<T>();
    MakeBlank(v);
    TakeBlockFields(payload, fixedRuns, v);
    return true;
}
template <class T, class Slot, bool Whole>
bool TakeBlock(const std::uint8_t* payload, const std::uint16_t* fixedRuns, Slot& slot) {
    T* v = SlotAs<T>(slot);
    if (!v) [[unlikely]]
        return TakeBlockInNew<T>(payload, fixedRuns, slot);
    if constexpr (!Whole) MakeBlank(*v);
    TakeBlockFields(payload, fixedRuns, *v);
    return true;
}

// Registers a record with its block's layout and taking.
template <class T, bool Whole>
void RegisterBlockRecord(TypeSerializer& t) {
    WireTypeEntry& e = RegisterKeyed<T>(t);
    if constexpr (std::is_default_constructible_v<T>) {
        if (e.readPayloadIntoArgument) {
            e.blockLayout = &LayoutOf<T>;
            e.takeBlockArgument = &TakeBlock<T, engine::Value, Whole>;
            e.takeBlockValue = &TakeBlock<T, WireValue, Whole>;
        }
    }
    WithArray<T>(t, e);
}
template <class T, bool Whole = false>
struct BlockRecordRegistrar {
    BlockRecordRegistrar() {
        NoteRegistration({WireTraits<T>::Key, WireTraits<T>::Name, &RegisterBlockRecord<T, Whole>});
    }
};

}  // namespace detail

class FieldSizer {
  public:
    template <class T>
    void Payload(const char*, const T&) {
        bytes += WireTraits<T>::MinBytes();
    }
    template <class T, class Form>
    void Payload(const char*, const T&, Form) {
        bytes += Form::MinBytes;
    }
    template <class T>
    void Record(const char*, const T&) {
        bytes += kMinRecordBytes;
    }
    std::size_t bytes = 0;
};

// The wire name a record field is written under (an optional's or a reference's
// value type; an object reference by its class).
template <class T>
std::string RecordName() {
    if constexpr (IsOptional<T>::value) {
        return RecordName<typename T::value_type>() + "?";
    } else if constexpr (IsRef<T>::value) {
        return RecordName<decltype(std::declval<T>().get())>();
    } else {
        return EntryOf<T>().name;
    }
}

class FieldDescriber {
  public:
    template <class T>
    void Payload(const char* name, const T&) {
        Add(name, WireTraits<T>::Name);
    }
    template <class T, class Form>
    void Payload(const char* name, const T&, Form) {
        Add(name, Form::Name);
    }
    template <class T>
    void Record(const char* name, const T&) {
        Add(name, "<" + RecordName<T>() + ">");
    }
    std::string text;

  private:
    void Add(const char* name, const std::string& form) {
        if (!text.empty()) text += ", ";
        text += std::string(name) + " " + form;
    }
};

}  // namespace wire

// Writing, reading, sizing and describing a record from its field list, with the
// value reading starts from (a default-made one unless given), and the record's
// registration in the type table under its stable key.
#define KAVOX_WIRE_RECORD_CODE_FROM(T, BLANK) \
    KAVOX_WIRE_RECORD_CODE_PARTS(T, BLANK)    \
    static const wire::detail::BlockRecordRegistrar<T> KAVOX_WIRE_CONCAT(kavoxWireRecord_, __LINE__)
#define KAVOX_WIRE_RECORD_CODE(T) KAVOX_WIRE_RECORD_CODE_FROM(T, T{})
// The same for a record whose field list names every member of it, so that a
// value its fields are taken into needs no blank first. Only for such a record:
// a member left out of its list would keep what the value held before.
#define KAVOX_WIRE_WHOLE_RECORD_CODE(T)                                                          \
    KAVOX_WIRE_RECORD_CODE_PARTS(T, T{})                                                         \
    static const wire::detail::BlockRecordRegistrar<T, true> KAVOX_WIRE_CONCAT(kavoxWireRecord_, \
                                                                               __LINE__)
#define KAVOX_WIRE_RECORD_CODE_PARTS(T, BLANK)             \
    template <>                                            \
    void wire::detail::MakeBlank<T>(T & v) {               \
        v = BLANK;                                         \
    }                                                      \
    void WireTraits<T>::Write(const T& v, WireWriter& w) { \
        if (wire::detail::WriteBlock(v, w)) return;        \
        wire::FieldWriter f(w);                            \
        Fields(v, f);                                      \
        f.Done();                                          \
    }                                                      \
    T WireTraits<T>::Read(WireReader& r) {                 \
        T v = BLANK;                                       \
        if (wire::detail::ReadBlock(r, v)) return v;       \
        wire::FieldReader f(r);                            \
        Fields(v, f);                                      \
        return v;                                          \
    }                                                      \
    void WireTraits<T>::ReadInto(WireReader& r, T& v) {    \
        v = BLANK;                                         \
        if (wire::detail::ReadBlock(r, v)) return;         \
        wire::FieldReader f(r);                            \
        Fields(v, f);                                      \
    }                                                      \
    std::size_t WireTraits<T>::MinBytes() {                \
        static const std::size_t bytes = [] {              \
            const T blank = BLANK;                         \
            wire::FieldSizer f;                            \
            Fields(blank, f);                              \
            return f.bytes;                                \
        }();                                               \
        return bytes;                                      \
    }                                                      \
    std::string WireTraits<T>::Describe() {                \
        const T blank = BLANK;                             \
        wire::FieldDescriber f;                            \
        Fields(blank, f);                                  \
        return f.text;                                     \
    }

#pragma once
// Little-endian writing and bounds-checked reading of the wire's primitive forms.
// The reader never reads past its bytes: every read checks what is left first and
// raises WireError otherwise. Texts and counted items have upper bounds of their
// own, whatever the size of the message.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/wire_error.hpp"

class ObjectResolver;

// The writer's and reader's small steps are inlined wherever they are used.
#define KAVOX_WIRE_INLINE [[gnu::always_inline]] inline

namespace wire {
// The longest text on the wire, in UTF-8 bytes; longer ones are refused when
// written and when read.
inline constexpr std::size_t kMaxTextBytes = std::size_t{1} << 16;
// The most items an array or a byte array holds.
inline constexpr std::size_t kMaxCount = std::size_t{1} << 20;

// A number's bytes at `p`, little-endian (a bool as 0 or 1).
template <class T>
KAVOX_WIRE_INLINE void PutNumber(T v, std::uint8_t* p) {
    if constexpr (std::is_same_v<T, bool>) {
        p[0] = v ? 1 : 0;
    } else {
        using U = std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        const U u = std::bit_cast<U>(v);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &u, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i)
                p[i] = static_cast<std::uint8_t>(u >> (8 * i));
        }
    }
}
// A text whose byte count fits in the first 7-bit group: its length is one byte.
constexpr bool IsShortText(std::string_view s) {
    return s.size() < 0x80;
}
// A short text's bytes at `p`: its length in one byte, then the text.
KAVOX_WIRE_INLINE void PutShortText(std::string_view s, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(s.size());
    if (!s.empty()) std::memcpy(p + 1, s.data(), s.size());
}

// The room a writer fills itself: growing it leaves the new bytes unset (they
// are written before they are read) instead of zeroing bytes about to be
// written over.
template <class T>
struct RoomAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = RoomAllocator<U>;
    };
    RoomAllocator() = default;
    template <class U>
    RoomAllocator(const RoomAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        std::construct_at(p, std::forward<A>(a)...);
    }
};
// A writer's bytes as it hands them over (TakeBytes).
using Bytes = std::vector<std::uint8_t, RoomAllocator<std::uint8_t>>;
}  // namespace wire

// Writes into one growing buffer: a value's bytes go straight into spare room at
// the end, and the buffer grows (doubling) only when that room runs out; room
// is never zeroed before it is written. Clear() keeps the room, so a writer
// used again allocates nothing.
class WireWriter {
  public:
    explicit WireWriter(const ObjectResolver* resolver = nullptr) : resolver_(resolver) {}

    KAVOX_WIRE_INLINE void U8(std::uint8_t v) { *Extend(1) = v; }
    KAVOX_WIRE_INLINE void Bool(bool v) { *Extend(1) = v ? 1 : 0; }
    KAVOX_WIRE_INLINE void I16(std::int16_t v) { Little(static_cast<std::uint16_t>(v)); }
    KAVOX_WIRE_INLINE void U16(std::uint16_t v) { Little(v); }
    KAVOX_WIRE_INLINE void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v)); }
    KAVOX_WIRE_INLINE void U32(std::uint32_t v) { Little(v); }
    KAVOX_WIRE_INLINE void I64(std::int64_t v) { Little(static_cast<std::uint64_t>(v)); }
    KAVOX_WIRE_INLINE void U64(std::uint64_t v) { Little(v); }
    KAVOX_WIRE_INLINE void F32(float v) { Little(std::bit_cast<std::uint32_t>(v)); }
    KAVOX_WIRE_INLINE void F64(double v) { Little(std::bit_cast<std::uint64_t>(v)); }
    KAVOX_WIRE_INLINE void Raw(std::span<const std::uint8_t> b) {
        if (!b.empty()) std::memcpy(Extend(b.size()), b.data(), b.size());
    }
    // Byte count in 7-bit groups, low group first, then the UTF-8 bytes.
    KAVOX_WIRE_INLINE void Text(std::string_view s) {
        if (!wire::IsShortText(s)) return LongText(s);
        wire::PutShortText(s, Extend(1 + s.size()));
    }
    // Room for `n` bytes at the end, counted as written: the caller fills them.
    KAVOX_WIRE_INLINE std::uint8_t* Take(std::size_t n) { return Extend(n); }
    // One UTF-16 code unit as UTF-8; a lone surrogate becomes U+FFFD.
    void Char(char16_t c);

    // A copy of the bytes written so far.
    std::vector<std::uint8_t> bytes() const { return {room_.data(), room_.data() + size_}; }
    // Hands the bytes written over, without a copy; the writer starts empty, with
    // no room.
    wire::Bytes TakeBytes() {
        room_.resize(size_);
        size_ = 0;
        wire::Bytes out = std::move(room_);
        room_ = wire::Bytes();
        return out;
    }
    std::span<const std::uint8_t> view() const { return {room_.data(), size_}; }
    std::size_t size() const { return size_; }
    // Forgets what was written and keeps the room for what comes next.
    void Clear() { size_ = 0; }
    // Makes room for at least `n` bytes in all before it next grows.
    void Reserve(std::size_t n) {
        if (n > room_.size()) room_.resize(n);
    }
    // For a writer that keeps its own cursor over a run of writes (a record's
    // fields): where the next byte goes and where the room ends, room for at
    // least `n` more bytes at a cursor, and how far the run got. Between
    // `Cursor` and `Advance` nothing else may write to this writer.
    std::uint8_t* Cursor() { return room_.data() + size_; }
    std::uint8_t* RoomEnd() { return room_.data() + room_.size(); }
    std::uint8_t* MakeRoom(std::uint8_t* at, std::size_t n) {
        Advance(at);
        if (size_ + n > room_.size()) Grow(n);
        return room_.data() + size_;
    }
    void Advance(std::uint8_t* to) { size_ = static_cast<std::size_t>(to - room_.data()); }
    const ObjectResolver* resolver() const { return resolver_; }
    // For a writer kept and used again for another object registry.
    void SetResolver(const ObjectResolver* resolver) { resolver_ = resolver; }

  private:
    KAVOX_WIRE_INLINE std::uint8_t* Extend(std::size_t n) {
        if (size_ + n > room_.size()) Grow(n);
        std::uint8_t* p = room_.data() + size_;
        size_ += n;
        return p;
    }
    void Grow(std::size_t n);
    void LongText(std::string_view s);
    template <class U>
    KAVOX_WIRE_INLINE void Little(U v) {
        wire::PutNumber(v, Extend(sizeof(U)));
    }

    // Its first size_ bytes are written; the rest is room.
    wire::Bytes room_;
    std::size_t size_ = 0;
    const ObjectResolver* resolver_;
};

// Reads from a span of bytes it does not own.
class WireReader {
  public:
    explicit WireReader(std::span<const std::uint8_t> data,
                        const ObjectResolver* resolver = nullptr)
        : data_(data), resolver_(resolver) {}

    KAVOX_WIRE_INLINE std::uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    KAVOX_WIRE_INLINE bool Bool() { return U8() != 0; }
    KAVOX_WIRE_INLINE std::int16_t I16() {
        return static_cast<std::int16_t>(Little<std::uint16_t>());
    }
    KAVOX_WIRE_INLINE std::uint16_t U16() { return Little<std::uint16_t>(); }
    KAVOX_WIRE_INLINE std::int32_t I32() {
        return static_cast<std::int32_t>(Little<std::uint32_t>());
    }
    KAVOX_WIRE_INLINE std::uint32_t U32() { return Little<std::uint32_t>(); }
    KAVOX_WIRE_INLINE std::int64_t I64() {
        return static_cast<std::int64_t>(Little<std::uint64_t>());
    }
    KAVOX_WIRE_INLINE std::uint64_t U64() { return Little<std::uint64_t>(); }
    KAVOX_WIRE_INLINE float F32() { return std::bit_cast<float>(Little<std::uint32_t>()); }
    KAVOX_WIRE_INLINE double F64() { return std::bit_cast<double>(Little<std::uint64_t>()); }
    KAVOX_WIRE_INLINE std::span<const std::uint8_t> Raw(std::size_t n) {
        Need(n);
        auto out = data_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    std::string Text() { return std::string(TextView()); }
    // A text as a view of the data (valid as long as the data is).
    KAVOX_WIRE_INLINE std::string_view TextView() {
        std::size_t n;
        if (pos_ < data_.size() && data_[pos_] < 0x80) {
            n = data_[pos_++];
        } else {
            n = LongTextLength();
        }
        auto bytes = Raw(n);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    char16_t Char();

    // A count read from the data, checked against what is left (each counted
    // item takes at least `minItemBytes` bytes) and against wire::kMaxCount.
    KAVOX_WIRE_INLINE std::size_t Count(std::size_t minItemBytes) {
        const std::int32_t n = I32();
        if (n < 0) throw WireError("A count is negative.");
        const std::size_t count = static_cast<std::size_t>(n);
        if (count > wire::kMaxCount) throw WireError("A count is larger than the wire allows.");
        if (minItemBytes > 0 && count > remaining() / minItemBytes)
            throw WireError("A count runs past the end of the data.");
        return count;
    }

    // The next byte, not consumed; none at the end.
    KAVOX_WIRE_INLINE int Peek() const { return pos_ < data_.size() ? data_[pos_] : -1; }
    std::size_t position() const { return pos_; }
    // Goes back to a position read before (to read a record again another way).
    void Rewind(std::size_t position) { pos_ = position < pos_ ? position : pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    const ObjectResolver* resolver() const { return resolver_; }

    // Nesting depth of records being read, bounded so that hostile data cannot
    // exhaust the stack.
    static constexpr int kMaxDepth = 32;
    int& depth() { return depth_; }
    // One record level deeper while it lives; raises WireError past kMaxDepth.
    class Nested {
      public:
        KAVOX_WIRE_INLINE explicit Nested(WireReader& r) : depth_(r.depth_) {
            if (++depth_ > kMaxDepth) TooDeep();
        }
        KAVOX_WIRE_INLINE ~Nested() { --depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

      private:
        [[noreturn]] void TooDeep();
        int& depth_;
    };

  private:
    KAVOX_WIRE_INLINE void Need(std::size_t n) const {
        if (n > remaining()) throw WireError("The record ends before its data.");
    }
    std::size_t LongTextLength();
    template <class U>
    KAVOX_WIRE_INLINE U Little() {
        Need(sizeof(U));
        U v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, data_.data() + pos_, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i)
                v |= static_cast<U>(static_cast<U>(data_[pos_ + i]) << (8 * i));
        }
        pos_ += sizeof(U);
        return v;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    const ObjectResolver* resolver_;
    int depth_ = 0;
};

#pragma once
// A call's arguments as the bytes of their parameter list. The arguments of
// nearly every call fit in the record itself, so making, reading, moving and
// dropping a call takes no allocation; longer ones are kept on the heap.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>

#include "net/short_copy.hpp"

class CallArguments {
  public:
    // Bytes kept in the record itself (a call with a few positions, ids and a
    // damage record takes about a hundred).
    static constexpr std::size_t kInlineBytes = 120;
    static_assert(kInlineBytes <= 128, "copied by wire::CopyShortRun");

    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    // Empty. The room is left unset (it holds nothing until bytes are put in
    // it), also when a record holding the list is value-initialised: a defaulted
    // constructor would have the whole room zeroed each time a call is made.
    CallArguments() noexcept {}
    CallArguments(const std::uint8_t* first, const std::uint8_t* last) { assign(first, last); }
    CallArguments(const std::uint8_t* first, const std::uint8_t* last,
                  const std::uint8_t* readable) {
        assign(first, last, readable);
    }
    CallArguments(std::initializer_list<std::uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
    CallArguments(const CallArguments& o) { assign(o.begin(), o.end()); }
    CallArguments(CallArguments&& o) noexcept { Take(o); }
    ~CallArguments() = default;

    CallArguments& operator=(const CallArguments& o) {
        if (this != &o) assign(o.begin(), o.end());
        return *this;
    }
    CallArguments& operator=(CallArguments&& o) noexcept {
        if (this != &o) {
            heap_.reset();
            capacity_ = 0;
            Take(o);
        }
        return *this;
    }
    CallArguments& operator=(std::initializer_list<std::uint8_t> bytes) {
        assign(bytes.begin(), bytes.end());
        return *this;
    }

    // Replaces the bytes with a copy of [first, last), which must not lie in these.
    // The bytes of nearly every call are copied inline; longer ones out of line.
    [[gnu::always_inline]] void assign(const std::uint8_t* first, const std::uint8_t* last) {
        const std::size_t n = static_cast<std::size_t>(last - first);
        if (n > kInlineBytes) return AssignLong(first, n);
        if (heap_) {
            heap_.reset();
            capacity_ = 0;
        }
        wire::CopyShortRun(inline_, first, n);
        size_ = n;
    }
    // The same, where the bytes up to `readable` may be read: a short run is then
    // copied in whole 16-byte pieces (see wire::CopyInSixteens), the room's bytes
    // past the run set to those after it, which the run's reader never looks at.
    [[gnu::always_inline]] void assign(const std::uint8_t* first, const std::uint8_t* last,
                                       const std::uint8_t* readable) {
        const std::size_t n = static_cast<std::size_t>(last - first);
        const std::size_t whole = (n + 15) & ~std::size_t{15};
        if (whole > kInlineBytes || static_cast<std::size_t>(readable - first) < whole)
            return assign(first, last);
        if (heap_) {
            heap_.reset();
            capacity_ = 0;
        }
        wire::CopyInSixteens(inline_, first, n);
        size_ = n;
    }
    void assign(std::span<const std::uint8_t> bytes) {
        assign(bytes.data(), bytes.data() + bytes.size());
    }

    const std::uint8_t* data() const { return heap_ ? heap_.get() : inline_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size_; }
    std::span<const std::uint8_t> view() const { return {data(), size_}; }
    // Whether the bytes can be read on from data() up to the next multiple of 16
    // (kept in the record, within its room): what lies past size() is no part
    // of the list.
    bool ReadableInSixteens() const {
        return !heap_ && ((size_ + 15) & ~std::size_t{15}) <= kInlineBytes;
    }
    operator std::span<const std::uint8_t>() const { return view(); }

    friend bool operator==(const CallArguments& a, const CallArguments& b) {
        return a.size_ == b.size_ &&
               (a.size_ == 0 || std::memcmp(a.data(), b.data(), a.size_) == 0);
    }

  private:
    [[gnu::noinline]] void AssignLong(const std::uint8_t* first, std::size_t n) {
        if (!heap_ || capacity_ < n) {
            heap_ = std::make_unique_for_overwrite<std::uint8_t[]>(n);
            capacity_ = n;
        }
        std::memcpy(heap_.get(), first, n);
        size_ = n;
    }

    // Moves `o`'s bytes here (its heap bytes, or a copy of the bytes it keeps
    // itself) and leaves it empty.
    void Take(CallArguments& o) noexcept {
        size_ = o.size_;
        if (o.heap_) {
            heap_ = std::move(o.heap_);
            capacity_ = o.capacity_;
        } else {
            wire::CopyShortRun(inline_, o.inline_, size_);
        }
        o.size_ = 0;
        o.capacity_ = 0;
    }

    std::unique_ptr<std::uint8_t[]> heap_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::uint8_t inline_[kInlineBytes];
};

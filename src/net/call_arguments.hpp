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
#include <type_traits>

class CallArguments {
  public:
    // Bytes kept in the record itself (a call with a few positions, ids and a
    // damage record takes about a hundred).
    static constexpr std::size_t kInlineBytes = 120;

    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    // Empty. The room is left unset (it holds nothing until bytes are put in
    // it), also when a record holding the list is value-initialised: a defaulted
    // constructor would have the whole room zeroed each time a call is made.
    CallArguments() noexcept {}
    CallArguments(const std::uint8_t* first, const std::uint8_t* last) { assign(first, last); }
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
    void assign(const std::uint8_t* first, const std::uint8_t* last) {
        const std::size_t n = static_cast<std::size_t>(last - first);
        if (n > kInlineBytes) return AssignLong(first, n);
        if (heap_) {
            heap_.reset();
            capacity_ = 0;
        }
        CopyShort(inline_, first, n);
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

    // Up to kInlineBytes bytes copied as two runs of a fixed length that
    // overlap where `n` is not the run's, rather than by a library call for a
    // length known only at run time.
    [[gnu::always_inline]] static void CopyShort(std::uint8_t* to, const std::uint8_t* from,
                                                 std::size_t n) {
        auto two = [&](auto run) {
            constexpr std::size_t k = decltype(run)::value;
            std::memcpy(to, from, k);
            std::memcpy(to + n - k, from + n - k, k);
        };
        if (n >= 64) {
            two(std::integral_constant<std::size_t, 64>{});
        } else if (n >= 32) {
            two(std::integral_constant<std::size_t, 32>{});
        } else if (n >= 16) {
            two(std::integral_constant<std::size_t, 16>{});
        } else if (n >= 8) {
            two(std::integral_constant<std::size_t, 8>{});
        } else if (n >= 4) {
            two(std::integral_constant<std::size_t, 4>{});
        } else {
            for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
        }
    }

    // Moves `o`'s bytes here (its heap bytes, or a copy of the bytes it keeps
    // itself) and leaves it empty.
    void Take(CallArguments& o) noexcept {
        size_ = o.size_;
        if (o.heap_) {
            heap_ = std::move(o.heap_);
            capacity_ = o.capacity_;
        } else {
            CopyShort(inline_, o.inline_, size_);
        }
        o.size_ = 0;
        o.capacity_ = 0;
    }

    std::unique_ptr<std::uint8_t[]> heap_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::uint8_t inline_[kInlineBytes];
};

/*
 * Stores the items in a fixed vector used as a circle: head_ is the slot of the front item, tail_
 * the slot after the back one, and both wrap at the capacity. The two are equal when the buffer is
 * empty and also when it is full, so count_ tells the cases apart. Indexed access checks the
 * position and then remaps it to a slot. Pushes, pops, Set and Clear raise version_, which lets an
 * enumerator notice that the buffer changed under it.
 */
#pragma once
// A fixed-capacity double-ended buffer. Pushing onto a full buffer overwrites the
// item at the opposite end. Items are addressed by their position from the front.

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/framework_errors.hpp"

namespace DovrinGames::Logging {

namespace detail {
// The element type's own equality; not-a-number equals not-a-number.
template <class T>
bool ItemsEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        // Plain == is false for two not-a-numbers, so without the second test IndexOf could not
        // find one in a float buffer.
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}
}  // namespace detail

template <class T>
class RingBuffer {
  public:
    explicit RingBuffer(int capacity) {
        CheckCapacity(capacity);
        items_.assign(static_cast<std::size_t>(capacity), T{});
    }
    // A full buffer holding the items; its capacity is their number. Built from no
    // items it has no slots: it is always empty and full, and pushes are dropped.
    explicit RingBuffer(const std::vector<T>& startingItems)
        : items_(startingItems), count_(Size(startingItems)) {}
    RingBuffer(const std::vector<T>& startingItems, int capacity) {
        CheckCapacity(capacity);
        if (startingItems.size() > static_cast<std::size_t>(capacity))
            throw Corvane::ArgumentError("Too many items to fit in the ring buffer.",
                                         "startingItems");
        items_.assign(static_cast<std::size_t>(capacity), T{});
        for (std::size_t i = 0; i < startingItems.size(); ++i) items_[i] = startingItems[i];
        count_ = Size(startingItems);
        // With 3 items in 5 slots the next push goes to slot 3; with 5 in 5 the remainder makes it
        // slot 0, level with head_ as a full buffer needs.
        tail_ = count_ % capacity;
    }

    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(items_.size()); }
    bool IsFull() const { return count_ == Capacity(); }
    bool IsReadOnly() const { return false; }
    std::uint32_t Version() const { return version_; }

    const T& Head() const {
        ThrowIfEmpty();
        return items_[head_];
    }
    const T& Tail() const {
        ThrowIfEmpty();
        // The back item sits one slot before tail_, which is the last slot when tail_ is 0.
        return items_[Before(tail_)];
    }

    const T& operator[](int index) const { return items_[CheckedSlot(index)]; }
    void Set(int index, T value) {
        items_[CheckedSlot(index)] = std::move(value);
        MarkChange();
    }

    void PushBack(T newItem) {
        // With no slots, the remainder by Capacity() below would divide by zero; the version still
        // rises although nothing is stored.
        if (items_.empty()) return MarkChange();
        const bool wasFull = IsFull();
        items_[tail_] = std::move(newItem);
        tail_ = (tail_ + 1) % Capacity();
        // When full, tail_ was also the front slot, so the oldest item has just been overwritten
        // and head_ moves on with it. Capacity 3 holding A, B, C from slot 0: pushing D writes
        // slot 0, sets both to 1 and leaves B, C, D.
        if (wasFull)
            head_ = tail_;
        else
            ++count_;
        MarkChange();
    }
    void PushFront(T newItem) {
        if (items_.empty()) return MarkChange();
        const bool wasFull = IsFull();
        head_ = Before(head_);
        items_[head_] = std::move(newItem);
        // The slot before head_ held the back item when full, so tail_ steps back to it: A, B, C
        // becomes D, A, B and the count stays at 3.
        if (wasFull)
            tail_ = head_;
        else
            ++count_;
        MarkChange();
    }
    T PopFront() {
        ThrowIfEmpty();
        T item = std::move(items_[head_]);
        // Resetting the slot lets go of whatever the moved-from item might still hold.
        items_[head_] = T{};
        --count_;
        head_ = (head_ + 1) % Capacity();
        MarkChange();
        return item;
    }
    T PopBack() {
        ThrowIfEmpty();
        int slot = Before(tail_);
        T item = std::move(items_[slot]);
        items_[slot] = T{};
        --count_;
        tail_ = slot;
        MarkChange();
        return item;
    }
    // The list interface's add.
    void Add(T item) { PushBack(std::move(item)); }
    void Insert(int, const T&) { throw Corvane::NotSupportedError(); }
    void RemoveAt(int) { throw Corvane::NotSupportedError(); }
    bool Remove(const T&) { throw Corvane::NotSupportedError(); }

    void Clear() {
        head_ = tail_ = count_ = 0;
        for (auto& item : items_) item = T{};
        MarkChange();
    }

    int IndexOf(const T& item) const {
        // Searches by position, so the result counts from the front, not from slot 0, and the
        // first of equal items wins.
        for (int i = 0; i < count_; ++i)
            if (detail::ItemsEqual(items_[Remap(i)], item)) return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void CopyTo(std::vector<T>* array, int arrayIndex) const {
        if (!array) throw Corvane::ArgumentNullError("array");
        if (arrayIndex < 0)
            throw Corvane::ArgumentOutOfRangeError("arrayIndex", std::to_string(arrayIndex),
                                                   "Non-negative number required.");
        // The destination must already have room, as it is written in place and not resized.
        if (static_cast<int>(array->size()) - arrayIndex < count_)
            throw Corvane::ArgumentError(
                "Destination array is not large enough to contain all items.", "array");
        // The items lie in at most two runs: from head_ to the last slot, then from slot 0. With
        // capacity 4, head_ 3 and 3 items, one item comes from slot 3 and two from slots 0 and 1.
        int firstRun = std::min(count_, Capacity() - head_);
        for (int i = 0; i < firstRun; ++i) (*array)[arrayIndex + i] = items_[head_ + i];
        for (int i = firstRun; i < count_; ++i) (*array)[arrayIndex + i] = items_[i - firstRun];
    }
    std::vector<T> ToVector() const {
        std::vector<T> out(static_cast<std::size_t>(count_));
        CopyTo(&out, 0);
        return out;
    }

    // Walks the items front first and notices changes made after it was created.
    class RingBufferEnumerator {
      public:
        explicit RingBufferEnumerator(const RingBuffer& buffer)
            : bufferVersion_(buffer.version_), buffer_(&buffer) {}
        bool MoveNext() {
            ThrowIfDisposed();
            // Only the end of the items is tested here; a changed buffer is reported by Current.
            ++index_;
            return index_ < buffer_->count_;
        }
        const T& Current() const {
            ThrowIfDisposed();
            if (buffer_->version_ != bufferVersion_)
                throw Corvane::InvalidOperationError("Underlying collection has changed.");
            if (index_ < 0 || index_ >= buffer_->count_) throw Corvane::InvalidOperationError();
            return (*buffer_)[index_];
        }
        void Reset() {
            ThrowIfDisposed();
            // Rewinds but keeps the version taken at creation, so after a change to the buffer
            // Current still throws.
            index_ = -1;
        }
        void Dispose() { disposed_ = true; }

      private:
        void ThrowIfDisposed() const {
            if (disposed_) throw Corvane::ObjectDisposedError("RingBufferEnumerator");
        }
        std::uint32_t bufferVersion_;
        const RingBuffer* buffer_;
        int index_ = -1;
        bool disposed_ = false;
    };
    RingBufferEnumerator GetEnumerator() const { return RingBufferEnumerator(*this); }

    // Range-for over the items, front first.
    class const_iterator {
      public:
        const_iterator(const RingBuffer* b, int i) : buffer_(b), index_(i) {}
        // Goes through the checked index, so reading at or past the count raises an error;
        // versions are not compared here.
        const T& operator*() const { return (*buffer_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return index_ == o.index_; }

      private:
        const RingBuffer* buffer_;
        int index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

  private:
    static int Size(const std::vector<T>& v) { return static_cast<int>(v.size()); }
    static void CheckCapacity(int capacity) {
        if (capacity < 1)
            throw Corvane::ArgumentOutOfRangeError(
                "capacity", std::to_string(capacity),
                "Ring buffer cannot have zero or negative capacity.");
    }
    int Remap(int index) const { return (head_ + index) % Capacity(); }
    int Before(int slot) const { return slot == 0 ? Capacity() - 1 : slot - 1; }
    // Tests against count_, not the capacity, so unfilled slots cannot be read or set by index.
    int CheckedSlot(int index) const {
        if (index < 0)
            throw Corvane::IndexOutOfRangeError("Provided index (" + std::to_string(index) +
                                                ") cannot be negative.");
        if (index >= count_)
            throw Corvane::IndexOutOfRangeError("Index " + std::to_string(index) +
                                                " is out of range. Buffer contains " +
                                                std::to_string(count_) + " items.");
        return Remap(index);
    }
    void ThrowIfEmpty() const {
        if (count_ == 0) throw Corvane::InvalidOperationError("The ring buffer is empty.");
    }
    void MarkChange() { ++version_; }  // unsigned: wraps by design

    std::vector<T> items_;
    int head_ = 0;
    int tail_ = 0;
    int count_ = 0;
    std::uint32_t version_ = 0;
};

}  // namespace DovrinGames::Logging

#pragma once
// Multicast events. Adding a handler appends it; removing finds it by its target
// object and function, so an equal handler built anew removes the earlier one.
// Raising an event calls the handlers present when it was raised, in order.

#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... A>
class Event {
public:
    template <class C>
    void Add(C* target, void (C::*method)(A...)) {
        handlers_.push_back({target, KeyOf(method), [target, method](A... a) { (target->*method)(a...); }});
    }
    void Add(void (*fn)(A...)) { handlers_.push_back({nullptr, KeyOf(fn), fn}); }
    // A handler identified by an owner and a key of the caller's choice.
    void Add(const void* owner, std::uintptr_t key, std::function<void(A...)> fn) {
        Key k{};
        std::memcpy(k.data(), &key, sizeof key);
        handlers_.push_back({owner, k, std::move(fn)});
    }

    template <class C>
    void Remove(C* target, void (C::*method)(A...)) {
        RemoveKey(target, KeyOf(method));
    }
    void Remove(void (*fn)(A...)) { RemoveKey(nullptr, KeyOf(fn)); }
    void Remove(const void* owner, std::uintptr_t key) {
        Key k{};
        std::memcpy(k.data(), &key, sizeof key);
        RemoveKey(owner, k);
    }
    // Removes every handler of this owner.
    void RemoveAll(const void* owner) {
        std::erase_if(handlers_, [owner](const Handler& h) { return h.target == owner; });
    }
    void Clear() { handlers_.clear(); }

    void operator()(A... a) const {
        auto copy = handlers_;
        for (auto& h : copy) h.fn(a...);
    }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        const void* target;
        Key key;
        std::function<void(A...)> fn;
    };
    template <class F>
    static Key KeyOf(F f) {
        static_assert(sizeof(F) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &f, sizeof f);
        return k;
    }
    // Removes the most recently added matching handler.
    void RemoveKey(const void* target, const Key& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->target == target && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    std::vector<Handler> handlers_;
};

}  // namespace engine

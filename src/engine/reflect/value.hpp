#pragma once
// A value of any type, as a method called by name takes its arguments: the
// value is kept inside the Value itself when it fits (up to kInlineBytes) and
// moves without throwing, as the numbers, vectors, texts and peer ids a call
// carries do, on the heap otherwise, and a std::any handed over (what is sent
// to a method by message) is kept as it is. One interface serves all three:
//
//   engine::Value v = engine::Vector3(1, 2, 0);
//   if (const engine::Vector3* p = v.get_if<engine::Vector3>()) ...
//   v.type() == typeid(engine::Vector3);
//
// Asking for a value's type by get_if<T> compares one pointer when the value
// was made as a T (a std::any's value is asked of the std::any).

#include <any>
#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

class Value {
  public:
    static constexpr std::size_t kInlineBytes = 88;

    Value() noexcept = default;
    Value(const Value& other) {
        if (other.ops_) other.ops_->copy(other, *this);
    }
    Value(Value&& other) noexcept {
        if (other.ops_) other.ops_->move(other, *this);
    }
    // A std::any's value is kept in its std::any (asked through it).
    Value(const std::any& a) {  // NOLINT: a std::any converts as it is
        if (a.has_value()) EmplaceBoxed(a);
    }
    Value(std::any&& a) noexcept {  // NOLINT
        if (a.has_value()) EmplaceBoxed(std::move(a));
    }
    template <class T, class D = std::decay_t<T>>
    requires(!std::is_same_v<D, Value> && !std::is_same_v<D, std::any> &&
             std::is_copy_constructible_v<D>)
        Value(T&& v) {  // NOLINT: any value converts, as into a std::any
        Construct<D>(std::forward<T>(v));
    }
    ~Value() { reset(); }

    Value& operator=(const Value& other) {
        if (this != &other) {
            Value copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            reset();
            if (other.ops_) other.ops_->move(other, *this);
        }
        return *this;
    }
    template <class T, class D = std::decay_t<T>>
    requires(!std::is_same_v<D, Value> && std::is_copy_constructible_v<D>) Value& operator=(T&& v) {
        if constexpr (std::is_same_v<D, std::any>) {
            Value made(std::forward<T>(v));
            *this = std::move(made);
        } else {
            emplace<D>(std::forward<T>(v));
        }
        return *this;
    }

    bool has_value() const noexcept { return ops_ != nullptr; }
    // The value's type (void for none), the type a std::any handed over holds.
    const std::type_info& type() const noexcept { return ops_ ? ops_->type(*this) : typeid(void); }
    void reset() noexcept {
        if (ops_) {
            ops_->destroy(*this);
            ops_ = nullptr;
        }
    }
    template <class T, class... A>
    T& emplace(A&&... args) {
        reset();
        return Construct<T>(std::forward<A>(args)...);
    }

    // The value as a T, or null when it is not one.
    template <class T>
    T* get_if() noexcept {
        return const_cast<T*>(std::as_const(*this).get_if<T>());
    }
    template <class T>
    const T* get_if() const noexcept {
        if (ops_ == &kOps<T>) return Stored<T>();
        if (!ops_) return nullptr;
        if (ops_->boxed) return std::any_cast<T>(Boxed());
        // The same type's table in another library.
        if (*ops_->typeInfo == typeid(T)) return Stored<T>();
        return nullptr;
    }

    // The value in a std::any (for code that keeps one).
    std::any ToAny() const { return ops_ ? ops_->toAny(*this) : std::any(); }

  private:
    struct Ops {
        const std::type_info* typeInfo;
        bool boxed;
        const std::type_info& (*type)(const Value&) noexcept;
        void (*copy)(const Value& from, Value& to);
        void (*move)(Value& from, Value& to) noexcept;
        void (*destroy)(Value&) noexcept;
        std::any (*toAny)(const Value&);
    };

    template <class T>
    static constexpr bool kFitsInline =
        sizeof(T) <= kInlineBytes &&
        alignof(T) <= alignof(void*) && std::is_nothrow_move_constructible_v<T>;

    template <class T>
    const T* Stored() const noexcept {
        if constexpr (kFitsInline<T>) {
            return std::launder(reinterpret_cast<const T*>(room_));
        } else {
            return *std::launder(reinterpret_cast<T* const*>(room_));
        }
    }
    template <class T>
    T* Stored() noexcept {
        return const_cast<T*>(std::as_const(*this).Stored<T>());
    }
    const std::any* Boxed() const noexcept {
        return std::launder(reinterpret_cast<const std::any*>(room_));
    }

    template <class T, class... A>
    T& Construct(A&&... args) {
        if constexpr (kFitsInline<T>) {
            T* made = ::new (static_cast<void*>(room_)) T(std::forward<A>(args)...);
            ops_ = &kOps<T>;
            return *made;
        } else {
            T* made = new T(std::forward<A>(args)...);
            ::new (static_cast<void*>(room_)) T*(made);
            ops_ = &kOps<T>;
            return *made;
        }
    }
    template <class A>
    void EmplaceBoxed(A&& a) {
        ::new (static_cast<void*>(room_)) std::any(std::forward<A>(a));
        ops_ = &kBoxedOps;
    }

    template <class T>
    static const std::type_info& TypeOf(const Value&) noexcept {
        return typeid(T);
    }
    template <class T>
    static void CopyOf(const Value& from, Value& to) {
        to.Construct<T>(*from.Stored<T>());
    }
    template <class T>
    static void MoveOf(Value& from, Value& to) noexcept {
        if constexpr (kFitsInline<T>) {
            ::new (static_cast<void*>(to.room_)) T(std::move(*from.Stored<T>()));
            from.Stored<T>()->~T();
        } else {
            ::new (static_cast<void*>(to.room_)) T*(from.Stored<T>());
        }
        to.ops_ = from.ops_;
        from.ops_ = nullptr;
    }
    template <class T>
    static void DestroyOf(Value& v) noexcept {
        if constexpr (kFitsInline<T>) {
            v.Stored<T>()->~T();
        } else {
            delete v.Stored<T>();
        }
    }
    template <class T>
    static std::any AnyOf(const Value& v) {
        return std::any(*v.Stored<T>());
    }
    template <class T>
    static constexpr Ops kOps{&typeid(T), false,         &TypeOf<T>, &CopyOf<T>,
                              &MoveOf<T>, &DestroyOf<T>, &AnyOf<T>};

    static const std::type_info& BoxedType(const Value& v) noexcept { return v.Boxed()->type(); }
    static std::any BoxedAny(const Value& v) { return *v.Boxed(); }
    static void BoxedCopy(const Value& from, Value& to) { to.EmplaceBoxed(*from.Boxed()); }
    static constexpr Ops kBoxedOps{
        &typeid(std::any),    true,     &BoxedType, &BoxedCopy, &MoveOf<std::any>,
        &DestroyOf<std::any>, &BoxedAny};

    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char room_[kInlineBytes];
};

// The value as a T, or null (as std::any_cast of a pointer).
template <class T>
T* ValueCast(Value* v) noexcept {
    return v ? v->get_if<T>() : nullptr;
}
template <class T>
const T* ValueCast(const Value* v) noexcept {
    return v ? v->get_if<T>() : nullptr;
}

}  // namespace engine

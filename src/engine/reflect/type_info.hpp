#pragma once
// Registration tables that stand in for run-time type information.
//
// Each class that is found by name, called by name or has marked properties fills
// its table beside its definition:
//
//   class Block : public engine::Behaviour {
//       KAVOX_COMPONENT(Block, engine::Behaviour)
//   public:
//       void Damage(DamageObject d);
//       int health = 3;
//   };
//
//   KAVOX_REGISTER(Block) {
//       t.Method("Damage", &Block::Damage);
//       t.Property("health", &Block::health);
//   }
//
// Tables are filled by static registrars before main() runs and never change
// afterwards. Methods are found by exact name; overloads are told apart by their
// argument count and types. Properties keep the order they were registered in,
// the base class's first.

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/object.hpp"
#include "engine/reflect/value.hpp"

namespace engine {

class Component;
class GameObject;

// Raised when a call by name cannot be made: no such method, or arguments of the
// wrong count or type.
class InvokeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A method called by name takes its arguments as values kept inline (value.hpp).
using Args = std::span<const Value>;

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    std::vector<std::type_index> parameters;
    std::type_index result = typeid(void);
    // target is the object (ignored for static methods).
    std::function<std::any(Object* target, Args args)> invoke;
    std::function<bool(Args args)> accepts;

    std::size_t arity() const { return parameters.size(); }
};

struct PropertyInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::any(const Object& target)> get;
    std::function<void(Object& target, const std::any& value)> set;
    // Free-form markers that other systems read (for example "sync").
    std::vector<std::string> markers;

    bool HasMarker(std::string_view m) const;
};

class TypeInfo {
  public:
    TypeInfo(std::string name, std::type_index type, const TypeInfo* base);

    // Full name with '.' between namespaces: "Corvane.Maths.Randomf".
    const std::string& name() const { return name_; }
    // Name without namespaces.
    std::string_view shortName() const;
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;

    // Methods of this name on this class or its bases, the most derived first.
    std::vector<const MethodInfo*> FindMethods(std::string_view name) const;
    // The first method of this name that accepts these arguments, or null.
    const MethodInfo* FindMethod(std::string_view name, Args args) const;
    // Every property, the base class's first, in registration order.
    std::vector<const PropertyInfo*> Properties() const;

    // Adds a component of this type to an object; null for types that are not components.
    Component* (*addTo)(GameObject& target) = nullptr;

    // Look-up by name or C++ type among every registered type; null when unknown.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // Every registered type, ordered by name.
    static std::vector<const TypeInfo*> All();

    // Filled by TypeBuilder only.
    std::vector<MethodInfo> methods_;
    std::vector<PropertyInfo> properties_;

  private:
    std::string name_;
    std::type_index type_;
    const TypeInfo* base_;
};

namespace detail {

template <class T>
struct ArgTraits {
    using D = std::remove_cvref_t<T>;
    static constexpr bool kObjectPointer =
        std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>;
    static bool Accepts(const Value& a) {
        if (a.get_if<D>()) return true;
        if constexpr (kObjectPointer) {
            if (!a.has_value() || a.get_if<std::nullptr_t>()) return true;
            if (Object* const* o = a.get_if<Object*>())
                return *o == nullptr || dynamic_cast<D>(*o) != nullptr;
        }
        return false;
    }
    static D Get(const Value& a) {
        if (const D* d = a.get_if<D>()) return *d;
        if constexpr (kObjectPointer) {
            if (!a.has_value() || a.get_if<std::nullptr_t>()) return nullptr;
            if (Object* const* o = a.get_if<Object*>()) {
                D d = dynamic_cast<D>(*o);
                if (*o == nullptr || d) return d;
            }
        }
        throw InvokeError(std::string("argument of the wrong type: expected ") + typeid(D).name() +
                          ", got " + a.type().name());
    }
    // A property's value, which is kept as a std::any.
    static D Get(const std::any& a) {
        if (const D* d = std::any_cast<D>(&a)) return *d;
        return Get(Value(a));
    }
};

template <class... P>
bool AcceptsAll(Args args) {
    if (args.size() != sizeof...(P)) return false;
    std::size_t i = 0;
    return (ArgTraits<P>::Accepts(args[i++]) && ...);
}

template <class R, class F>
std::any CallAndWrap(F&& f) {
    if constexpr (std::is_void_v<R>) {
        f();
        return {};
    } else {
        return std::any(f());
    }
}

template <class R, class... P, std::size_t... I>
std::any CallFree(R (*fn)(P...), Args args, std::index_sequence<I...>) {
    return CallAndWrap<R>([&] { return fn(ArgTraits<P>::Get(args[I])...); });
}

template <class C, class M, class R, class... P, std::size_t... I>
std::any CallMember(C* obj, M fn, Args args, std::index_sequence<I...>) {
    return CallAndWrap<R>([&] { return (obj->*fn)(ArgTraits<P>::Get(args[I])...); });
}

void CheckArity(const MethodInfo& m, Args args);

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& (*get)());
};

void RegisterTypeInfo(const TypeInfo& info);
std::string DottedName(std::string_view cppName);

template <class C>
Component* AddComponentOf(GameObject& target);

}  // namespace detail

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*fn)(P...)) {
        return AddMember<R, P...>(std::move(name), fn);
    }
    template <class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*fn)(P...) const) {
        return AddMember<R, P...>(std::move(name), fn);
    }
    template <class R, class... P>
    TypeBuilder& Static(std::string name, R (*fn)(P...)) {
        MethodInfo m;
        m.name = std::move(name);
        m.isStatic = true;
        m.parameters = {std::type_index(typeid(std::remove_cvref_t<P>))...};
        m.result = typeid(R);
        m.accepts = [](Args a) { return detail::AcceptsAll<P...>(a); };
        m.invoke = [fn, mi = m.name](Object*, Args a) -> std::any {
            if (a.size() != sizeof...(P)) throw InvokeError("wrong number of arguments for " + mi);
            return detail::CallFree(fn, a, std::index_sequence_for<P...>{});
        };
        info_.methods_.push_back(std::move(m));
        return *this;
    }

    // A field, read and written directly.
    template <class V>
    TypeBuilder& Property(std::string name, V C::*field, std::vector<std::string> markers = {}) {
        static_assert(std::is_base_of_v<Object, C>, "properties belong to engine objects");
        PropertyInfo p;
        p.name = std::move(name);
        p.type = typeid(V);
        p.markers = std::move(markers);
        p.get = [field](const Object& o) { return std::any(static_cast<const C&>(o).*field); };
        p.set = [field](Object& o, const std::any& v) {
            static_cast<C&>(o).*field = detail::ArgTraits<V>::Get(v);
        };
        info_.properties_.push_back(std::move(p));
        return *this;
    }
    // A property read and written through accessors.
    template <class V, class S>
    TypeBuilder& Property(std::string name, V (C::*getter)() const, void (C::*setter)(S),
                          std::vector<std::string> markers = {}) {
        static_assert(std::is_base_of_v<Object, C>, "properties belong to engine objects");
        using D = std::remove_cvref_t<V>;
        PropertyInfo p;
        p.name = std::move(name);
        p.type = typeid(D);
        p.markers = std::move(markers);
        p.get = [getter](const Object& o) {
            return std::any(D((static_cast<const C&>(o).*getter)()));
        };
        p.set = [setter](Object& o, const std::any& v) {
            (static_cast<C&>(o).*setter)(detail::ArgTraits<std::remove_cvref_t<S>>::Get(v));
        };
        info_.properties_.push_back(std::move(p));
        return *this;
    }

  private:
    template <class R, class... P, class M>
    TypeBuilder& AddMember(std::string name, M fn) {
        static_assert(std::is_base_of_v<Object, C>, "member calls by name are for engine objects");
        MethodInfo m;
        m.name = std::move(name);
        m.parameters = {std::type_index(typeid(std::remove_cvref_t<P>))...};
        m.result = typeid(R);
        m.accepts = [](Args a) { return detail::AcceptsAll<P...>(a); };
        m.invoke = [fn, mi = m.name](Object* target, Args a) -> std::any {
            if (a.size() != sizeof...(P)) throw InvokeError("wrong number of arguments for " + mi);
            C* obj = dynamic_cast<C*>(target);
            if (!obj) throw InvokeError("the target of " + mi + " is not of its class");
            return detail::CallMember<C, M, R, P...>(obj, fn, a, std::index_sequence_for<P...>{});
        };
        info_.methods_.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info_;
};

namespace detail {

template <class C>
const TypeInfo* BaseInfoOf() {
    if constexpr (requires { typename C::Super; }) {
        using B = typename C::Super;
        if constexpr (std::is_void_v<B>) {
            return nullptr;
        } else {
            return &B::StaticType();
        }
    } else {
        return nullptr;
    }
}

template <class C>
const TypeInfo& BuildType(std::string_view cppName, void (*fill)(TypeBuilder<C>&)) {
    static TypeInfo info(DottedName(cppName), typeid(C), BaseInfoOf<C>());
    static bool filled = [&] {
        if constexpr (std::is_base_of_v<Component, C> && !std::is_abstract_v<C>) {
            info.addTo = &AddComponentOf<C>;
        }
        TypeBuilder<C> b(info);
        fill(b);
        return true;
    }();
    (void)filled;
    return info;
}

}  // namespace detail
}  // namespace engine

#define KAVOX_DETAIL_CAT2(a, b) a##b
#define KAVOX_DETAIL_CAT(a, b) KAVOX_DETAIL_CAT2(a, b)

// Declares the registration table of a class that is not a component. Base is the
// registered base class, or void.
#define KAVOX_TYPE(Class, Base)                    \
  public:                                          \
    using Super = Base;                            \
    static const ::engine::TypeInfo& StaticType(); \
                                                   \
  private:

// Fills the table declared by KAVOX_TYPE or KAVOX_COMPONENT. The body that follows
// receives `t`, a TypeBuilder<Class>.
#define KAVOX_REGISTER(Class)                                                                    \
    static void KAVOX_DETAIL_CAT(kavox_fill_, __LINE__)(::engine::TypeBuilder<Class> & t);       \
    const ::engine::TypeInfo& Class::StaticType() {                                              \
        return ::engine::detail::BuildType<Class>(#Class,                                        \
                                                  &KAVOX_DETAIL_CAT(kavox_fill_, __LINE__));     \
    }                                                                                            \
    static const ::engine::detail::TypeRegistrar KAVOX_DETAIL_CAT(kavox_registrar_,              \
                                                                  __LINE__){&Class::StaticType}; \
    static void KAVOX_DETAIL_CAT(kavox_fill_,                                                    \
                                 __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Class> & t)

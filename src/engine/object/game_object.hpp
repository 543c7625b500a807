#pragma once
// Scene objects: a name, a tag, a layer, an active flag and an ordered list of
// components, the transform first. Objects are made and owned by an Engine.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/component_cast.hpp"
#include "engine/object/component_list.hpp"
#include "engine/object/transform.hpp"

namespace engine {

class Engine;

// Which scene an object belongs to; scenes are numbered by the engine.
using SceneHandle = int;

namespace detail {
// Tags are few and shared by many objects: each is kept once, for good, and an
// object keeps the tag's number.
std::uint16_t InternTag(std::string_view tag);
const std::string& TagText(std::uint16_t tag);
std::uint16_t UntaggedTag();

// An object's name: one pointer to a counted text, which the copies of an
// object share (a level's blocks are copies of a few templates), and none for
// the empty name. Objects live on the game's one thread, so the count is plain.
class ObjectName {
  public:
    ObjectName() = default;
    explicit ObjectName(std::string text);
    ObjectName(const ObjectName& o) noexcept : text_(o.text_) {
        if (text_) ++text_->refs;
    }
    ObjectName(ObjectName&& o) noexcept : text_(std::exchange(o.text_, nullptr)) {}
    ObjectName& operator=(const ObjectName& o) noexcept {
        ObjectName copy(o);
        std::swap(text_, copy.text_);
        return *this;
    }
    ObjectName& operator=(ObjectName&& o) noexcept {
        std::swap(text_, o.text_);
        return *this;
    }
    ~ObjectName() { Release(); }

    const std::string& str() const { return text_ ? text_->text : Empty(); }
    // Adds `n` characters at the end of this name (the copies that shared it
    // keep theirs).
    void Append(const char* s, std::size_t n);

  private:
    struct Text {
        std::string text;
        std::size_t refs = 1;
    };
    static const std::string& Empty();
    void Release() noexcept {
        if (text_ && --text_->refs == 0) delete text_;
    }
    Text* text_ = nullptr;
};

}  // namespace detail

class GameObject final : public Object {
    KAVOX_TYPE(GameObject, void)

  public:
    ~GameObject() override;

    // Makes an object in the active scene of the running engine.
    static GameObject& Create(std::string name = "GameObject");

    const std::string& name() const {
        if (nameEndingDue_) FinishName();
        return name_.str();
    }
    void SetName(std::string n) {
        name_ = detail::ObjectName(std::move(n));
        nameEndingDue_ = false;
    }
    // Whether the name is `n`, without making an ending still due.
    bool NameIs(std::string_view n) const;
    // An ending the name takes when it is first read (most objects' names
    // never are): `ending` writes it for the object at `out` (room for
    // `kNameEndingRoom` characters) and says how many it wrote. Every object
    // that defers its ending has the same writer (a level's blocks, whose
    // names end with their cells).
    static constexpr std::size_t kNameEndingRoom = 32;
    using NameEnding = std::size_t (*)(const GameObject& go, char* out);
    void DeferNameEnding(NameEnding ending);
    const std::string& tag() const { return detail::TagText(tag_); }
    void SetTag(std::string_view t) { tag_ = detail::InternTag(t); }
    bool CompareTag(std::string_view t) const { return tag() == t; }
    int layer() const { return layer_; }
    // The components hear of a change (colliders tell their world).
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return const_cast<Transform&>(transform_); }
    Engine& engine() const { return *engine_; }
    SceneHandle scene() const { return scene_; }
    // Templates are kept dormant: they never wake or step and serve only to be copied.
    bool isTemplate() const { return isTemplate_; }
    // The order in which live objects were made; stable for the object's life.
    std::uint64_t creationOrder() const { return order_; }

    // A new object under this one (a dormant one under a template).
    GameObject& CreateChild(std::string name);

    template <class T, class... A>
    T& AddComponent(A&&... args);
    // Adds a component of a registered type; null if the type is not a component.
    Component* AddComponent(const TypeInfo& type);

    const ComponentList& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then the descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Calls the registered method `method` on every component of this object that
    // has one (with `arg` when the method takes one argument). A missing receiver
    // is no error. Inactive objects receive nothing. Returns the number of calls.
    int SendMessage(std::string_view method, const std::any& arg = {});

  private:
    friend class Engine;
    friend class Transform;
    // `components` is the room to keep for the components (the transform among them).
    GameObject(Engine& engine, detail::ObjectName name, SceneHandle scene, bool isTemplate,
               std::size_t components = 3);

    void Attach(Component* owned);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    template <class T, class F>
    static void Walk(const GameObject& go, bool includeInactive, F&& f);
    void FinishName() const;
    static NameEnding nameEnding_;

    // The small fields first, where they fill the word the object's header
    // begins, the place in the engine's list with them; the scene's handle in
    // the room the transform leaves at its end; the list of components keeps
    // its count in its own last word, and the place in creation order follows
    // it there (176 bytes in all, a step of the object pool).
    std::uint8_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ : 1 = false;
    // The name still wants its ending (DeferNameEnding).
    mutable bool nameEndingDue_ : 1 = false;
    std::uint16_t tag_ = detail::UntaggedTag();
    std::uint32_t listIndex_ = 0;
    // The transform is made first and goes last (its slot likewise).
    [[no_unique_address]] Transform transform_;
    SceneHandle scene_ = 0;
    Engine* engine_;
    mutable detail::ObjectName name_;
    [[no_unique_address]] ComponentList components_;
    detail::PackedOrder order_;
};

// ---- templates ---------------------------------------------------------------

namespace detail {
void OnComponentAdded(Engine& engine, Component& c);
}

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
    auto owned = std::unique_ptr<T>(new T(std::forward<A>(args)...));
    T& ref = *owned;
    Attach(owned.release());
    detail::OnComponentAdded(*engine_, ref);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::Walk(const GameObject& go, bool includeInactive, F&& f) {
    if (!includeInactive && !go.activeInHierarchy_) return;
    if (!f(go)) return;
    for (Transform* child : go.transform_.children())
        Walk<T>(child->gameObject(), includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Walk<T>(*this, includeInactive, [&](const GameObject& g) {
        if (found) return false;
        found = g.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Walk<T>(*this, includeInactive, [&](const GameObject& g) {
        for (auto& c : g.components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy_) continue;
        if (T* c = g.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = &transform_; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy_) continue;
        for (auto& c : g.components_)
            if (auto* x = detail::ComponentAs<T>(c.get())) out.push_back(x);
    }
    return out;
}

inline Transform& Component::transform() const {
    return gameObject_->transform();
}
inline const std::string& Component::name() const {
    return gameObject_->name();
}
inline bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

namespace detail {
[[noreturn]] void ThrowNotCopyable(std::string_view typeName);

template <class C>
Component* CloneComponent(const C& source, GameObject& target) {
    if constexpr (std::is_copy_constructible_v<C> && !std::is_abstract_v<C>) {
        (void)target;
        return new C(source);
    } else {
        (void)target;
        ThrowNotCopyable(C::StaticType().name());
    }
}

template <class C>
Component* AddComponentOf(GameObject& target) {
    if constexpr (std::is_default_constructible_v<C> && !std::is_same_v<C, Transform>) {
        return &target.AddComponent<C>();
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace engine

/*
 * Carries out what scene objects do with names, tags, layers, activity and messages, and runs the
 * callbacks of a behaviour being switched on or off. Names sit in counted texts and tags in one
 * process-wide table, so objects share them. A change of activity first refreshes the flags of the
 * whole subtree and then tells the engine; templates stop after the flags. The last part gathers
 * the references noted while a template is copied and points them at the copies in one pass.
 */
#include "engine/object/game_object.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/engine.hpp"

namespace engine {

KAVOX_REGISTER(engine::GameObject) {}
KAVOX_REGISTER(engine::Component) {}
KAVOX_REGISTER(engine::Behaviour) {}

namespace detail {

ObjectName::ObjectName(std::string text) {
    if (!text.empty()) text_ = new Text{std::move(text)};
}

const std::string& ObjectName::Empty() {
    static const std::string empty;
    return empty;
}

void ObjectName::Append(const char* s, std::size_t n) {
    if (n == 0) return;
    // A text held by this name alone grows in place. A shared one is left as it is: with three
    // names on one text, lengthening one gives it a text of its own and leaves two references on
    // the old.
    if (text_ && text_->refs == 1) {
        text_->text.append(s, n);
        return;
    }
    std::string longer;
    longer.reserve(str().size() + n);
    longer.append(str()).append(s, n);
    *this = ObjectName(std::move(longer));
}

}  // namespace detail

// A level has a scene object for nearly every block.
static_assert(sizeof(GameObject) <= 176, "a block's scene object stays small");

GameObject::GameObject(Engine& engine, detail::ObjectName name, SceneHandle scene, bool isTemplate,
                       std::size_t components)
    : isTemplate_(isTemplate), scene_(scene), engine_(&engine), name_(std::move(name)) {
    kind_ |= kGameObjectKind;
    transform_.gameObject_ = this;
    components_.Reserve(components);
    components_.Add(&transform_);
}

GameObject::NameEnding GameObject::nameEnding_ = nullptr;

void GameObject::DeferNameEnding(NameEnding ending) {
    if (nameEnding_ && nameEnding_ != ending)
        throw std::logic_error("one writer of names' endings at a time");
    nameEnding_ = ending;
    nameEndingDue_ = true;
}

void GameObject::FinishName() const {
    // Cleared before the writer runs, so a writer that asks for the object's name gets the part
    // stored so far instead of coming back here.
    nameEndingDue_ = false;
    char ending[kNameEndingRoom];
    const std::size_t n = nameEnding_(*this, ending);
    name_.Append(ending, n);
}

bool GameObject::NameIs(std::string_view n) const {
    const std::string& name = name_.str();
    if (!nameEndingDue_) return name == n;
    // The stored part has to match before the writer is worth running. With "Block" stored and an
    // ending of " 7", asking for "Block 7" leaves " 7" to compare. Nothing is stored, so the
    // ending stays due.
    if (!n.starts_with(name)) return false;
    char ending[kNameEndingRoom];
    const std::size_t size = nameEnding_(*this, ending);
    return n.substr(name.size()) == std::string_view(ending, size);
}

// Emptied in the body, while the object's other members are still alive for a component destructor
// that reaches back to it.
GameObject::~GameObject() {
    // Components go last to first, the transform last of all.
    while (!components_.empty()) components_.PopBack();
}

namespace detail {
namespace {
struct Tags {
    // Kept in a node set, so a tag's text stays where it is while others are
    // added; numbered in the order they were first used.
    std::map<std::string, std::uint16_t, std::less<>> numbers;
    // A tag's number is its index here; each entry points at the key in `numbers`.
    std::vector<const std::string*> texts;
};
Tags& AllTags() {
    static Tags tags;
    return tags;
}
}  // namespace

std::uint16_t InternTag(std::string_view tag) {
    Tags& tags = AllTags();
    auto it = tags.numbers.find(tag);
    if (it == tags.numbers.end()) {
        // Numbers run from 0 to 65535, so the 65536th tag still fits and the next new one throws.
        if (tags.texts.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("Too many tags.");
        const auto number = static_cast<std::uint16_t>(tags.texts.size());
        it = tags.numbers.emplace(std::string(tag), number).first;
        tags.texts.push_back(&it->first);
    }
    return it->second;
}
const std::string& TagText(std::uint16_t tag) {
    return *AllTags().texts[tag];
}
std::uint16_t UntaggedTag() {
    static const std::uint16_t untagged = InternTag("Untagged");
    return untagged;
}

}  // namespace detail

GameObject& GameObject::Create(std::string name) {
    return Engine::Current().CreateObject(std::move(name));
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = static_cast<std::uint8_t>(layer);
    for (auto& c : components_) c->OnLayerChanged();
}

GameObject& GameObject::CreateChild(std::string name) {
    detail::ObjectName text(std::move(name));
    GameObject& child = isTemplate_ ? engine_->MakeObject(std::move(text), scene_, true)
                                    : engine_->MakeObject(std::move(text), scene_, false);
    child.transform_.parent_ = &transform_;
    transform_.AddChild(&child.transform_);
    // The child's flag starts out true, so it is worked out again once the link to a possibly
    // inactive parent exists.
    child.RefreshActiveInHierarchy();
    return child;
}

void GameObject::Attach(Component* owned) {
    owned->gameObject_ = this;
    components_.Add(owned);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    return type.addTo ? type.addTo(*this) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (isTemplate_) return;
    // Only a change of the effective state reaches the engine. Under an inactive parent,
    // SetActive(true) sets activeSelf_, but the state is false before and after, and neither call
    // is made.
    if (wasActive && !activeInHierarchy_) engine_->Deactivate(*this);
    if (!wasActive && activeInHierarchy_) engine_->Activate(*this);
}

// Works from the top down, as each child reads the flag its parent has just been given.
void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent_;
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (Transform* p = transform_.parent_) {
        // An object moved to the root has no parent to take a scene from and keeps its own. The
        // scene is settled before the engine is told of a change of activity.
        if (!isTemplate_ && scene_ != p->gameObject().scene_) {
            scene_ = p->gameObject().scene_;
            engine_->RefreshSceneOfChildren(*this);
        }
    }
    if (isTemplate_) return;
    if (wasActive && !activeInHierarchy_) engine_->Deactivate(*this);
    if (!wasActive && activeInHierarchy_) engine_->Activate(*this);
}

int GameObject::SendMessage(std::string_view method, const std::any& arg) {
    if (!activeInHierarchy_ && !isTemplate_) return 0;
    int calls = 0;
    // Components added or removed by a receiver do not change who is called.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_) receivers.emplace_back(c.get());
    const Value one[1] = {Value(arg)};
    for (auto& r : receivers) {
        // Asked of the Ref at each turn, since an earlier receiver may have done away with this
        // component.
        Component* c = r.get();
        if (!c) continue;
        const TypeInfo& type = c->GetType();
        for (const MethodInfo* m : type.FindMethods(method)) {
            if (m->isStatic) continue;
            Args args = m->arity() == 1 ? Args(one, 1) : Args();
            // The first instance method that fits is called, and no other on this component. One
            // without parameters is called bare even when an argument was sent. A call that throws
            // is logged and still counted.
            if (m->arity() > 1 || !m->accepts(args)) continue;
            try {
                m->invoke(c, args);
            } catch (const std::exception& e) {
                engine_->console().Write(LogChannel::Exception, e.what());
            }
            ++calls;
            break;
        }
    }
    return calls;
}

Component::~Component() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject& go = gameObject();
    if (go.isTemplate() || !go.activeInHierarchy()) return;
    Engine& e = go.engine();
    if (value && !awoken_) {
        // Set before Awake runs, so that a nested SetEnabled from there cannot run it again.
        awoken_ = true;
        e.NoteAwake(*this);
        Awake();
    }
    if (value) {
        if (!enabledState_) {
            enabledState_ = true;
            e.NoteTurnedOn(*this);
            OnEnable();
        }
    } else if (enabledState_) {
        enabledState_ = false;
        OnDisable();
    }
}

void Behaviour::RestCallbacks(std::uint16_t callbacks) {
    resting_ |= callbacks & callback::kFrameCallbacks;
}

void Behaviour::WakeCallbacks(std::uint16_t callbacks) {
    // Only callbacks both resting and asked for wake: if 2 and 4 rest and 1 and 2 are asked for, 2
    // wakes and 4 goes on resting.
    const std::uint16_t waking = resting_ & callbacks & callback::kFrameCallbacks;
    if (waking == 0) return;
    resting_ &= static_cast<std::uint16_t>(~waking);
    // Those the engine's lists still hold are found there again.
    if (const std::uint16_t gone = waking & ~listed_; gone != 0 && !gameObject().isTemplate())
        gameObject().engine().Relist(*this, gone);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    Engine& e = gameObject().engine();
    Engine::Scope scope(e);
    return e.routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineId id) {
    gameObject().engine().routines().Stop(id);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    gameObject().engine().routines().Invoke(*this, std::string(method), delay);
}
void Behaviour::CancelInvoke() {
    gameObject().engine().routines().CancelInvoke(*this, nullptr);
}
void Behaviour::CancelInvoke(std::string_view method) {
    std::string m(method);
    gameObject().engine().routines().CancelInvoke(*this, &m);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return gameObject().engine().routines().IsInvoking(*this, std::string(method));
}

namespace detail {

bool g_copyingTemplate = false;
namespace {
// The references copied so far; a copy that goes away again (a temporary) is
// most often the last one noted. Noted for every reference a copy makes, so
// kept where reaching it takes no guard.
std::vector<RefBase*> g_copiedRefs;
std::vector<RefBase*>& copiedRefs() {
    return g_copiedRefs;
}
// Copies of up to this many objects are looked up in the order they were made.
constexpr std::size_t kCopiesLookedAlong = 24;
}  // namespace

void NoteCopiedRef(RefBase* ref) {
    copiedRefs().push_back(ref);
}
// A noted reference that goes away has to be dropped here first, as RemapCopiedRefs follows each
// address still listed. One that was never noted is no error.
void ForgetCopiedRef(RefBase* ref) {
    auto& refs = copiedRefs();
    for (std::size_t i = refs.size(); i-- > 0;)
        if (refs[i] == ref) {
            refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// `map` pairs originals with their copies. A reference to an object outside it keeps its target.
// Beyond 24 pairs the map is sorted in place, so the caller's order is lost.
void RemapCopiedRefs(std::vector<std::pair<const Object*, Object*>>& map) {
    auto& refs = copiedRefs();
    // A block or a piece copies a handful of objects: looking along them costs
    // less than sorting them first.
    if (map.size() <= kCopiesLookedAlong) {
        for (RefBase* r : refs) {
            const Object* was = r->raw();
            if (!was) continue;
            for (const auto& [original, copy] : map)
                if (original == was) {
                    r->Reset(copy);
                    break;
                }
        }
        refs.clear();
        return;
    }
    // Looked up by address only to find each reference's copy: the order of
    // addresses decides nothing else.
    std::sort(map.begin(), map.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    for (RefBase* r : refs) {
        const Object* was = r->raw();
        auto it = std::lower_bound(
            map.begin(), map.end(), was,
            [](const auto& entry, const Object* o) { return std::less<>()(entry.first, o); });
        // The search gives the first original not below `was`, which may be another object, so
        // equality is checked before the reference is changed.
        if (it != map.end() && it->first == was) r->Reset(it->second);
    }
    refs.clear();
}

// CloneComponent comes here at run time, so a type that cannot be copied still compiles and fails
// only when a copy is asked for.
void ThrowNotCopyable(std::string_view typeName) {
    throw std::logic_error("The component " + std::string(typeName) +
                           " cannot be copied from a template.");
}

}  // namespace detail
}  // namespace engine

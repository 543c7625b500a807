/*
 * Lends out copies of one effect template and parks them inactive for reuse. Request takes an
 * entry from the bank, or instantiates a copy when the bank is empty, and appends it to the list
 * in use; Return moves it back. PoolIndex links an effect to its slot, so a change to the list in
 * use has to keep that number in step. ParentPool decides how an effect ends: with a pool it is
 * banked, without one its object is destroyed.
 */
#include "core/pools/effect_pool.hpp"

namespace Effects {

namespace {
// The copy's component standing where `original` stands on the template.
engine::Component& Counterpart(const engine::Component& original, engine::GameObject& copy) {
    // Relies on the copy holding its components in the template's order: the template's component
    // 2 is matched with the copy's component 2.
    const auto& from = original.gameObject().components();
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == &original) return *copy.components().at(i);
    throw std::logic_error("The template component is not on its own object");
}
}  // namespace

void IPoolableEffectExtensions::ResurrectForPool(IPoolableEffect& effect, EffectPool* pool) {
    // Cleared so that EffectFirstUpdate runs again for this use. PoolIndex is still -1 during
    // EffectResurrect, since Request assigns it afterwards.
    effect.SetDoneFirstUpdate(false);
    effect.SetParentPool(pool);
    effect.EffectResurrect();
}

void IPoolableEffectExtensions::FirstUpdateFromPool(IPoolableEffect& effect) {
    if (effect.DoneFirstUpdate()) return;
    // Set before the call, so a nested call returns at once. An effect without a pool is marked
    // too, but gets no EffectFirstUpdate.
    effect.SetDoneFirstUpdate(true);
    if (effect.ParentPool()) effect.EffectFirstUpdate();
}

bool IPoolableEffectExtensions::ReturnToPool(IPoolableEffect& effect) {
    if (!effect.ParentPool()) return false;
    // -1 means already banked: a second call changes nothing and still returns true, which keeps
    // ReturnOrDestroy from destroying a parked object.
    if (effect.PoolIndex() != -1) effect.ParentPool()->Return(effect);
    return true;
}

engine::GameObject* IPoolableEffectExtensions::GetGameObject(IPoolableEffect& effect) {
    auto* c = dynamic_cast<engine::Component*>(&effect);
    return c ? &c->gameObject() : nullptr;
}

void IPoolableEffectExtensions::ReturnOrDestroy(IPoolableEffect& effect) {
    if (ReturnToPool(effect)) return;
    if (engine::GameObject* go = GetGameObject(effect)) go->engine().Destroy(*go);
}

EffectPool::EffectPool(engine::GameObject* bankRoot, const engine::Component& original) {
    // Return restores this layer, so a layer changed during use does not carry over to the next
    // one.
    originalLayer_ = original.gameObject().layer();
    if (bankRoot) bankRoot_ = &bankRoot->transform();
    alive_.reserve(InitialListSize);
    bank_.reserve(InitialListSize);
}

IPoolableEffect* EffectPool::Request(const engine::Component& original, engine::Vector3 position,
                                     engine::Quaternion rotation) {
    Entry entry;
    for (;;) {
        if (bank_.empty()) {
            engine::Engine& e = engine::Engine::Current();
            engine::GameObject& copy = e.Instantiate(original.gameObject(), position, rotation);
            if (!bankRoot_) e.DontDestroyOnLoad(copy);
            engine::Component& c = Counterpart(original, copy);
            entry = {&c, dynamic_cast<IPoolableEffect*>(&c)};
            if (!entry.effect) return nullptr;
            entry.effect->SetParentPool(this);
            count_ += 1;
            break;
        }
        entry = bank_.back();
        bank_.pop_back();
        IPoolableEffect* effect = entry.get();
        if (!effect) continue;  // its object went while it was banked
        engine::GameObject& go = entry.component->gameObject();
        // Posed while still inactive, so that activation and EffectResurrect find the object at
        // its new place.
        go.transform().SetPosition(position);
        go.transform().SetRotation(rotation);
        go.SetActive(true);
        IPoolableEffectExtensions::ResurrectForPool(*effect, this);
        break;
    }
    alive_.push_back(entry);
    entry.effect->SetPoolIndex(static_cast<int>(alive_.size()) - 1);
    return entry.effect;
}

// Fills the gap with the last entry instead of shifting. With five entries, removing index 1
// copies entry 4 into slot 1, sets its PoolIndex to 1 and leaves four. An index out of range is
// ignored.
void EffectPool::RemoveFromListAtIndex(std::vector<Entry>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const std::size_t last = list.size() - 1;
    if (static_cast<std::size_t>(index) != last) {
        list[static_cast<std::size_t>(index)] = list[last];
        if (IPoolableEffect* moved = list[static_cast<std::size_t>(index)].get())
            moved->SetPoolIndex(index);
    }
    list.pop_back();
}

void EffectPool::Return(IPoolableEffect& effect) {
    const int index = effect.PoolIndex();
    Entry entry;
    // Copied before the removal, because the swap overwrites this slot.
    if (index >= 0 && index < AliveCount()) entry = alive_[static_cast<std::size_t>(index)];
    RemoveFromListAtIndex(alive_, index);
    effect.SetPoolIndex(-1);
    engine::GameObject* go = IPoolableEffectExtensions::GetGameObject(effect);
    if (!go) return;
    if (!entry.component) entry = {dynamic_cast<engine::Component*>(&effect), &effect};
    go->SetLayer(originalLayer_);
    go->SetActive(false);
    go->transform().SetParent(bankRoot_ ? bankRoot_.get() : nullptr, true);
    // Parked in a level object's scene it would go with the level.
    if (!bankRoot_) go->engine().DontDestroyOnLoad(*go);
    bank_.push_back(entry);
}

void EffectPool::ReturnAll() {
    for (std::size_t i = bank_.size(); i-- > 0;)
        if (!bank_[i].get()) bank_.erase(bank_.begin() + static_cast<std::ptrdiff_t>(i));
    // Backwards, so the entry that fills a freed slot comes from the part already visited.
    for (std::size_t i = alive_.size(); i-- > 0;) {
        if (i >= alive_.size()) continue;
        if (IPoolableEffect* e = alive_[i].get()) Return(*e);
    }
    // Drops the entries whose object is gone, which the loop passed over.
    alive_.clear();
}

void EffectPool::DestroyAll() {
    for (auto* list : {&alive_, &bank_}) {
        for (Entry& entry : *list)
            if (IPoolableEffect* effect = entry.get()) {
                // Until the object goes at the frame's end it ends by destroying itself.
                effect->SetParentPool(nullptr);
                engine::GameObject& go = entry.component->gameObject();
                go.engine().Destroy(go);
            }
        list->clear();
    }
    count_ = 0;
}

}  // namespace Effects

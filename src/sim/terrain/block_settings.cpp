/*
 * Gives a block its own settings record on first write and frees a record with its last user.
 */
#include "terrain/block_settings.hpp"

const BlockSettings& BlockSettingsRef::Defaults() {
    static const BlockSettings defaults;
    return defaults;
}

BlockSettings& BlockSettingsRef::Own() {
    if (p_ && p_->uses.load(std::memory_order_acquire) == 1) return p_->settings;
    // Copied before Release, which may delete the source.
    Node* own = new Node{get()};
    Release();
    p_ = own;
    return p_->settings;
}

void BlockSettingsRef::Release() {
    if (p_ && p_->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p_;
    p_ = nullptr;
}

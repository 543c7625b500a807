/*
 * Keeps items in a tree of rectangles and answers which of them overlap a search area. QuadTree
 * owns one wrapper per item in a list and finds it through a hash map, while the nodes hold only
 * raw pointers to those wrappers. Add, Remove and Move look the item up first and then hand its
 * wrapper to the root. An item sits in the deepest existing node that accepted its bounds, so one
 * that straddles a dividing line stays in the parent. The wrapper's Owner leads straight to that
 * node, which lets deletion and relocation start there instead of searching from the root.
 */
#pragma once
// A region quad tree of items with rectangular bounds: which items overlap a
// rectangle, without testing every item. The tree reads an item's bounds whenever
// it needs them and caches nothing, so the item's owner calls Move after the
// bounds change. Items are enumerated in the order they were added.
//
// Subdivision stops at MaxDepth: a full leaf at that depth keeps taking items, so
// many items in one spot cannot subdivide without end.

#include <array>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/extensions/rect_extensions.hpp"
#include "core/framework_errors.hpp"
#include "engine/math/rect.hpp"

namespace DovrinGames::Collections {

// The templates below call only Bounds() on T and do not require this base. Bounds() is read again
// on insertion, subdivision, search and move, so it should be cheap and give the same answer
// throughout one call.
class IQuadTreeStorableObject {
  public:
    virtual ~IQuadTreeStorableObject() = default;
    virtual engine::Rect Bounds() const = 0;
};

template <class T>
class QuadTreeNode;

// Ties an item to the node that holds it.
template <class T>
struct QuadTreeItem {
    explicit QuadTreeItem(T* item) : Item(item) {}
    T* Item;
    // Null until a node's Add sets it. Removing the item from a node leaves it as it was, and the
    // next Add overwrites it.
    QuadTreeNode<T>* Owner = nullptr;
};

template <class T>
class QuadTreeNode {
  public:
    static constexpr int DefaultMaxBucketSize = 8;
    // The root is depth 0 and each subdivision halves both sides, so a root 4096 wide has nodes 1
    // wide at depth 12.
    static constexpr int MaxDepth = 12;
    static constexpr int TopLeftIndex = 0;
    static constexpr int TopRightIndex = 1;
    static constexpr int BottomLeftIndex = 2;
    static constexpr int BottomRightIndex = 3;

    QuadTreeNode(const engine::Rect& rect, int bucketSize) : rect_(rect), BucketSize_(bucketSize) {
        // bucketSize must not be negative: the cast would turn -1 into a huge size and reserve
        // would throw.
        objects_.reserve(static_cast<std::size_t>(bucketSize));
    }
    QuadTreeNode(int x, int y, int width, int height, int bucketSize)
        : QuadTreeNode(engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                    static_cast<float>(width), static_cast<float>(height)),
                       bucketSize) {}

    const engine::Rect& Bounds() const { return rect_; }
    int BucketSize() const { return BucketSize_; }
    int Depth() const { return depth_; }
    QuadTreeNode* Parent() const { return parent_; }
    QuadTreeNode* TopLeftChild() const { return children_[TopLeftIndex].get(); }
    QuadTreeNode* TopRightChild() const { return children_[TopRightIndex].get(); }
    QuadTreeNode* BottomLeftChild() const { return children_[BottomLeftIndex].get(); }
    QuadTreeNode* BottomRightChild() const { return children_[BottomRightIndex].get(); }
    bool HasChildren() const { return hasChildren_; }
    const std::vector<QuadTreeItem<T>*>& Objects() const { return objects_; }
    int Count() const {
        int n = static_cast<int>(objects_.size());
        if (hasChildren_)
            for (auto& c : children_) n += c->Count();
        return n;
    }
    // A node whose children are all empty does not count as an empty leaf until those children are
    // dropped, which is why CleanUpwards works from the bottom up.
    bool IsEmptyLeaf() const { return !hasChildren_ && objects_.empty(); }

    void Insert(QuadTreeItem<T>* item) {
        if (!Extensions::RectExtensions::Contains(rect_, item->Item->Bounds())) {
            if (parent_ == nullptr) Add(item);  // outside the tree: the root keeps it
            return;
        }
        // With the default bucket of 8, the first eight items stay in the leaf and the ninth
        // subdivides it. Once there are children the bucket size no longer matters here: an item
        // that fits no child is added however many this node holds.
        if (!hasChildren_ &&
            (static_cast<int>(objects_.size()) < BucketSize_ || depth_ >= MaxDepth)) {
            Add(item);
            return;
        }
        if (!children_[0]) Subdivide();
        QuadTreeNode* destination = GetDestinationTree(item);
        if (destination == this)
            Add(item);
        else
            destination->Insert(item);
    }

    void Delete(QuadTreeItem<T>* item, bool clean) {
        if (item->Owner == nullptr) return;
        // Any node can be asked to delete any item; the call is passed on to the node that really
        // holds it.
        if (item->Owner != this) return item->Owner->Delete(item, clean);
        Remove(item);
        // This may destroy the node itself, when an ancestor drops its children, so no member may
        // be touched after it.
        if (clean) CleanUpwards();
    }

    void Move(QuadTreeItem<T>* item) {
        if (item->Owner == nullptr)
            throw Corvane::InvalidOperationError(
                "Cannot move an item that wasn't added to the quad tree.");
        item->Owner->Relocate(item);
    }

    std::vector<T*> GetObjects(const engine::Rect& searchRect) const {
        std::vector<T*> results;
        GetObjects(searchRect, &results);
        return results;
    }
    // Depth first, a node's own items before its children's.
    void GetObjects(const engine::Rect& searchRect, std::vector<T*>* results) const {
        if (!results) throw Corvane::ArgumentNullError("results");
        // When the search area covers the whole node, its subtree is taken without reading a
        // single item's bounds.
        if (Extensions::RectExtensions::Contains(searchRect, rect_)) {
            GetAllObjects(*results);
            return;
        }
        if (!searchRect.Overlaps(rect_)) return;
        for (auto* item : objects_)
            if (item->Item->Bounds().Overlaps(searchRect)) results->push_back(item->Item);
        if (hasChildren_)
            for (auto& c : children_) c->GetObjects(searchRect, results);
    }

    void Clear() {
        if (hasChildren_) {
            for (auto& c : children_) {
                c->Clear();
                c.reset();
            }
            hasChildren_ = false;
        }
        objects_.clear();
    }

  private:
    QuadTreeNode(QuadTreeNode* parent, const engine::Rect& rect)
        : QuadTreeNode(rect, DefaultMaxBucketSize) {
        parent_ = parent;
        depth_ = parent->depth_ + 1;
    }

    void Add(QuadTreeItem<T>* item) {
        item->Owner = this;
        objects_.push_back(item);
    }
    void Remove(QuadTreeItem<T>* item) {
        auto it = std::find(objects_.begin(), objects_.end(), item);
        if (it == objects_.end())
            throw Corvane::InvalidOperationError("Item was not in this quad tree node");
        *it = objects_.back();
        objects_.pop_back();
    }
    // Splits the node into quarters, with top meaning the smaller y. A node at 0,0 sized 100 by 60
    // gets children sized 50 by 30 at 0,0, 50,0, 0,30 and 50,30. Items that fit wholly in one
    // quarter move down and the rest stay.
    void Subdivide() {
        float hw = rect_.width * 0.5f, hh = rect_.height * 0.5f;
        float mx = rect_.x + hw, my = rect_.y + hh;
        children_[TopLeftIndex].reset(
            new QuadTreeNode(this, engine::Rect(rect_.x, rect_.y, hw, hh)));
        children_[TopRightIndex].reset(new QuadTreeNode(this, engine::Rect(mx, rect_.y, hw, hh)));
        children_[BottomLeftIndex].reset(new QuadTreeNode(this, engine::Rect(rect_.x, my, hw, hh)));
        children_[BottomRightIndex].reset(new QuadTreeNode(this, engine::Rect(mx, my, hw, hh)));
        // Must be set before the loop, because GetDestinationTree ignores the children while it is
        // false.
        hasChildren_ = true;
        for (std::size_t i = 0; i < objects_.size();) {
            QuadTreeItem<T>* item = objects_[i];
            QuadTreeNode* destination = GetDestinationTree(item);
            if (destination == this) {
                ++i;
                continue;
            }
            destination->Insert(item);
            Remove(item);  // the last item moves into slot i: look at it next
        }
    }
    // Returns the first child, in index order, that contains the item's bounds, or this node if
    // none does. Insert compares the result with this to tell whether to keep the item.
    QuadTreeNode* GetDestinationTree(QuadTreeItem<T>* item) {
        if (hasChildren_)
            for (auto& c : children_)
                if (Extensions::RectExtensions::Contains(c->rect_, item->Item->Bounds()))
                    return c.get();
        return this;
    }
    // Climbs from the owner to the first node that contains the new bounds, then puts the item
    // back in from there, possibly further down.
    void Relocate(QuadTreeItem<T>* item) {
        if (!Extensions::RectExtensions::Contains(rect_, item->Item->Bounds())) {
            if (parent_) parent_->Relocate(item);
            return;
        }
        // A leaf gets here only as the item's owner, since climbing arrives from a child, so the
        // item is already in place.
        if (!hasChildren_) return;
        QuadTreeNode* destination = GetDestinationTree(item);
        if (destination == item->Owner) return;
        QuadTreeNode* formerOwner = item->Owner;
        // Cleaning has to wait until the item is back in the tree: with the item out, the branch
        // could look empty and the cleanup could free the destination node.
        Delete(item, false);
        destination->Insert(item);
        formerOwner->CleanUpwards();
    }
    // Drops four empty leaves and repeats the check in the parent as long as the node itself ends
    // up empty. Removing the last item of a deep branch thus folds it level by level, up to the
    // first ancestor that still holds something.
    void CleanUpwards() {
        if (hasChildren_) {
            for (auto& c : children_)
                if (!c->IsEmptyLeaf()) return;
            for (auto& c : children_) c.reset();
            hasChildren_ = false;
        }
        if (parent_ && Count() == 0) parent_->CleanUpwards();
    }
    void GetAllObjects(std::vector<T*>& results) const {
        for (auto* item : objects_) results.push_back(item->Item);
        if (hasChildren_)
            for (auto& c : children_) c->GetAllObjects(results);
    }

    std::vector<QuadTreeItem<T>*> objects_;
    engine::Rect rect_;
    QuadTreeNode* parent_ = nullptr;
    std::array<std::unique_ptr<QuadTreeNode>, 4> children_;
    // Between calls this is true exactly when all four children exist, so loops over children_
    // need no null checks once it is tested.
    bool hasChildren_ = false;
    int BucketSize_;
    int depth_ = 0;
};

template <class T>
class QuadTree {
  public:
    explicit QuadTree(const engine::Rect& rect)
        : _quadTreeRoot(rect, QuadTreeNode<T>::DefaultMaxBucketSize) {}
    QuadTree(int x, int y, int width, int height)
        : _quadTreeRoot(x, y, width, height, QuadTreeNode<T>::DefaultMaxBucketSize) {}
    // The root is held by value and its children point back to it, so the tree must stay at one
    // address. Deleting the copies also leaves it without implicit moves.
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    const engine::Rect& Bounds() const { return _quadTreeRoot.Bounds(); }
    int Count() const { return static_cast<int>(index_.size()); }
    bool IsReadOnly() const { return false; }
    const QuadTreeNode<T>& Root() const { return _quadTreeRoot; }

    void Add(T* item) {
        if (!item) throw Corvane::ArgumentNullError("item");
        if (index_.count(item)) throw Corvane::DuplicateKeyError();
        items_.emplace_back(item);
        index_[item] = std::prev(items_.end());
        // The nodes keep this address; a list never relocates its elements, so it stays valid
        // until the item is erased.
        _quadTreeRoot.Insert(&items_.back());
    }
    bool Remove(T* item) {
        if (!item) throw Corvane::ArgumentNullError("item");
        auto it = index_.find(item);
        if (it == index_.end()) return false;
        // The node must let go of the wrapper before the list destroys it, and the map entry goes
        // last because its iterator is still needed for both steps.
        _quadTreeRoot.Delete(&*it->second, true);
        items_.erase(it->second);
        index_.erase(it);
        return true;
    }
    bool Contains(T* item) const {
        if (!item) throw Corvane::ArgumentNullError("item");
        return index_.count(item) != 0;
    }
    bool Move(T* item) {
        if (!Contains(item)) return false;
        _quadTreeRoot.Move(&*index_.at(item));
        return true;
    }
    void Clear() {
        index_.clear();
        items_.clear();
        // The nodes' pointers already dangle here; clearing the nodes discards them without
        // following them.
        _quadTreeRoot.Clear();
    }
    std::vector<T*> GetObjects(const engine::Rect& rect) const {
        return _quadTreeRoot.GetObjects(rect);
    }
    void GetObjects(const engine::Rect& rect, std::vector<T*>* results) const {
        if (!results) throw Corvane::ArgumentNullError("results");
        _quadTreeRoot.GetObjects(rect, results);
    }
    std::vector<T*> GetAllObjects() const {
        std::vector<T*> out;
        for (auto& w : items_) out.push_back(w.Item);
        return out;
    }
    // The array must already be large enough: three items from index 2 fill slots 2 to 4. A slot
    // past the end, or a negative index, makes at() throw, and slots written before that keep
    // their new values.
    void CopyTo(std::vector<T*>& array, int arrayIndex) const {
        for (auto& w : items_) array.at(static_cast<std::size_t>(arrayIndex++)) = w.Item;
    }

    class const_iterator {
      public:
        explicit const_iterator(typename std::list<QuadTreeItem<T>>::const_iterator it) : it_(it) {}
        T* operator*() const { return it_->Item; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

      private:
        typename std::list<QuadTreeItem<T>>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

  private:
    std::list<QuadTreeItem<T>> items_;  // the order items were added
    std::unordered_map<T*, typename std::list<QuadTreeItem<T>>::iterator> index_;
    QuadTreeNode<T> _quadTreeRoot;
};

}  // namespace DovrinGames::Collections

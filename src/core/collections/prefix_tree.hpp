#pragma once
// A character trie of words that completes a typed prefix (the chat's
// auto-completion), and a serialisable row of booleans for settings matrices.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace PrefixTreeNampeSpace {

struct Node {
    explicit Node(char16_t c, bool wordends = false) : Char(c), AWordEndsHere(wordends) {}
    Node* GetChild(char16_t c) const;

    char16_t Char;
    bool AWordEndsHere;
    std::vector<std::unique_ptr<Node>> Subtree;  // the order children were added
};

class PrefixTree {
  public:
    PrefixTree() : _root(u' ') {}
    const Node& Root() const { return _root; }

    void AddWord(std::u16string_view word);
    // True for any prefix of a stored word, and for the empty query.
    bool Find(std::u16string_view query) const;
    // Stored words that begin with the query, depth first. The list is the tree's
    // own and the next call refills it.
    const std::vector<std::u16string>& GetMatches(std::u16string_view query);

  private:
    void GenerateSubsequentStrings(const Node& node, const std::u16string& subsequentString);

    Node _root;
    std::vector<std::u16string> subsequentStrings;
};

}  // namespace PrefixTreeNampeSpace

class BoolArray {
  public:
    BoolArray() = default;
    explicit BoolArray(int size);
    explicit BoolArray(const std::vector<bool>& initialValues) : array_(initialValues) {}

    bool operator[](int key) const { return array_.at(Checked(key)); }
    void Set(int key, bool value) { array_.at(Checked(key)) = value; }
    int Length() const { return static_cast<int>(array_.size()); }
    // Keeps the first values that fit; new values are false.
    void Resize(int size);
    const std::vector<bool>& Values() const { return array_; }

  private:
    std::size_t Checked(int key) const;
    std::vector<bool> array_;
};

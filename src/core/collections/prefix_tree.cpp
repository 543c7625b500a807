/*
 * Stores words as paths of characters from a root node, so words with a common beginning share
 * nodes, and completes a query by walking to its last node and collecting the words below. The
 * bounds-checked boolean row at the end is independent of the tree.
 */
#include "core/collections/prefix_tree.hpp"

#include "core/framework_errors.hpp"

namespace PrefixTreeNampeSpace {

Node* Node::GetChild(char16_t c) const {
    for (auto& child : Subtree)
        if (child->Char == c) return child.get();
    return nullptr;
}

void PrefixTree::AddWord(std::u16string_view word) {
    Node* current = &_root;
    for (std::size_t i = 0; i < word.size(); ++i) {
        Node* child = current->GetChild(word[i]);
        if (!child) {
            current->Subtree.push_back(std::make_unique<Node>(word[i]));
            child = current->Subtree.back().get();
        }
        // Adding "car" and then "cart" shares c, a and r, with r and t flagged as word ends. An
        // empty word adds nothing.
        if (i + 1 == word.size()) child->AWordEndsHere = true;
        current = child;
    }
}

bool PrefixTree::Find(std::u16string_view query) const {
    const Node* current = &_root;
    for (char16_t c : query) {
        current = current->GetChild(c);
        if (!current) return false;
    }
    return true;
}

const std::vector<std::u16string>& PrefixTree::GetMatches(std::u16string_view query) {
    subsequentStrings.clear();
    // The last character is left off because GenerateSubsequentStrings adds the node's own. For
    // "ca" the prefix is "c" and the walk ends at a, giving "ca" again before its children are
    // visited.
    std::u16string prefix(query.substr(0, query.empty() ? 0 : query.size() - 1));
    const Node* current = &_root;
    for (char16_t c : query) {
        current = current->GetChild(c);
        if (!current) return subsequentStrings;
    }
    GenerateSubsequentStrings(*current, prefix);
    return subsequentStrings;
}

void PrefixTree::GenerateSubsequentStrings(const Node& node,
                                           const std::u16string& subsequentString) {
    std::u16string text = subsequentString + node.Char;
    // A word is listed before its extensions, "car" ahead of "cart".
    if (node.AWordEndsHere) subsequentStrings.push_back(text);
    for (auto& child : node.Subtree) GenerateSubsequentStrings(*child, text);
}

}  // namespace PrefixTreeNampeSpace

BoolArray::BoolArray(int size) {
    // Tested before the cast, which would turn -1 into a huge unsigned size.
    if (size < 0)
        throw Corvane::ArgumentOutOfRangeError("size", std::to_string(size),
                                               "Non-negative number required.");
    array_.assign(static_cast<std::size_t>(size), false);
}

void BoolArray::Resize(int size) {
    if (size < 0) throw Corvane::ArgumentError("The size cannot be negative.", "size");
    array_.resize(static_cast<std::size_t>(size), false);
}

// With length 4, keys 0 to 3 pass; -1 and 4 throw.
std::size_t BoolArray::Checked(int key) const {
    if (key < 0 || key >= Length()) throw Corvane::IndexOutOfRangeError();
    return static_cast<std::size_t>(key);
}

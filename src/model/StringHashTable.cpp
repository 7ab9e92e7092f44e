/*
 * Insert and lookup walk the key byte by byte from the root, node 0, searching each level's
 * sibling chain for that byte; Add appends the missing nodes, Find stops at the first one missing.
 * The constructor's root and empty Values[0] let 0 mean none in every link and value position.
 */
#include "model/StringHashTable.h"

TStringHashTable::TStringHashTable() {
  Nodes.push_back(TTrieNode());
  Values.push_back(nullptr);
}

void* TStringHashTable::Add(std::string_view key, void* value) {
  if (key.empty()) return nullptr;
  std::uint32_t p = 0;
  for (char c : key) {
    const auto ch = static_cast<unsigned char>(c);
    std::uint32_t q = Nodes[p].Child;
    std::uint32_t last = 0;
    while (q != 0 && Nodes[q].Ch() != ch) {
      last = q;
      q = Nodes[q].Next;
    }
    if (q == 0) {
      TTrieNode node;
      node.ChAndValue = ch;
      q = Nodes.push_back(node);
      // New siblings go to the end of the chain, in order of first insertion.
      if (last == 0) Nodes[p].Child = q;
      else Nodes[last].Next = q;
    }
    p = q;
  }
  // A key that is a prefix of an earlier key ends on an existing node with Value 0, so it gets a
  // new position rather than an overwrite.
  if (Nodes[p].Value() != 0) {
    void* const earlier = Values[Nodes[p].Value()];
    Values[Nodes[p].Value()] = value;
    return earlier;
  }
  if (Values.size() > MaxValues) throw std::length_error("index too large");
  Nodes[p].SetValue(Values.push_back(value));
  return nullptr;
}

void* TStringHashTable::Find(std::string_view key) const {
  if (key.empty()) return nullptr;
  std::uint32_t p = 0;
  for (char c : key) {
    const auto ch = static_cast<unsigned char>(c);
    std::uint32_t q = Nodes[p].Child;
    while (q != 0 && Nodes[q].Ch() != ch) q = Nodes[q].Next;
    if (q == 0) return nullptr;
    p = q;
  }
  // A node that ends no key has Value 0 and yields Values[0], nullptr: after Add("ab"), Find("a")
  // gives nullptr.
  return Values[Nodes[p].Value()];
}

// TTextList: a list of texts that most records leave empty, such as the
// pointer texts a reader collects for a record until the links are resolved.
// An empty list is one null pointer (8 bytes, where a std::vector takes 24);
// the first text allocates the list. Its texts are compact texts, so that a
// pointer or a relation code of up to 15 bytes costs 16 bytes and no
// allocation of its own. It reads like the vector of strings it stands for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/SparseText.h"

class TTextList {
public:
  using value_type = TCompactText;
  using iterator = TCompactText*;
  using const_iterator = const TCompactText*;

  TTextList() = default;
  TTextList(const TTextList& other) {
    if (other.Items && !other.Items->empty()) Items = std::make_unique<std::vector<TCompactText>>(*other.Items);
  }
  TTextList(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) push_back(text);
  }
  TTextList(TTextList&&) noexcept = default;
  TTextList& operator=(const TTextList& other) {
    if (this != &other) *this = TTextList(other);
    return *this;
  }
  TTextList& operator=(TTextList&&) noexcept = default;

  friend bool operator==(const TTextList& a, const TTextList& b) { return Equal(a, b.begin(), b.end()); }
  friend bool operator==(const TTextList& a, const std::vector<std::string>& b) {
    return Equal(a, b.data(), b.data() + b.size());
  }

  bool empty() const { return !Items || Items->empty(); }
  std::size_t size() const { return Items ? Items->size() : 0; }

  TCompactText& operator[](std::size_t i) { return (*Items)[i]; }
  const TCompactText& operator[](std::size_t i) const { return (*Items)[i]; }
  TCompactText& back() { return Items->back(); }
  const TCompactText& back() const { return Items->back(); }

  iterator begin() { return Items ? Items->data() : nullptr; }
  iterator end() { return Items ? Items->data() + Items->size() : nullptr; }
  const_iterator begin() const { return Items ? Items->data() : nullptr; }
  const_iterator end() const { return Items ? Items->data() + Items->size() : nullptr; }

  void push_back(TCompactText text) { List().push_back(std::move(text)); }
  template <class... TArgs>
  TCompactText& emplace_back(TArgs&&... args) {
    return List().emplace_back(std::forward<TArgs>(args)...);
  }
  void resize(std::size_t n) {
    if (n == 0) Items.reset();
    else List().resize(n);
  }
  void clear() { Items.reset(); }

private:
  template <class TIt>
  static bool Equal(const TTextList& a, TIt first, TIt last) {
    return std::equal(a.begin(), a.end(), first, last,
                      [](const TCompactText& x, const auto& y) { return x.view() == std::string_view(y); });
  }
  std::vector<TCompactText>& List() {
    if (!Items) Items = std::make_unique<std::vector<TCompactText>>();
    return *Items;
  }
  std::unique_ptr<std::vector<TCompactText>> Items;  // nullptr while empty
};

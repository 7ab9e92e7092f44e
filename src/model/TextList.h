// TTextList: a list of texts that most records leave empty, such as the
// pointer texts a reader collects for a record until the links are resolved.
// An empty list is one null pointer (8 bytes, where a std::vector takes 24);
// the first text allocates the list. It reads like the vector it stands for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TTextList {
public:
  using value_type = std::string;
  using iterator = std::string*;
  using const_iterator = const std::string*;

  TTextList() = default;
  TTextList(const TTextList& other) {
    if (other.Items && !other.Items->empty()) Items = std::make_unique<std::vector<std::string>>(*other.Items);
  }
  TTextList(std::initializer_list<std::string> texts) {
    if (texts.size() != 0) Items = std::make_unique<std::vector<std::string>>(texts);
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

  std::string& operator[](std::size_t i) { return (*Items)[i]; }
  const std::string& operator[](std::size_t i) const { return (*Items)[i]; }
  std::string& back() { return Items->back(); }
  const std::string& back() const { return Items->back(); }

  iterator begin() { return Items ? Items->data() : nullptr; }
  iterator end() { return Items ? Items->data() + Items->size() : nullptr; }
  const_iterator begin() const { return Items ? Items->data() : nullptr; }
  const_iterator end() const { return Items ? Items->data() + Items->size() : nullptr; }

  void push_back(std::string text) { List().push_back(std::move(text)); }
  template <class... TArgs>
  std::string& emplace_back(TArgs&&... args) {
    return List().emplace_back(std::forward<TArgs>(args)...);
  }
  void resize(std::size_t n) {
    if (n == 0) Items.reset();
    else List().resize(n);
  }
  void clear() { Items.reset(); }

private:
  static bool Equal(const TTextList& a, const std::string* first, const std::string* last) {
    return std::equal(a.begin(), a.end(), first, last);
  }
  std::vector<std::string>& List() {
    if (!Items) Items = std::make_unique<std::vector<std::string>>();
    return *Items;
  }
  std::unique_ptr<std::vector<std::string>> Items;  // nullptr while empty
};

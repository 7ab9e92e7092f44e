// TSparseText: a text field that most records leave empty (a record's RIN,
// an event's temple, agency and cause). It holds one pointer, and its text on
// the heap only once it is set, so that a million records that never use it
// cost 8 bytes each for it instead of a whole string. It reads and assigns like
// the string it stands for.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class TSparseText {
public:
  TSparseText() = default;
  TSparseText(std::string_view text) { assign(text); }
  TSparseText(const char* text) { assign(std::string_view(text)); }
  TSparseText(const std::string& text) { assign(std::string_view(text)); }
  TSparseText(const TSparseText& other) { assign(other.view()); }
  TSparseText(TSparseText&&) noexcept = default;
  TSparseText& operator=(const TSparseText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  TSparseText& operator=(TSparseText&&) noexcept = default;
  TSparseText& operator=(std::string_view text) { return assign(text); }
  TSparseText& operator=(const char* text) { return assign(std::string_view(text)); }
  TSparseText& operator=(const std::string& text) { return assign(std::string_view(text)); }
  TSparseText& operator=(std::string&& text) {
    if (text.empty())
      Text.reset();
    else if (Text)
      *Text = std::move(text);
    else
      Text = std::make_unique<std::string>(std::move(text));
    return *this;
  }

  // An empty text frees the storage again.
  TSparseText& assign(std::string_view text) {
    if (text.empty())
      Text.reset();
    else if (Text)
      Text->assign(text);
    else
      Text = std::make_unique<std::string>(text);
    return *this;
  }
  void clear() { Text.reset(); }

  bool empty() const { return !Text; }
  std::size_t size() const { return Text ? Text->size() : 0; }
  std::string_view view() const { return Text ? std::string_view(*Text) : std::string_view(); }
  std::string str() const { return Text ? *Text : std::string(); }
  operator std::string_view() const { return view(); }

  friend bool operator==(const TSparseText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const TSparseText& text) { return out << text.view(); }

private:
  std::unique_ptr<std::string> Text;  // nullptr while empty; never an empty string
};

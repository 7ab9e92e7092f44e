// A small assertion helper for the Windows test programs (no test framework
// is available for the cross build): CHECK and CHECK_EQ report the failed
// condition with its place and go on; the program's exit status is the
// number of failures (capped at 125), so the test fails when any check did.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <type_traits>

namespace wincheck {

inline int& Failures() {
  static int failures = 0;
  return failures;
}

inline std::string& Section() {
  static std::string section;
  return section;
}

inline void Fail(const char* file, int line, const std::string& what) {
  ++Failures();
  std::fprintf(stderr, "%s:%d: [%s] %s\n", file, line, Section().c_str(), what.c_str());
  std::fflush(stderr);
}

template <class T>
std::string Show(const T& value) {
  std::ostringstream s;
  if constexpr (std::is_same_v<T, std::wstring>) {
    for (wchar_t c : value) {
      if (c >= 0x20 && c < 0x7F)
        s << static_cast<char>(c);
      else
        s << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
    }
  } else {
    s << value;
  }
  return s.str();
}

// Runs one group of checks under a name, and says when it starts.
template <class F>
void Run(const char* name, F&& body) {
  Section() = name;
  const int before = Failures();
  std::fprintf(stderr, "== %s\n", name);
  std::fflush(stderr);
  body();
  std::fprintf(stderr, "%s %s\n", Failures() == before ? "   ok:" : "   FAILED:", name);
  std::fflush(stderr);
}

inline int ExitStatus() {
  std::fprintf(stderr, Failures() == 0 ? "all checks passed\n" : "%d check(s) failed\n", Failures());
  return Failures() > 125 ? 125 : Failures();
}

}  // namespace wincheck

#define CHECK(cond) \
  ((cond) ? (void)0 : wincheck::Fail(__FILE__, __LINE__, "CHECK(" #cond ") failed"))
#define CHECK_EQ(a, b)                                                                                     \
  do {                                                                                                     \
    const auto& check_a_ = (a);                                                                            \
    const auto& check_b_ = (b);                                                                            \
    if (!(check_a_ == check_b_))                                                                           \
      wincheck::Fail(__FILE__, __LINE__,                                                                   \
                     "CHECK_EQ(" #a ", " #b "): " + wincheck::Show(check_a_) + " != " + wincheck::Show(check_b_)); \
  } while (0)

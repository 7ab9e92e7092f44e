// A few checks for the Windows test programs, which run under Wine where no
// test framework is built: each failed check prints its place and values, and
// Finish prints "N passed, N failed" and gives the exit status.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace WinTest {

inline int Passed = 0;
inline int Failed = 0;
inline std::string Scope;  // printed with a failure: which case of a table failed

inline bool Check(bool ok, const char* what, const char* file, int line, const std::string& detail = {}) {
  if (ok) {
    ++Passed;
  } else {
    ++Failed;
    std::fprintf(stderr, "%s:%d: FAILED: %s%s%s%s%s%s\n", file, line, what, Scope.empty() ? "" : " [",
                 Scope.c_str(), Scope.empty() ? "" : "]", detail.empty() ? "" : "\n  ", detail.c_str());
  }
  return ok;
}

template <typename A, typename B>
bool CheckEqual(const A& a, const B& b, const char* what, const char* file, int line) {
  if (a == b) return Check(true, what, file, line);
  std::ostringstream detail;
  detail << "got " << a << ", expected " << b;
  return Check(false, what, file, line, detail.str());
}

inline int Finish(const char* program) {
  std::printf("%s: %d passed, %d failed\n", program, Passed, Failed);
  std::fflush(stdout);
  return Failed == 0 ? 0 : 1;
}

}  // namespace WinTest

#define CHECK(cond) ::WinTest::Check(static_cast<bool>(cond), #cond, __FILE__, __LINE__)
#define CHECK_EQ(a, b) ::WinTest::CheckEqual((a), (b), #a " == " #b, __FILE__, __LINE__)

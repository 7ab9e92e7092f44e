#include <cstdio>

int main() {
  std::puts("stirpa-import");
  return 0;
}

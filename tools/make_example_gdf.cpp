// Writes the example GDF file (a family of a dozen persons in the IBM PC
// character set with CR LF line ends):
//   make_example_gdf FILE        for example: make_example_gdf examples/family.gdf
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "support/ExampleGdf.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_example_gdf FILE\n");
    return 2;
  }
  try {
    const std::string bytes = MakeExampleGdf();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_example_gdf: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_example_gdf: %s\n", e.what());
    return 1;
  }
  return 0;
}

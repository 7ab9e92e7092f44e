// Writes the example GDF file (a family of a dozen persons in the IBM PC
// character set with CR LF line ends), or a generated one of N persons:
//   make_example_gdf FILE                for example: make_example_gdf examples/family.gdf
//   make_example_gdf --persons N FILE    families of five, N rounded down to a multiple of five
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "support/ExampleGdf.h"

int main(int argc, char** argv) {
  int arg = 1;
  int persons = 0;
  if (arg + 1 < argc && std::string(argv[arg]) == "--persons") {
    persons = std::atoi(argv[arg + 1]);
    arg += 2;
    if (persons <= 0) {
      std::fprintf(stderr, "make_example_gdf: --persons needs a positive number\n");
      return 2;
    }
  }
  constexpr const char* Usage = "usage: make_example_gdf [--persons N] FILE\n";
  if (argc - arg == 1 && (std::string(argv[arg]) == "--help" || std::string(argv[arg]) == "-h")) {
    std::fputs(Usage, stdout);
    return 0;
  }
  // Anything else that looks like an option is one this program does not
  // know, not a file to write (a file of that name can be given as ./NAME).
  if (argc - arg != 1 || argv[arg][0] == '-') {
    std::fputs(Usage, stderr);
    return 2;
  }
  const char* path = argv[arg];
  try {
    std::vector<char> buffer(1 << 20);
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.open(path, std::ios::binary | std::ios::trunc);
    if (persons > 0) {
      WriteGeneratedGdf(out, persons);
    } else {
      const std::string bytes = MakeExampleGdf();
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    if (!out) {
      std::fprintf(stderr, "make_example_gdf: cannot write %s\n", path);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_example_gdf: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Writes a database of the genealogy program in the layout the import reads:
//   make_example_db DIR [SUFFIX]             the example database (suffix EX)
//   make_example_db --persons N DIR [SUFFIX] a generated database of about N persons
// The tables are written as <table prefix><suffix>.DBF with .DBV memo files.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "support/DatabaseContents.h"

int main(int argc, char** argv) {
  int arg = 1;
  int persons = 0;
  if (arg + 1 < argc && std::string(argv[arg]) == "--persons") {
    persons = std::atoi(argv[arg + 1]);
    arg += 2;
    if (persons <= 0) {
      std::fprintf(stderr, "make_example_db: --persons needs a positive number\n");
      return 2;
    }
  }
  constexpr const char* Usage = "usage: make_example_db [--persons N] DIR [SUFFIX]\n";
  if (argc - arg == 1 && (std::string(argv[arg]) == "--help" || std::string(argv[arg]) == "-h")) {
    std::fputs(Usage, stdout);
    return 0;
  }
  // Anything else that looks like an option is one this program does not
  // know, not a folder to write into (a folder of that name can be given as ./NAME).
  if (arg >= argc || argc - arg > 2 || argv[arg][0] == '-') {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string dir = argv[arg];
  const std::string suffix = arg + 1 < argc ? argv[arg + 1] : "EX";
  if (suffix.size() != 2) {
    std::fprintf(stderr, "make_example_db: the suffix has two characters\n");
    return 2;
  }
  try {
    const TStirpaDatabase db = persons > 0 ? MakeGeneratedDatabase(persons) : MakeExampleDatabase();
    db.Write(dir, suffix);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_example_db: %s\n", e.what());
    return 1;
  }
  return 0;
}

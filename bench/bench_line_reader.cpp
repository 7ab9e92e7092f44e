// Throughput of the GEDCOM line reader on a generated file of some 40 MB,
// next to `wc -l` on the same file as a yardstick for "just reading lines".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gedcom/CharSets.h"
#include "gedcom/LineReader.h"

namespace {

namespace fs = std::filesystem;

// The generated files live in a fresh temporary directory that is removed at exit.
struct TBenchFiles {
  fs::path Dir;
  std::string Utf8File;   // ASCII with some UTF-8 letters, CR LF line ends
  std::string Utf16File;  // the first quarter of it as UTF-16 little-endian

  TBenchFiles() {
    std::string tmpl = (fs::temp_directory_path() / "bench_line_reader.XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    Dir = tmpl;
    Utf8File = (Dir / "people.ged").string();
    Utf16File = (Dir / "people16.ged").string();
    const std::string text = Generate(40u << 20);
    std::ofstream(Utf8File, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    std::string wide = "\xFF\xFE";
    for (std::size_t i = 0; i < text.size() / 4; ++i) {
      wide += text[i];
      wide += '\0';
    }
    std::ofstream(Utf16File, std::ios::binary).write(wide.data(), static_cast<std::streamsize>(wide.size()));
  }
  ~TBenchFiles() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }

  // Individual records of the kind a genealogy program writes, up to about size bytes.
  static std::string Generate(std::size_t size) {
    std::string s = "0 HEAD\r\n1 SOUR BENCH\r\n1 CHAR UTF-8\r\n";
    s.reserve(size + 1024);
    const char* given[] = {"Hans", "Anna Maria", "J\xC3\xBCrgen", "Elisabeth", "Wilhelm Friedrich"};
    const char* surnames[] = {"Meier", "M\xC3\xBCller", "Schmidt", "Hoffmann", "Sch\xC3\xA4" "fer"};
    const char* places[] = {"Hamburg", "K\xC3\xB6ln, Nordrhein-Westfalen", "M\xC3\xBCnchen", "Bremen"};
    for (unsigned i = 1; s.size() < size; ++i) {
      const std::string id = std::to_string(i);
      s += "0 @I" + id + "@ INDI\r\n";
      s += std::string("1 NAME ") + given[i % 5] + " /" + surnames[i % 5] + "/\r\n";
      s += i % 2 ? "1 SEX M\r\n" : "1 SEX F\r\n";
      s += "1 BIRT\r\n2 DATE " + std::to_string(1 + i % 28) + " MAR " + std::to_string(1700 + i % 300) + "\r\n";
      s += std::string("2 PLAC ") + places[i % 4] + "\r\n";
      if (i % 3 == 0) s += "1 DEAT\r\n2 DATE ABT " + std::to_string(1760 + i % 300) + "\r\n";
      s += "1 FAMS @F" + std::to_string(i / 2 + 1) + "@\r\n";
      if (i % 4 == 0) {
        s += "1 NOTE Er war Schuhmacher und wohnte zeitlebens im Haus seiner Eltern am Markt;\r\n";
        s += "2 CONC  die Werkstatt \xC3\xBC" "bernahm sp\xC3\xA4ter sein \xC3\xA4ltester Sohn.\r\n";
      }
    }
    s += "0 TRLR\r\n";
    return s;
  }
};

const TBenchFiles& Files() {
  static const TBenchFiles files;
  return files;
}

void ReadWholeFile(benchmark::State& st, const std::string& path, std::uint8_t charSet) {
  const auto size = static_cast<std::int64_t>(fs::file_size(path));
  int level = 0;
  std::string tag, value;
  std::uint8_t code = 0;
  std::int64_t lines = 0;
  for (auto _ : st) {
    TGedcomReaderState state;
    if (!state.Open(path, TBinaryFile::TMode::Read)) {
      st.SkipWithError("cannot open the generated file");
      return;
    }
    state.CharSet = charSet;
    ResetGedcomLineReader();
    while (!state.AtEnd) {
      ReadGedcomLine(state, level, tag, code, value);
      benchmark::DoNotOptimize(code);
    }
    lines = GedcomLineCount();
  }
  st.SetBytesProcessed(size * st.iterations());
  st.counters["lines"] = static_cast<double>(lines);
  st.counters["file_MB"] = static_cast<double>(size) / (1 << 20);
}

void BM_LineReader_Ansi(benchmark::State& st) { ReadWholeFile(st, Files().Utf8File, csANSI); }
void BM_LineReader_Utf8(benchmark::State& st) { ReadWholeFile(st, Files().Utf8File, csUTF8); }
void BM_LineReader_Utf16(benchmark::State& st) { ReadWholeFile(st, Files().Utf16File, csUTF16LE); }
// The set of every GDF import: each line goes through the OEM code page table.
void BM_LineReader_IbmPc(benchmark::State& st) { ReadWholeFile(st, Files().Utf8File, csIBMPC); }

// The same file counted by `wc -l` in a shell: includes starting the process.
void BM_WcL(benchmark::State& st) {
  const std::string& path = Files().Utf8File;
  const std::string command = "wc -l < '" + path + "' > /dev/null";
  for (auto _ : st) {
    if (std::system(command.c_str()) != 0) {
      st.SkipWithError("wc -l failed");
      return;
    }
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(path)) * st.iterations());
}

BENCHMARK(BM_LineReader_Ansi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_Utf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_IbmPc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// stirpa-import: a command-line host for the import plug-in. It runs the same
// entry-point code as a host program that loads the library: it asks the
// plug-in whether it can handle SOURCE, refuses what it cannot, and runs the
// import into DEST. A GEDCOM file of another program (*.ged), which the
// plug-in does not take, it converts itself with the plug-in's reader and
// writer. After a GDF or GEDCOM read it tells how many problems the reader
// met and can save the reader's problem log. Unlike the exports it tells
// success from failure by its exit status:
//   0  done (for --check: the plug-in accepts the file)
//   1  the import failed, SOURCE cannot be read, the log cannot be written
//      (for --check: not accepted)
//   2  usage error, or SOURCE is neither a file the plug-in can import nor a
//      GEDCOM file
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

// Builds under AddressSanitizer or LeakSanitizer free the tree of the last
// import at exit, so that the leak check sees every record released.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
#define STIRPA_FREE_TREE_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define STIRPA_FREE_TREE_AT_EXIT 1
#endif
#endif

#include "cli/ReadReport.h"
#include "cli/SmallBlockPool.h"
#include "gedcom/read/GedcomReader.h"
#include "gedcom/write/GedcomWriter.h"
#include "model/FamTree.h"
#include "model/StringTools.h"
#include "model/TransientBlocks.h"
#include "platform/Forms.h"
#include "plugin/ImportDispatch.h"
#include "plugin/StirpaImportPlugin.h"

namespace {

namespace fs = std::filesystem;
using namespace StirpaImportPlugin;
using namespace StirpaHost;

constexpr std::string_view ProgramName = "stirpa-import";

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// A large import fills hundreds of megabytes of fresh heap, and on a system
// that hands out transparent huge pages only on request, touching that memory
// page by page costs a third and more of such a run. So the heap of the main
// allocator is given a large reserve of address space up front (address space
// only: nothing is touched until it is used), which is marked as wanting huge
// pages once the host knows that the import is large (AskForHugePages). The
// reserve is a quarter of the machine's memory, at most the allocator's limit
// of just under 2 GB; the heap grows beyond it in the allocator's usual small
// steps and ordinary pages. When the heap cannot take the reserve, or the
// system has no transparent huge pages, everything goes on as without it.
struct THeapReserve {
  std::uintptr_t Begin = 0;  // first huge page of the reserve
  std::uintptr_t End = 0;    // end of the reserve; Begin == End when there is none
};

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

THeapReserve ReserveHeap() {
#if defined(__GLIBC__) && !defined(STIRPA_FREE_TREE_AT_EXIT)
  constexpr int DefaultTopPad = 128 * 1024;
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return {};
  const std::uint64_t quarter = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4;
  const std::uint64_t reserve = std::min<std::uint64_t>(quarter, 0x7FE00000u) & ~std::uint64_t{HugePage - 1};
  if (reserve < 32 * HugePage) return {};
  // The heap is never trimmed: the reserve stays (the host ends after one import).
  if (::mallopt(M_TRIM_THRESHOLD, -1) == 0 || ::mallopt(M_TOP_PAD, static_cast<int>(reserve)) == 0) return {};
  // Blocks below the allocator's mapping threshold, until the heap has grown
  // by the reserve (a few at most: the heap of the start-up is small).
  void* probes[16] = {};
  const void* const before = ::sbrk(0);
  for (void*& probe : probes) {
    probe = std::malloc(64 * 1024);
    if (probe == nullptr || ::sbrk(0) != before) break;
  }
  const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  const auto start = (reinterpret_cast<std::uintptr_t>(before) + HugePage - 1) & ~(HugePage - 1);
  THeapReserve result;
  if (top > start) result = {start, top};
  for (void* probe : probes) std::free(probe);
  // Later growth in the usual steps.
  ::mallopt(M_TOP_PAD, DefaultTopPad);
  return result;
#else
  return {};
#endif
}

// The first touch of a fresh page costs the system the clearing of that page,
// and on a virtual machine far more. An import only ever adds to its heap, so
// a second thread maps the pages of the reserve a little ahead of where the
// main thread allocates, while that thread goes on reading. Where it
// allocates, the host's operator new (below) tells: it notes the address of
// each block it hands out, or for a block of the pool the last byte of the
// slabs the pool has carved so far. (The pool fills many slabs side by side,
// and most blocks come from older ones: a block's own address would tell the
// front late.) The second thread stays at most a few huge pages beyond the
// highest such address, so the import's peak memory grows by no more than
// that. It asks for the pages with MADV_POPULATE_WRITE, which maps
// them without writing to them. Where the system lacks that advice, the
// thread ends and the main thread maps its pages itself as before.
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(STIRPA_FREE_TREE_AT_EXIT)
#define STIRPA_PREFAULT_HEAP 1
std::atomic<std::uintptr_t> HeapFront{0};  // where operator new handed out a block last
#endif

// The small blocks of the main thread come from a pool (cli/SmallBlockPool.h)
// in a region of address space of its own: a quarter of the machine's memory,
// at most 16 GB, whose slabs want huge pages in a large import (as the
// heap's reserve above). Mapped with MAP_NORESERVE, the
// region costs nothing until it is used. Once the region is full, small
// blocks come from the general allocator, as do the blocks of any other
// thread; a pool block that another thread frees stays unused. Builds with
// AddressSanitizer or LeakSanitizer keep the general allocator, whose every
// block they check, and so do builds configured with STIRPA_HOST_POOL off
// (STIRPA_NO_HOST_POOL), for tools that follow malloc's blocks.
#if defined(__GLIBC__) && !defined(STIRPA_FREE_TREE_AT_EXIT) && !defined(STIRPA_NO_HOST_POOL)
#define STIRPA_SMALL_BLOCK_POOL 1
constinit TSmallBlockPool Pool;
constinit thread_local bool PoolThread = false;  // the thread that uses Pool
#endif

// Makes the pool and returns the part of its region that holds its slabs
// (none when the system refuses a region). The main thread takes its blocks
// from the pool once the import starts (StartPool).
THeapReserve MakeBlockPool() {
#ifdef STIRPA_SMALL_BLOCK_POOL
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return {};
  const std::uint64_t quarter = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4;
  const std::uint64_t size = std::min<std::uint64_t>(quarter, std::uint64_t{16} << 30) & ~std::uint64_t{HugePage - 1};
  if (size < 32 * HugePage) return {};
  // One huge page more, so that the region can begin on one.
  void* const map = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (map == MAP_FAILED) return {};
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(map) + HugePage - 1) & ~(HugePage - 1);
  // The slabs may get huge pages; without them the region works as well,
  // page by page. The table of the slabs in front of them keeps small pages:
  // an import touches only the few entries of the slabs it uses.
  Pool.SetRegion(reinterpret_cast<void*>(begin), size, HugePage);
  const std::uintptr_t slabs = Pool.Front();
  if (slabs == 0) return {};
  return {slabs, begin + size};
#else
  return {};
#endif
}

// From here on the main thread's small blocks come from the pool. Called
// once the import knows where the pool wants huge pages: a range of small
// pages that a block touched already would get no huge page there.
void StartPool(const THeapReserve& pool) {
#ifdef STIRPA_SMALL_BLOCK_POOL
  PoolThread = pool.Begin != pool.End;
#else
  (void)pool;
#endif
}

// The heap's reserve and the pool's slabs, and which of them the mapping
// thread follows: the pool where there is one, since it takes most of a tree.
struct THostReserves {
  THeapReserve Heap;
  THeapReserve Pool;
  THeapReserve Followed() const { return Pool.Begin != Pool.End ? Pool : Heap; }
};

// An import expected to take less than this keeps the system's small pages:
// the last huge page of each region would be cleared and held whole for what
// may be a few blocks (up to 2 MB each in the heap and in the pool, half of a
// small file's peak). From 2 MB on (a GDF file of about 7,000 persons) the
// pool takes huge pages: on a virtual machine where the first touch of a
// small page costs ten microseconds and more, the small pages of a 3 MB
// file's tree took a third of its import (57 against 35 ms, 2.6 MB less
// peak). The heap, which holds about a third of what the pool holds (the
// blocks of the indexes and the lists), takes them from 16 MB on, where it
// fills several.
constexpr std::uint64_t HugePagesFromBytes = std::uint64_t{2} << 20;
constexpr std::uint64_t HeapHugePagesFromBytes = std::uint64_t{16} << 20;

// Marks the reserves as wanting huge pages, as far as an import of sureUse
// bytes wants them (a system that has none refuses, and the pages stay small).
void AskForHugePages(const THostReserves& reserves, std::uint64_t sureUse) {
#if defined(__GLIBC__) && !defined(STIRPA_FREE_TREE_AT_EXIT)
  for (const auto& [r, from] :
       {std::pair{reserves.Pool, HugePagesFromBytes}, std::pair{reserves.Heap, HeapHugePagesFromBytes}})
    if (r.Begin != r.End && sureUse >= from)
      ::madvise(reinterpret_cast<void*>(r.Begin), r.End - r.Begin, MADV_HUGEPAGE);
#else
  (void)reserves;
  (void)sureUse;
#endif
}

class THeapPrefaulter {
public:
  // sureUse: what the import takes of the reserve in any case, as far as the
  // host can tell; the thread maps that much from the start.
  THeapPrefaulter(THeapReserve reserve, std::uint64_t sureUse) {
#ifdef STIRPA_PREFAULT_HEAP
    if (reserve.Begin == reserve.End) return;
    const std::uintptr_t sureEnd =
        reserve.Begin + (std::min<std::uint64_t>(sureUse, reserve.End - reserve.Begin) & ~std::uint64_t{HugePage - 1});
    // The thread starts with the interrupt signals blocked (it inherits the
    // mask), so that the handler that cleans up after an interrupted write
    // runs on the main thread, which then writes no further.
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    sigaddset(&interrupts, SIGHUP);
    const bool masked = ::pthread_sigmask(SIG_BLOCK, &interrupts, &previous) == 0;
    try {
      FWorker = std::thread([this, reserve, sureEnd] { Run(reserve, sureEnd); });
    } catch (const std::system_error&) {
      // No second thread: the main thread maps its pages itself.
    }
    if (masked) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
#else
    (void)reserve;
    (void)sureUse;
#endif
  }
  THeapPrefaulter(const THeapPrefaulter&) = delete;
  THeapPrefaulter& operator=(const THeapPrefaulter&) = delete;
  // The position of a GEDCOM read's progress (ReadProgressFileRead once the
  // file is read). Near the end of the file the thread maps no further than
  // the import is expected to grow, and once the file is read it maps
  // nothing more: what the import still adds (the links of the records, the
  // writer's identifiers) fits in the pages mapped so far or takes few more,
  // and a page mapped ahead of a front that stays would add to the peak.
  void SetReadPosition(int position) noexcept {
#ifdef STIRPA_PREFAULT_HEAP
    FReadPosition.store(position, std::memory_order_relaxed);
#else
    (void)position;
#endif
  }
  ~THeapPrefaulter() {
    if (!FWorker.joinable()) return;
    {
      const std::lock_guard lock(FMutex);
      FStop = true;
    }
    FWake.notify_one();
    FWorker.join();
  }

private:
#ifdef STIRPA_PREFAULT_HEAP
  // How many huge pages beyond the one the main thread allocates in are
  // mapped: none while the import has taken less than 32 MB of the reserve (a
  // small import does not wait long for its pages, and its peak memory stays
  // as it was), then a thirty-second of what it has taken, at least one huge
  // page and at most two: pages mapped ahead that the import never reaches
  // add to its peak, and two keep ahead of the main thread. Where the read's
  // position is known, no more than what it has taken scaled by the part of
  // the file still to read. What the import takes in any case (sureEnd) is
  // mapped from the start.
  static std::uintptr_t Ahead(std::uintptr_t inUse, int position) {
    if (inUse < 16 * HugePage) return 0;
    std::uintptr_t ahead = std::clamp(inUse / 32, HugePage, 2 * HugePage);
    if (position > 0)
      ahead = std::min(ahead, inUse / static_cast<std::uintptr_t>(position) *
                                  static_cast<std::uintptr_t>(std::max(ReadProgressFileRead - position, 0)));
    return ahead & ~(HugePage - 1);
  }

  void Run(THeapReserve reserve, std::uintptr_t sureEnd) {
    std::uintptr_t front = reserve.Begin;   // the highest address seen in the reserve
    std::uintptr_t mapped = reserve.Begin;  // the reserve is mapped below this
    std::unique_lock lock(FMutex);
    // While pages are left to map, the thread goes on at once: clearing a
    // page costs the system about as long as the main thread takes to fill
    // one. Then it looks again every millisecond.
    bool behind = true;
    for (;;) {
      if (behind ? FStop : FWake.wait_for(lock, std::chrono::milliseconds(1), [this] { return FStop; })) return;
      const std::uintptr_t last = HeapFront.load(std::memory_order_relaxed);
      if (last > front && last < reserve.End) front = last;
      const std::uintptr_t frontPageEnd = (front & ~(HugePage - 1)) + HugePage;
      const int position = FReadPosition.load(std::memory_order_relaxed);
      const std::uintptr_t ahead = Ahead(front - reserve.Begin, position);
      const std::uintptr_t from = std::max(mapped, frontPageEnd);
      const std::uintptr_t want = position >= ReadProgressFileRead
                                      ? 0
                                      : std::max(sureEnd, ahead == 0 ? 0 : std::min(reserve.End, frontPageEnd + ahead));
      behind = want > from;
      if (!behind) continue;
      // One huge page a turn, so that the end of an import waits for one at most.
      const std::uintptr_t to = std::min(from + HugePage, want);
      lock.unlock();
      const bool mappedAll = ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
      lock.lock();
      if (!mappedAll) return;
      mapped = to;
      behind = to < want;
    }
  }
#endif

  std::mutex FMutex;
  std::condition_variable FWake;
  bool FStop = false;
#ifdef STIRPA_PREFAULT_HEAP
  std::atomic<int> FReadPosition{0};
#endif
  std::thread FWorker;
};

// The progress of a GEDCOM read, passed on to the terminal's bar when there
// is one, and to the thread that maps the heap ahead.
class TReadProgressRelay final : public TReadProgress {
public:
  TReadProgressRelay(TReadProgress* bar, THeapPrefaulter& prefaulter) : FBar(bar), FPrefaulter(prefaulter) {}
  void SetPosition(int position) override {
    FPrefaulter.SetReadPosition(position);
    if (FBar) FBar->SetPosition(position);
  }
  void Show() override {
    if (FBar) FBar->Show();
  }
  void Hide() override {
    if (FBar) FBar->Hide();
  }
  void Repaint() override {
    if (FBar) FBar->Repaint();
  }

private:
  TReadProgress* FBar;
  THeapPrefaulter& FPrefaulter;
};

enum class TAction { Import, Help, Version, Filter, Check };

struct TOptions {
  TAction Action = TAction::Import;
  bool ActionGiven = false;  // one of --help, --version, --filter, --check seen
  bool Quiet = false;
  std::string CheckFile;
  std::optional<std::string> LogFile;
  std::vector<std::string> Operands;
};

// A usage error: the message goes to stderr with a pointer to --help, exit status 2.
struct TUsageError {
  std::string Message;
};

void SetAction(TOptions& o, TAction action, std::string_view option) {
  // --help and --version win over everything else, as users expect of them.
  if (action == TAction::Help || action == TAction::Version) {
    if (o.Action != TAction::Help) o.Action = action;
    o.ActionGiven = true;
    return;
  }
  if (o.Action == TAction::Help || o.Action == TAction::Version) return;
  if (o.ActionGiven && o.Action != action)
    throw TUsageError{"option '" + std::string(option) + "' cannot be combined with another action"};
  o.Action = action;
  o.ActionGiven = true;
}

// The options, one row each; --help is printed from this table. A new option is
// one more row (and, for one with a value, ValueName set).
struct TOptionRow {
  std::string_view Long;
  char Short;                  // 0 when there is no short form
  std::string_view ValueName;  // empty when the option takes no value
  std::string_view Help;
  void (*Apply)(TOptions&, const std::string& value);
};

const TOptionRow Options[] = {
    {"check", 0, "FILE", "print whether the plug-in accepts FILE (by its name);\n"
                         "exit status 0 if it does, 1 if not",
     [](TOptions& o, const std::string& v) {
       SetAction(o, TAction::Check, "--check");
       o.CheckFile = v;
     }},
    {"filter", 0, "", "print the plug-in's line for a file-open dialog",
     [](TOptions& o, const std::string&) { SetAction(o, TAction::Filter, "--filter"); }},
    {"log", 0, "FILE", "save the problem log of a GDF or GEDCOM read\n"
                       "in FILE (UTF-8 text, one problem a line)",
     [](TOptions& o, const std::string& v) {
       if (v.empty()) throw TUsageError{"option '--log' needs a FILE"};
       o.LogFile = v;
     }},
    {"quiet", 'q', "", "print nothing but errors",
     [](TOptions& o, const std::string&) { o.Quiet = true; }},
    {"help", 'h', "", "show this help and exit",
     [](TOptions& o, const std::string&) { SetAction(o, TAction::Help, "--help"); }},
    {"version", 0, "", "show the version and exit",
     [](TOptions& o, const std::string&) { SetAction(o, TAction::Version, "--version"); }},
};

const TOptionRow* FindLong(std::string_view name) {
  for (const TOptionRow& s : Options)
    if (s.Long == name) return &s;
  return nullptr;
}

const TOptionRow* FindShort(char c) {
  for (const TOptionRow& s : Options)
    if (s.Short != 0 && s.Short == c) return &s;
  return nullptr;
}

TOptions ParseArguments(int argc, char** argv) {
  TOptions o;
  bool onlyOperands = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (onlyOperands || arg.size() < 2 || arg[0] != '-') {
      o.Operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    const TOptionRow* option = nullptr;
    std::string shown;  // the option as the user wrote it, for messages
    std::optional<std::string> inlineValue;
    if (arg.compare(0, 2, "--") == 0) {
      const std::size_t eq = arg.find('=');
      shown = arg.substr(0, eq);
      if (eq != std::string::npos) inlineValue = arg.substr(eq + 1);
      option = FindLong(std::string_view(shown).substr(2));
    } else {
      shown = arg;
      if (arg.size() == 2) option = FindShort(arg[1]);
    }
    if (option == nullptr) throw TUsageError{"unknown option '" + shown + "'"};
    std::string value;
    if (!option->ValueName.empty()) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        throw TUsageError{"option '" + shown + "' needs a " + std::string(option->ValueName)};
      }
    } else if (inlineValue) {
      throw TUsageError{"option '" + shown + "' takes no value"};
    }
    option->Apply(o, value);
  }
  return o;
}

void PrintHelp() {
  std::cout << "Usage: " << ProgramName << " [OPTIONS] SOURCE DEST\n"
            << "       " << ProgramName << " --check FILE | --filter | --help | --version\n\n"
            << "Converts a Stirpa GDF file, or the Stirpa database a table, memo or index file\n"
               "belongs to (for example PER__AB.DBF), into the GEDCOM 5.5.1 file DEST.\n"
               "A GEDCOM file of another program (*.ged) is read by the same reader and\n"
               "written the same way. An existing DEST is kept as DEST.backup (an older\n"
               "backup is replaced).\n\nOptions:\n";
  for (const TOptionRow& s : Options) {
    std::string head = "  ";
    head += s.Short != 0 ? std::string{'-', s.Short} + ", " : std::string("    ");
    head += "--" + std::string(s.Long);
    if (!s.ValueName.empty()) head += " " + std::string(s.ValueName);
    std::cout << head;
    // The help text may run over several lines; each is indented to one column.
    constexpr std::size_t column = 22;
    std::string_view text = s.Help;
    std::size_t pad = head.size() < column ? column - head.size() : 1;
    if (head.size() >= column) {
      std::cout << '\n';
      pad = column;
    }
    while (!text.empty()) {
      const std::size_t nl = text.find('\n');
      std::cout << std::string(pad, ' ') << text.substr(0, nl) << '\n';
      text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
      pad = column;
    }
  }
  std::cout << "\nExit status: 0 done, 1 the import failed, SOURCE cannot be read or the log\n"
               "cannot be written (--check: 1 when the plug-in does not accept the file),\n"
               "2 usage error or a SOURCE that is neither a Stirpa file nor a GEDCOM file.\n";
}

void PrintError(const std::string& message) {
  std::cerr << ProgramName << ": " << message << '\n';
}

int RunFilter() {
  // A host does not know the length of the line; it offers the largest buffer the contract allows.
  std::vector<char> buffer(0xFFFF);
  KinoraImportPluginV1GetFilter(buffer.data(), static_cast<uint32_t>(buffer.size()));
  std::cout << buffer.data() << '\n';
  return ExitOk;
}

int RunCheck(const TOptions& o) {
  const bool accepted = KinoraImportPluginV1CanHandleFile(o.CheckFile.c_str()) != 0;
  if (!o.Quiet) {
    std::cout << o.CheckFile << ": ";
    if (!accepted && IsGedcomFileName(o.CheckFile)) {
      std::cout << "not accepted by the plug-in; " << ProgramName << " converts it as a GEDCOM file\n";
    } else if (!accepted) {
      std::cout << "not accepted\n";
    } else if (ClassifyFile(o.CheckFile) == TFileKind::GdfFile) {
      std::cout << "accepted (Stirpa GDF file)\n";
    } else {
      const TTablePrefix* p = MatchTablePrefix(o.CheckFile);
      std::cout << "accepted (Stirpa database file";
      if (p != nullptr) std::cout << ", table " << p->Prefix << ": " << p->Table;
      std::cout << ")\n";
    }
  }
  return accepted ? ExitOk : ExitFailure;
}

// Shows the import dialog: drawn live in place when standard error is a
// terminal; otherwise its final state (caption, progress and the counters of
// the tables) is kept as a plain summary for the end of the import.
class TDialogView : public TFormView {
public:
  void Shown(const TForm& form) override {
    Showing = &form;
    Live.Shown(form);
  }
  void Redraw(const TForm& form) override { Live.Redraw(form); }
  void Hidden(const TForm& form) override {
    Showing = nullptr;
    Live.Hidden(form);
    if (Live.Enabled()) return;
    Summary = Live.Render(form);
    for (std::string& line : Summary)
      while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  // An error box is about to write its message: the live drawing ends where
  // it stands, so that its last redraw does not overwrite the message.
  void BeforeMessage() {
    if (Showing != nullptr) Live.Release(*Showing);
  }
  std::vector<std::string> Summary;

private:
  TTerminalView Live;
  const TForm* Showing = nullptr;
};

// While it lives, the error box lets the dialog view end its drawing before
// the message is written.
class TErrorBoxAfterView {
public:
  explicit TErrorBoxAfterView(TDialogView& view)
      : Previous(SetErrorBoxHandler([this, &view](const std::string& title, const std::string& message) {
          view.BeforeMessage();
          Previous(title, message);
        })) {}
  ~TErrorBoxAfterView() { SetErrorBoxHandler(std::move(Previous)); }
  TErrorBoxAfterView(const TErrorBoxAfterView&) = delete;
  TErrorBoxAfterView& operator=(const TErrorBoxAfterView&) = delete;

private:
  TErrorBoxHandler Previous;
};

// Checks that SOURCE is a file that can be opened for reading; the message otherwise.
std::optional<std::string> SourceProblem(const std::string& source) {
  std::error_code ec;
  const fs::file_status st = fs::status(source, ec);
  if (ec) return "cannot read '" + source + "': " + ec.message();
  if (fs::is_directory(st)) return "cannot read '" + source + "': is a directory";
  // A pipe or a device cannot be read more than once, and the import opens
  // its source several times (the kind, the size, the read).
  if (!fs::is_regular_file(st)) return "cannot read '" + source + "': not a regular file";
  errno = 0;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    const int err = errno;
    return "cannot read '" + source + "': " +
           (err != 0 ? std::string(std::strerror(err)) : std::string("cannot be opened"));
  }
  return std::nullopt;
}

// Calls visit(entry, extension) for each file of the folder the import reads
// srcFile's tables from whose name carries its database's suffix as the
// sixth and seventh characters (PER__AB.DBF, DAT1_AB0.DBF, DAT__AB.DBV), in
// any case; extension is the file's, upper-cased (".DBF"). Stops when visit
// returns true, and returns whether it did.
template <class TVisit>
bool AnyFileOfDatabase(const std::string& srcFile, TVisit visit) {
  const std::string suffix = UpCaseString(DatabaseSuffixOf(srcFile));
  if (suffix.size() != 2) return false;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(DatabaseDirOf(srcFile)), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 7 || UpCaseString(name.substr(5, 2)) != suffix) continue;
    if (visit(*it, UpCaseString(it->path().extension().string()))) return true;
  }
  return false;
}

// The bytes of a database's tables: its .DBF files. Memo files are left
// out: they may hold blocks of texts long deleted.
std::uint64_t DatabaseTableBytes(const std::string& srcFile) {
  std::uint64_t total = 0;
  AnyFileOfDatabase(srcFile, [&](const fs::directory_entry& entry, const std::string& extension) {
    std::error_code sizeError;
    if (extension != ".DBF" || !entry.is_regular_file(sizeError)) return false;
    const std::uintmax_t size = entry.file_size(sizeError);
    if (!sizeError) total += size;
    return false;
  });
  return total;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const fs::path abs = fs::absolute(path, ec);
  return ec ? path : abs.string();
}

// How the host converts a SOURCE.
enum class TSourceKind { Database, Gdf, Gedcom };

// Opens the log file before the conversion, so that a log that cannot be
// written stops the run before DEST is touched.
std::optional<std::string> OpenLog(std::ofstream& out, const std::string& name) {
  errno = 0;
  out.open(name, std::ios::binary | std::ios::trunc);
  if (out) return std::nullopt;
  const int err = errno;
  return "cannot write '" + name + "': " + (err != 0 ? std::string(std::strerror(err)) : std::string("cannot be opened"));
}

std::optional<std::string> SaveLog(std::ofstream& out, const std::string& name) {
  errno = 0;
  out << ProblemLogText(GedcomProblemLog());
  out.close();
  if (out) return std::nullopt;
  const int err = errno;
  return "cannot write '" + name + "': " + (err != 0 ? std::string(std::strerror(err)) : std::string("write error"));
}

// Whether an existing DEST is one of the files of the database srcFile
// belongs to: a table, memo or index file (.DBF, .DBV, .DBT, .FPT, .CDX).
bool IsFileOfDatabase(const std::string& srcFile, const std::string& dest) {
  return AnyFileOfDatabase(srcFile, [&](const fs::directory_entry& entry, const std::string& extension) {
    if (extension != ".DBF" && extension != ".DBV" && extension != ".DBT" && extension != ".FPT" && extension != ".CDX")
      return false;
    std::error_code same;
    return fs::equivalent(entry.path(), dest, same);
  });
}

// While the writer replaces DEST, an interrupt (Ctrl-C, SIGTERM, a closed
// terminal) must not leave a file cut off part-way in its place: a reader
// would take it for the whole tree, and the next run would move it over the
// backup of the file it replaced. The handler deletes what was written and
// moves the file DEST replaced back from its backup, then ends the process
// by the same signal. It uses only calls that are safe in a signal handler;
// the names are prepared before the import starts.
struct TInterruptCleanup {
  char Dest[4096] = {};
  char Backup[4096] = {};
  bool DestExisted = false;
  dev_t Device = 0;
  ino_t Inode = 0;
};
TInterruptCleanup InterruptCleanup;
constexpr int InterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void CleanUpAfterInterrupt(int sig) {
  const TInterruptCleanup& c = InterruptCleanup;
  struct stat st {};
  if (c.DestExisted) {
    // The file DEST replaced is in the backup only when this run put it there.
    if (::stat(c.Backup, &st) == 0 && st.st_dev == c.Device && st.st_ino == c.Inode) {
      ::unlink(c.Dest);
      ::rename(c.Backup, c.Dest);
    } else if (::stat(c.Dest, &st) == 0 && !(st.st_dev == c.Device && st.st_ino == c.Inode)) {
      ::unlink(c.Dest);
    }
  } else {
    ::unlink(c.Dest);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Installs the handler for the time of one import and restores the
// signals' former handling afterwards.
class TInterruptGuard {
public:
  explicit TInterruptGuard(const std::string& destFile) {
    TInterruptCleanup& c = InterruptCleanup;
    c = TInterruptCleanup{};
    const std::string backup = destFile + ".backup";
    if (backup.size() >= sizeof c.Backup) return;  // no name of that length can be opened anyway
    std::memcpy(c.Dest, destFile.c_str(), destFile.size() + 1);
    std::memcpy(c.Backup, backup.c_str(), backup.size() + 1);
    struct stat st {};
    if (::stat(c.Dest, &st) == 0) {
      c.DestExisted = true;
      c.Device = st.st_dev;
      c.Inode = st.st_ino;
    }
    struct sigaction action {};
    action.sa_handler = CleanUpAfterInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int sig : InterruptSignals) sigaddset(&action.sa_mask, sig);
    for (std::size_t i = 0; i < std::size(InterruptSignals); ++i) {
      struct sigaction previous {};
      ::sigaction(InterruptSignals[i], nullptr, &previous);
      Previous[i] = previous;
      // A signal the caller chose to ignore stays ignored (nohup).
      if (previous.sa_handler != SIG_IGN) Installed[i] = ::sigaction(InterruptSignals[i], &action, nullptr) == 0;
    }
  }
  ~TInterruptGuard() {
    for (std::size_t i = 0; i < std::size(InterruptSignals); ++i)
      if (Installed[i]) ::sigaction(InterruptSignals[i], &Previous[i], nullptr);
  }
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

private:
  struct sigaction Previous[std::size(InterruptSignals)] = {};
  bool Installed[std::size(InterruptSignals)] = {};
};

bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return pa == pb;
}

int RunImportCommand(const TOptions& o, const THostReserves& reserves) {
  const std::string& source = o.Operands[0];
  const std::string& dest = o.Operands[1];
  if (source.empty() || dest.empty()) throw TUsageError{"SOURCE and DEST must not be empty"};

  // The host's own checks come before the plug-in is called.
  if (const auto problem = SourceProblem(source)) {
    PrintError(*problem);
    return ExitFailure;
  }
  TSourceKind kind = TSourceKind::Gdf;
  if (IsGedcomFileName(source)) {
    kind = TSourceKind::Gedcom;
  } else if (KinoraImportPluginV1CanHandleFile(source.c_str()) == 0) {
    PrintError("'" + source +
               "' is not a file this plug-in imports (a Stirpa GDF file, or a table, memo or "
               "index file of a Stirpa database), nor a GEDCOM file (*.ged)");
    return ExitUsage;
  } else if (ImportPathOf(source) == TImportPath::Database) {
    kind = TSourceKind::Database;
  }
  if (o.LogFile) {
    if (kind == TSourceKind::Database)
      throw TUsageError{"--log saves the problem log of a GDF or GEDCOM read; a database import has none"};
    // The writer moves DEST to DEST.backup, over what was there.
    if (SamePath(*o.LogFile, source) || SamePath(*o.LogFile, dest) || SamePath(*o.LogFile, dest + ".backup"))
      throw TUsageError{"the log file must be neither SOURCE nor DEST nor DEST.backup"};
  }
  std::error_code ec;
  if (fs::exists(dest, ec)) {
    if (fs::equivalent(source, dest, ec)) {
      PrintError("DEST '" + dest + "' is the same file as SOURCE");
      return ExitUsage;
    }
    if (kind == TSourceKind::Database && IsFileOfDatabase(AbsolutePath(source), dest)) {
      PrintError("DEST '" + dest + "' is a file of the database of SOURCE");
      return ExitUsage;
    }
    if (fs::is_directory(dest, ec)) {
      PrintError("cannot write '" + dest + "': is a directory");
      return ExitFailure;
    }
    // A device or a pipe would be moved aside as the backup and replaced
    // by a plain file.
    if (!fs::is_regular_file(dest, ec)) {
      PrintError("cannot write '" + dest + "': not a regular file");
      return ExitFailure;
    }
    // The writer would fail to move DEST there, without saying why.
    if (fs::is_directory(dest + ".backup", ec)) {
      PrintError("cannot keep '" + dest + "' as '" + dest + ".backup': a folder of that name is in the way");
      return ExitFailure;
    }
  }
  std::ofstream logOut;
  if (o.LogFile) {
    if (const auto problem = OpenLog(logOut, *o.LogFile)) {
      PrintError(*problem);
      return ExitFailure;
    }
  }

  // A host hands the plug-in full paths.
  const std::string srcFile = AbsolutePath(source);
  const std::string destFile = AbsolutePath(dest);
  // The import dialog of the database path is drawn in place on standard
  // error when that is a terminal, else summed up there after the import;
  // its error box writes "stirpa-import: message". The progress of a GDF or
  // GEDCOM read is drawn there only on a terminal.
  TDialogView dialogView;
  std::optional<TTerminalReadProgress> readProgress;
  TImportHost host;
  if (!o.Quiet) {
    host.DialogView = &dialogView;
    if (StandardErrorIsLiveTerminal())
      host.ReadProgress = &readProgress.emplace(std::cerr, "Reading " + source, StandardErrorColumns());
  }
  SetApplicationTitle(std::string(ProgramName));
  const TErrorBoxAfterView errorBox(dialogView);
  bool completed = false;
  std::optional<std::string> failure;
  try {
    // A GDF or GEDCOM file's tree takes more memory than the file has bytes,
    // and a database's about one and a half times the bytes of its tables.
    std::uint64_t sureUse = 0;
    if (kind != TSourceKind::Database) {
      std::error_code sizeError;
      const std::uintmax_t size = fs::file_size(srcFile, sizeError);
      if (!sizeError) sureUse = size;
    } else {
      sureUse = DatabaseTableBytes(srcFile);
    }
    AskForHugePages(reserves, sureUse);
    StartPool(reserves.Pool);
    THeapPrefaulter prefaulter(reserves.Followed(), sureUse);
    TReadProgressRelay relay(host.ReadProgress, prefaulter);
    TImportHost relayingHost = host;
    relayingHost.ReadProgress = &relay;
    const TInterruptGuard interruptGuard(destFile);
    completed = kind == TSourceKind::Gedcom ? RunGedcomImport(srcFile, destFile, &relay)
                                            : RunImport(srcFile, destFile, relayingHost);
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "the import of '" + source + "' failed";
  }
  // The log tells about the read, also when the writer failed after it.
  if (o.LogFile) {
    if (const auto problem = SaveLog(logOut, *o.LogFile)) {
      PrintError(*problem);
      if (!failure) return ExitFailure;
    }
  }
  if (failure) {
    PrintError(*failure);
    return ExitFailure;
  }
  if (!completed) {
    PrintError("the import of '" + source + "' failed; '" + dest + "' was not written");
    return ExitFailure;
  }
  // The contract of the plug-in is that DEST exists when the import returns.
  if (!fs::exists(destFile, ec)) {
    PrintError("the import of '" + source + "' ended without writing '" + dest + "'");
    return ExitFailure;
  }
  for (const std::string& line : dialogView.Summary) std::cerr << line << '\n';
  if (!o.Quiet) {
    if (kind != TSourceKind::Database)
      std::cerr << ProblemSummary(GedcomProblemCount(), GedcomHighestReportedSeverity(), o.LogFile.value_or("")) << '\n';
    std::cout << WrittenSummary(LastGedcomWriteCounts(), dest) << '\n';
  }
  return ExitOk;
}

int Run(int argc, char** argv, const THostReserves& reserves) {
  const TOptions o = ParseArguments(argc, argv);
  switch (o.Action) {
    case TAction::Help:
      PrintHelp();
      return ExitOk;
    case TAction::Version:
      std::cout << ProgramName << ' ' << STIRPA_VERSION << '\n';
      return ExitOk;
    case TAction::Filter:
      if (!o.Operands.empty()) throw TUsageError{"--filter takes no operands"};
      return RunFilter();
    case TAction::Check:
      if (!o.Operands.empty()) throw TUsageError{"--check takes one FILE and no operands"};
      return RunCheck(o);
    case TAction::Import:
      break;
  }
  if (o.Operands.size() != 2)
    throw TUsageError{o.Operands.size() < 2 ? "missing SOURCE or DEST" : "too many operands"};
  return RunImportCommand(o, reserves);
}

}  // namespace

int main(int argc, char** argv) {
  // The blocks above the pool's size still come from the general allocator's
  // heap; most of a tree lies in the pool, which the mapping thread follows.
  // A write beyond the file size limit (ulimit -f) would end the process by
  // SIGXFSZ in the middle of DEST, with the former DEST left as the backup
  // that the next run replaces. Ignored, it fails the write (EFBIG), and the
  // writer removes what it wrote and puts the former DEST back, as on a full
  // disk.
  ::signal(SIGXFSZ, SIG_IGN);
  THostReserves reserves;
  reserves.Heap = ReserveHeap();
  reserves.Pool = MakeBlockPool();
  int status = ExitFailure;
  try {
    status = Run(argc, argv, reserves);
  } catch (const TUsageError& e) {
    PrintError(e.Message);
    std::cerr << "Usage: " << ProgramName << " [OPTIONS] SOURCE DEST\n"
              << "Try '" << ProgramName << " --help' for more information.\n";
    status = ExitUsage;
  } catch (const std::exception& e) {
    PrintError(e.what());
    status = ExitFailure;
  } catch (...) {
    PrintError("unexpected error");
    status = ExitFailure;
  }
#ifndef STIRPA_FREE_TREE_AT_EXIT
  // The process ends here: the system reclaims the tree of the import faster
  // than freeing its records one by one would.
  AbandonCurrentTree();
#endif
  // What was printed must have reached its reader: a full disk or a closed
  // pipe on standard output is a failure, not a success.
  errno = 0;
  std::cout.flush();
  if (!std::cout) {
    const int err = errno;
    PrintError(std::string("cannot write to standard output") + (err != 0 ? ": " + std::string(std::strerror(err)) : ""));
    if (status == ExitOk) status = ExitFailure;
  }
  return status;
}

#if defined(STIRPA_SMALL_BLOCK_POOL) || defined(STIRPA_PREFAULT_HEAP)
// The host's allocation function: a small block of the main thread from the
// pool (from its transient slabs while the thread marks its blocks as
// transient), any other block from the general allocator, with the standard's loop
// over the new-handler. It notes the address of the block for the thread that
// maps the heap ahead. The library's other forms of new (arrays, no-throw)
// call this one, and its other forms of delete the unsized delete.
void* operator new(std::size_t size) {
#ifdef STIRPA_SMALL_BLOCK_POOL
  if (PoolThread) {
    if (void* block = Pool.Allocate(size, TransientBlockKind())) {
#ifdef STIRPA_PREFAULT_HEAP
      HeapFront.store(Pool.Front() - 1, std::memory_order_relaxed);
#endif
      return block;
    }
  }
#endif
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
#ifdef STIRPA_PREFAULT_HEAP
      HeapFront.store(reinterpret_cast<std::uintptr_t>(block), std::memory_order_relaxed);
#endif
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
#endif

#ifdef STIRPA_SMALL_BLOCK_POOL
void operator delete(void* block) noexcept {
  if (Pool.Owns(block)) {
    if (PoolThread) Pool.Free(block);
    return;
  }
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
#endif

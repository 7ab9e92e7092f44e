// A host for the screenshot of the import dialog: loads the plug-in DLL,
// generates a database of many persons and imports it through the DLL's
// import export. While the run lets messages be processed, a timer of this
// thread looks for the dialog; once it shows a person counter other than 0,
// the host writes READY_FILE and holds the run until DONE_FILE exists (or a
// minute has passed), so that a second process can take the screenshot
// while the dialog is on the screen, whatever the speed of the machine.
//
//   DialogScreenshotHost DLL WORK_DIR PERSONS
//
// WORK_DIR (a directory of the system, with a trailing backslash) receives
// the database, the GEDCOM file and the two marker files "dialog-up" and
// "shot-done". Exit status 0 when the dialog was seen during the run and the
// import wrote its file; 1 otherwise, with the reason on standard error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "support/DatabaseContents.h"

namespace {

std::string WorkDir;
bool DialogSeen = false;
bool ShotDone = false;
std::wstring CounterText;

std::wstring TextOf(HWND hwnd) {
  wchar_t text[128];
  const int n = ::GetWindowTextW(hwnd, text, 128);
  return std::wstring(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// The person counter: the control at 72, 104 of the dialog's client area.
HWND PersonCounter(HWND dialog) {
  for (HWND c = ::GetWindow(dialog, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(c, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == 72 && r.top == 104) return c;
  }
  return nullptr;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (DialogSeen) return;
  HWND dialog = ::FindWindowW(nullptr, L"Kinora Stirpa Import ");
  if (dialog == nullptr || !::IsWindowVisible(dialog)) return;
  HWND counter = PersonCounter(dialog);
  if (counter == nullptr) return;
  const std::wstring text = TextOf(counter);
  if (text == L"0") return;
  DialogSeen = true;
  CounterText = text;
  ::RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ::GdiFlush();
  if (HANDLE f = ::CreateFileA((WorkDir + "dialog-up").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
      f != INVALID_HANDLE_VALUE)
    ::CloseHandle(f);
  const DWORD start = ::GetTickCount();
  while (!Exists(WorkDir + "shot-done") && ::GetTickCount() - start < 60000) ::Sleep(20);
  ShotDone = Exists(WorkDir + "shot-done");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: DialogScreenshotHost DLL WORK_DIR PERSONS\n");
    return 2;
  }
  WorkDir = argv[2];
  const int persons = std::atoi(argv[3]);
  try {
    MakeGeneratedDatabase(persons).Write(WorkDir, "SH");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "DialogScreenshotHost: the database cannot be written: %s\n", e.what());
    return 1;
  }

  HMODULE dll = ::LoadLibraryA(argv[1]);
  if (dll == nullptr) {
    std::fprintf(stderr, "DialogScreenshotHost: %s cannot be loaded (error %lu)\n", argv[1], ::GetLastError());
    return 1;
  }
  using TImport = void(__stdcall*)(const char*, const char*, void*);
  // Through a generic function pointer, as the export's type is not the one GetProcAddress declares.
  const auto import =
      reinterpret_cast<TImport>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, "KinoraImportPluginV1")));
  if (import == nullptr) {
    std::fprintf(stderr, "DialogScreenshotHost: KinoraImportPluginV1 not exported\n");
    return 1;
  }

  const std::string source = WorkDir + "PER__SH.DBF", dest = WorkDir + "screenshot.ged";
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &LookForDialog);
  import(source.c_str(), dest.c_str(), nullptr);
  ::KillTimer(nullptr, timer);
  ::FreeLibrary(dll);

  int status = 0;
  if (!DialogSeen) {
    std::fprintf(stderr, "DialogScreenshotHost: the dialog was not seen with a person count during the run\n");
    status = 1;
  } else if (!ShotDone) {
    std::fprintf(stderr, "DialogScreenshotHost: the dialog was held for a minute and no screenshot was reported\n");
    status = 1;
  } else {
    std::fprintf(stderr, "DialogScreenshotHost: screenshot taken while the person counter showed %ls\n",
                 CounterText.c_str());
  }
  if (!Exists(dest)) {
    std::fprintf(stderr, "DialogScreenshotHost: the import wrote no GEDCOM file\n");
    status = 1;
  }
  return status;
}

/* Loads the plug-in library the way a host does (dlopen, dlsym by name) and
 * checks the answers of its three exports. Usage: load_plugin LIBRARY.
 * Exit status 0 when every check passes. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef void (*GetFilterFn)(char* dest, uint32_t destLen);
typedef uint8_t (*CanHandleFileFn)(const char* fileName);
typedef void (*ImportFn)(const char* srcFile, const char* destFile, uint32_t reserved);

static const char FilterText[] = "Stirpa (V3.4, V4.0 classic & GDF)|dat__??.dbf;dat1_???.dbf;*.gdf";
static int Failures = 0;

static void Fail(const char* what, const char* detail) {
  fprintf(stderr, "FAIL: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
  ++Failures;
}

/* Calls GetFilter with destLen on a buffer of `room` bytes followed by guard
 * bytes, and checks that exactly `expectLen` characters of the text and a zero
 * were written and nothing after them. */
static void CheckFilter(GetFilterFn getFilter, uint32_t destLen, size_t room, size_t expectLen) {
  char buffer[256];
  char label[64];
  size_t i;
  snprintf(label, sizeof label, "GetFilter destLen %lu", (unsigned long)destLen);
  memset(buffer, 0x7F, sizeof buffer);
  getFilter(buffer, destLen);
  if (memcmp(buffer, FilterText, expectLen) != 0) Fail(label, "wrong text");
  if (buffer[expectLen] != '\0') Fail(label, "no terminating zero after the expected length");
  for (i = expectLen + 1; i < sizeof buffer; ++i) {
    if (buffer[i] != 0x7F) {
      Fail(label, i < room ? "wrote past the terminating zero" : "wrote past destLen");
      break;
    }
  }
}

struct NameCase {
  const char* Name;
  uint8_t Expect;
};

static const struct NameCase NameCases[] = {
    {"C:\\data\\per__ab.dbf", 1},
    {"C:\\data\\PER1_AB0.DBF", 0},
    {"C:\\data\\DAT1_AB0.DBF", 1},
    {"C:\\data\\TAB2_xy.CDX", 1},
    {"family.gdf", 1},
    {"C:\\x\\Family.Gdf", 1},
    {"X.GED", 0},
    {"notes.dbf", 0},
    {"P\xC9R__AB.DBF", 0}, /* a non-ASCII letter never matches an ASCII one */
    {"/data/per__ab.dbf", 1},
    {"/data/PER1_AB0.DBF", 0},
    {"/data/DAT1_AB0.DBF", 1},
    {"/data/TAB2_xy.CDX", 1},
    {"/home/me/family.gdf", 1},
    {"/home/me/Family.Gdf", 1},
    {"/data/X.GED", 0},
    {"/data/notes.dbf", 0},
    {"/data.gdf/notes", 0},
};

int main(int argc, char** argv) {
  void* lib;
  GetFilterFn getFilter;
  CanHandleFileFn canHandle;
  ImportFn import;
  size_t i;
  const size_t len = sizeof FilterText - 1;
  char dir[] = "/tmp/stirpa-load-XXXXXX";
  char dest[64];

  if (argc != 2) {
    fprintf(stderr, "usage: load_plugin LIBRARY\n");
    return 2;
  }
  lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "FAIL: dlopen: %s\n", dlerror());
    return 1;
  }
  /* dlsym returns an object pointer; memcpy turns it into a function pointer
   * without the cast that ISO C leaves undefined. */
  {
    void* p;
    p = dlsym(lib, "KinoraImportPluginV1GetFilter");
    memcpy(&getFilter, &p, sizeof p);
    p = dlsym(lib, "KinoraImportPluginV1CanHandleFile");
    memcpy(&canHandle, &p, sizeof p);
    p = dlsym(lib, "KinoraImportPluginV1");
    memcpy(&import, &p, sizeof p);
  }
  if (getFilter == NULL || canHandle == NULL || import == NULL) {
    fprintf(stderr, "FAIL: an export is missing\n");
    dlclose(lib);
    return 1;
  }

  CheckFilter(getFilter, 20, 20, 19);
  CheckFilter(getFilter, (uint32_t)(len + 1), len + 1, len);
  CheckFilter(getFilter, 1, 1, 0);
  CheckFilter(getFilter, 65556, 20, 19); /* 65556 modulo 65536 is 20 */

  for (i = 0; i < sizeof NameCases / sizeof NameCases[0]; ++i) {
    const uint8_t got = canHandle(NameCases[i].Name);
    if (got != NameCases[i].Expect) {
      char detail[128];
      snprintf(detail, sizeof detail, "%s gives %u, expected %u", NameCases[i].Name, got,
               NameCases[i].Expect);
      Fail("CanHandleFile", detail);
    }
  }

  /* An import whose source does not exist and whose destination cannot be
   * written: it must return normally, whatever the third argument holds. */
  if (mkdtemp(dir) == NULL) {
    Fail("mkdtemp", NULL);
  } else {
    snprintf(dest, sizeof dest, "%s/no/such/dir/out.ged", dir);
    import("/nonexistent/family.gdf", dest, 0xDEADBEEFu);
    import("/nonexistent/family", dest, 0u);
    rmdir(dir);
  }

  dlclose(lib);
  if (Failures == 0) printf("load_plugin: all checks passed\n");
  return Failures == 0 ? 0 : 1;
}

// The DBF table reader with its memo layouts alone. The input holds two files
// separated by Fuzz::FileSeparator: the table and its memo file (written under
// every memo extension, so that any version byte finds it). Every field of
// every record is read, memo texts included; a bad table may raise EDbfError,
// but a record the reader hands out must have the table's record length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "stirpa/Dbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string base = Fuzz::ScratchFile("TABLE");
  const auto files = Fuzz::SplitFiles(data, size, 2);
  Fuzz::WriteFile(base + ".DBF", files[0]);
  for (const char* ext : {".DBV", ".DBT", ".FPT"}) {
    if (files[1].empty())
      Fuzz::RemoveFile(base + ext);
    else
      Fuzz::WriteFile(base + ext, files[1]);
  }

  TVKDBFNTX table("Table");
  table.SetDBFFileName(base + ".DBF");
  try {
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
      if (table.RecordBytes().size() != static_cast<std::size_t>(table.RecordLength()))
        Fuzz::Fail("a record of another length than the table's", table.RecordBytes());
      (void)table.Deleted();
      for (int i = 0; i < table.FieldCount(); ++i) {
        const TVKDBFField& field = table.Fields(i);
        try {
          (void)field.AsString();
          if (field.IsMemo()) (void)table.ReadMemo(field);
        } catch (const EDbfError&) {
          // A broken memo reference is reported; the next field is read on.
        }
      }
    }
  } catch (const EDbfError&) {
    // A table that cannot be read is reported; that is the expected outcome here.
  }
  return 0;
}

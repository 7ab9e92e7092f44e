// Repository records (level-0 REPO): name, address, telephone numbers and notes.
#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Address.h"
#include "model/Source.h"
#include "model/StringTools.h"

// The head's value becomes the repository's identifier. Each line is matched by its path relative
// to the block, so only exact paths are handled here.
void ReadRepository(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  auto* repository = new TRepository(line.Value);
  repository->CreateXrefData();
  while (NextBlockLine(state, line, level)) {
    UseTableTag(line);
    // For a repository at level 0, a level-1 NAME gives the path "NAME"; the lines below an ADDR
    // never reach this loop, because ReadAddress consumes that block first.
    const std::string& path = SetBlockPath(*scratch, level, line);
    if (path == "NAME") {
      repository->Name = line.Value;
    } else if (path == "RIN") {
      repository->SetRin(TrimText(line.Value));
    } else if (path == "ADDR") {
      repository->Address = ReadAddress(state);
    } else if (path == "PHON") {
      // A PHON line with no address yet creates one to hold the number.
      if (!repository->Address) repository->Address = std::make_unique<TAddress>();
      repository->Address->Phones.push_back(line.Value);
    } else if (path == "NOTE") {
      repository->XrefData->NoteXrefs.push_back(ReadNote(state, repository));
    } else if (path == "CHAN") {
      // SkipBlock is given no record, so the change lines are kept as a note of the tree rather
      // than of the repository.
      SkipBlock(state, nullptr, nullptr);
    } else {
      // With skipBlock set, the lines below the unknown one are skipped as well; with problem
      // notes on, they are kept as notes of the repository.
      ReportProblem(2, "REPO Tag unknown:", path, true, repository, state, line.Value);
    }
  }
}

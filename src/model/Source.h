// TSource, TSourceCit and TRepository: sources, citations of them and the
// repositories that hold them.
#pragma once

#include "model/Records.h"

class TSource : public TRecordWithMMandNotes {
public:
  // Registers the source in CurrentTree.Sources.
  explicit TSource(std::string xref = {});
  ~TSource() override;

  std::string Abbreviation;
};

class TSourceCit : public TRecordWithMMandNotes {
public:
  explicit TSourceCit(std::string xref = {}) : TRecordWithMMandNotes(std::move(xref)) {}
};

// The citations of a record or a name; the list owns them.
class TSourceCits : public TOwningList<TSourceCit> {};

class TRepository : public TRecordWithNotes {
public:
  // Registers the repository in CurrentTree.Repositories; its destructor
  // leaves the tree list alone.
  explicit TRepository(std::string xref = {});
};

// TFamily: a couple and its children.
#pragma once

#include "model/Records.h"

class TFamily : public TRecordWithGUID {
public:
  // Registers the family in CurrentTree.Families.
  explicit TFamily(std::string xref = {});
  ~TFamily() override;
};

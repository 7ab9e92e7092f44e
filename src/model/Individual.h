// TIndividual: a person of the family tree.
#pragma once

#include "model/Records.h"

class TIndividual : public TRecordWithGUID {
public:
  // Registers the person in CurrentTree.Individuals.
  explicit TIndividual(std::string xref = {});
  ~TIndividual() override;
};

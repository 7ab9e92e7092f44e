// TSubmitter: the submitter of the data.
#pragma once

#include "model/Records.h"

class TSubmitter : public TRecord {
public:
  // Registers the submitter in CurrentTree.Submitters.
  explicit TSubmitter(std::string xref = {});
  ~TSubmitter() override;
};

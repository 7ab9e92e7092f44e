// TSubmitter: the submitter of the data, with address and note texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Address.h"
#include "model/Records.h"

class TSubmitter : public TRecord {
public:
  // Registers the submitter in CurrentTree.Submitters. Code that changes the
  // Xref of a listed submitter calls CurrentTree->Submitters.KeysChanged().
  explicit TSubmitter(std::string xref = {});
  ~TSubmitter() override;

  std::string Name;
  std::unique_ptr<TAddress> Address;   // created with the submitter
  std::vector<std::string> NoteTexts;  // note texts read for the submitter
};

// TBriskMedium, the media descriptor, and TMultimedia, a multimedia object of
// the tree (not a record, but with its own cross-reference identifier).
#pragma once

#include <cstdint>
#include <string>

#include "model/Dates.h"

class TBriskMedium {
public:
  TBriskMedium() = default;
  TBriskMedium(const TBriskMedium&) = delete;
  TBriskMedium& operator=(const TBriskMedium&) = delete;
  virtual ~TBriskMedium() = default;

  std::int32_t Reserved = 0;  // carried along, used by nothing here
  std::string Format;         // FORM, upper case
  std::string FileName;       // FILE
  std::string Title;          // TITL
};

class TMultimedia : public TBriskMedium {
public:
  // Registers the object in CurrentTree.Multimedia.
  explicit TMultimedia(std::string xref = {});
  ~TMultimedia() override;

  std::string Xref;
  TDateTime Created = 0;       // CREA; 0 = not set
  TDateTime Changed = 0;       // CHAN; 0 = not set
  std::string SecondFileName;  // a second file reference the writer may use instead of FileName
  std::uint8_t Selected = 0;   // the writer's selection mark
};

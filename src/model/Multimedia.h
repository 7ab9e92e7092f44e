// TBriskMedium, the media descriptor, and TMultimedia, a multimedia object of
// the tree (not a record, but with its own cross-reference identifier).
#pragma once

#include <cstdint>
#include <string>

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
};

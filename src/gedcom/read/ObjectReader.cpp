// Multimedia objects (records, pointers and inline objects), addresses and
// change dates: small structures that many records carry.
#include <memory>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Address.h"
#include "model/Multimedia.h"
#include "model/StringTools.h"

namespace {

// The format of an object without FORM: the file name's extension, with the
// names the writer knows for the usual ones. The extension is what follows
// the last "." of the name ("bild.jpeg" is JPEG, not PEG); a name without one
// gives its last three characters.
std::string FormatOfFileName(const std::string& fileName) {
  const std::string_view name(fileName);
  const std::size_t dot = name.rfind('.');
  const std::size_t folder = name.find_last_of("/\\:");
  std::string_view extension;
  if (dot != std::string_view::npos && (folder == std::string_view::npos || dot > folder))
    extension = name.substr(dot + 1);
  else
    extension = name.substr(name.size() < 3 ? 0 : name.size() - 3);
  std::string format = UpCaseString(TrimText(extension));
  if (format == "JPG") return "JPEG";
  if (format == "TIF") return "TIFF";
  if (format == "WMF") return "EMF";
  return format;
}

}  // namespace

std::string ReadObject(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);

  TMultimedia* object = nullptr;
  std::string reference;
  if (level == 0) {
    reference = line.Value;
    object = new TMultimedia(std::string(TrimText(line.Value)));
  } else if (const std::string_view value = TrimText(line.Value); !value.empty() && value.front() == '@') {
    reference.assign(value);
  } else {
    reference = NewInlineObjectXref();
    object = new TMultimedia(reference);
  }

  while (NextBlockLine(state, line, level)) {
    switch (line.TagCode) {
      case tagFILE:
        if (object) object->FileName = line.Value;
        break;
      case tagFORM:
        if (object) object->Format = UpCaseString(TrimText(line.Value));
        break;
      case tagTITL:
        if (object) object->Title = line.Value;
        break;
      case tagCHAN: {
        const TDateTime changed = ReadChange(state);
        if (object) object->Changed = changed;
        break;
      }
      case tagCREA: {
        const TDateTime created = ReadChange(state);
        if (object) object->Created = created;
        break;
      }
      default:
        if (line.TagCode == tag_TYPE && line.Value == "PHOTO") break;
        if (line.TagCode == tagRIN) break;  // the object's number in the program that wrote it
        ReportProblemKeepingLine(2, "OBJE-Tag unknown:", line.Tag, state, line.Value);
        break;
    }
  }
  if (object && object->Format.empty()) object->Format = FormatOfFileName(object->FileName);
  return reference;
}

std::unique_ptr<TAddress> ReadAddress(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  auto address = std::make_unique<TAddress>();
  // Many files give an address twice: as the lines of ADDR and CONT, and
  // then in parts (ADR1, CITY, POST, ...) for programs that want them so. A
  // part that those lines hold already is not added a second time.
  std::string& lines = scratch->Paths[1];
  lines.clear();
  const auto addPart = [&](std::string_view part) {
    if (lines.empty() || !HoldsAsWords(lines, part)) address->Lines.emplace_back(part);
  };
  // The head line is an address line like the ones below it.
  do {
    switch (line.TagCode) {
      case tagADDR:
      case tagCONT: {
        const std::string_view text = TrimText(line.Value);
        address->Lines.emplace_back(text);
        lines.append(text).push_back('\n');
        break;
      }
      case tagADR1:
      case tagADR2:
      case tagADR3:
      case tagADR4:
      case tagCITY:
      case tagCTRY:
      case tagGIVN:
      case tagPLAC:
      case tag_PLZ:
      case tagPOST:
      case tagSTAE:
      case tag_STR:
      case tagSURN: addPart(TrimText(line.Value)); break;
      case tagPHON: address->Phones.emplace_back(TrimText(line.Value)); break;
      case tagWWW: address->Web = line.Value; break;
      // E-mail and fax belong beside the address, but some programs write
      // them below it.
      case tagEMAIL:
      case tag_EMAIL:
        if (address->Email.empty()) {
          address->Email = TrimText(line.Value);
          break;
        }
        [[fallthrough]];
      case tagFAX:
        if (line.TagCode == tagFAX && address->Fax.empty()) {
          address->Fax = TrimText(line.Value);
          break;
        }
        [[fallthrough]];
      default: ReportProblemKeepingLine(2, "ADDR-Tag unknown:", line.Tag, state, line.Value); break;
    }
  } while (NextBlockLine(state, line, level));
  return address;
}

TDateTime ReadChange(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  // The date and time texts wait in path buffers of this call's scratch,
  // which a change structure does not need for paths.
  std::string& dateText = scratch->Paths[1];
  std::string& timeText = scratch->Paths[2];
  dateText.clear();
  timeText.clear();
  const int level = ReadBlockHead(state, line);
  while (NextBlockLine(state, line, level)) {
    switch (line.TagCode) {
      case tagDATE: dateText.assign(line.Value); break;
      case tagTIME: timeText.assign(line.Value); break;
      default: ReportProblem(1, "CHANge Tag unknown:", line.Tag, true, nullptr, state, line.Value); break;
    }
  }
  return ParseGedcomDateTime(dateText, timeText);
}

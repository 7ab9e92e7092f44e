// The header record (HEAD with its SCHEMA) and submitter records (SUBM).
#include <memory>
#include <string_view>

#include "gedcom/CharSets.h"
#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "gedcom/read/ReaderSettings.h"
#include "model/Address.h"
#include "model/FamTree.h"
#include "model/Source.h"
#include "model/StringTools.h"
#include "model/Submitter.h"

namespace {

// The custom event tags that some programs use without declaring them.
void RegisterFtwTags() {
  TGedcomReadUnit& unit = ReadUnit();
  unit.IndividualTags.Add("_DEG", "Degree");
  unit.IndividualTags.Add("_ELEC", "Election");
  unit.IndividualTags.Add("_EXCM", "Excommunication");
  unit.IndividualTags.Add("_ELEC", "Election");
  unit.IndividualTags.Add("_MDCL", "Medical Information");
  unit.IndividualTags.Add("_MILT", "Military Service");
  unit.IndividualTags.Add("_MISN", "Mission");
  unit.IndividualTags.Add("_NAMS", "Namesake");
  unit.FamilyTags.Add("_DETS", "Death of Spouse");
  unit.FamilyTags.Add("_SEPR", "Separation");
}

void RegisterMacFamilyTreeTags() {
  TGedcomReadUnit& unit = ReadUnit();
  unit.IndividualTags.Add("DEED", "Deed");
  unit.IndividualTags.Add("MISE", "Military Service");
}

bool IsUtf16(std::uint8_t code) { return code == csUTF16BE || code == csUTF16LE; }

// Whether the first bytes of the file fixed its set for good (a UTF-16 byte
// order, or the UTF-8 byte-order mark): no header line switches such a file
// to another set.
bool SetFixedByStart(const TGedcomReaderState& state) { return IsUtf16(state.CharSet) || state.Utf8Mark; }

// HEAD.GEDC.VERS 7 or 7.x: a version whose files are UTF-8 and name no set.
bool IsVersion7(std::string_view version) {
  version = TrimText(version);
  return version == "7" || version.starts_with("7.");
}

// HEAD.CHAR: the character set the rest of the file is read in.
void SetCharacterSet(TGedcomReaderState& state, const std::string& value) {
  std::uint8_t code;
  const std::string upper = UpCaseString(value);
  // An 8-bit file that says it is ASCII, or Unicode, holds UTF-8 where it
  // holds more than ASCII, as a rule: such a line is read as UTF-8, and one
  // that is no UTF-8 stays Windows-1252 (as in any UTF-8 file).
  const bool unicode = upper == "UNICODE" || upper == "UTF-16" || upper == "UTF16";
  if (upper == "ASCII") code = csUTF8;
  else if (upper == "MACINTOSH") code = csMacintosh;
  else if (upper == "IBMPC" || upper == "IBM PC") code = csIBMPC;
  else if (upper == "ANSEL") code = csANSEL;
  else if (upper == "UTF-8" || upper == "UTF8") code = csUTF8;
  else if (IsUtf16(state.CharSet)) code = state.CharSet;
  else code = unicode ? csUTF8 : csANSI;
  if (CurrentTree->SourceSystem == "Ahnenforscher-2000") code = csANSI;
  const TGedcomReaderSettings& settings = GedcomReaderSettings();
  if (settings.ForcedCharSetOn) code = settings.ForcedCharSet;
  // A file that began with a UTF-16 byte order is 16-bit to its end, and one
  // that began with the UTF-8 mark is UTF-8: its CHAR line cannot switch the
  // rest of it to another set.
  if (SetFixedByStart(state)) code = state.CharSet;
  state.CharSet = code;
}

// Reads the address below an ADDR or WWW line of the header.
std::unique_ptr<TAddress> ReadHeaderAddress(TGedcomReaderState& state) { return ReadAddress(state); }

}  // namespace

void ReadHeader(TGedcomReaderState& state, TSource*& importSource) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  std::array<std::uint8_t, 11>& codes = scratch->Codes;
  TFamTree& tree = *CurrentTree;
  const int level = ReadBlockHead(state, line);
  codes.fill(0);
  while (NextBlockLine(state, line, level)) {
    const auto depth = static_cast<std::size_t>(line.Level);
    codes[depth] = line.TagCode;
    const std::uint8_t parent = codes[depth - 1];
    switch (line.TagCode) {
      case tagADDR:
      case tagWWW: {
        std::unique_ptr<TAddress> address = ReadHeaderAddress(state);
        if (parent == tagCORP) {
          tree.HeaderAddress = std::move(address);
        } else if (!address->IsEmpty() && !tree.HeaderAddress) {
          tree.HeaderAddress = std::move(address);
        }
        break;
      }
      case tagPHON:
        if (parent == tagCORP) {
          if (!tree.HeaderAddress) tree.HeaderAddress = std::make_unique<TAddress>();
          tree.HeaderAddress->Phones.push_back(line.Value);
        } else {
          ReportProblem(1, "unknown tag in HEAD :", line.Tag, true, nullptr, state, line.Value);
        }
        break;
      case tagCORP: tree.SourceCorporation = line.Value; break;
      case tagCONT:
        if (parent == tagCORP) {
          tree.SourceCorporation += "\r\n";
          tree.SourceCorporation += line.Value;
        } else {
          ReportProblem(1, "unknown tag in HEAD :", line.Tag, true, nullptr, state, line.Value);
        }
        break;
      case tagCHAR: SetCharacterSet(state, line.Value); break;
      case tagSOUR:
        tree.SourceSystem = line.Value;
        if (line.Value != "KINORA") {
          TGedcomReadUnit& unit = ReadUnit();
          unit.HighestSeverity = 2;
        }
        if (line.Value == "FTW") RegisterFtwTags();
        break;
      case tagNAME:
        if (parent == tagSOUR && tree.SourceSystem.empty()) tree.SourceSystem = line.Value;
        if (line.Value == "MacFamilyTree") RegisterMacFamilyTreeTags();
        break;
      case tagVERS:
      case tagVER:
        if (parent == tagCHAR) {
          if (UpCaseString(line.Value) == "MACOS ROMAN" && !GedcomReaderSettings().ForcedCharSetOn &&
              !SetFixedByStart(state)) {
            state.CharSet = csMacintosh;
          }
        } else if (parent == tagGEDC) {
          // Version 7 files are UTF-8 and have no CHAR line: one that has
          // named no set so far (neither its first bytes, nor a CHAR line
          // before this one, nor a forced set) is read as UTF-8. A CHAR line
          // after this one still sets its own.
          if (state.CharSet == csNotStated && IsVersion7(line.Value)) state.CharSet = csUTF8;
        } else if (parent == tagSOUR) {
          if (tree.SourceSystem != "FTW") {
            tree.SourceSystem += '-';
            tree.SourceSystem += line.Value;
          }
        } else {
          SkipBlock(state, nullptr, nullptr);
        }
        break;
      case tagDATA:
        if (!importSource) {
          importSource = new TSource("@HEADDATA@");
          importSource->CreateXrefData();
        }
        importSource->TitleLines.push_back(line.Value);
        break;
      case tagDATE:
        if (parent == tagDATA && importSource) importSource->TitleLines.push_back(line.Value);
        break;
      case tagCOPR:
        if (parent == tagDATA && importSource) importSource->PublicationLines.push_back(line.Value);
        break;
      case tagSUBM:
        if (tree.HeaderSubmitterXref.empty()) tree.HeaderSubmitterXref = line.Value;
        else tree.SecondSubmitterXref = line.Value;
        break;
      case tagNOTE: ReadNote(state, nullptr); break;
      case tagSCHEMA: ReadSchema(state); break;
      case tagDEST:
      case tagFILE:
      case tagFORM:
      case tagGEDC:
      case tagLANG:
      case tagLineageLinked:
      case tagSUBN:
      case tagTIME: break;
      default:
        if (line.Tag == "_EXTENDED_LOCATIONS") break;
        if (line.Tag == "TYPE" && line.Value == "FULL") break;
        if (line.Tag == "Char" && line.Value == "ANSI") {
          // Like CHAR, this line cannot take a marked or 16-bit file off its set.
          if (!SetFixedByStart(state)) state.CharSet = csANSI;
          break;
        }
        ReportProblem(line.Tag.starts_with('_') ? 0 : 1, "unknown tag in HEAD :", line.Tag, true, nullptr,
                      state, line.Value);
        break;
    }
  }
}

void ReadSchema(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  TSchemaTags* list = nullptr;
  TGedcomReadUnit& unit = ReadUnit();
  while (NextBlockLine(state, line, level)) {
    if (line.Level == 2) {
      if (line.TagCode == tagINDI) {
        list = &unit.IndividualTags;
      } else if (line.TagCode == tagFAM) {
        list = &unit.FamilyTags;
      } else {
        list = nullptr;
        ReportProblem(0, "unknown tag in SCHEMA :", line.Tag, true, nullptr, state, line.Value);
      }
    } else if (line.Level == 3) {
      if (list) list->Add(line.Tag, line.Tag);
    }
    // Lines at level 4 (labels) are read and ignored.
  }
}

void ReadSubmitter(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  const int level = ReadBlockHead(state, line);
  auto* submitter = new TSubmitter(std::string(line.Value));
  if (CurrentTree) CurrentTree->Submitters.KeysChanged();
  if (!submitter->Address) submitter->Address = std::make_unique<TAddress>();
  TAddress& address = *submitter->Address;
  std::string addressText;  // the address lines read so far, for the parts below them
  while (NextBlockLine(state, line, level)) {
    UseTableTag(line);
    const std::string& path = SetBlockPath(*scratch, level, line);
    if (line.TagCode == tagCOMM) {
      submitter->NoteTexts.push_back(ReadNote(state, nullptr));
    } else if (path == "NAME") {
      submitter->Name = line.Value == "unknown" ? std::string() : line.Value;
    } else if (path == "ADDR" || path == "ADDR.CONT" || path == "RESI" || path == "RESI.CONT") {
      address.Lines.push_back(line.Value);
      addressText.append(line.Value).push_back('\n');
    } else if (path == "ADDR.ADR1" || path == "ADDR.ADR2" || path == "ADDR.CITY" || path == "ADDR.STAE" ||
               path == "ADDR.POST" || path == "ADDR.CTRY") {
      // An address given as lines and again in parts: a part that the lines
      // hold already is not added a second time.
      if (addressText.empty() || !HoldsAsWords(addressText, TrimText(line.Value)))
        address.Lines.push_back(line.Value);
    } else if (path == "WWW" || path == "ADDR.WWW") {
      address.Web = line.Value;
    } else if (path == "ADDR.PHON" || path == "PHON") {
      address.Phones.push_back(line.Value);
    } else if (path == "EMAIL" || path == "_EMAIL") {
      address.Email = line.Value;
    } else if (path == "CHAN") {
      submitter->SetChanged(ReadChange(state));
    } else if (path == "LANG" || path == "FAX" || path == "@S1@" || path == "RIN") {
      // ignored (a RIN is the record's number in the program that wrote it)
    } else {
      ReportProblemKeepingLine(1, "unknown tag in submitter (SUBM): ", path, state, line.Value);
    }
  }
}

// Source citations: a pointer to a source record, or a source written inline
// as a text, with page, quality, date, event, role and text of the citation.
#include <array>
#include <iterator>
#include <memory>

#include "gedcom/read/ReadValues.h"
#include "gedcom/read/ReaderCore.h"
#include "model/FamTree.h"
#include "model/Source.h"
#include "model/StringTools.h"

namespace {

// The inline source of a citation text: a longer text cites the source that
// an earlier citation (or a record's ABBR) gave that text; a short one, or a
// text met for the first time, makes a source of its own.
TSource* InlineSource(std::string_view text) {
  TSource* source = nullptr;
  if (text.size() > 9) source = CurrentTree->Sources.FindByAbbreviation(text);
  if (source) {
    ++ReadUnit().InlineSourceNumber;
    if (!source->XrefData) source->CreateXrefData();
    return source;
  }
  source = new TSource(NewInlineSourceXref());
  source->TitleLines.emplace_back(text);
  source->SetAbbreviation(text);
  source->CreateXrefData();
  return source;
}

// ROLE: the relations of the table, or a free text without its parentheses.
void SetRole(TSourceCit& citation, std::string_view value) {
  static constexpr std::string_view Roles[] = {"CHIL", "HUSB", "WIFE", "MOTH", "FATH", "SPOU"};
  const std::string_view trimmed = TrimText(value);
  if (trimmed.size() == 4) {
    const std::string upper = UpCaseString(trimmed);
    for (std::size_t i = 0; i < std::size(Roles); ++i) {
      if (upper == Roles[i]) {
        citation.Role = static_cast<std::uint8_t>(i + 1);
        citation.RoleText.clear();
        return;
      }
    }
  }
  std::string_view text = trimmed;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = TrimText(text.substr(1, text.size() - 2));
  citation.Role = TSourceCit::crText;
  citation.RoleText.assign(text);
}

}  // namespace

std::unique_ptr<TSourceCit> ReadCitation(TGedcomReaderState& state) {
  TScratchLease scratch;
  TGedcomLine& line = scratch->Line;
  std::array<std::uint8_t, 11>& codes = scratch->Codes;
  const int level = ReadBlockHead(state, line);
  codes.fill(0);

  auto citation = std::make_unique<TSourceCit>();
  citation->CreateXrefData();
  TSource* source = nullptr;  // the inline source, when the citation has one
  bool ownSource = false;     // the inline source was made for this citation's text
  bool continued = false;     // a CONT line below the head has begun the citation's text
  if (const std::string_view trimmed = TrimText(line.Value); trimmed.empty()) {
    // no source
  } else if (trimmed.front() == '@') {
    citation->XrefData->SourceXref.assign(trimmed);
  } else {
    const int sources = CurrentTree->Sources.Count();
    source = InlineSource(line.Value);
    ownSource = CurrentTree->Sources.Count() != sources;
    citation->XrefData->SourceXref = source->Xref;
  }

  // An AGE line ends the citation: the caller reads it as the age of its event.
  while (NextBlockLine(state, line, level)) {
    if (line.TagCode == tagAGE) {
      PushBackGedcomLine();
      break;
    }
    const std::size_t depth = static_cast<std::size_t>(line.Level - level < 10 ? line.Level - level : 10);
    codes[depth] = line.TagCode;
    const std::uint8_t parent = codes[depth - 1];
    switch (line.TagCode) {
      case tagPAGE: citation->Page = line.Value; break;
      case tagQUAY: citation->Quality = IntegerOr(line.Value, 0); break;
      case tagDATE: ParseDateOfLine(citation->Date, line.Value, state, line, citation.get()); break;
      case tagEVEN: citation->EventKind = EventCodeOfTag(TrimText(line.Value)); break;
      case tagROLE: SetRole(*citation, line.Value); break;
      case tagTEXT:
      case tagCONT:
        citation->TextLines.push_back(line.Value);
        continued = continued || (line.TagCode == tagCONT && depth == 1);
        break;
      case tagCONC:
        // Directly below the head a CONC continues the head's text: the text
        // of its CONT lines, or else the title of the inline source made for
        // it (a source found by an earlier citation's text keeps its title).
        if (parent == tagTEXT || (depth == 1 && continued)) AppendToLastLine(citation->TextLines, line.Value);
        else if (parent == tagPAGE && citation->Page.size() < LongestOneLineText)
          citation->Page += line.Value;  // a page reference too long for one line
        else if (depth == 1 && ownSource) AppendToLastLine(source->TitleLines, line.Value);
        else SkipBlock(state, citation.get(), nullptr);
        break;
      case tagDATA:
      case tagAGE: break;
      case tagNOTE:
        if (source) {
          if (SourceSystemStartsWith("Pro-S-Ahn") && source->TitleLines.size() == 1 &&
              source->TitleLines.front() == source->Abbreviation) {
            source->TitleLines.front() = line.Value;
          } else {
            source->XrefData->NoteXrefs.push_back(ReadNote(state, source));
          }
        } else {
          citation->XrefData->NoteXrefs.push_back(ReadNote(state, citation.get()));
        }
        break;
      case tagOBJE:
        if (source) source->XrefData->MediaXrefs.push_back(ReadObject(state));
        else citation->XrefData->MediaXrefs.push_back(ReadObject(state));
        break;
      case tagSTAT:
        if (source) {
          if (!TakesMore(source->Abbreviation)) break;
          std::string abbreviation = source->Abbreviation;
          abbreviation.append(" (").append(TrimText(line.Value)).append(")");
          source->SetAbbreviation(abbreviation);
          break;
        }
        [[fallthrough]];
      default:
        if (source) ReportProblem(2, "SOURce Tag unknown:", line.Tag, true, source, state, line.Value);
        else ReportProblem(2, "SOURce Citation-Tag unknown:", line.Tag, true, citation.get(), state, line.Value);
        break;
    }
  }
  return citation;
}

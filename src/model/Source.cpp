#include "model/Source.h"

#include <unordered_map>

#include "model/FamTree.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/TransientBlocks.h"

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {
void LinkNotesAndMedia(TRecordWithMMandNotes& record, const TTextList& noteXrefs,
                       const TTextList& mediaXrefs) {
  if (CurrentTree == nullptr) return;
  for (std::string_view t : noteXrefs) record.AddNote(CurrentTree->Notes.FindByXref(t));
  for (std::string_view t : mediaXrefs) record.AddMedia(CurrentTree->Multimedia.FindByXref(t));
}
}  // namespace

// --- sources -------------------------------------------------------------------

TSource::TSource(std::string xref) : TRecordWithMMandNotes(std::move(xref)) { RegisterIn(&TFamTree::Sources, this); }

TSource::~TSource() { UnregisterFrom(&TFamTree::Sources, this); }

TSourceCallNumber* TSource::AddCallNumber(std::string_view callNumber, std::uint8_t media) {
  if (!CallNumbers) CallNumbers = std::make_unique<TSourceCallNumbers>();
  auto number = std::make_unique<TSourceCallNumber>();
  number->CallNumber = callNumber;
  number->Media = media;
  return CallNumbers->AddCallNumber(std::move(number));
}

void TSource::SetAbbreviation(std::string_view text) {
  if (Abbreviation == text) return;
  std::string previous(text);
  Abbreviation.swap(previous);
  if (CurrentTree) CurrentTree->Sources.AbbreviationChanged(this, previous);
}

void TSource::SetTitleText(std::string_view text) { TitleLines = SplitLines(text); }

void TSource::CreateXrefData() {
  const TTransientBlocks transient;
  XrefData = std::make_unique<TSourceXREF>();
}

void TSource::ResolveXrefs() {
  const std::string repositoryXref = XrefData ? XrefData->RepositoryXref.str() : std::string();
  if (!repositoryXref.empty()) {
    Repository = CurrentTree ? CurrentTree->Repositories.FindByXref(repositoryXref) : nullptr;
  } else if (CallNumberCount() > 0 && Repository == nullptr) {
    // Call numbers need a repository to stand in. A source that has one
    // already keeps it, so that resolving twice makes no second one.
    Repository = new TRepository("@NEW@");  // registers in the tree
  }
  if (XrefData) LinkNotesAndMedia(*this, XrefData->NoteXrefs, XrefData->MediaXrefs);
  if (Abbreviation.empty() && !TitleLines.empty()) {
    std::string text;
    for (const std::string& line : TitleLines) text += line + "\r\n";
    SetAbbreviation(text);
  }
}

void TSources::AbbreviationChanged(const TSource* source) const {
  const int last = Count() - 1;
  if (last >= 0 && Items(last) == source && !ByAbbreviation.Indexed(*this, last)) return;
  ByAbbreviation.Invalidate();
}

void TSources::AbbreviationChanged(const TSource* source, std::string_view oldAbbreviation) const {
  const int last = Count() - 1;
  if (last >= 0 && Items(last) == source && !ByAbbreviation.Indexed(*this, last)) return;
  ByAbbreviation.KeyChanged(*this, source, oldAbbreviation);
}

// --- citations -------------------------------------------------------------------

TSourceCit::~TSourceCit() = default;

void TSourceCit::SetProperty(std::string_view path, std::string_view value) {
  const std::string name = SplitPropertyPath(path).Name;
  if (name == "PAGE") {
    Page = value;
  } else if (name == "ABBR" || name == "TITLE") {
    if (Source == nullptr) SetSource(new TSource("@TEMPORARY@"));  // registers in the tree
    if (name == "ABBR") Source->SetAbbreviation(value);
    else Source->SetTitleText(value);
  }
}

void TSourceCit::CreateXrefData() {
  const TTransientBlocks transient;
  XrefData = std::make_unique<TSourceCitXREF>();
}

void TSourceCit::FreeXrefData() {
  Xref.clear();
  XrefData.reset();
}

void TSourceCit::ResolveXrefs(TRecord* /*owner*/) {
  const std::string sourceXref = XrefData ? XrefData->SourceXref.str() : std::string();
  if (!sourceXref.empty()) SetSource(CurrentTree ? CurrentTree->Sources.FindByXref(sourceXref) : nullptr);
  // Every citation ends with a source: an inline citation, or one whose
  // pointer names no source, gets a source record of its own.
  if (Source == nullptr) SetSource(new TSource(sourceXref));
  if (XrefData) LinkNotesAndMedia(*this, XrefData->NoteXrefs, XrefData->MediaXrefs);
}

namespace {
void AppendField(std::string& key, std::string_view field) {
  key += std::to_string(field.size());
  key += ':';
  key += field;
}

// Everything two citations must share to be duplicates, as one text.
std::string DuplicateKey(const TSourceCit& c) {
  std::string key;
  AppendField(key, std::to_string(reinterpret_cast<std::uintptr_t>(c.Source)));
  AppendField(key, c.Page);
  AppendField(key, std::to_string(c.TextLines.size()));
  for (const std::string& line : c.TextLines) AppendField(key, line);
  AppendField(key, std::to_string(c.Quality));
  AppendField(key, std::to_string(c.EventKind));
  // Every part of the date (its display text leaves out the month and the qualifier).
  const TDate& d = c.Date;
  for (const unsigned part : {unsigned{d.Qualifier}, unsigned{d.Calendar}, unsigned{d.Day}, unsigned{d.Month},
                              unsigned{d.Year}, unsigned{d.DualYear}, unsigned{d.BC}, unsigned{d.Day2},
                              unsigned{d.Month2}, unsigned{d.Year2}, unsigned{d.DualYear2}, unsigned{d.BC2}})
    AppendField(key, std::to_string(part));
  AppendField(key, std::to_string(c.Role));
  AppendField(key, c.RoleText);
  return key;
}
}  // namespace

void RemoveDuplicateCitations(TSourceCits* citations) {
  if (citations == nullptr || citations->Count() < 2) return;
  // One pass with a map of the keys seen so far: the earliest citation of each
  // group stays where it is, later ones are freed. The notes and objects of a
  // freed duplicate are attached to the citation that stays, so that no link
  // is lost with it.
  std::unordered_map<std::string, TSourceCit*> first;
  std::vector<TSourceCit*> kept;
  std::vector<TSourceCit*> duplicates;
  kept.reserve(static_cast<std::size_t>(citations->Count()));
  for (TSourceCit* c : *citations) {
    auto [it, isNew] = first.try_emplace(DuplicateKey(*c), c);
    if (isNew) {
      kept.push_back(c);
      continue;
    }
    for (int i = 0; i < c->NoteCount(); ++i) it->second->AddNote(c->NoteAt(i));
    for (int i = 0; i < c->MediaCount(); ++i) it->second->AddMedia(c->MediaAt(i));
    duplicates.push_back(c);
  }
  if (duplicates.empty()) return;
  citations->Clear();
  for (TSourceCit* c : kept) citations->Add(c);
  for (TSourceCit* c : duplicates) delete c;
}

void ResolveEachCitation(TSourceCits* citations, TRecord* owner) {
  if (citations == nullptr) return;
  for (TSourceCit* c : *citations) c->ResolveXrefs(owner);
}

void ResolveCitationList(TSourceCits* citations, TRecord* owner) {
  ResolveEachCitation(citations, owner);
  RemoveDuplicateCitations(citations);
}

void FreeCitationListXrefData(TSourceCits* citations) {
  if (citations == nullptr) return;
  for (TSourceCit* c : *citations) c->FreeXrefData();
}

// --- repositories ------------------------------------------------------------------

TRepository::TRepository(std::string xref) : TRecordWithNotes(std::move(xref)) {
  RegisterIn(&TFamTree::Repositories, this);
}

// Leaves CurrentTree.Repositories alone: whoever frees a single repository
// deletes it from that list.
TRepository::~TRepository() = default;

void TRepository::CreateXrefData() {
  const TTransientBlocks transient;
  XrefData = std::make_unique<TRepositoryXREF>();
}

void TRepository::ResolveXrefs() {
  if (!XrefData || CurrentTree == nullptr) return;
  for (std::string_view t : XrefData->NoteXrefs) AddNote(CurrentTree->Notes.FindByXref(t));
}

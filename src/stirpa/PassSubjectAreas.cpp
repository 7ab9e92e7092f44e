// Subject-area pass. Reads the subject-area table (dbDAT) and turns each
// record into an event of its owner (a person or a family) with kind from
// the fact code, value from the register, date from the DDMMYYYY fields and
// their status letters, place from the places list with prefix and status,
// a citation of the register source (created once per register entry) with
// page, quoted text and comment, and the short remark and the remark as
// notes. The codes "#000", "#900", "#901", "#906", "#910" and "#911" attach
// only the notes to the owner, "#QQQ" only the citation and "#POR" the
// pictures of the BILDER list.
// Runs after the register, place, person, family and name passes, with the
// cross-reference indexes of individuals and families built. The second
// link pass follows and adds witnesses to the events made here.
#include <array>
#include <memory>

#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "stirpa/ImportPasses.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"
#include "stirpa/SubjectCodes.h"

namespace {

enum TSubjectField {
  sfSACHTYP, sfCNR, sfTYP, sfVREG, sfDAT_V, sfDAT_V_S, sfDAT_B, sfDAT_B_S, sfORT_V, sfORT, sfORT_S,
  sfKBEM, sfBEMERKUNG, sfBILDER, sfQUELLE, sfSEITE, sfSEITE_POS, sfREG_NR, sfQORIG, sfQKOMM, sfCount
};
constexpr std::array<const char*, sfCount> SubjectFieldNames{
    "SACHTYP", "CNR",  "TYP",       "VREG",    "DAT_V",  "DAT_V_S", "DAT_B",     "DAT_B_S", "ORT_V", "ORT",
    "ORT_S",   "KBEM", "BEMERKUNG", "BILDER",  "QUELLE", "SEITE",   "SEITE_POS", "REG_NR",  "QORIG", "QKOMM"};

// One record's view of the table: field values by their list position.
class TSubjectRecord {
public:
  explicit TSubjectRecord(TVKDBFNTX& table) : Table(table) {
    for (int i = 0; i < sfCount; ++i) Index[i] = table.IndexOfField(SubjectFieldNames[i]);
  }
  // Raises the list error of a missing field (its position is -1).
  void CheckFields() const {
    for (int i : Index)
      if (i < 0) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  }
  std::string Text(TSubjectField f) const { return Table.Fields(Index[f]).AsString(); }

private:
  TVKDBFNTX& Table;
  std::array<int, sfCount> Index{};
};

// Dates are DDMMYYYY; a part that is blank or not a number is 0 (unknown).
TDate EventDate(const TSubjectRecord& r) {
  TDate date;
  const std::string start = r.Text(sfDAT_V);
  date.Day = SubjectDatePart(start, 0, 2);
  date.Month = SubjectDatePart(start, 2, 2);
  date.Year = SubjectDatePart(start, 4, 4);
  ApplyStartDateStatus(SubjectStatusLetter(r.Text(sfDAT_V_S)), date);
  const std::string end = r.Text(sfDAT_B);
  if (!TrimText(end).empty()) {
    date.Day2 = SubjectDatePart(end, 0, 2);
    date.Month2 = SubjectDatePart(end, 2, 2);
    date.Year2 = SubjectDatePart(end, 4, 4);
    date.Qualifier = 9;  // a period, whatever the start status said
    ApplyEndDateStatus(SubjectStatusLetter(r.Text(sfDAT_B_S)), date);
  }
  return date;
}

std::string PlaceText(const TSubjectRecord& r, const std::vector<std::string>& placeNames) {
  const std::string* name = ListEntry(placeNames, DecodeRecordRef(r.Text(sfORT)));
  if (!name) return {};
  std::string place = *name;
  std::string prefix = AnsiTrimmed(r.Text(sfORT_V));
  if (prefix == "in") prefix.clear();
  if (!prefix.empty()) place = std::string(TrimText(prefix + " " + place));
  ApplyPlaceStatus(SubjectStatusLetter(r.Text(sfORT_S)), place);
  return place;
}

std::string ValueText(const TSubjectRecord& r, const TStirpaImportForm& form) {
  const std::string field = r.Text(sfVREG);
  if (field.empty()) return {};
  const int v = DecodeRecordRef(field);
  const std::string* output = ListEntry(form.RegisterOutputForms, v);
  if (output && !output->empty()) return *output;
  const std::string* name = ListEntry(form.RegisterNames, v);
  return name ? *name : std::string();
}

// The source of a register entry: found by its register number, created the
// first time the entry is cited.
TSource* RegisterSource(TFamTree& tree, const TStirpaImportForm& form, int number) {
  const std::string* name = ListEntry(form.RegisterNames, number);
  if (!name) return nullptr;
  const std::string xref = std::to_string(number);
  if (TSource* source = tree.Sources.FindByXref(xref)) return source;
  auto* source = new TSource(xref);  // registers itself in CurrentTree.Sources
  // Set directly rather than through SetAbbreviation: the source is new, so
  // no index has seen it yet, and dropping the indexes for every new source
  // would make each following lookup rebuild them.
  source->Abbreviation = *name;
  const std::string* output = ListEntry(form.RegisterOutputForms, number);
  source->TitleLines = {output && !output->empty() ? *output : *name};
  return source;
}

std::unique_ptr<TSourceCit> Citation(TFamTree& tree, const TSubjectRecord& r, const TStirpaImportForm& form) {
  const std::string sourceField = r.Text(sfQUELLE);
  if (TrimText(sourceField).empty()) return nullptr;
  TSource* source = RegisterSource(tree, form, DecodeRecordRef(sourceField));
  if (!source) return nullptr;

  std::string page(TrimText(r.Text(sfSEITE)));
  const std::string position(TrimText(r.Text(sfSEITE_POS)));
  if (!position.empty()) AppendCitationPage(page, " Pos. ", position);
  const std::string registerNumber(TrimText(r.Text(sfREG_NR)));
  if (!registerNumber.empty()) AppendCitationPage(page, " Reg. ", registerNumber);
  ConvertOemText(page);

  auto citation = std::make_unique<TSourceCit>();
  citation->Source = source;
  citation->Page = std::move(page);
  citation->TextLines = SplitLines(MemoText(r.Text(sfQORIG)));
  const std::string comment = MemoText(r.Text(sfQKOMM));
  if (!comment.empty()) {
    auto* note = new TNote("@0@");
    note->Text = SplitLines(comment);
    citation->AddNote(note);
  }
  return citation;
}

// A note "@0@" with the lines of a converted memo text; nullptr for an empty text.
TNote* TextNote(const std::string& text) {
  if (text.empty()) return nullptr;
  auto* note = new TNote("@0@");  // registers itself in CurrentTree.Notes
  note->Text = SplitLines(text);
  return note;
}

// The file name's extension without its dot, upper-cased; empty when it has none.
std::string FormatOf(std::string_view fileName) {
  const std::size_t dot = fileName.find_last_of(".\\/:");
  if (dot == std::string_view::npos || fileName[dot] != '.') return {};
  std::string format(fileName.substr(dot + 1, 255));
  for (char& c : format)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return format;
}

// Entries ended by 0x01, fields separated by 0x02: title, file name, others.
// Text after the last 0x01 is ignored.
void AddPictures(std::string_view list, TRecordWithMMandNotes* owner) {
  for (std::size_t end; (end = list.find('\x01')) != std::string_view::npos; list.remove_prefix(end + 1)) {
    const std::string_view entry = list.substr(0, end);
    auto* picture = new TMultimedia("PHOTO");  // registers itself in CurrentTree.Multimedia
    const std::size_t first = entry.find('\x02');
    // The list is stored in the OEM code page like every other text of the
    // database; title and file name are converted to ANSI like them.
    picture->Title = OemText(std::string(entry.substr(0, first)));
    if (first != std::string_view::npos) {
      const std::size_t second = entry.find('\x02', first + 1);
      if (second != std::string_view::npos)
        picture->FileName = OemText(std::string(entry.substr(first + 1, second - first - 1)));
    }
    picture->Format = FormatOf(picture->FileName);
    if (owner) owner->AddMedia(picture);
  }
}

}  // namespace

void ImportSubjectAreas(TStirpaImportForm& form, TFamTree& tree) {
  TVKDBFNTX& table = form.dbDAT;
  const TSubjectRecord r(table);
  TIndividual* person = nullptr;
  TFamily* family = nullptr;
  int personNumber = 0, familyNumber = 0;

  for (table.First(); !table.Eof(); table.Next()) {
    r.CheckFields();

    // 1. Owner; consecutive records of one owner cost one lookup.
    const std::string ownerKind = r.Text(sfSACHTYP);
    if (ownerKind == "0") {
      const int number = DecodeRecordRef(r.Text(sfCNR));
      if (!person || number != personNumber) {
        person = PersonOfRecord(tree, number);
        personNumber = number;
      }
      family = nullptr;
    } else if (ownerKind == "1") {
      const int number = DecodeRecordRef(r.Text(sfCNR));
      if (!family || number != familyNumber) {
        family = FamilyOfRecord(tree, number);
        familyNumber = number;
      }
      person = nullptr;
    } else {
      person = nullptr;
      family = nullptr;
    }
    TRecordWithGUID* owner = person ? static_cast<TRecordWithGUID*>(person) : family;

    // 2.-7.
    std::string place = PlaceText(r, form.PlaceNames);
    const std::string code = r.Text(sfTYP);
    std::uint8_t kind = ekNone;
    EventKindOfSubjectCode(code, kind);
    std::string value = ValueText(r, form);
    std::unique_ptr<TSourceCit> citation = Citation(tree, r, form);
    TNote* shortRemark = TextNote(MemoText(r.Text(sfKBEM)));
    TNote* remark = TextNote(MemoText(r.Text(sfBEMERKUNG)));

    // 8. Dispatch.
    switch (SubjectCodeHandling(code)) {
      case TSubjectHandling::Event: {
        auto event = std::make_unique<TEvent>();
        event->Kind = kind;
        event->Value = kind == ekEVEN ? SubjectEventValue(code, value) : std::move(value);
        event->Date = EventDate(r);
        event->Place = std::move(place);
        event->AddNote(shortRemark);
        event->AddCitation(std::move(citation));
        event->AddNote(remark);
        if (person)
          person->Events.AddEvent(std::move(event));
        else if (family)
          family->Events.AddEvent(std::move(event));
        break;
      }
      case TSubjectHandling::Notes:
        if (owner) {
          owner->AddNote(shortRemark);
          owner->AddNote(remark);
        }
        break;
      case TSubjectHandling::Citation:
        if (owner) owner->AddCitation(std::move(citation));
        break;
      case TSubjectHandling::Pictures: AddPictures(r.Text(sfBILDER), owner); break;
    }

    form.UpdateCounter(form.DATcount, table, TStirpaImportForm::SubjectAreaCounterInterval);
  }
}

#include "model/Individual.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "model/EventTags.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/LinkSupport.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"
#include "model/StringTools.h"
#include "model/TransientBlocks.h"
#include "platform/Clock.h"

namespace {

// The year of the first (or preferred) event of the kind; 0 when none or undated.
int EventYear(const TEvents& events, int kind) {
  const TEvent* e = FindEvent(&events, kind);
  return e ? e->Date.Year : 0;
}

// Estimations active at once; the estimation gives up beyond six.
int ActiveEstimations = 0;
constexpr int MaxActiveEstimations = 6;

class TEstimationDepth {
public:
  TEstimationDepth() { ++ActiveEstimations; }
  ~TEstimationDepth() { --ActiveEstimations; }
  TEstimationDepth(const TEstimationDepth&) = delete;
  TEstimationDepth& operator=(const TEstimationDepth&) = delete;
};

// Results of the estimations of one outermost estimation. The estimate asks
// its relatives, and they ask theirs, six deep: in a family of n undated
// children every child's estimate asks the parents, who ask every child
// again, n^3 estimations for the family. But an estimate depends only on the
// person, on the asker (where the asker is a spouse or parent, which are not
// asked back), on the depth and on the cached estimates it reads; while no
// cached estimate changes, the same question gets the same answer. So an
// answer is kept for the rest of the outermost estimation, until a cached
// estimate changes (Generation moves on and every kept answer is void).
// A flat open-addressing table, so that neither a lookup nor the start of a
// new outermost estimation allocates or clears anything.
class TEstimateMemo {
public:
  // Voids every kept answer.
  void NextGeneration() {
    ++Generation;
    Live = 0;
  }
  std::uint64_t CurrentGeneration() const { return Generation; }

  // The kept answer, or false when there is none.
  bool Find(const TIndividual* person, const TIndividual* asker, int depth, int& year) const {
    if (Slots.empty()) return false;
    for (std::size_t i = Home(person, asker, depth);; i = (i + 1) & (Slots.size() - 1)) {
      const TSlot& s = Slots[i];
      if (s.Generation != Generation) return false;
      if (s.Person == person && s.Asker == asker && s.Depth == depth) {
        year = s.Year;
        return true;
      }
    }
  }

  void Keep(const TIndividual* person, const TIndividual* asker, int depth, int year) {
    if (2 * (Live + 1) > Slots.size()) Grow();
    Place(TSlot{person, asker, depth, year, Generation});
    ++Live;
  }

private:
  struct TSlot {
    const TIndividual* Person = nullptr;
    const TIndividual* Asker = nullptr;
    int Depth = 0;
    int Year = 0;
    std::uint64_t Generation = 0;  // the slot is empty unless this is the current generation
  };

  std::size_t Home(const TIndividual* person, const TIndividual* asker, int depth) const {
    std::size_t h = std::hash<const void*>()(person);
    h = h * 1000003u ^ std::hash<const void*>()(asker);
    h = h * 1000003u ^ static_cast<std::size_t>(depth);
    h ^= h >> 29;
    return ((h * 0x9E3779B97F4A7C15ull) >> 7) & (Slots.size() - 1);
  }
  void Place(const TSlot& slot) {
    std::size_t i = Home(slot.Person, slot.Asker, slot.Depth);
    while (Slots[i].Generation == Generation) i = (i + 1) & (Slots.size() - 1);
    Slots[i] = slot;
  }
  void Grow() {
    std::vector<TSlot> old(std::max<std::size_t>(64, Slots.size() * 2));
    old.swap(Slots);
    for (const TSlot& s : old)
      if (s.Generation == Generation) Place(s);
  }

  std::vector<TSlot> Slots;  // a power of two long, at most half in use
  std::size_t Live = 0;      // slots of the current generation
  std::uint64_t Generation = 1;
};

TEstimateMemo EstimateMemo;

// The asker matters to an estimate only where it is one of the person's
// spouses or parents, whom the estimate then does not ask; any other asker
// gives the same result as none.
const TIndividual* RelevantAsker(const TIndividual* person, const TIndividual* asker) {
  if (!asker) return nullptr;
  for (const TFamily* family : person->SpouseFamilies)
    if ((family->Husband == person ? family->Wife : family->Husband) == asker) return asker;
  for (const TFamily* family : person->ParentFamilies)
    if (family->Husband == asker || family->Wife == asker) return asker;
  return nullptr;
}

}  // namespace

// --- names -------------------------------------------------------------------

TName::TName() = default;
TName::TName(std::uint8_t kind) : Kind(kind) {}
TName::~TName() = default;

std::string CloseOddUnderscore(std::string_view text) {
  std::string s(text);
  bool open = false;
  std::size_t lastOpening = std::string::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '_') continue;
    if (!open) lastOpening = i;
    open = !open;
  }
  if (open) s[lastOpening] = ' ';
  return s;
}

namespace {
template <class TText>
void ParseNameInto(std::string_view text, TText& given, TText& surname) {
  const std::size_t p = text.find('/');
  const std::size_t q = p == std::string_view::npos ? std::string_view::npos : text.find('/', p + 1);
  std::string s, g;
  if (p != std::string_view::npos && q != std::string_view::npos) {
    s = std::string(text.substr(p + 1, q - p - 1));
    std::replace(s.begin(), s.end(), '_', ' ');
    g = std::string(text.substr(0, p)) + std::string(text.substr(q + 1));
  } else if (p != std::string_view::npos) {
    g = std::string(text.substr(0, p)) + std::string(text.substr(p + 1));
  } else {
    g = std::string(text);
  }
  // Assigned from views, so that given and surname keep their buffers.
  surname = TrimText(s);
  given = TrimText(CloseOddUnderscore(TrimText(g)));
}
}  // namespace

void ParseGedcomName(std::string_view text, std::string& given, std::string& surname) {
  ParseNameInto(text, given, surname);
}

void ParseGedcomName(std::string_view text, TCompactText& given, TCompactText& surname) {
  ParseNameInto(text, given, surname);
}

// --- construction and destruction -------------------------------------------

TIndividual::TIndividual(std::string xref) : TRecordWithGUID(std::move(xref)) {
  RegisterIn(&TFamTree::Individuals, this);
}

TIndividual::~TIndividual() {
  if (CurrentTree) ForgetInXrefIndex(CurrentTree->Individuals, Xref, this);
  if (XrefData) FreeXrefData();
  // Families not yet resolved forget this person's claims.
  for (TFamily* family : SpouseFamilies)
    if (TFamilyXREF* fd = family->XrefData.get()) std::erase(fd->ClaimingSpouses, this);
  for (TFamily* family : ParentFamilies)
    if (TFamilyXREF* fd = family->XrefData.get()) std::erase(fd->ClaimingChildren, this);

  // Leave the partner slots; a family left without partners dies with the person.
  while (SpouseFamilies.Count() > 0) {
    TFamily* family = SpouseFamilies.Last();
    if (family->Husband == this) family->Husband = nullptr;
    if (family->Wife == this) family->Wife = nullptr;
    SpouseFamilies.RemoveAll(family);  // also a family listed twice
    // (A family still waiting for its resolution has no partners yet: it stays.)
    if (!family->Husband && !family->Wife && !family->XrefData) delete family;
  }
  for (TFamily* family : ParentFamilies) family->Children.RemoveAll(this);
  ParentFamilies.Clear();

  // The events go first: a witness's mirror events take their witness records
  // out of the witnessed events.
  Events.FreeAll();
  if (FRare) {
    FRare->Names.reset();
    FRare->NameCitations.reset();
    if (TIndividuals* distinct = FRare->DistinctFrom.get()) {
      for (TIndividual* other : *distinct)
        if (other != this && other->DistinctFrom()) other->DistinctFrom()->RemoveAll(this);
      FRare->DistinctFrom.reset();
    }
  }

  if (CurrentTree) CurrentTree->Tasks.FreeTasksOf(this);
  UnregisterFrom(&TFamTree::Individuals, this);
}

// --- sex ---------------------------------------------------------------------

std::string_view TIndividual::SexLetter() const {
  switch (Sex) {
    case 0: return "F";
    case 1: return "M";
    default: return "-";
  }
}

void TIndividual::SetSex(std::string_view text) {
  if (text.empty())
    Sex = 2;
  else if (text.front() == 'F')
    Sex = 0;
  else if (text.front() == 'M')
    Sex = 1;
  else
    Sex = 2;
}

// --- main name ---------------------------------------------------------------

void TIndividual::SetSurname(std::string_view text) { Surname = WithoutSlashes(text); }

void TIndividual::SetGivenNames(std::string_view text) { GivenNames = WithoutSlashes(text); }

void TIndividual::AddSurname(std::string_view text) {
  const std::string s = WithoutSlashes(text);
  if (Surname.empty()) {
    SetSurname(s);
    return;
  }
  if (Surname == s) return;
  for (int i = 0; i < NameCount(); ++i)
    if (NameAt(i)->Surname == s) return;
  AddNameVariant(nkVariation, "/" + s + "/");
}

void TIndividual::AddGivenNames(std::string_view text) {
  if (GivenNames.empty()) {
    SetGivenNames(text);
    return;
  }
  if (GivenNames == text) return;
  for (int i = 0; i < NameCount(); ++i)
    if (NameAt(i)->GivenNames == text) return;
  AddNameVariant(nkVariation, std::string(text) + "//");
}

void TIndividual::SetNameFromGedcom(std::string_view text) { ParseGedcomName(text, GivenNames, Surname); }

std::string TIndividual::DisplayName() const { return Surname + ", " + RemoveUnderscores(GivenNames); }

std::string TIndividual::FullName() const { return GivenNames + " " + Surname; }

// --- name variants and their citations ---------------------------------------

TIndividual::TRareLists& TIndividual::Rare() {
  if (!FRare) FRare = std::make_unique<TRareLists>();
  return *FRare;
}

TName* TIndividual::AddNameVariant(std::uint8_t kind, std::string_view gedcomName) {
  auto name = std::make_unique<TName>(kind);
  ParseGedcomName(gedcomName, name->GivenNames, name->Surname);
  std::unique_ptr<TNames>& names = Rare().Names;
  if (!names) names = std::make_unique<TNames>();
  TName* n = name.release();
  names->Add(n);
  return n;
}

int TIndividual::NameCount() const { return Names() ? Names()->Count() : 0; }

TName* TIndividual::NameAt(int i) const {
  if (i < 0 || i >= NameCount()) return nullptr;
  return Names()->Items(i);
}

TSourceCit* TIndividual::AddNameCitation(int nameIndex, std::unique_ptr<TSourceCit> citation) {
  if (!citation) return nullptr;
  std::unique_ptr<TSourceCits>* target = nullptr;
  if (nameIndex < 0)
    target = &Rare().NameCitations;
  else if (TName* name = NameAt(nameIndex))
    target = &name->Citations;
  else
    return nullptr;  // no such variant: the citation is discarded
  if (!*target) *target = std::make_unique<TSourceCits>();
  TSourceCit* c = citation.release();
  // A citation the list holds already stays once (and owned once).
  if (!(*target)->Contains(c)) (*target)->Add(c);
  return c;
}

int TIndividual::NameCitationCount(int nameIndex) const {
  const TSourceCits* list = nullptr;
  if (nameIndex < 0)
    list = NameCitations();
  else if (const TName* name = NameAt(nameIndex))
    list = name->Citations.get();
  return list ? list->Count() : 0;
}

TSourceCit* TIndividual::NameCitationAt(int nameIndex, int i) const {
  if (i < 0 || i >= NameCitationCount(nameIndex)) return nullptr;
  return nameIndex < 0 ? NameCitations()->Items(i) : NameAt(nameIndex)->Citations->Items(i);
}

// --- associations ------------------------------------------------------------

void TIndividual::AddDistinctFrom(TIndividual* individual) {
  if (!individual) return;
  const auto add = [](TIndividual* person, TIndividual* other) {
    std::unique_ptr<TIndividuals>& distinct = person->Rare().DistinctFrom;
    if (!distinct) distinct = std::make_unique<TIndividuals>();
    distinct->AddUnique(other);
  };
  add(this, individual);
  // Both sides know of the link, so that either can be destroyed first.
  if (individual != this) add(individual, this);
}

// --- path setter -------------------------------------------------------------

void TIndividual::SetProperty(std::string_view path, std::string_view value) {
  const TPropertyPath p = SplitPropertyPath(path);
  const std::string& name = p.Name;
  const std::string& index = p.Index;
  const std::string& sub = p.Rest;

  if (name == "XREF_ID") {
    Xref = std::string(value);
  } else if (name == "LASTNAME") {
    SetSurname(value);
  } else if (name == "FIRSTNAMES") {
    SetGivenNames(value);
  } else if (name == "SEX") {
    SetSex(value);
  } else if (name == "NAMES") {
    const bool keyword = index == "ADD" || index == "PREFERRED";
    if (!keyword) {
      const int i = PropertyIndexToInt(index);
      if (TName* variant = NameAt(i)) {
        if (sub == "LASTNAME")
          variant->Surname = std::string(value);
        else if (sub == "FIRSTNAMES")
          variant->GivenNames = std::string(value);
        return;
      }
    }
    // A new name: PREFERRED puts it first and keeps the former main name as a variation.
    std::string v(value);
    if (sub == "LASTNAME") {
      if (index == "PREFERRED" && !Surname.empty()) {
        std::string old = Surname.str();
        SetSurname(value);
        v = std::move(old);
      }
      AddSurname(v);
    } else if (sub == "FIRSTNAMES") {
      if (index == "PREFERRED" && !GivenNames.empty()) {
        std::string old = GivenNames.str();
        SetGivenNames(value);
        v = std::move(old);
      }
      AddGivenNames(v);
    }
  } else if (name == "NOTES") {
    TNote* note = PropertyEntry(index, [this](int i) { return NoteAt(i); });
    if (!note) {
      note = new TNote(std::string());
      AddNote(note);
    }
    note->SetProperty(sub, value);
  } else if (name == "SOURCES") {
    TSourceCit* citation = PropertyEntry(index, [this](int i) { return CitationAt(i); });
    if (!citation) citation = AddCitation(std::make_unique<TSourceCit>());
    citation->SetProperty(sub, value);
  } else if (const int kind = EventKindOfTag(name); kind != 0) {
    TEvent* event = FindNthEvent(&Events, kind, PropertyIndexToInt(index));
    if (!event) {
      event = Events.AddEvent(std::make_unique<TEvent>());
      event->Kind = static_cast<std::uint8_t>(kind);
    }
    event->SetProperty(sub, value);
  }
}

// --- pending references ------------------------------------------------------

const TIndividualXrefData& TIndividualXrefHolder::View() const {
  static const TIndividualXrefData none;
  return Lists() ? *Lists() : none;
}

void TIndividual::CreateXrefData() { XrefData.Create(); }

void TIndividual::ResolveXrefs() {
  if (!XrefData || !CurrentTree) return;
  const TFamTree& tree = *CurrentTree;
  const TIndividualXrefData& data = XrefData.View();

  // 1. Parent families; the family learns of the child when it does not list
  // it. A pedigree stated with the person's link (an adoption, say) is the
  // child's relation to both parents, unless the family states another
  // relation than the natural one for that parent itself.
  for (std::size_t i = 0; i < data.ParentFamilyXrefs.size(); ++i) {
    TFamily* family = tree.Families.FindByXref(data.ParentFamilyXrefs[i]);
    if (!family) continue;
    ParentFamilies.Add(family);
    const std::string_view relation = i < data.ParentFamilyRelations.size() ? data.ParentFamilyRelations[i].view() : "";
    const bool stated = relation.size() == 1 && relation[0] >= '0' && relation[0] < '0' + ChildRelationCount;
    if (TFamilyXREF* fd = family->XrefData.get()) {
      const TTransientBlocks transient;  // the family's pending lists
      const TFamilyPendingBlocks ofFamily;
      fd->ClaimingChildren.push_back(this);
      const int at = fd->ChildXrefIndex(Xref);
      if (at < 0) {
        fd->AddChildXref(Xref, stated ? relation : "1", stated ? relation : "1");
      } else if (stated) {
        const auto k = static_cast<std::size_t>(at);
        for (TTextList* relations : {&fd->FatherRelations, &fd->MotherRelations})
          if (k >= relations->size() || (*relations)[k] == "1") fd->ChildEntry(*relations, k) = relation;
      }
    } else if (family->Children.IndexOf(this) < 0) {
      // a family already linked
      const auto code = stated ? static_cast<std::uint8_t>(relation[0] - '0') : std::uint8_t{crNatural};
      family->Children.Add(this, code, code);
    }
  }

  // 2. Spouse families; a free partner slot is claimed, a family whose two
  // slots name others is dropped again.
  for (std::string_view text : data.SpouseFamilyXrefs) {
    TFamily* family = tree.Families.FindByXref(text);
    if (!family) continue;
    SpouseFamilies.Add(family);
    if (TFamilyXREF* fd = family->XrefData.get()) {
      if (fd->HusbandXref.view() != Xref.view() && fd->WifeXref.view() != Xref.view()) {
        if (fd->HusbandXref.empty()) {
          fd->HusbandXref = Xref;
        } else if (fd->WifeXref.empty()) {
          fd->WifeXref = Xref;
        } else {
          SpouseFamilies.RemoveFromBack(family);
          continue;
        }
      }
      const TTransientBlocks transient;  // the family's pending lists
      const TFamilyPendingBlocks ofFamily;
      fd->ClaimingSpouses.push_back(this);
    } else {
      if (family->Husband == this || family->Wife == this) continue;
      if (!family->Husband)
        family->Husband = this;
      else if (!family->Wife)
        family->Wife = this;
      else
        SpouseFamilies.RemoveFromBack(family);
    }
  }

  // 3-4. Citations of the person, of the name variants and of the main name.
  ResolveEachCitation(Citations(), this);
  for (int i = 0; i < NameCount(); ++i) ResolveEachCitation(NameAt(i)->Citations.get(), this);
  ResolveEachCitation(NameCitations(), this);
  RemoveDuplicateCitations(Citations());

  // 5. Associations.
  for (std::size_t i = 0; i < data.AssociateXrefs.size(); ++i) {
    TIndividual* other = tree.Individuals.FindByXref(data.AssociateXrefs[i]);
    if (!other) continue;
    const std::string_view relation = i < data.AssociateRelations.size() ? data.AssociateRelations[i].view() : "";
    if (relation == "DISTINCT_FROM")
      AddDistinctFrom(other);
    else
      AddNote(NewNoteWithLine(std::string(), "unknown relation: " + std::string(relation) + " to " + other->DisplayName()));
  }

  // 6. Notes and objects.
  for (std::string_view t : data.NoteXrefs) AddNote(tree.Notes.FindByXref(t));
  for (std::string_view t : data.MediaXrefs) AddMedia(tree.Multimedia.FindByXref(t));

  // 7-9. Events; empty ones go; events and spouse families in order.
  // A person who witnessed an own event gains a mirror event meanwhile: the
  // loop covers the events that were there when it began.
  for (int i = 0, n = Events.Count(); i < n; ++i) Events.Items(i)->ResolveXrefs(this);
  FreeEmptyEvents(Events);
  SortEvents(&Events);
  SortSpouseFamilies(SpouseFamilies);
}

void TIndividual::FreeXrefData() {
  Xref.clear();
  XrefData.reset();
  FreeCitationListXrefData(Citations());
  // The name citations are resolved with the person: their holders go too.
  for (int i = 0; i < NameCount(); ++i) FreeCitationListXrefData(NameAt(i)->Citations.get());
  FreeCitationListXrefData(NameCitations());
  for (TEvent* e : Events) e->FreeXrefData();
  NormalizePreferred(&Events);
}

// --- birth year and living ---------------------------------------------------

int TIndividual::EstimateBirthYear(TIndividual* asker) {
  if (ActiveEstimations >= MaxActiveEstimations) return 0;
  if (int y = EventYear(Events, ekBIRT)) return y;
  if (int y = EventYear(Events, ekCHR)) return y;

  // A new outermost estimation keeps nothing of the last one: the tree may
  // have changed in between.
  if (ActiveEstimations == 0) EstimateMemo.NextGeneration();
  const TIndividual* const relevantAsker = RelevantAsker(this, asker);
  const int depth = ActiveEstimations;
  int year = 0;
  if (EstimateMemo.Find(this, relevantAsker, depth, year)) return year;
  const std::uint64_t generation = EstimateMemo.CurrentGeneration();
  {
    const TEstimationDepth active;
    year = EstimateFromRelatives(asker);
  }
  // Kept only when no cached estimate changed meanwhile, so that the answer
  // is what the same question would give now.
  if (EstimateMemo.CurrentGeneration() == generation) EstimateMemo.Keep(this, relevantAsker, depth, year);
  return year;
}

int TIndividual::EstimateFromRelatives(TIndividual* asker) {
  int low = -9999, high = 9999;
  if (int y = EventYear(Events, ekDEAT)) {
    if (y < high) high = y;
    if (y - 110 > low) low = y - 110;
  }

  const std::string_view sex = SexLetter();
  for (TFamily* family : SpouseFamilies) {
    if (int y = EventYear(family->Events, ekMARR)) {
      if (y - 15 < high) high = y - 15;
      if (y - 100 > low) low = y - 100;
    }
    TIndividual* spouse = family->Husband == this ? family->Wife : family->Husband;
    if (spouse) {
      if (int y = EventYear(spouse->Events, ekBIRT)) {
        if (y + 25 < high) high = y + 25;
        if (y - 25 > low) low = y - 25;
      }
      if (spouse->EstimatedBirthYear == 0 && spouse != asker) {
        if (const int e = spouse->EstimateBirthYear(this); e != 0) {
          spouse->EstimatedBirthYear = e;
          EstimateMemo.NextGeneration();  // answers kept so far may have read the old value
        }
      }
      if (int s = spouse->EstimatedBirthYear) {
        if (s + 40 < high) high = s;
        if (s + 40 > low) low = s;
      }
    }
    for (int j = 0; j < family->Children.Count(); ++j) {
      TIndividual* child = family->Children.ChildAt(j);
      if (!child) continue;
      int n = EventYear(child->Events, ekBIRT);
      if (n == 0) n = child->EstimatedBirthYear;
      if (n == 0) n = child->EstimateBirthYear(this);
      if (n == 0) continue;
      if (n - 15 < high) high = n - 15;
      if (sex == "M" && n - 100 > low) low = n - 100;
      if (sex == "F" && n - 60 > low) low = n - 60;
    }
  }

  if (low < high && high - low > 10) {
    for (TFamily* family : ParentFamilies) {
      if (TIndividual* father = family->Husband; father && father != asker) {
        if (int f = father->EstimateBirthYear(this)) {
          if (f + 15 > low) low = f + 15;
          if (f + 60 < high) high = f + 60;
        }
      }
      if (TIndividual* mother = family->Wife; mother && mother != asker) {
        if (int m = mother->EstimateBirthYear(this)) {
          if (m + 15 > low) low = m + 15;
          if (m + 45 < high) high = m + 45;
        }
      }
    }
  }

  if (low == -9999 || high == 9999) return 0;
  return (low + high) / 2;
}

bool TIndividual::IsPresumedLiving(int currentYear) {
  const int y = EstimateBirthYear(this);
  EstimatedBirthYear = y;
  if (y == 0) return true;
  if (currentYear - y > 110) return false;
  return !FindEvent(&Events, ekDEAT) && !FindEvent(&Events, ekBURI);
}

bool TIndividual::IsPresumedLiving() {
  int year = 0, month = 0, day = 0;
  DecodeDate(NowDateTime(), year, month, day);
  return IsPresumedLiving(year);
}

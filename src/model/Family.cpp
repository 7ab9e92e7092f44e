#include "model/Family.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "model/EventTags.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/LinkSupport.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/StringTools.h"
#include "model/Task.h"
#include "model/TransientBlocks.h"

std::string_view ChildRelationWord(int code) {
  static constexpr std::string_view Words[ChildRelationCount] = {"?", "NATURAL", "ADOPTED", "FOSTER", "STEP",
                                                                  "UNCERTAIN"};
  return code >= 0 && code < ChildRelationCount ? Words[code] : Words[0];
}

// --- children ----------------------------------------------------------------

std::int32_t TChildren::MaxSortKey() const {
  if (FMaxCount != Items.Count() || FMaxGeneration != Items.ListGeneration()) {
    FMaxKey = 0;
    for (const TChildRecord* r : Items) FMaxKey = std::max(FMaxKey, r->SortKey);
    FMaxCount = Items.Count();
    FMaxGeneration = Items.ListGeneration();
  }
  return FMaxKey;
}

TChildRecord* TChildren::Add(TIndividual* child, int fatherRelation, int motherRelation) {
  auto record = std::make_unique<TChildRecord>();
  record->Child = child;
  record->FatherRelation = static_cast<std::uint8_t>(fatherRelation);
  record->MotherRelation = static_cast<std::uint8_t>(motherRelation);
  record->SortKey = Items.Count() == 0 ? 1 : MaxSortKey() + 1;
  TChildRecord* r = record.release();
  Items.Add(r);
  // An append keeps the generation: the cached maximum stays valid.
  FMaxKey = r->SortKey;
  FMaxCount = Items.Count();
  return r;
}

int TChildren::IndexOf(const TIndividual* individual) const {
  for (int i = 0; i < Items.Count(); ++i)
    if (Items.Items(i)->Child == individual) return i;
  return -1;
}

void TChildren::Remove(const TIndividual* individual) {
  int i = IndexOf(individual);
  if (i >= 0) Delete(i);
}

void TChildren::RemoveAll(const TIndividual* individual) {
  for (int i = Items.Count(); i-- > 0;)
    if (Items.Items(i)->Child == individual) Delete(i);
}

void TChildren::Delete(int i) {
  TChildRecord* record = Items.Items(i);
  Items.Delete(i);
  delete record;
}

void TChildren::Sort() { Items.Sort(CompareChildren); }

// --- orderings ---------------------------------------------------------------

namespace {
// The event that dates a child (BIRT, else CHR) or a family (MARR, else DIV).
const TEvent* FirstOf(const TEvents& events, int kind, int fallbackKind) {
  if (const TEvent* e = FindEvent(&events, kind)) return e;
  return FindEvent(&events, fallbackKind);
}
}  // namespace

int CompareChildren(const TChildRecord* a, const TChildRecord* b) {
  if (a == b) return 0;
  const TEvent* ea = a->Child ? FirstOf(a->Child->Events, ekBIRT, ekCHR) : nullptr;
  const TEvent* eb = b->Child ? FirstOf(b->Child->Events, ekBIRT, ekCHR) : nullptr;
  if (ea && eb) {
    if (int c = CompareDates(ea->Date, eb->Date); c != 0) return c;
  }
  return a->SortKey < b->SortKey ? -1 : (a->SortKey > b->SortKey ? 1 : 0);
}

int CompareFamilies(const TFamily* a, const TFamily* b) {
  if (a == b) return 0;
  const TEvent* ea = FirstOf(a->Events, ekMARR, ekDIV);
  const TEvent* eb = FirstOf(b->Events, ekMARR, ekDIV);
  if (ea && eb) {
    if (int c = CompareDates(ea->Date, eb->Date); c != 0) return c;
  }
  // The tree's list is long: its positions come from a cache, not a search.
  if (!CurrentTree) return 0;
  const int pa = CurrentTree->Families.CachedIndexOf(a);
  const int pb = CurrentTree->Families.CachedIndexOf(b);
  return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

void SortSpouseFamilies(TFamilies& families) { families.Sort(CompareFamilies); }

// --- the family --------------------------------------------------------------

void TFamilyXREF::AddChildXref(std::string_view xref, std::string_view fatherRelation,
                               std::string_view motherRelation, std::string_view note) {
  ChildXrefs.push_back(xref);
  if (fatherRelation != "1") LastChildEntry(FatherRelations) = fatherRelation;
  if (motherRelation != "1") LastChildEntry(MotherRelations) = motherRelation;
  if (!note.empty()) LastChildEntry(ChildNotes) = note;
}

TCompactText& TFamilyXREF::ChildEntry(TTextList& list, std::size_t i) {
  const std::string_view fill = &list == &ChildNotes ? std::string_view() : std::string_view("1");
  while (list.size() <= i) list.emplace_back(fill);
  return list[i];
}

int TFamilyXREF::ChildXrefIndex(std::string_view xref) const {
  // A family of a few children is searched in place: a map for each family
  // would cost every family of a large tree a block per child while its
  // persons are resolved.
  if (ChildXrefs.size() <= ShortChildList) {
    for (std::size_t i = 0; i < ChildXrefs.size(); ++i)
      if (SameIgnoringCase(ChildXrefs[i], xref)) return static_cast<int>(i);
    return -1;
  }
  const TTransientBlocks transient;  // the keys live as long as the pending lists
  const TFamilyPendingBlocks ofFamily;
  if (!ChildXrefKeys) ChildXrefKeys = std::make_unique<TChildXrefKeys>();
  TChildXrefKeys& keys = *ChildXrefKeys;
  if (keys.Covered > ChildXrefs.size()) {  // the list was cut: start again
    keys.Positions.clear();
    keys.Covered = 0;
  }
  for (; keys.Covered < ChildXrefs.size(); ++keys.Covered)
    keys.Positions.try_emplace(UpCaseString(ChildXrefs[keys.Covered]), keys.Covered);
  const auto found = keys.Positions.find(UpCaseString(xref));
  return found == keys.Positions.end() ? -1 : static_cast<int>(found->second);
}

TFamily::TFamily(std::string xref) : TRecordWithGUID(std::move(xref)) {
  RegisterIn(&TFamTree::Families, this);
}

TFamily::~TFamily() {
  if (CurrentTree) ForgetInXrefIndex(CurrentTree->Families, Xref, this);
  if (XrefData) {
    for (TIndividual* p : XrefData->ClaimingChildren) p->ParentFamilies.RemoveAll(this);
    for (TIndividual* p : XrefData->ClaimingSpouses) p->SpouseFamilies.RemoveAll(this);
    FreeXrefData();
  }
  Events.FreeAll();
  // A child or partner may list the family more than once: leave no entry behind.
  for (int i = Children.Count(); i-- > 0;)
    if (TIndividual* child = Children.ChildAt(i)) child->ParentFamilies.RemoveAll(this);
  Children.Items.FreeAll();
  if (Husband) Husband->SpouseFamilies.RemoveAll(this);
  if (Wife) Wife->SpouseFamilies.RemoveAll(this);
  Husband = Wife = nullptr;
  // A task about the family would otherwise point at a freed record.
  if (CurrentTree) CurrentTree->Tasks.FreeTasksOf(this);
  UnregisterFrom(&TFamTree::Families, this);
}

void TFamily::CreateXrefData() {
  const TTransientBlocks transient;
  const TFamilyPendingBlocks ofFamily;
  XrefData = std::make_unique<TFamilyXREF>();
}

namespace {
// A relation text of the reader as a code 0..5; a text that is no such number
// (the reader writes none) counts as the default, natural.
int RelationCode(const TTextList& texts, std::size_t i) {
  if (i >= texts.size()) return crNatural;
  const std::string_view t = texts[i];
  int code = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), code);
  if (ec != std::errc() || end != t.data() + t.size() || code < 0 || code >= ChildRelationCount) return crNatural;
  return code;
}
}  // namespace

void TFamily::ResolveXrefs(std::vector<TIndividual*>* gainedPartners) {
  if (!XrefData || !CurrentTree) return;
  const TFamTree& tree = *CurrentTree;
  TFamilyXREF& data = *XrefData;

  // 1-2. Partners, and the family in their spouse families.
  Wife = data.WifeXref.empty() ? nullptr : tree.Individuals.FindByXref(data.WifeXref);
  Husband = data.HusbandXref.empty() ? nullptr : tree.Individuals.FindByXref(data.HusbandXref);
  // The persons whose lists hold the family already are those that claimed
  // it while they were resolved, so no partner's list (of any length) is searched.
  const auto claimed = [&data](const TIndividual* p) {
    return std::find(data.ClaimingSpouses.begin(), data.ClaimingSpouses.end(), p) != data.ClaimingSpouses.end();
  };
  for (TIndividual* partner : {Wife, Husband == Wife ? nullptr : Husband}) {
    if (!partner || claimed(partner)) continue;
    partner->SpouseFamilies.Add(this);
    if (gainedPartners) gainedPartners->push_back(partner);
  }

  // 3. A woman as husband or a man as wife changes sides.
  const char h = Husband ? Husband->SexLetter().front() : '?';
  const char w = Wife ? Wife->SexLetter().front() : '?';
  if ((h == 'F' && w != 'F') || (w == 'M' && h != 'M')) std::swap(Husband, Wife);

  // 4. Children, with their relations and the note of each child line.
  for (std::size_t i = 0; i < data.ChildXrefs.size(); ++i) {
    TIndividual* child = tree.Individuals.FindByXref(data.ChildXrefs[i]);
    if (!child) continue;
    Children.Add(child, RelationCode(data.FatherRelations, i), RelationCode(data.MotherRelations, i));
    if (!child->ParentFamilies.Contains(this)) child->ParentFamilies.Add(this);
    if (i < data.ChildNotes.size() && !data.ChildNotes[i].empty())
      child->AddNote(NewNoteWithLine("@TEMPORARY@", data.ChildNotes[i]));
  }

  // Persons that claimed to be a child are children; persons that claimed a
  // partner slot another person holds now lose the family.
  if (!data.ClaimingChildren.empty()) {
    std::unordered_set<const TIndividual*> listed;
    for (const TChildRecord* r : Children.Items) listed.insert(r->Child);
    for (TIndividual* p : data.ClaimingChildren)
      if (listed.insert(p).second) Children.Add(p, crNatural, crNatural);
  }
  for (TIndividual* p : data.ClaimingSpouses)
    if (p != Husband && p != Wife) p->SpouseFamilies.RemoveAll(this);
  data.ClaimingChildren.clear();
  data.ClaimingSpouses.clear();

  // 5-6. Citations, notes and objects.
  ResolveCitationList(Citations(), this);
  for (std::string_view t : data.NoteXrefs) AddNote(tree.Notes.FindByXref(t));
  for (std::string_view t : data.MediaXrefs) AddMedia(tree.Multimedia.FindByXref(t));

  // 7. Events.
  for (int i = 0, n = Events.Count(); i < n; ++i) Events.Items(i)->ResolveXrefs(this);

  // 8. Status from the events.
  if (Status == fsNotStated && FindEvent(&Events, ekMARR)) Status = fsMarried;
  if (Status < fsNotMarried && FindEvent(&Events, ekDIV)) Status = fsDivorced;

  // 9. Empty events go; events and children in order.
  FreeEmptyEvents(Events);
  SortEvents(&Events);
  Children.Sort();
}

void TFamily::FreeXrefData() {
  Xref.clear();
  XrefData.reset();
  FreeCitationListXrefData(Citations());
  for (TEvent* e : Events) e->FreeXrefData();
  NormalizePreferred(&Events);
}

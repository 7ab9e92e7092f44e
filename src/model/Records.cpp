#include "model/Records.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/TreeLists.h"
#include "platform/Guid.h"

void RaiseListIndexError(int index, int count) {
  throw EListError("List index out of bounds (" + std::to_string(index) + "), count " + std::to_string(count));
}

// --- notes -------------------------------------------------------------------

namespace {
// Whether item is in the list: a plain search for short lists, the list's
// position cache (kept up to date on appends) for long ones, so that
// attaching many notes or objects to one record stays linear overall.
template <class T>
bool AlreadyListed(const TList<T>& list, const T* item) {
  constexpr int ShortList = 16;
  return list.Count() <= ShortList ? list.Contains(item) : list.CachedIndexOf(item) >= 0;
}
}  // namespace

TRecord::TExtras::TExtras() = default;
TRecord::TExtras::~TExtras() = default;

TRecordWithNotes::TRecordWithNotes(std::string xref) : TRecord(std::move(xref)) {}

TRecordWithNotes::~TRecordWithNotes() {
  // References only: the notes belong to the tree.
  if (TExtras* extras = ExtrasIfAny()) extras->NoteRefs.reset();
}

void TRecordWithNotes::AddNote(TNote* note) {
  if (note == nullptr) return;
  auto& notes = Extras().NoteRefs;
  if (!notes) notes = std::make_unique<TNotes>();
  if (!AlreadyListed(*notes, note)) notes->Add(note);
}

void TRecordWithNotes::RemoveNote(TNote* note) {
  if (note == nullptr || !NoteRefs()) return;
  NoteRefs()->RemoveAll(note);
}

int TRecordWithNotes::NoteCount() const { return NoteRefs() ? NoteRefs()->Count() : 0; }

TNote* TRecordWithNotes::NoteAt(int i) const {
  if (i < 0 || i >= NoteCount()) return nullptr;
  return NoteRefs()->Items(i);
}

// --- multimedia links --------------------------------------------------------

TRecordWithMMandNotes::TRecordWithMMandNotes(std::string xref) : TRecordWithNotes(std::move(xref)) {}

TRecordWithMMandNotes::~TRecordWithMMandNotes() {
  // References only: the objects belong to the tree.
  if (TExtras* extras = ExtrasIfAny()) extras->MediaRefs.reset();
}

void TRecordWithMMandNotes::AddMedia(TMultimedia* object) {
  if (object == nullptr) return;
  auto& objects = Extras().MediaRefs;
  if (!objects) objects = std::make_unique<TMultimedias>();
  if (!AlreadyListed(*objects, object)) objects->Add(object);
}

void TRecordWithMMandNotes::RemoveMedia(TMultimedia* object) {
  if (object == nullptr || !MediaRefs()) return;
  MediaRefs()->RemoveAll(object);
}

int TRecordWithMMandNotes::MediaCount() const { return MediaRefs() ? MediaRefs()->Count() : 0; }

TMultimedia* TRecordWithMMandNotes::MediaAt(int i) const {
  if (i < 0 || i >= MediaCount()) return nullptr;
  return MediaRefs()->Items(i);
}

// --- citations ---------------------------------------------------------------

TRecordWithMMandNotesAndSources::TRecordWithMMandNotesAndSources(std::string xref)
    : TRecordWithMMandNotes(std::move(xref)) {}

// The owning list frees the citations from the last to the first, before
// the parts of the record they derive from end.
TRecordWithMMandNotesAndSources::~TRecordWithMMandNotesAndSources() {
  if (TExtras* extras = ExtrasIfAny()) extras->Citations.reset();
}

TSourceCit* TRecordWithMMandNotesAndSources::AddCitation(std::unique_ptr<TSourceCit> citation) {
  if (!citation) return nullptr;
  auto& citations = Extras().Citations;
  if (!citations) citations = std::make_unique<TSourceCits>();
  TSourceCit* c = citation.release();
  // A citation this record already holds stays once (and owned once).
  if (!AlreadyListed(*citations, c)) citations->Add(c);
  return c;
}

void TRecordWithMMandNotesAndSources::DeleteCitation(TSourceCit* citation) {
  if (citation != nullptr && Citations()) Citations()->DeleteItem(citation);
}

int TRecordWithMMandNotesAndSources::CitationCount() const { return Citations() ? Citations()->Count() : 0; }

TSourceCit* TRecordWithMMandNotesAndSources::CitationAt(int i) const {
  if (i < 0 || i >= CitationCount()) return nullptr;
  return Citations()->Items(i);
}

// --- unique identifiers ------------------------------------------------------

void TUidList::push_back(const TUidBlock& uid) {
  const std::size_t count = size();
  if (count == std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many identifiers");
  auto block = std::make_unique_for_overwrite<std::byte[]>(HeadSize + (count + 1) * sizeof(TUidBlock));
  ::new (block.get()) THead{static_cast<std::uint32_t>(count + 1)};
  auto* uids = reinterpret_cast<TUidBlock*>(block.get() + HeadSize);
  std::uninitialized_copy(begin(), end(), uids);
  ::new (uids + count) TUidBlock(uid);
  Block = std::move(block);
}

TRecordWithGUID::TRecordWithGUID(std::string xref) : TRecordWithMMandNotesAndSources(std::move(xref)) {}
TRecordWithGUID::~TRecordWithGUID() = default;

namespace {
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;  // any other character counts as 0
}
}  // namespace

void TRecordWithGUID::AddUidText(std::string_view text) {
  if (text.empty()) return;
  TUidBlock block{};
  std::size_t filled = 0;
  // The braces and dashes of an identifier written as a GUID
  // ("{01234567-89AB-...}") separate its digits and are passed over;
  // counted as digits they would shift every digit after them.
  int high = -1;  // the first digit of a pair, -1 before it
  for (std::size_t i = 0; i < text.size() && filled < block.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '}' || c == '-') continue;
    if (high < 0) {
      high = HexDigitValue(c);
    } else {
      block[filled++] = static_cast<std::uint8_t>(high * 16 + HexDigitValue(c));
      high = -1;
    }
  }
  // An identifier of zeros alone (from "n/a", say) names nothing and would
  // make every record that holds it the same one.
  if (block == TUidBlock{}) return;
  for (const TUidBlock& held : Uids)
    if (held == block) return;
  Uids.push_back(block);
}

TUidChars TRecordWithGUID::UidChars(int i) const {
  TUidChars text{};
  if (i < 0 || i >= UidCount()) return text;
  static const char digits[] = "0123456789ABCDEF";
  char* out = text.data();
  for (std::uint8_t b : Uids[static_cast<std::size_t>(i)]) {
    *out++ = digits[b >> 4];
    *out++ = digits[b & 15];
  }
  return text;
}

std::string TRecordWithGUID::UidText(int i) const {
  if (i < 0 || i >= UidCount()) return {};
  const TUidChars text = UidChars(i);
  return std::string(text.data(), text.size());
}

int TRecordWithGUID::NewUid() {
  const TGuid g = CreateGuid();
  TUidBlock block{};
  // The GUID's bytes in memory order: the first field as 4 bytes and the next
  // two as 2 bytes each, least significant first, then the 8 remaining bytes;
  // the last two bytes of the block stay 0.
  for (int k = 0; k < 4; ++k) block[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(g.D1 >> (8 * k));
  for (int k = 0; k < 2; ++k) block[static_cast<std::size_t>(4 + k)] = static_cast<std::uint8_t>(g.D2 >> (8 * k));
  for (int k = 0; k < 2; ++k) block[static_cast<std::size_t>(6 + k)] = static_cast<std::uint8_t>(g.D3 >> (8 * k));
  for (int k = 0; k < 8; ++k) block[static_cast<std::size_t>(8 + k)] = g.D4[k];
  Uids.push_back(block);
  return UidCount() - 1;
}

std::string TRecordWithGUID::FirstUidText() {
  if (UidCount() == 0) NewUid();
  return UidText(0);
}

// --- text helpers ------------------------------------------------------------

TPropertyPath SplitPropertyPath(std::string_view path) {
  TPropertyPath result;
  const bool quoted = !path.empty() && path.front() == '"';
  const std::size_t dot = path.find('.');
  if (dot == std::string_view::npos || quoted) {
    result.Name = std::string(path);
  } else {
    result.Name = std::string(path.substr(0, dot));
    result.Rest = std::string(path.substr(dot + 1));
  }
  result.Index = "1";
  if (!quoted) {
    const std::size_t open = result.Name.find('[');
    if (open != std::string::npos) {
      const std::size_t close = result.Name.find(']');
      // Without a closing bracket after the opening one the index is empty.
      result.Index = close != std::string::npos && close > open ? result.Name.substr(open + 1, close - open - 1)
                                                                : std::string();
      result.Name.resize(open);
    }
  }
  return result;
}

std::string RemoveUnderscores(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != '_') result += c;
  return result;
}

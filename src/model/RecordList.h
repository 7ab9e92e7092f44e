// TList: the ordered pointer list behind every record list of the model, and
// TFirstMatchIndex, a lookup that answers "the first element with this key"
// without walking the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/StringHashTable.h"

// The index error of typed element access outside 0..Count-1.
class EListError : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

[[noreturn]] void RaiseListIndexError(int index, int count);

// The storage of a record list: a growable array of pointers in 16 bytes (the
// block's address, the count and the capacity), where a std::vector takes 24.
// A person holds several such lists, and a tree holds millions of persons.
// The block can begin with one pointer more, a header that the list keeps its
// seldom made state in.
template <class T>
class TPointerArray {
public:
  TPointerArray() = default;
  TPointerArray(const TPointerArray&) = delete;
  TPointerArray& operator=(const TPointerArray&) = delete;
  ~TPointerArray() { Free(); }

  std::size_t size() const { return Size; }
  bool empty() const { return Size == 0; }
  T** data() { return Items; }
  T* const* data() const { return Items; }
  T** begin() { return Items; }
  T** end() { return Items + Size; }
  T* const* begin() const { return Items; }
  T* const* end() const { return Items + Size; }
  T*& operator[](std::size_t i) { return Items[i]; }
  T* operator[](std::size_t i) const { return Items[i]; }
  T* back() const { return Items[Size - 1]; }

  void reserve(std::size_t n) {
    if (n > Capacity()) Grow(n);
  }
  void push_back(T* item) {
    if (Size == Capacity()) {
      if (Size == MaxSize) throw std::length_error("list too long");
      Grow(Capacity() == 0 ? 1 : std::min(2 * Capacity(), MaxSize));
    }
    Items[Size++] = item;
  }
  void pop_back() { --Size; }
  void insert(std::size_t i, T* item) {
    push_back(item);
    std::copy_backward(begin() + i, end() - 1, end());
    Items[i] = item;
  }
  void erase(std::size_t i) {
    std::copy(begin() + i + 1, end(), begin() + i);
    --Size;
  }
  // Keeps the first n entries; a larger n appends null pointers.
  void resize(std::size_t n) {
    reserve(n);
    if (n > Size) std::fill(end(), begin() + n, nullptr);
    Size = static_cast<std::uint32_t>(n);
  }
  // Empties the array and gives its items' room back; the header stays.
  void clear() {
    if (!HasHeader()) {
      Free();
      Items = nullptr;
      Cap = 0;
    } else if (Capacity() != 0) {
      Reallocate(0);
    }
    Size = 0;
  }

  // A slot in front of the items that the owner of the array keeps for
  // itself: room for it is made only once it is set, so that the many arrays
  // that need none pay nothing. nullptr until set. Making the room moves the
  // items to a block just large enough for them: an array gets its header
  // late, mostly a long list once it is complete (a list of the tree when
  // its index is built), whose room for doubling would stay unused.
  T* Header() const { return HasHeader() ? Items[-1] : nullptr; }
  void SetHeader(T* value) {
    if (!HasHeader()) Reallocate(Size, true);
    Items[-1] = value;
  }

private:
  static constexpr std::size_t MaxSize = 0x7FFFFFFFu;  // Count() is an int
  static constexpr std::uint32_t HeaderFlag = 0x80000000u;  // in Cap: the block begins with the header slot
  static_assert(MaxSize < HeaderFlag);

  bool HasHeader() const { return (Cap & HeaderFlag) != 0; }
  std::size_t Capacity() const { return Cap & ~HeaderFlag; }
  void Grow(std::size_t n) {
    if (n > MaxSize) throw std::length_error("list too long");
    Reallocate(n);
  }
  // A new block for n items (and the header, when withHeader or kept); the items and the header move along.
  void Reallocate(std::size_t n, bool withHeader = false) {
    const bool header = withHeader || HasHeader();
    T** block = std::allocator<T*>().allocate(n + (header ? 1 : 0)) + (header ? 1 : 0);
    if (header) block[-1] = Header();
    std::copy(begin(), begin() + std::min<std::size_t>(Size, n), block);
    Free();
    Items = block;
    Cap = static_cast<std::uint32_t>(n) | (header ? HeaderFlag : 0);
  }
  void Free() {
    if (Items == nullptr) return;
    const std::size_t header = HasHeader() ? 1 : 0;
    std::allocator<T*>().deallocate(Items - header, Capacity() + header);
  }

  T** Items = nullptr;     // Cap items, of which Size are used; the header in front when HeaderFlag is set
  std::uint32_t Size = 0;
  std::uint32_t Cap = 0;  // the capacity, and HeaderFlag
};

// An ordered list of non-owning pointers. Classes that own their elements
// delete them in their own destructor. Every change other than an append at
// the end bumps the list's generation, so caches of positions or keys can tell
// when they must be rebuilt.
template <class T>
class TList {
public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  ~TList() { std::unique_ptr<TState> state(StateIfAny()); }

  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsEmptyList() const { return FItems.empty(); }
  T* Items(int i) const {
    if (i < 0 || i >= Count()) RaiseListIndexError(i, Count());
    return FItems[static_cast<std::size_t>(i)];
  }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }

  void Add(T* item) { FItems.push_back(item); }
  void Reserve(int n) { FItems.reserve(static_cast<std::size_t>(std::max(n, 0))); }
  void Insert(int i, T* item) {
    if (i < 0 || i > Count()) RaiseListIndexError(i, Count());
    FItems.insert(static_cast<std::size_t>(i), item);
    Changed();
  }
  // Removes the entry at i (the element itself is not freed).
  void Delete(int i) {
    if (i < 0 || i >= Count()) RaiseListIndexError(i, Count());
    FItems.erase(static_cast<std::size_t>(i));
    Changed();
  }
  void Exchange(int i, int j) {
    if (i < 0 || i >= Count()) RaiseListIndexError(i, Count());
    if (j < 0 || j >= Count()) RaiseListIndexError(j, Count());
    std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(j)]);
    Changed();
  }
  int IndexOf(const T* item) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i] == item) return static_cast<int>(i);
    return -1;
  }
  bool Contains(const T* item) const { return IndexOf(item) >= 0; }
  // Removes the first occurrence; returns its former index or -1.
  int Remove(const T* item) {
    int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  // Removes the last occurrence, searching from the back: records leave the
  // tree lists this way, so that freeing a list from its end costs O(1) each.
  int RemoveFromBack(const T* item) {
    for (std::size_t i = FItems.size(); i-- > 0;)
      if (FItems[i] == item) {
        if (i + 1 == FItems.size()) {
          FItems.pop_back();  // the common case keeps the cached positions of the rest
          if (TState* state = StateIfAny(); state && state->Cache && state->Cache->Covered == i + 1) {
            TPositionCache& c = *state->Cache;
            auto it = c.Positions.find(item);
            if (it != c.Positions.end() && it->second == static_cast<int>(i)) c.Positions.erase(it);
            c.Covered = i;
          }
        } else {
          FItems.erase(i);
          Changed();
        }
        return static_cast<int>(i);
      }
    return -1;
  }
  // Removes every occurrence.
  void RemoveAll(const T* item) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i] != item) FItems[out++] = FItems[i];
    if (out != FItems.size()) {
      FItems.resize(out);
      Changed();
    }
  }
  void Clear() {
    FItems.clear();
    Changed();
  }

  // The position of item as IndexOf gives it, answered from a cache that is
  // extended on appends and rebuilt after any other change: for long lists
  // that are asked often (a family's place in the tree's family list).
  int CachedIndexOf(const T* item) const {
    TState& state = EnsureState();
    if (!state.Cache) state.Cache = std::make_unique<TPositionCache>();
    TPositionCache& c = *state.Cache;
    if (c.Generation != state.Generation) {
      c.Positions.clear();
      c.Covered = 0;
      c.Generation = state.Generation;
    }
    if (c.Covered > FItems.size()) {
      c.Positions.clear();
      c.Covered = 0;
    }
    for (; c.Covered < FItems.size(); ++c.Covered)
      c.Positions.try_emplace(FItems[c.Covered], static_cast<int>(c.Covered));
    auto it = c.Positions.find(item);
    return it == c.Positions.end() ? -1 : it->second;
  }

  // Sorts with a three-way comparison (negative, zero, positive) by a stable
  // merge sort: the comparisons of the model are not strict weak orderings (an
  // unknown date part compares equal to everything), which a merge sort
  // tolerates without ever reading outside the list. The short lists of a
  // record (its events, above all) sort in a buffer on the stack.
  template <class Compare>
  void Sort(Compare compare) {
    const std::size_t n = FItems.size();
    if (n < 2) return;
    constexpr std::size_t SmallList = 32;
    T* small[SmallList];
    std::vector<T*> large;
    if (n > SmallList) large.resize(n);
    T** from = FItems.data();
    T** to = n > SmallList ? large.data() : small;
    for (std::size_t width = 1; width < n; width *= 2) {
      for (std::size_t lo = 0; lo < n; lo += 2 * width) {
        std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
        std::size_t a = lo, b = mid, k = lo;
        while (a < mid && b < hi) to[k++] = compare(from[b], from[a]) < 0 ? from[b++] : from[a++];
        while (a < mid) to[k++] = from[a++];
        while (b < hi) to[k++] = from[b++];
      }
      std::swap(from, to);
    }
    if (from != FItems.data()) std::copy(from, from + n, FItems.data());
    Changed();
  }

  T* const* begin() const { return FItems.begin(); }
  T* const* end() const { return FItems.end(); }
  // Counts the changes other than appends at the end, from the first time it
  // is asked: a cache can only hold a generation it was given.
  std::uint64_t ListGeneration() const { return EnsureState().Generation; }

protected:
  // To be called after every change other than an append at the end.
  void Changed() {
    if (TState* state = StateIfAny()) ++state->Generation;
  }
  // The index that a list of the tree's records keeps while it is built
  // (nullptr otherwise). It lives with the rest of the list's seldom made
  // state, so that the many short lists of the same type (a person's
  // families, say) carry no room for one.
  TStringHashTable* Index() const {
    const TState* state = StateIfAny();
    return state ? state->Index.get() : nullptr;
  }
  void SetIndex(std::unique_ptr<TStringHashTable> index) {
    if (index || StateIfAny()) EnsureState().Index = std::move(index);
  }
  // Makes the state that an index is kept in, before the index is built:
  // making it moves the items to a new block, and so the old block is free
  // again before the index takes its blocks, instead of both being held at
  // once beside the whole index.
  void PrepareIndex() { EnsureState(); }

  TPointerArray<T> FItems;

private:
  // The positions CachedIndexOf answers from. Only a few long lists are asked
  // (the tree's family list): the cache is made on the first question, so that
  // the many short lists every record holds stay small.
  struct TPositionCache {
    std::unordered_map<const T*, int> Positions;
    std::size_t Covered = 0;
    std::uint64_t Generation = 0;
  };
  // The generation, the position cache and the index, made when first asked
  // for: the many short lists every record holds are never asked, and take 16
  // bytes each.
  struct TState {
    std::uint64_t Generation = 0;
    std::unique_ptr<TPositionCache> Cache;
    std::unique_ptr<TStringHashTable> Index;
  };
  // The state lives in the header of the items' block, made on first use.
  TState* StateIfAny() const { return reinterpret_cast<TState*>(FItems.Header()); }
  TState& EnsureState() const {
    if (TState* state = StateIfAny()) return *state;
    auto state = std::make_unique<TState>();
    // The header is the list's own bookkeeping, which a const query may make.
    const_cast<TPointerArray<T>&>(FItems).SetHeader(reinterpret_cast<T*>(state.get()));
    return *state.release();
  }
};

// A list that owns its elements and deletes them from the last to the first.
template <class T>
class TOwningList : public TList<T> {
public:
  TOwningList() = default;
  ~TOwningList() { FreeAll(); }
  // Deletes every element, from the last to the first.
  void FreeAll() {
    while (!this->FItems.empty()) {
      T* item = this->FItems.back();
      this->FItems.pop_back();
      delete item;
    }
    this->Changed();
  }
  // Removes the element from the list and deletes it; false when not there.
  bool DeleteItem(T* item) {
    if (this->Remove(item) < 0) return false;
    delete item;
    return true;
  }
};

// Answers "the first element of the list whose key is k", exactly as a linear
// search from the front would, without the walk. The map is extended with the
// elements appended since the last question and rebuilt after any other change
// to the list. Keys are read when an element is first indexed: code that changes
// the key of a listed element calls Invalidate, or KeyChanged when it knows the
// old key (a hit whose key has changed is detected and triggers a rebuild by
// itself).
template <class T, class KeyOf>
class TFirstMatchIndex {
public:
  explicit TFirstMatchIndex(KeyOf keyOf = KeyOf()) : FKeyOf(keyOf) {}

  T* Find(const TList<T>& list, std::string_view key) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
      Refresh(list);
      auto it = Map.find(key);
      if (it == Map.end()) return nullptr;
      if (std::string_view(FKeyOf(*it->second.Item)) == key) return it->second.Item;
      Invalidate();
    }
    return nullptr;
  }
  // Whether the element at position has been read into the map: only then
  // does a change of its key need Invalidate.
  bool Indexed(const TList<T>& list, int position) const {
    return Valid && Generation == list.ListGeneration() && position >= 0 &&
           static_cast<std::size_t>(position) < Covered;
  }
  void Invalidate() const {
    if (!Valid) return;  // already cleared: repeated calls between two lookups cost nothing
    Map.clear();
    Covered = 0;
    Valid = false;
  }
  // The key of item changed from oldKey while the list stayed as it was. When
  // item was the only element indexed under oldKey, the map is updated in
  // place; otherwise it is rebuilt at the next question. So a key that
  // changes again and again costs no rebuild each time.
  void KeyChanged(const TList<T>& list, const T* item, std::string_view oldKey) const {
    if (!Valid || Generation != list.ListGeneration()) return;  // rebuilt at the next question anyway
    auto it = Map.find(oldKey);
    if (it == Map.end() || it->second.Item != item || it->second.Count != 1) {
      Invalidate();
      return;
    }
    const TEntry moved = it->second;
    Map.erase(it);
    auto [entry, isNew] = Map.try_emplace(std::string(FKeyOf(*moved.Item)), moved);
    if (isNew) return;
    ++entry->second.Count;
    if (moved.Position < entry->second.Position) {
      entry->second.Item = moved.Item;
      entry->second.Position = moved.Position;
    }
  }

private:
  void Refresh(const TList<T>& list) const {
    if (!Valid || Generation != list.ListGeneration() || Covered > static_cast<std::size_t>(list.Count())) {
      Map.clear();
      Covered = 0;
      Generation = list.ListGeneration();
      Valid = true;
    }
    for (; Covered < static_cast<std::size_t>(list.Count()); ++Covered) {
      T* item = list.Items(static_cast<int>(Covered));
      auto [entry, isNew] = Map.try_emplace(std::string(FKeyOf(*item)), TEntry{item, Covered, 1});
      if (!isNew) ++entry->second.Count;
    }
  }

  // The first element under a key, its position, and how many indexed
  // elements have that key.
  struct TEntry {
    T* Item;
    std::size_t Position;
    std::size_t Count;
  };

  // Hashes std::string and std::string_view alike, so that a lookup by a view
  // does not copy the key into a string first.
  struct TKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };

  KeyOf FKeyOf;
  mutable std::unordered_map<std::string, TEntry, TKeyHash, std::equal_to<>> Map;
  mutable std::size_t Covered = 0;
  mutable std::uint64_t Generation = 0;
  mutable bool Valid = false;
};

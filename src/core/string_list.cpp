/*
 * Keeps a list of shared text lines, each paired with an object pointer that the list deletes when
 * it owns objects. Every change is bracketed by Changing and Changed, which raise OnChanging and
 * OnChange only while no update is open. A sorted list places new lines by the binary search in
 * Find and refuses positional writes. Assign and AssignTaking copy or swap the item vector
 * directly between plain unsorted lists, and otherwise go through the base class.
 */
#include <algorithm>
#include <numeric>

#include <typeinfo>

#include "core/exceptions.h"
#include "core/rtti.h"
#include "core/scope_exit.h"
#include "core/strings.h"

const TClassType& TStringList::StaticClassType() {
  static const TClassType T(u"TStringList", &TStrings::StaticClassType(), [](TClassType& C) {
    C.Create = [](TObject*) -> TObject* { return new TStringList; };
  });
  return T;
}

TStringList::~TStringList() {
  OnChange = {};
  OnChanging = {};
  if (FOwnsObjects)
    for (Item& I : FItems) delete I.O;
}

String TStringList::Get(int Index) const {
  return Shared(Index).Str();
}

const TSharedText& TStringList::Shared(int Index) const {
  if (Index < 0 || Index >= Count()) Error(Index);
  return FItems[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const String& S) {
  if (FSorted) throw EStringListError(SSortedListError);
  if (Index < 0 || Index >= Count()) Error(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].S = TSharedText(S);
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= Count()) Error(Index);
  return FItems[static_cast<size_t>(Index)].O;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  if (Index < 0 || Index >= Count()) Error(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].O = AObject;
  Changed();
}

int TStringList::Add(const String& S) {
  return AddObject(S, nullptr);
}

int TStringList::AddObject(const String& S, TObject* AObject) {
  int Index = Count();
  // Find sets Index to the insertion point even without a match, while an unsorted list appends at
  // Count(). With dupAccept an equal line goes before the existing equal ones: adding b to a, b,
  // b, c inserts it at 1.
  if (FSorted && Find(S, Index)) {
    if (FDuplicates == TDuplicates::dupIgnore) return Index;
    if (FDuplicates == TDuplicates::dupError) throw EStringListError(SDuplicateString);
  }
  InsertItem(Index, TSharedText(S), AObject);
  return Index;
}

int TStringList::AddShared(TSharedText S, TObject* AObject) {
  int Index = Count();
  if (FSorted && Find(S.View(), Index)) {
    if (FDuplicates == TDuplicates::dupIgnore) return Index;
    if (FDuplicates == TDuplicates::dupError) throw EStringListError(SDuplicateString);
  }
  InsertItem(Index, std::move(S), AObject);
  return Index;
}

void TStringList::Insert(int Index, const String& S) {
  InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
  if (FSorted) throw EStringListError(SSortedListError);
  if (Index < 0 || Index > Count()) Error(Index);
  InsertItem(Index, TSharedText(S), AObject);
}

void TStringList::InsertItem(int Index, TSharedText S, TObject* O) {
  Changing();
  FItems.insert(FItems.begin() + Index, Item{std::move(S), O});
  Changed();
}

void TStringList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) Error(Index);
  Changing();
  TObject* O = FItems[static_cast<size_t>(Index)].O;
  FItems.erase(FItems.begin() + Index);
  // The item leaves the vector before its object is deleted, so the list no longer holds the
  // pointer when Changed runs.
  if (FOwnsObjects) delete O;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  // The items are moved out before any object is deleted, so the list is already empty while the
  // objects' destructors run.
  std::vector<Item> Old;
  Old.swap(FItems);
  if (FOwnsObjects)
    for (Item& I : Old) delete I.O;
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= Count()) Error(Index1);
  if (Index2 < 0 || Index2 >= Count()) Error(Index2);
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int Index;
  return Find(S, Index) ? Index : -1;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == CaseSensitive()) return;
  TStrings::SetCaseSensitive(Value);
  // FSorted is cleared first because SetSorted does nothing when the value is unchanged, and
  // CustomSort does nothing on a sorted list.
  if (FSorted) {  // sort again under the new comparison
    FSorted = false;
    SetSorted(true);
  }
}

bool TStringList::Find(std::u16string_view S, int& Index) const {
  // The lowest index whose item is not less than S.
  int Low = 0, High = Count();
  // For the items a, c, c, e and S = c, Low ends at 1 and Find returns true; for S = d it ends at
  // 3 and returns false.
  while (Low < High) {
    const int Mid = Low + (High - Low) / 2;
    if (CompareStrings(FItems[static_cast<size_t>(Mid)].S.View(), S) < 0)
      Low = Mid + 1;
    else
      High = Mid;
  }
  Index = Low;
  return Low < Count() && CompareStrings(FItems[static_cast<size_t>(Low)].S.View(), S) == 0;
}

void TStringList::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TStringList*>(&Source);
  // Other is null when Source is not a TStringList, and SharesLinesOf then sends the copy to the
  // base class as well.
  if (!SharesLinesOf(Other)) {
    TStrings::Assign(Source);
    return;
  }
  BeginUpdate();
  const TScopeExit Update([this] { EndUpdate(); });
  Clear();
  Changing();
  FItems = Other->FItems;
  Changed();
}

void TStringList::AssignTaking(TStringList& Source) {
  // A source that owns its objects is copied rather than swapped, so it keeps them.
  if (!SharesLinesOf(&Source) || Source.FOwnsObjects) {
    Assign(Source);
    return;
  }
  BeginUpdate();
  const TScopeExit Update([this] { EndUpdate(); });
  Clear();
  Changing();
  // Clear has just emptied this list, so the swap leaves Source empty.
  FItems.swap(Source.FItems);
  Changed();
}

bool TStringList::SharesLinesOf(const TStringList* Other) const {
  // A sorted list places each line by its own order and duplicates rule, and a list of a
  // derived class may take its lines apart as they come (a memo splits line breaks).
  return Other && Other != this && !FSorted && typeid(*this) == typeid(TStringList);
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  if (Value) Sort();
  FSorted = Value;
}

// Unlike SetSorted this neither sorts nor checks the order: Find and AddObject then search the
// lines as they were placed.
void TStringList::SetSortedAsPlaced() {
  if (FSorted) return;
  Changing();
  FSorted = true;
  Changed();
}

void TStringList::Sort() {
  CustomSort([](const TStringList& L, int A, int B) {
    return L.CompareStrings(L.FItems[static_cast<size_t>(A)].S.View(),
                            L.FItems[static_cast<size_t>(B)].S.View());
  });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& Compare) {
  // A sorted list is kept in order by insertion, and fewer than two items cannot move; neither
  // case reports a change.
  if (FSorted || Count() < 2) return;
  // Sort a permutation so that Compare always sees the items where they were; equal items keep
  // their order.
  std::vector<int> Order(FItems.size());
  std::iota(Order.begin(), Order.end(), 0);
  const auto Less = [&](int A, int B) { return Compare(*this, A, B) < 0; };
  // Files and tables mostly come in order already: one pass then tells that nothing moves,
  // and the list still reports a change as any sort does.
  if (std::is_sorted(Order.begin(), Order.end(), Less)) {
    Changing();
    Changed();
    return;
  }
  std::stable_sort(Order.begin(), Order.end(), Less);
  Changing();
  std::vector<Item> Sorted;
  Sorted.reserve(FItems.size());
  // Order holds each index once, so each item is moved exactly once: an Order of 2, 0, 1 takes the
  // third item first.
  for (int I : Order) Sorted.push_back(std::move(FItems[static_cast<size_t>(I)]));
  FItems.swap(Sorted);
  Changed();
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

void TStringList::Changing() {
  if (UpdateCount() == 0) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0) OnChange(this);
}

/*
 * Implements the string-list behaviour shared by every subclass, built only on the primitives a
 * subclass supplies: Count, Get, Insert, Delete, Clear, and optionally the object slots. Composite
 * edits (Move, Exchange, Assign, SetText, SetCommaText) run inside one BeginUpdate/EndUpdate
 * bracket, so SetUpdateState is entered once for the whole edit and not once per line. Text
 * round-trips through GetText, which joins lines with CR LF, and SetText, which splits them with
 * ForEachLine. Loading reads the rest of a stream, takes the encoding from a byte-order mark or
 * from the caller, decodes, and passes the text to SetText; saving writes GetText behind the
 * chosen mark.
 */
#include "core/strings.h"

#include <algorithm>
#include <utility>

#include "core/code_page.h"
#include "core/exceptions.h"
#include "core/rtti.h"
#include "core/scope_exit.h"
#include "core/stream.h"

namespace {

// Runs Body between BeginUpdate and EndUpdate, also when Body raises.
template <class Fn>
void WhileUpdating(TStrings& S, Fn Body) {
  // BeginUpdate runs before the guard is built, so the guard's EndUpdate always pairs with it,
  // even when Body throws; brackets nest through the update count.
  S.BeginUpdate();
  const TScopeExit Update([&S] { S.EndUpdate(); });
  Body();
}

}  // namespace

const TClassType& TStrings::StaticClassType() {
  // A function-local static is built once, on first call, with TPersistent's class as its parent.
  static const TClassType T(u"TStrings", &TPersistent::StaticClassType());
  return T;
}

std::u16string_view TStrings::View(int Index, String& Scratch) const {
  // The line is copied into Scratch so that the returned view outlives this call; subclasses that
  // keep their own characters return those instead.
  Scratch = Get(Index);
  return Scratch;
}

void TStrings::Put(int Index, const String& S) {
  // The object is read before Delete removes the slot, and reinserting at the same index keeps
  // both the position and the object.
  TObject* O = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, O);
}

TObject* TStrings::GetObject(int) const {
  // The base keeps no object slots, so an object passed to AddObject or InsertObject through a
  // base-only subclass is dropped.
  return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const String& S) {
  // Appending at Count makes the new line's index equal to the old count, e.g. 3 for a list of
  // three lines.
  const int Index = Count();
  Insert(Index, S);
  return Index;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
  const int Index = Add(S);
  PutObject(Index, AObject);
  return Index;
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  // Same index is a no-op. NewIndex counts after the removal: moving 0 to 2 in [a,b,c] deletes to
  // [b,c], then inserts to give [b,c,a].
  if (CurIndex == NewIndex) return;
  WhileUpdating(*this, [&] {
    const String S = Get(CurIndex);
    TObject* O = GetObject(CurIndex);
    PutObject(CurIndex, nullptr);  // so that a list owning its objects keeps this one
    Delete(CurIndex);
    InsertObject(NewIndex, S, O);
  });
}

void TStrings::Exchange(int Index1, int Index2) {
  WhileUpdating(*this, [&] {
    // Line and object at Index1 are saved before Index1 is overwritten; each Put is followed by
    // PutObject so the swapped objects replace whatever Put left in the slot.
    const String S = Get(Index1);
    TObject* O = GetObject(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, S);
    PutObject(Index2, O);
  });
}

int TStrings::IndexOf(const String& S) const {
  // Linear scan through CompareStrings, so CaseSensitive decides the match; -1 when no line
  // matches.
  for (int I = 0; I < Count(); ++I)
    if (CompareStrings(Get(I), S) == 0) return I;
  return -1;
}

void TStrings::AddStrings(const TStrings& Strings) {
  WhileUpdating(*this, [&] {
    // Objects are copied as pointers, so both lists refer to the same objects.
    for (int I = 0; I < Strings.Count(); ++I) AddObject(Strings.Get(I), Strings.GetObject(I));
  });
}

void TStrings::Assign(const TPersistent& Source) {
  const TStrings* Other = dynamic_cast<const TStrings*>(&Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning to itself must stop here, because Clear would empty the source before it is copied.
  if (Other == this) return;
  WhileUpdating(*this, [&] {
    Clear();
    AddStrings(*Other);
  });
}

void TStrings::AssignTaking(TStringList& Source) {
  // The base copies through Assign, leaving Source unchanged.
  Assign(Source);
}

bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  for (int I = 0; I < Count(); ++I)
    if (Get(I) != Other.Get(I)) return false;
  return true;
}

String TStrings::GetText() const {
  String R;
  for (int I = 0; I < Count(); ++I) {
    R += Get(I);
    // The last line also gets a break: ["a","b"] gives "a\r\nb\r\n", and an empty list gives "".
    R += sLineBreak;
  }
  return R;
}

void TStrings::SetText(const String& Value) {
  WhileUpdating(*this, [&] {
    Clear();
    // "a\r\nb\r\n" gives a and b; "a\n\nb" gives a, an empty line, and b.
    ForEachLine(Value, [this](std::u16string_view Line) { Add(String(Line)); });
  });
}

String TStrings::GetCommaText() const {
  String R;
  for (int I = 0; I < Count(); ++I) {
    const String S = Get(I);
    // An empty item is quoted so it reads back as "" rather than vanishing.
    bool Quote = S.empty();
    for (char16_t C : S)
      if (C <= u' ' || C == u',' || C == u'"') Quote = true;
    if (I > 0) R += u',';
    if (Quote)
      R += u'"' + StringReplaceAll(S, u"\"", u"\"\"") + u'"';
    else
      R += S;
  }
  return R;
}

void TStrings::SetCommaText(const String& Value) {
  const size_t Length = Value.size();
  const auto SkipBlanks = [&](size_t& P) {
    while (P < Length && Value[P] <= u' ') ++P;
  };
  // Trace of `a, "b c",`: a stops at the comma, the quoted item reads b c, and the trailing comma
  // adds an empty item, giving a, "b c", "". Unquoted "a b" gives a and b.
  WhileUpdating(*this, [&] {
    Clear();
    size_t P = 0;
    SkipBlanks(P);
    while (P < Length) {
      String Item;
      if (Value[P] == u'"') {
        // Quoted: doubled quotes stand for one; an unclosed quote runs to the end.
        for (++P; P < Length; ++P) {
          if (Value[P] == u'"') {
            if (P + 1 < Length && Value[P + 1] == u'"') {
              // A doubled quote skips its first half here, and the second is appended below as one
              // literal quote.
              ++P;
            } else {
              // The closing quote is consumed but not appended before leaving the loop.
              ++P;
              break;
            }
          }
          Item += Value[P];
        }
      } else {
        const size_t Start = P;
        while (P < Length && Value[P] > u' ' && Value[P] != u',') ++P;
        Item = Value.substr(Start, P - Start);
      }
      Add(Item);
      SkipBlanks(P);
      if (P < Length && Value[P] == u',') {
        ++P;
        SkipBlanks(P);
        if (P == Length) Add(String());  // a final comma ends with an empty item
      }
    }
  });
}

void TStrings::BeginUpdate() {
  // Only the outermost BeginUpdate calls SetUpdateState(true), and only the matching last
  // EndUpdate calls SetUpdateState(false).
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(std::u16string_view A, std::u16string_view B) const {
  // CompareStr compares code units as they are; CompareText folds case first.
  return FCaseSensitive ? CompareStr(A, B) : CompareText(A, B);
}

void TStrings::Error(int Index) const {
  throw EStringListError(Format(SListIndexError, {int64_t{Index}}));
}

namespace {

String Utf16BEDecode(std::string_view Bytes) {
  // An odd trailing byte is dropped; each byte pair is then swapped so the little-endian decoder
  // reads it, e.g. 00 41 becomes 41 00, giving 'A'.
  std::string Swapped(Bytes.substr(0, Bytes.size() & ~size_t{1}));
  for (size_t I = 0; I + 1 < Swapped.size(); I += 2) std::swap(Swapped[I], Swapped[I + 1]);
  return Utf16LEDecode(Swapped);
}

std::string Utf16BEEncode(const String& S) {
  std::string Bytes = Utf16LEEncode(S);
  for (size_t I = 0; I + 1 < Bytes.size(); I += 2) std::swap(Bytes[I], Bytes[I + 1]);
  return Bytes;
}

constexpr std::string_view Utf8Mark("\xEF\xBB\xBF", 3);
constexpr std::string_view Utf16LEMark("\xFF\xFE", 2);
constexpr std::string_view Utf16BEMark("\xFE\xFF", 2);

// Invalid UTF-8 after a mark keeps the rest of the text, with U+FFFD where bytes were wrong.
String Decode(std::string_view Bytes, TEncoding Encoding) {
  const auto Skip = [&](std::string_view Mark) {
    // The mark is stripped only when present, so a forced encoding also decodes data that has no
    // mark.
    if (Bytes.substr(0, Mark.size()) == Mark) Bytes.remove_prefix(Mark.size());
  };
  switch (Encoding) {
    case TEncoding::UTF8:
      Skip(Utf8Mark);
      return Utf8DecodeReplacing(Bytes);
    case TEncoding::Unicode:
      Skip(Utf16LEMark);
      return Utf16LEDecode(Bytes);
    case TEncoding::BigEndianUnicode:
      Skip(Utf16BEMark);
      return Utf16BEDecode(Bytes);
    case TEncoding::Ansi:
      // Ansi falls through to the ANSI code-page conversion after the switch.
      break;
  }
  return AnsiToString(Bytes);
}

std::string ReadRest(TStream& Stream) {
  // Reads from the current position, not from the start; max(0, ...) keeps the count from going
  // negative when Position is past Size.
  return Stream.ReadBytes(std::max<int64_t>(0, Stream.Size() - Stream.Position()));
}

TEncoding DetectEncoding(std::string_view Bytes) {
  // The three-byte UTF-8 mark is tested first. Data without any mark is treated as ANSI, so
  // unmarked UTF-8 goes through the ANSI code page.
  if (Bytes.substr(0, 3) == Utf8Mark) return TEncoding::UTF8;
  if (Bytes.substr(0, 2) == Utf16LEMark) return TEncoding::Unicode;
  if (Bytes.substr(0, 2) == Utf16BEMark) return TEncoding::BigEndianUnicode;
  return TEncoding::Ansi;
}

}  // namespace

void TStrings::LoadFromStream(TStream& Stream) {
  const std::string Bytes = ReadRest(Stream);
  // The detected encoding is passed on, so Decode strips the very mark that chose it.
  SetText(Decode(Bytes, DetectEncoding(Bytes)));
}

void TStrings::LoadFromStream(TStream& Stream, TEncoding Encoding) {
  SetText(Decode(ReadRest(Stream), Encoding));
}

void TStrings::SaveToStream(TStream& Stream, TEncoding Encoding) const {
  const String Text = GetText();
  std::string Bytes;
  switch (Encoding) {
    // Only Ansi is written without a mark; each other encoding puts its mark before the encoded
    // text.
    case TEncoding::Ansi:
      Bytes = StringToAnsi(Text);
      break;
    case TEncoding::UTF8:
      Bytes = std::string(Utf8Mark) + Utf8Encode(Text);
      break;
    case TEncoding::Unicode:
      Bytes = std::string(Utf16LEMark) + Utf16LEEncode(Text);
      break;
    case TEncoding::BigEndianUnicode:
      Bytes = std::string(Utf16BEMark) + Utf16BEEncode(Text);
      break;
  }
  Stream.WriteBytes(Bytes);
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(File);
}

void TStrings::LoadFromFile(const String& FileName, TEncoding Encoding) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(File, Encoding);
}

void TStrings::SaveToFile(const String& FileName, TEncoding Encoding) const {
  TFileStream File(FileName, fmCreate);
  SaveToStream(File, Encoding);
}

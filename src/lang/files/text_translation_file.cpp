// The text translation file: loading and saving one category or all of them, the extended
// translations, and merging from a stream.
#include "lang/files/text_translation_file.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/code_page.h"
#include "core/mapped_file.h"
#include "core/restore.h"
#include "core/safe_file.h"
#include "core/save_lock.h"
#include "core/stream.h"
#include "core/text_arena.h"
#include "lang/custom_lang.h"
#include "lang/switch/extended_items.h"
#include "lang/table/translation_data.h"
#include "lang/table/translation_line.h"

TlcMemIniFile* SharedTranslationIni = nullptr;

namespace {

const String UTF8Key = u"IsUTF8File";
const String DelimiterKey = u"DELIMITER";
const String LanguageKey = u"Language_";
const String FixedKey = u"Language_Fixed";
const String MisspeltNamesSection = u"Language names - for intenal use only!";
const String TypeKindSuffix = u"_TypeKind";
constexpr char16_t AbsentValue = u'\u044F';

bool HasBracketNames(TStringsType T) {
  return T == stCollections || T == stListView_TreeView_Items;
}

void MapChars(String& S, char16_t A, char16_t B, char16_t C, char16_t D) {
  for (char16_t& X : S) {
    if (X == A)
      X = B;
    else if (X == C)
      X = D;
  }
}

bool StartsWithText(std::u16string_view S, const String& Prefix) {
  return S.size() >= Prefix.size() && lcCompareText(S.substr(0, Prefix.size()), Prefix) == 0;
}

// The first Separator in Value at From or after it, else npos. Every value of a file is split
// here, so its first code unit is looked for eight at a time.
size_t FindSeparator(std::u16string_view Value, std::u16string_view Separator, size_t From) {
  while ((From = FindEither(Value, Separator[0], Separator[0], From)) < Value.size()) {
    if (Value.substr(From, Separator.size()) == Separator) return From;
    ++From;
  }
  return String::npos;
}

// Turns the texts of a file value, at the end of Line from Start on, into columns: each
// Separator becomes D, and a value without any separator is the text of the first language. A
// separator is never shorter than D, so the columns close up where they stand.
void ColumnsInPlace(String& Line, size_t Start, const String& Separator, char16_t D) {
  if (Separator.empty()) return;
  const std::u16string_view Value(Line.data() + Start, Line.size() - Start);
  char16_t* const Base = Line.data() + Start;
  size_t From = 0, To = 0;
  for (size_t At; (At = FindSeparator(Value, Separator, From)) != String::npos;
       From = At + Separator.size()) {
    std::char_traits<char16_t>::move(Base + To, Base + From, At - From);
    To += At - From;
    Base[To++] = D;
  }
  const bool Split = From > 0;
  std::char_traits<char16_t>::move(Base + To, Base + From, Value.size() - From);
  To += Value.size() - From;
  Line.resize(Start + To);
  if (!Split && To > 0) Line += D;
}

// Whether S reads back as itself from a line of text written in UTF-8 or the ANSI code page:
// it holds no line break and nothing the encoding changes.
bool ReadsBack(std::u16string_view S, bool Utf8) {
  // Every line of a large file comes here: the common case is told without a branch per
  // character.
  unsigned All = 0, Breaks = 0, Surrogates = 0;
  for (const char16_t C : S) {
    All |= C;
    Breaks |= (C == u'\r') | (C == u'\n');
    Surrogates |= (C & 0xF800) == 0xD800;
  }
  if (Breaks) return false;
  if (All < 0x80) return true;
  if (!Utf8) return AnsiToString(StringToAnsi(String(S))) == S;
  // UTF-8 writes every character but a surrogate without its other half.
  for (size_t I = 0; Surrogates && I < S.size(); ++I) {
    if (S[I] < 0xD800 || S[I] > 0xDFFF) continue;
    if (S[I] > 0xDBFF || I + 1 == S.size() || S[I + 1] < 0xDC00 || S[I + 1] > 0xDFFF) return false;
    ++I;
  }
  return true;
}

// Whether the line Key "=" Value reads back as that key and value.
bool LineReadsBack(std::u16string_view Key, std::u16string_view Value, bool Utf8) {
  return Key.find(u'=') == Key.npos && !Key.starts_with(u';') &&
         !(Key.starts_with(u'[') && Value.ends_with(u']')) && ReadsBack(Key, Utf8) &&
         ReadsBack(Value, Utf8);
}

// The text of a translation file while saves change it in turn, each reading what the one
// before it wrote (byte-order mark or ANSI, one pass): parsed once and written once. Between two
// saves the content becomes what writing it out and parsing it again would make it; as long as
// every line written reads back as it was, that is only equal keys turning round, and the text
// is neither written nor parsed.
class TFileText : public TlcMemIniFile {
 public:
  // The text of Stream from its position on.
  explicit TFileText(TStream& Stream) : TlcMemIniFile(u"") { Read(Stream); }

  // Before each save, in UTF-8 or the ANSI code page.
  void BeginSave(bool Utf8) {
    if (FSaves++ > 0) {
      const bool Kept = FChecked ? FWritesReadBack : AllReadsBack();
      if (Kept) {
        TurnEqualKeys();
      } else {
        TMemoryStream Written(Bytes());
        Read(Written);
      }
      FChecked = Kept && Utf8 == FUtf8;
    }
    FUtf8 = Utf8;
    FWritesReadBack = true;
  }

  void WriteString(const String& Section, const String& Ident, const String& Value) override {
    if (FChecked)
      FWritesReadBack =
          FWritesReadBack && ReadsBack(Section, FUtf8) && LineReadsBack(Ident, Value, FUtf8);
    TlcMemIniFile::WriteString(Section, Ident, Value);
  }

  // The text with an empty first line, so that no section header shares the first line with a
  // byte-order mark, as the last save writes it.
  std::string Bytes() const {
    if (FUtf8) return Utf8Bytes();
    TStringList Lines;
    GetStrings(Lines);
    if (Lines.Count() == 0 || !Lines[0].empty()) Lines.Insert(0, u"");
    TMemoryStream Text;
    Lines.SaveToStream(Text, TEncoding::Ansi);
    return Text.Bytes();
  }

 private:
  void Read(TStream& Stream) {
    TStringList Lines;
    Lines.LoadFromStream(Stream);
    SetStrings(Lines);
  }

  // Bytes in UTF-8, made straight from the keys and values: a large file's text is neither
  // copied line by line nor as a whole before it is encoded.
  std::string Utf8Bytes() const {
    std::string Text = "\xEF\xBB\xBF\r\n";
    String Value;
    ForEachSection([&](const String& Name, TMemIniEntry& Entry) {
      Text += '[';
      AppendUtf8(Name, Text);
      Text += "]\r\n";
      for (int I = 0; I < Entry.Count(); ++I) {
        AppendUtf8(Entry.Name(I), Text);
        Text += '=';
        Value.clear();
        Entry.AppendValue(I, Value);
        AppendUtf8(Value, Text);
        Text += "\r\n";
      }
      Text += "\r\n";
    });
    return Text;
  }

  void TurnEqualKeys() {
    ForEachSection([](const String&, TMemIniEntry& Entry) { Entry.TurnEqualKeys(); });
  }

  bool AllReadsBack() const {
    bool All = true;
    String Value;
    ForEachSection([&](const String& Name, TMemIniEntry& Entry) {
      All = All && ReadsBack(Name, FUtf8);
      for (int I = 0; All && I < Entry.Count(); ++I) {
        Value.clear();
        Entry.AppendValue(I, Value);
        All = LineReadsBack(Entry.Name(I), Value, FUtf8);
      }
    });
    return All;
  }

  int FSaves = 0;
  bool FUtf8 = false;
  // Whether every line held before this save reads back from the text FUtf8 gives; then
  // whether every line this save wrote does.
  bool FChecked = false;
  bool FWritesReadBack = true;
};

// The texts of one line, each followed by the delimiter D, as a value of the file, in Value:
// every D becomes the separator. The loader turns each separator back into D, which must give
// the same texts; a text that holds the separator would come back split, so it is refused.
void FileValue(std::u16string_view Columns, char16_t D, const String& Separator, const String& What,
               String& Value) {
  if (Separator.empty()) throw ELanguageError(u"The column separator of a file cannot be empty");
  Value.clear();
  size_t From = 0;
  for (size_t At; (At = Columns.find(D, From)) != Columns.npos; From = At + 1)
    Value.append(Columns.substr(From, At - From)).append(Separator);
  Value.append(Columns.substr(From));
  // Where the separator's first character stands only at the separators put in, the loader
  // finds just those.
  if (Separator[0] != D && Columns.find(Separator[0]) == Columns.npos) return;
  if (StringReplaceAll(Value, Separator, String(1, D)) != Columns)
    throw ELanguageError(Format(u"A text of %s holds the column separator \"%s\"; choose another",
                                {What, Separator}));
}

// The names the file gives its languages. A file that names more languages than a component
// takes is refused before anything is built for them.
void ReadLanguageNames(const TlcMemIniFile& Ini, TStringList& Names) {
  if (!Ini.SectionExists(LanguageNamesSectionName)) return;
  for (int N = 1; N <= TlcCustomLang::MaxLanguages + 1; ++N) {
    const String Name = Ini.ReadString(LanguageNamesSectionName, LanguageKey + IntToStr(N), u"");
    if (Name.empty()) break;
    Names.Add(Name);
  }
  TlcCustomLang::CheckLanguageCount(Names.Count());
}

// A key holding "=" or a line break would be read back as another key.
void CheckKey(const String& Key) {
  // Every key of a save comes here: a plain loop, not a search for any of a set.
  if (std::any_of(Key.begin(), Key.end(),
                  [](char16_t C) { return C == u'=' || C == u'\r' || C == u'\n'; }))
    throw ELanguageError(Format(u"\"%s\" cannot be a key of a translation file", {Key}));
}

}  // namespace

std::unique_ptr<TlcMemIniFile> ParseTranslationFile(std::string_view Bytes, bool BytesLast) {
  auto Ini = std::make_unique<TlcMemIniFile>(u"");
  if (Bytes.starts_with("\xEF\xBB\xBF")) {
    Ini->SetTextBytes(Bytes.substr(3), TEncoding::UTF8, BytesLast);
  } else if (Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF")) {
    TMemoryStream Stream{std::string(Bytes)};
    TStringList Lines;
    Lines.LoadFromStream(Stream);
    Ini->SetStrings(Lines);
  } else {
    // Only "OPTIONS" tells whether the bytes are UTF-8.
    Ini->SetTextBytes(Bytes, TEncoding::Ansi, BytesLast);
    if (Ini->ReadBool(OptionsSectionName, UTF8Key, false))
      Ini->SetTextBytes(Bytes, TEncoding::UTF8, BytesLast);
  }
  return Ini;
}

bool IsLCBFileName(const String& FileName) {
  return UpperCase(ExtractFileExt(FileName)) == u".LCB";
}

// ---- The component's side ----------------------------------------------------------------

String TlcCustomLang::OwnerName() const {
  return Owner() ? Owner()->Name() : String();
}

std::unique_ptr<TlcMemIniFile> TlcCustomLang::ParseStream(TStream& AStream) {
  AStream.SetPosition(0);
  std::string Owned;
  const std::string_view Bytes = ReadRest(AStream, Owned);
  // Bytes of a stream in memory last while a load parses and reads them: every load holds the
  // parsed file only for as long as it holds the stream, and writes nothing to it meanwhile.
  return ParseTranslationFile(Bytes, Bytes.data() != Owned.data());
}

// What a category load takes from the file besides the section's lines, read before anything
// changes so that an error while reading the file changes nothing.
struct TlcCustomLang::TTextFileOptions {
  String Separator;
  bool Utf8 = false;
  int NumLang = 0;
  TStringList Names;  // empty when the file names no languages
  TStringList Fixed;
};

void TlcCustomLang::ReadTextFileOptions(const TlcMemIniFile& Ini, TTextFileOptions& Options) const {
  Options.Separator = Ini.ReadString(OptionsSectionName, DelimiterKey, DefaultFileDelimiter);
  ReadLanguageNames(Ini, Options.Names);
  Options.Utf8 = Ini.ReadBool(OptionsSectionName, UTF8Key, false);
  Options.NumLang = Options.Names.Count() > 0 ? Options.Names.Count() : FNumLang;
  for (int N = 1; N <= Options.NumLang; ++N)
    if (Ini.ReadBool(OptionsSectionName, FixedKey + IntToStr(N), false))
      Options.Fixed.Add(N <= Options.Names.Count() ? Options.Names[N - 1] : FLangNames->Get(N - 1));
}

void TlcCustomLang::TakeTextFileOptions(TTextFileOptions& Options) {
  if (Options.Names.Count() > 0) SetLangNames(&Options.Names);
  FStoreAsUTF8 = Options.Utf8;
  FFixedLanguages->Assign(Options.Fixed);
}

int TlcCustomLang::ReadCategoryLines(const TlcMemIniFile& Ini, TStringsType PropType,
                                     const TTextFileOptions& Options, TStrings& Lines) {
  // The section's keys come sorted; of keys equal but for case the first stands, as a look-up
  // by key would find it.
  const TMemIniEntry* Entries = Ini.FindSection(CategorySectionNames[PropType]);
  if (!Entries || Entries->Count() == 0) return 0;
  const char16_t D = FLangDelim;
  const String ByName = OwnerName() + u".", ByClass = OwnerClassName() + u".";
  const String OwnByName = OwnerName() + D, OwnByClass = OwnerClassName() + D;
  const bool Named = !OwnerName().empty();
  const String Absent(1, AbsentValue);
  // The columns are decoded with the language count and the encoding the file gives.
  const TRestore<int> Count(FNumLang, Options.NumLang);
  const TRestore<bool> Encoding(FStoreAsUTF8, Options.Utf8);
  String T;  // one buffer for every line, so a line costs only its place in the list
  Entries->AppendValue(0, T);
  // A large table's lines lie side by side as the form data's do, judged by the first line.
  const TTextArena Arena(2 * static_cast<size_t>(Entries->Count()) *
                         (Entries->Name(0).size() + T.size() + 2));
  const bool MayRepeat = Entries->MayRepeat();
  int KeyCount = 0;
  for (int I = 0; I < Entries->Count(); ++I) {
    const std::u16string_view K = Entries->Name(I);
    if (MayRepeat && I > 0 && CompareText(K, Entries->Name(I - 1)) == 0) continue;
    ++KeyCount;
    const bool IsByName = Named && StartsWithText(K, ByName);
    if (!IsByName && !StartsWithText(K, ByClass)) continue;
    T.assign(K.substr((IsByName ? ByName : ByClass).size()));
    T += D;
    if (HasBracketNames(PropType)) MapChars(T, u'-', u'[', u'+', u']');
    const std::u16string_view LineName(T.data(), T.size() - 1);
    if (FDoNotList->Count() > 0 &&
        FDoNotList->IndexOf(String(LineName.substr(0, LineName.find(u'.')))) >= 0)
      continue;
    if (Options.Utf8) {
      // Decoded once, straight into the line.
      const size_t Start = T.size();
      Entries->AppendValue(I, T);
      if (std::u16string_view(T).substr(Start) == Absent) continue;
      ColumnsInPlace(T, Start, Options.Separator, D);
    } else {
      String Columns = Entries->GetValue(I);
      ColumnsInPlace(Columns, 0, Options.Separator, D);
      Columns = DecodeAnsiColumns(String(K) + D + Columns, false);
      T.append(Columns, Columns.find(D) + 1);
    }
    UnescapeLineBreaksInPlace(T);
    if (T.empty() || T.back() != D) T += D;
    if (StartsWithText(T, IsByName ? OwnByName : OwnByClass))
      Lines.Insert(0, T);
    else
      Lines.Add(T);
  }
  return KeyCount;
}

int TlcCustomLang::LoadFromStream(TStringsType PropType, TStream& AStream, bool CanRewrite) {
  TStrings* List = GetPropListByType(PropType);
  if (!List) return -1;
  try {
    if (!Owner()) throw ELanguageError(u"the translation component has no owner form");
    std::unique_ptr<TlcMemIniFile> Own;
    if (!SharedTranslationIni) Own = ParseStream(AStream);
    const TlcMemIniFile& Ini = SharedTranslationIni ? *SharedTranslationIni : *Own;
    // Everything is gathered first and applied at the end, so an error while reading the file
    // changes nothing.
    TTextFileOptions Options;
    ReadTextFileOptions(Ini, Options);
    TStringList Lines;
    if (!CanRewrite) Lines.Assign(*List);
    const int KeyCount = ReadCategoryLines(Ini, PropType, Options, Lines);
    TakeTextFileOptions(Options);
    List->AssignTaking(Lines);
    if (!FDontChange) {
      DelOldNames(*List, PropType);
      if (PropType == stStrings) UpdateStrCollections();
      ChangeLanguage();
    }
    return KeyCount;
  } catch (const Exception&) {
    return -1;
  }
}

int TlcCustomLang::SaveToStream(TStringsType PropType, TStream& AStream, const String& Delimiter) {
  if (!GetPropListByType(PropType)) return -1;
  TFileText Text(AStream);
  Text.BeginSave(FStoreAsUTF8);
  const int Count = WriteCategory(Text, PropType, Delimiter);
  if (!DoNotEmptyStream) {
    AStream.SetSize(0);
    AStream.SetPosition(0);
  }
  AStream.WriteBytes(Text.Bytes());
  return Count;
}

int TlcCustomLang::WriteCategory(TlcMemIniFile& Ini, TStringsType PropType,
                                 const String& Delimiter) {
  TStrings* List = GetPropListByType(PropType);
  if (!Owner())
    throw ELanguageError(u"A translation component without an owner form has no translation file");
  Ini.WriteString(OptionsSectionName, DelimiterKey, Delimiter);
  Ini.WriteBool(OptionsSectionName, UTF8Key, FStoreAsUTF8);
  WriteLanguageNames(Ini);
  Ini.EraseSection(MisspeltNamesSection);
  const String& Section = CategorySectionNames[PropType];
  const char16_t D = FLangDelim;
  const String Prefix = OwnerClassName() + u".";
  String Scratch, Line, Name, Key, Value;  // reused by every line
  // A large category's keys and values lie side by side, judged by the first line.
  const TTextArena Arena(List->Count() == 0
                             ? 0
                             : 2 * static_cast<size_t>(List->Count()) *
                                   (Prefix.size() + List->View(0, Scratch).size() + 2));
  for (int I = 0; I < List->Count(); ++I) {
    EncodeAnsiColumns(List->View(I, Scratch), Line);
    const size_t First = Line.find(D);
    Name.assign(Line, 0, First);
    if (HasBracketNames(PropType)) MapChars(Name, u'[', u'-', u']', u'+');
    Key.assign(Prefix).append(Name);
    CheckKey(Key);
    EscapeLineBreaksInPlace(Line);
    FileValue(std::u16string_view(Line).substr(First + 1), D, Delimiter, Key, Value);
    Ini.WriteString(Section, Key, Value);
  }
  // Keys of this form written under its name rather than its class name are dropped.
  TMemIniEntry* Written = Ini.FindSection(Section);
  if (Written && !OwnerName().empty() && OwnerName() != OwnerClassName()) {
    const String Stale = OwnerName() + u".";
    Written->RemoveIf([&Stale](std::u16string_view Key) { return Key.starts_with(Stale); });
  }
  return List->Count();
}

void TlcCustomLang::WriteLanguageNames(TlcMemIniFile& Ini) const {
  Ini.EraseSection(LanguageNamesSectionName);
  for (int I = 1; I <= FNumLang; ++I) {
    const String Name = I <= FLangNames->Count() ? FLangNames->Get(I - 1) : String();
    Ini.WriteString(LanguageNamesSectionName, LanguageKey + IntToStr(I),
                    Name.empty() ? u"Language N" + IntToStr(I) : Name);
  }
}

void TlcCustomLang::LoadAllFromStream(TStream& AStream, bool CanRewrite, bool DontChangeLang) {
  const TRestore<bool> DontChange(FDontChange, true);
  std::unique_ptr<TlcMemIniFile> Own;
  if (!SharedTranslationIni) Own = ParseStream(AStream);
  const TRestore<TlcMemIniFile*> Shared(SharedTranslationIni,
                                        Own ? Own.get() : SharedTranslationIni);
  {
    // Refused as a whole, before any category is taken.
    TStringList Names;
    ReadLanguageNames(*SharedTranslationIni, Names);
  }
  for (int Cat = 0; Cat < StringsTypeCount; ++Cat) {
    const auto Category = static_cast<TStringsType>(Cat);
    TStrings* List = GetPropListByType(Category);
    if (LoadFromStream(Category, AStream, CanRewrite) > 0 && List) DelOldNames(*List, Category);
  }
  LoadExtendedFromStream(AStream, CanRewrite);
  UpdateStrCollections();
  if (!DontChangeLang) ChangeLanguage();
}

void TlcCustomLang::SaveAllToStream(TStream& AStream, const String& Delimiter) {
  TMemoryStream Scratch;
  size_t Done;
  SaveAllInto({this}, Scratch, Delimiter, Done);
  Scratch.SetPosition(0);
  AStream.CopyFrom(Scratch, Scratch.Size());
}

void TlcCustomLang::SaveAllInto(const std::vector<TlcCustomLang*>& Langs, TStream& Stream,
                                const String& Delimiter, size_t& Done) {
  Done = 0;
  if (std::any_of(Langs.begin(), Langs.end(), [](auto* L) { return L->DoNotEmptyStream; })) {
    // A save that writes after the text it read leaves both to the next one to read.
    for (; Done < Langs.size(); ++Done) {
      for (int Cat = 0; Cat < StringsTypeCount; ++Cat) {
        Stream.SetPosition(0);
        Langs[Done]->SaveToStream(static_cast<TStringsType>(Cat), Stream, Delimiter);
      }
      Langs[Done]->SaveExtendedToStream(Stream, Delimiter);
    }
    return;
  }
  Stream.SetPosition(0);
  TFileText Text(Stream);
  for (; Done < Langs.size(); ++Done) {
    TlcCustomLang& Lang = *Langs[Done];
    for (int Cat = 0; Cat < StringsTypeCount; ++Cat) {
      const auto Category = static_cast<TStringsType>(Cat);
      if (!Lang.GetPropListByType(Category)) continue;
      Text.BeginSave(Lang.FStoreAsUTF8);
      Lang.WriteCategory(Text, Category, Delimiter);
    }
    Text.BeginSave(Lang.FStoreAsUTF8);
    Lang.WriteExtended(Text, Delimiter);
  }
  Stream.SetSize(0);
  Stream.SetPosition(0);
  Stream.WriteBytes(Text.Bytes());
}

void TlcCustomLang::LoadExtendedFromStream(TStream& AStream, bool CanRewrite) {
  std::unique_ptr<TlcMemIniFile> Own;
  if (!SharedTranslationIni) Own = ParseStream(AStream);
  const TlcMemIniFile& Ini = SharedTranslationIni ? *SharedTranslationIni : *Own;
  if (CanRewrite) FExtendedTranslations->Clear();
  const bool Utf8 = Ini.ReadBool(OptionsSectionName, UTF8Key, false);
  const String Separator = Ini.ReadString(OptionsSectionName, u"Delimiter", DefaultFileDelimiter);
  const String Prefix = OwnerClassName() + u".";
  TStringList Keys;
  Ini.ReadSection(ExtendedSectionName, Keys);
  for (int I = 0; I < Keys.Count(); ++I) {
    const String K = Keys[I];
    if (!K.starts_with(Prefix) || K.ends_with(TypeKindSuffix)) continue;
    const String Identifier = K.substr(Prefix.size());
    TlcExtendedItem* Item = FExtendedTranslations->Find(Identifier);
    if (!Item) {
      Item = FExtendedTranslations->Add();
      Item->SetIdentifier(Identifier);
      Item->SetPropertyType(GetPropTypeByPath(Identifier));
    }
    String Values = StringReplaceAll(Ini.ReadString(ExtendedSectionName, K, u""), Separator,
                                     String(1, static_cast<char16_t>(FLangDelim)));
    if (!Utf8) Values = DecodeAnsiColumns(Values, true);
    Item->SetValues(UnescapeLineBreaks(Values));
  }
}

void TlcCustomLang::SaveExtendedToStream(TStream& AStream, const String& Delimiter) {
  AStream.SetPosition(0);
  TFileText Text(AStream);
  Text.BeginSave(FStoreAsUTF8);
  WriteExtended(Text, Delimiter);
  AStream.SetSize(0);
  AStream.SetPosition(0);
  AStream.WriteBytes(Text.Bytes());
}

void TlcCustomLang::WriteExtended(TlcMemIniFile& Ini, const String& Delimiter) {
  Ini.WriteString(OptionsSectionName, u"Delimiter", Delimiter);
  WriteLanguageNames(Ini);
  const char16_t D = FLangDelim;
  String Value;
  for (int I = 0; I < FExtendedTranslations->Count(); ++I) {
    const TlcExtendedItem* Item = FExtendedTranslations->Items(I);
    String Values = Item->Values();
    if (!FStoreAsUTF8) Values = EncodeAnsiColumns(String(u" ") + D + Values).substr(2);
    const String Key = OwnerClassName() + u"." + Item->Identifier();
    CheckKey(Key);
    FileValue(EscapeLineBreaks(Values), D, Delimiter, Key, Value);
    Ini.WriteString(ExtendedSectionName, Key, Value);
    Ini.WriteString(ExtendedSectionName, Key + TypeKindSuffix,
                    GetEnumName(TypeInfoTTypeKind(), Item->PropertyType()));
  }
}

// ---- Merging from a stream ----------------------------------------------------------------

void TlcCustomLang::RealignColumns(TStrings& Lines, int From, const TStrings& Names) const {
  auto NamesText = [](const TStrings& N) { return UpperCase(Trim(N.GetText())); };
  if (NamesText(*FLangNames) == NamesText(Names)) return;
  const char16_t D = FLangDelim;
  std::vector<int> Source;
  for (int J = 0; J < FNumLang; ++J)
    Source.push_back(J < FLangNames->Count() ? Names.IndexOf(FLangNames->Get(J)) : -1);
  Lines.BeginUpdate();
  for (int I = From; I < Lines.Count(); ++I) {
    const String Line = Lines.Get(I);
    String New = GetField(Line, FLangDelim, 0) + D;
    for (int Column : Source)
      New += (Column < 0 ? String() : GetField(Line, FLangDelim, Column + 1)) + D;
    Lines.Put(I, New);
  }
  Lines.EndUpdate();
}

void TlcCustomLang::KeepUnknownLines(TStrings& List, const TStrings& Old,
                                     const TStrings& OldNames) const {
  std::unordered_set<String> Known;
  const char16_t D = FLangDelim;
  auto Id = [D](const String& Line) { return UpperCase(String(ExtractLineID(Line, D))); };
  for (int I = 0; I < List.Count(); ++I) Known.insert(Id(List[I]));
  const int From = List.Count();
  List.BeginUpdate();
  for (int I = 0; I < Old.Count(); ++I)
    if (Known.insert(Id(Old[I])).second) List.Add(Old[I]);
  List.EndUpdate();
  // The file may have brought other languages or another order: a kept line keeps its texts.
  RealignColumns(List, From, OldNames);
}

bool TlcCustomLang::MergeFromStream(TStringsType PropType, TStream& AStream) {
  TStrings* List = GetPropListByType(PropType);
  if (!List) return true;
  TStringList Old, OldNames;
  Old.Assign(*List);
  OldNames.Assign(*FLangNames);
  int Loaded;
  {
    const TRestore<bool> DontChange(FDontChange, true);
    Loaded = LoadFromStream(PropType, AStream, true);
  }
  if (Loaded < 0) {
    List->Assign(Old);
    return false;
  }
  KeepUnknownLines(*List, Old, OldNames);
  if (!FDontChange) {
    DelOldNames(*List, PropType);
    if (PropType == stStrings) UpdateStrCollections();
    ChangeLanguage();
  }
  return true;
}

bool TlcCustomLang::MergeAllFromStreamDNC(TStream& AStream) {
  const TRestore<bool> DontChange(FDontChange, true);
  for (int Cat = 0; Cat < StringsTypeCount; ++Cat) {
    const auto Category = static_cast<TStringsType>(Cat);
    if (!MergeFromStream(Category, AStream)) return false;
    if (TStrings* List = GetPropListByType(Category)) DelOldNames(*List, Category);
  }
  UpdateStrCollections();
  return true;
}

bool TlcCustomLang::MergeAllFromStream(TStream& AStream) {
  const bool Merged = MergeAllFromStreamDNC(AStream);
  ChangeLanguage();
  return Merged;
}

// ---- Files -------------------------------------------------------------------------------

namespace {

std::string ReadFileBytes(const String& FileName) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyNone);
  return File.ReadBytes(File.Size());
}

}  // namespace

std::unique_ptr<TlcMemIniFile> ReadTranslationFile(const String& FileName) {
  return ParseTranslationFile(TMappedFile(FileName).Bytes());
}

int TlcCustomLang::LoadFromFile(TStringsType PropType, const String& AFileName, bool CanRewrite) {
  if (!FileExists(AFileName)) return -1;
  const TMappedFile File(AFileName);
  TMemoryViewStream Stream(File.Bytes());
  return LoadFromStream(PropType, Stream, CanRewrite);
}

int TlcCustomLang::SaveToFile(TStringsType PropType, const String& AFileName,
                              const String& Delimiter) {
  if (!GetPropListByType(PropType)) return -1;
  // The new text is made in memory from the old one and replaces the file in one step, with no
  // other save in between.
  const TSaveLock Lock(AFileName);
  TMemoryStream Stream(FileExists(AFileName) ? ReadFileBytes(AFileName) : std::string());
  const int Result = SaveToStream(PropType, Stream, Delimiter);
  SaveBytesSafely(AFileName, Stream.Bytes());
  return Result;
}

void TlcCustomLang::LoadAllFromFile(const String& AFileName, bool CanRewrite) {
  if (!FileExists(AFileName)) return;
  const TMappedFile File(AFileName);
  TMemoryViewStream Stream(File.Bytes());
  LoadAllFromStream(Stream, CanRewrite, false);
}

void TlcCustomLang::SaveAllToFile(const String& AFileName, const String& Delimiter) {
  SaveAllToOneFile({this}, AFileName, Delimiter);
}

void TlcCustomLang::SaveAllToOneFile(const std::vector<TlcCustomLang*>& Langs,
                                     const String& AFileName, const String& Delimiter) {
  if (Langs.empty()) return;
  const TSaveLock Lock(AFileName);
  const std::string Old = FileExists(AFileName) ? ReadFileBytes(AFileName) : std::string();
  TMemoryStream Stream(Old);
  size_t Done = 0;
  try {
    SaveAllInto(Langs, Stream, Delimiter, Done);
  } catch (const Exception&) {
    // The file keeps what the components before the failing one saved.
    if (Done > 0) {
      TMemoryStream Before(Old);
      SaveAllInto({Langs.begin(), Langs.begin() + static_cast<ptrdiff_t>(Done)}, Before, Delimiter,
                  Done);
      SaveBytesSafely(AFileName, Before.Bytes());
    }
    throw;
  }
  SaveBytesSafely(AFileName, Stream.Bytes());
}

int TlcCustomLang::LoadStringsFromFile(const String& AFileName, bool CanRewrite) {
  return LoadFromFile(stStrings, AFileName, CanRewrite);
}

int TlcCustomLang::SaveStringsToFile(const String& AFileName, const String& Delimiter) {
  return SaveToFile(stStrings, AFileName, Delimiter);
}

void TlcCustomLang::LoadAllFromFileDNC(const String& AFileName, bool CanRewrite) {
  const TRestore<bool> DontChange(FDontChange, true);
  const bool Exists = FileExists(AFileName);
  TMemoryStream Stream(Exists ? ReadFileBytes(AFileName) : std::string());
  // Parsed once for every category, and refused as a whole when it names more languages than
  // a component takes.
  std::unique_ptr<TlcMemIniFile> Own;
  if (Exists) {
    if (!SharedTranslationIni) Own = ParseStream(Stream);
    TStringList Names;
    ReadLanguageNames(Own ? *Own : *SharedTranslationIni, Names);
  }
  const TRestore<TlcMemIniFile*> Shared(SharedTranslationIni,
                                        Own ? Own.get() : SharedTranslationIni);
  for (int Cat = 0; Cat < StringsTypeCount; ++Cat) {
    const auto Category = static_cast<TStringsType>(Cat);
    if (Exists) LoadFromStream(Category, Stream, CanRewrite);
    if (TStrings* List = GetPropListByType(Category)) DelOldNames(*List, Category);
  }
  if (Exists) LoadExtendedFromStream(Stream, CanRewrite);
  UpdateStrCollections();
}

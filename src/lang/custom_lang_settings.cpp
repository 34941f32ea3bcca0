// The settings of the translation component and their setters.
#include "lang/custom_lang.h"

#include "lang/dispatcher/lang_dispatcher.h"
#include "lang/switch/extended_items.h"
#include "lang/table/strings_collection.h"
#include "lang/table/translation_line.h"

// Each list setter here ignores null and ignores the list itself, which would otherwise be
// assigned onto itself. While loading it only copies the lines, because the properties that the
// rebuild depends on may not have been read yet.
void TlcCustomLang::SetStringsTypes(TStrings* Value) {
  if (!Value || Value == FStringsTypes.get()) return;
  FStringsTypes->Assign(*Value);
  if (!IsLoading()) BuildList();
}

void TlcCustomLang::SetSmartExcludeProps(TStrings* Value) {
  if (!Value || Value == FSmartProps.get()) return;
  FSmartProps->Assign(*Value);
  if (!IsLoading()) BuildList();
}

void TlcCustomLang::SetDoNotTranslate(TStrings* Value) {
  if (!Value || Value == FDoNotList.get()) return;
  FDoNotList->Assign(*Value);
  if (!IsLoading()) ReBuildDoNotList();
}

// ExcludeProperties runs before BuildList, so the rebuilt list already leaves out the new
// exclusions.
void TlcCustomLang::SetExcludedProperties(TStrings* Value) {
  if (!Value || Value == FExProps.get()) return;
  FExProps->Assign(*Value);
  if (IsLoading()) return;
  ExcludeProperties();
  BuildList();
}

// This setter copies only; nothing is rebuilt.
void TlcCustomLang::SetFixedLanguages(TStrings* Value) {
  if (Value && Value != FFixedLanguages.get()) FFixedLanguages->Assign(*Value);
}

void TlcCustomLang::SetExtendedTranslations(TlcExtendedItems* Value) {
  if (Value && Value != FExtendedTranslations.get()) FExtendedTranslations->Assign(*Value);
}

bool TlcCustomLang::ExtendedTranslationsStored() const {
  // Written to the form only when it holds items.
  return FExtendedTranslations->Count() > 0;
}

// The range is checked only outside loading, because NumOfLanguages may be read later. With 3
// languages, 0 and 4 throw. At run time the language strings are re-sorted on the new index.
void TlcCustomLang::SetResourceLanguageIndex(uint16_t Value) {
  if (Value == FResourceLanguageIndex) return;
  if (!IsLoading() && (Value < 1 || Value > FNumLang))
    throw ELanguageError(Format(SRangeMessage, {int64_t{Value}, int64_t{FNumLang}}));
  FResourceLanguageIndex = Value;
  if (!IsDesigning() && !IsLoading()) {
    FLangStringsColl->SortID = Value;
    FLangStringsColl->Sort(true);
  }
}

// Outside loading, an out-of-range value is dropped without an exception. With 3 languages,
// setting 5 leaves the old default in place.
void TlcCustomLang::SetDefaultLanguage(int Value) {
  // The form stores DefaultLanguage before NumOfLanguages, so while loading the value is kept
  // as it is and checked once loading ends.
  if (IsLoading() || (Value >= 1 && Value <= FNumLang)) FDefaultLanguage = Value;
}

// Only switching the option on triggers a rebuild; switching it off keeps the current list.
void TlcCustomLang::SetAutoSkipEmpties(bool Value) {
  if (Value == FAutoSkipEmpties) return;
  FAutoSkipEmpties = Value;
  if (Value && !IsLoading()) BuildList();
}

void TlcCustomLang::SetStoreAsUTF8(bool Value) {
  // The converter is called before the field changes, so it can still read the old setting in
  // FStoreAsUTF8.
  if (!IsLoading() && Value != FStoreAsUTF8) UTF8EncodeDecode(Value);
  FStoreAsUTF8 = Value;
}

void TlcCustomLang::UTF8EncodeDecode(bool) {}

void TlcCustomLang::SetOptions(TlcLangOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // At design time, turning on loUseExtCommonStrings empties the dialog captions and the locale
  // lines.
  if (HasOption(Value, loUseExtCommonStrings) && IsDesigning()) {
    FDlgsCaptions->Clear();
    FSystem->Clear();
  }
}

void TlcCustomLang::SetNeedAllDlgs(bool Value) {
  if (Value == FNeedAllDlgs) return;
  FNeedAllDlgs = Value;
  if (!IsLoading()) UpdateDlgsCaptions();
}

void TlcCustomLang::SetChangeLocales(bool Value) {
  if (Value == FSysChange) return;
  FSysChange = Value;
  // Fills the locale lines only when FSystem is empty, so lines that already exist are kept. Each
  // line is "name<D>value<D>", built from the settings captured in the constructor.
  if (Value && FSystem->Count() == 0) {
    const String D(1, static_cast<char16_t>(FLangDelim));
    for (size_t I = 0; I < 15; ++I) FSystem->Add(LocaleItemNames[I] + D + MyLocales[I] + D);
  }
}

void TlcCustomLang::CheckLanguageCount(int Count) {
  // Only the upper bound is checked here.
  if (Count > MaxLanguages)
    throw ELanguageError(IntToStr(Count) + u" - is not a valid property value !\r" +
                         u"Value must not exceed " + IntToStr(MaxLanguages) + u" !");
}

// Lines are trimmed while FNumLang still holds the old count. Each line is a key followed by one
// field per language, so cutting before field Value+2 keeps the key and Value languages. For
// example, going from 3 languages to 2 drops the third text of each line.
void TlcCustomLang::SetNumOfLanguages(int Value) {
  if (Value == FNumLang) return;
  // Read from form data, a count out of range is ignored and the form loads.
  if (IsLoading() && (Value < 1 || Value > MaxLanguages)) return;
  if (Value < 1)
    throw ELanguageError(IntToStr(Value) + u" - is not a valid property value !\r" +
                         u"Value must be more than ZERO !");
  const String D(1, static_cast<char16_t>(FLangDelim));
  if (Value < FNumLang) {
    for (int Cat = 0; Cat < StringsTypeCount; ++Cat) {
      TStrings* List = GetPropListByType(static_cast<TStringsType>(Cat));
      if (!List) continue;
      for (int I = 0; I < List->Count(); ++I) {
        const String Line = List->Get(I);
        const int P = FieldStart(Value + 2, Line, D);
        if (P > 0) List->Put(I, Line.substr(0, P - 1));
      }
    }
  }
  FNumLang = Value;
  if (IsDesigning() && !IsLoading()) NormalizeLists();
  // Names are padded or cut to match the count. Going from 1 to 3 adds "Language N2" and "Language
  // N3".
  while (FLangNames->Count() < Value)
    FLangNames->Add(u"Language N" + IntToStr(FLangNames->Count() + 1));
  while (FLangNames->Count() > Value) FLangNames->Delete(FLangNames->Count() - 1);
  // The active, default and resource languages stay within the new range, and the language's
  // name follows the active one.
  if (FActLang > FNumLang) {
    FActLang = FNumLang;
    FLanguage = FLangNames->Get(FActLang - 1);
  }
  if (FDefaultLanguage > FNumLang) FDefaultLanguage = FNumLang;
  if (FResourceLanguageIndex > FNumLang) FResourceLanguageIndex = static_cast<uint16_t>(FNumLang);
  if (!IsDesigning() && !IsLoading()) {
    NormalizeLists();
    UpdateStrCollections();
  }
}

// While loading, only the field is set. Otherwise every stored text is converted from the old
// delimiter to the new one before the field changes, because ChangeLangDelim needs both values.
void TlcCustomLang::SetLangDelim(uint8_t Value) {
  if (Value == FLangDelim) return;
  if (!IsLoading()) {
    // A text that already holds the new delimiter would split into extra fields.
    if (HoldsChar(Value))
      throw ELanguageError(
          Format(u"Character %d occurs in a translation and cannot delimit it!", {int64_t{Value}}));
    ChangeLangDelim(FLangDelim, Value);
  }
  FLangDelim = Value;
}

// Unlike SetNumOfLanguages, no translation lines are trimmed here; only the count, the names and
// the indexes follow. For example, 3 names with active language 5 make the active language 3 and
// the language name the third one.
void TlcCustomLang::SetLangNames(TStrings* Value) {
  if (!Value || Value == FLangNames.get()) return;
  // The names set the language count: form data naming more languages than a component takes
  // are ignored and the form loads.
  if (IsLoading() && Value->Count() > MaxLanguages) return;
  const int OldCount = FNumLang;
  FLangNames->Assign(*Value);
  FNumLang = FLangNames->Count();
  // A component keeps at least one language, its active language within range and named.
  if (FNumLang < 1) {
    FLangNames->Add(u"Language N1");
    FNumLang = 1;
  }
  if (FActLang > FNumLang) FActLang = FNumLang;
  // Relies on FActLang being at least 1, so that FActLang - 1 indexes a name that exists.
  FLanguage = FLangNames->Get(FActLang - 1);
  if (FDefaultLanguage > FNumLang) FDefaultLanguage = FNumLang;
  if (FResourceLanguageIndex > FNumLang) FResourceLanguageIndex = static_cast<uint16_t>(FNumLang);
  // The look-ups hold a column for every language.
  if (FNumLang != OldCount && !IsLoading()) UpdateStrCollections();
}

// The position in LangNames gives the language, and Index + 1 turns it into the 1-based active
// language. During loading, an unknown name is appended rather than rejected.
void TlcCustomLang::SetLanguage(const String& Value) {
  if (Value == FLanguage) return;
  int Index = FLangNames->IndexOf(Value);
  if (Index < 0) {
    if (!IsLoading())
      throw ELanguageError(u"Language name shall be included in LangNames property!");
    Index = FLangNames->Add(Value);
  }
  FLanguage = Value;
  // FLCBLoading holds back the switch, as it does the dispatcher registration.
  if (!IsLoading() && !FLCBLoading) SetActiveLanguage(Index + 1);
}

// The old dispatcher is released only when it differs from the new one. FreeNotification asks that
// this component be told when the dispatcher is destroyed.
void TlcCustomLang::SetLangDispatcher(TlcLangDispatcher* Value) {
  if (Value != FLangDispatcher && FLangDispatcher) {
    FLangDispatcher->RemoveLcLang(this);
    FLangDispatcher->RemoveFreeNotification(this);
  }
  FLangDispatcher = Value;
  if (Value) Value->FreeNotification(this);
  if (IsLoading()) {
    if (FLangDispatcher) {
      // During loading, the count, the default and its flag are copied straight into the fields,
      // without the setters' trimming or checks.
      FNumLang = FLangDispatcher->NumOfLanguages();
      FDefaultLanguage = FLangDispatcher->DefaultLanguage();
      FUseDefaultLanguage = FLangDispatcher->UseDefaultLanguage();
    }
  } else if (FLangDispatcher && Owner() && !FLCBLoading) {
    FLangDispatcher->AddLcLang(this);
  }
}

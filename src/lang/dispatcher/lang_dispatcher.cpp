/*
 * Keeps one language setting (the count, the names, the active and the default language) and
 * passes it on to every linked translation component. Linking copies the setting into the
 * component and, at run time, fires OnLinkToDispatcher and may load the dispatcher's file into it.
 * Freeing a linked component unlinks it through FreeNotification and Notification. A language
 * switch checks the number against the dispatcher and each component, asks every
 * OnLanguageChanging handler, and only then switches the components with their own asking turned
 * off. While form data is read, setters store values unchecked, and FinishLoading brings them back
 * into range.
 */
#include "lang/dispatcher/lang_dispatcher.h"

#include <algorithm>
#include <utility>

#include "core/restore.h"
#include "core/rtti.h"
#include "core/scope_exit.h"
#include "core/stream.h"
#include "lang/custom_lang.h"
#include "lang/files/binary_translation_file.h"

// Built once, on first use, and shared by every later caller.
const TTypeInfo& TypeInfoTLinkToDispatcherEvent() {
  static const TTypeInfo T = MethodTypeInfo(u"TLinkToDispatcherEvent");
  return T;
}

const TClassType& TlcLangDispatcher::StaticClassType() {
  static const TClassType T(
      u"TlcLangDispatcher", &TComponent::StaticClassType(), [](TClassType& C) {
        using D = TlcLangDispatcher;
        TPropsOf<D>(C)
            .Ord(u"ActiveLanguage", TypeInfoInteger(), &D::ActiveLanguage, &D::SetActiveLanguage)
            .Ord(u"NumOfLanguages", TypeInfoInteger(), &D::NumOfLanguages, &D::SetNumOfLanguages)
            .Obj(u"LangNames", TStrings::StaticClassType(), &D::LangNames, &D::SetLangNames)
            .Str(u"Language", &D::Language, &D::SetLanguage)
            .Str(u"FileName", &D::FileName, &D::SetFileName)
            .Event(u"OnLinkToDispatcher", TypeInfoTLinkToDispatcherEvent(), &D::OnLinkToDispatcher)
            .Obj(u"TestModeInfo", TTestModeInfo::StaticClassType(), &D::TestModeInfo, nullptr)
            .Ord(u"UseDefaultLanguage", TypeInfoBoolean(), &D::UseDefaultLanguage,
                 &D::SetUseDefaultLanguage, 0)
            .Ord(u"DefaultLanguage", TypeInfoInteger(), &D::DefaultLanguage, &D::SetDefaultLanguage,
                 1)
            .Event(u"OnLanguageChanging", TypeInfoTLanguageChangingEvent(), &D::OnLanguageChanging)
            .Event(u"OnLanguageChanged", TypeInfoTNotifyEvent(), &D::OnLanguageChanged);
        // Lets the class registry build a dispatcher from form data. An owner that is not a
        // component reaches the constructor as null through the dynamic_cast.
        C.Create = [](TObject* Owner) -> TObject* {
          return new TlcLangDispatcher(dynamic_cast<TComponent*>(Owner));
        };
      });
  return T;
}

TlcLangDispatcher::TlcLangDispatcher(TComponent* AOwner)
    : TComponent(AOwner),
      FLangNames(std::make_unique<TStringList>()),
      FTestModeInfo(std::make_unique<TTestModeInfo>()) {
  // The list starts with one name, so LangNames is not empty on a fresh dispatcher.
  FLangNames->Add(u"Language N1");
}

TlcLangDispatcher::~TlcLangDispatcher() {
  // Each pass must shrink the list. SetLangDispatcher(nullptr) is relied on to take the component
  // out, and a component linked elsewhere is erased here directly.
  while (!FLCComponents.empty()) {
    TlcCustomLang* C = FLCComponents.back();
    if (C->LangDispatcher() == this)
      C->SetLangDispatcher(nullptr);
    else
      RemoveLcLang(C);
  }
}

TlcCustomLang* TlcLangDispatcher::LcLangs(int Index) const {
  if (Index < 0 || Index >= LcLangsCount())
    throw EListError(Format(SListIndexError, {int64_t{Index}}));
  return FLCComponents[static_cast<size_t>(Index)];
}

// A null or already linked component is ignored, so one component is never switched twice.
void TlcLangDispatcher::AddLcLang(TlcCustomLang* ALcLang) {
  if (!ALcLang ||
      std::find(FLCComponents.begin(), FLCComponents.end(), ALcLang) != FLCComponents.end())
    return;
  FLCComponents.push_back(ALcLang);
  // A component freed while linked leaves the list, however it was linked.
  ALcLang->FreeNotification(this);
  ALcLang->SetNumOfLanguages(FNumOfLanguages);
  ALcLang->FLangNames->SetText(FLangNames->GetText());
  // Assigned directly rather than through SetLanguage, so linking never asks handlers or switches
  // the language.
  ALcLang->FLanguage = FLanguage;
  if (IsDesigning()) {
    ALcLang->SetActiveLanguage(FActiveLanguage);
  } else {
    // Fired before any file is loaded, so a handler sees the component before the dispatcher's
    // languages reach it.
    OnLinkToDispatcher(this, ALcLang);
    if (!FFileName.empty() && FileExists(FFileName))
      LoadFileOnLink(*ALcLang);
    else
      ALcLang->SetActiveLanguage(FActiveLanguage);
  }
  ALcLang->RefreshCurrentCharset();
}

void TlcLangDispatcher::RemoveLcLang(TlcCustomLang* ALcLang) {
  auto It = std::find(FLCComponents.begin(), FLCComponents.end(), ALcLang);
  if (It != FLCComponents.end()) FLCComponents.erase(It);
}

// The dispatcher's handler is asked first, then each component in link order. The first refusal
// stops the loop, so later handlers are not asked.
bool TlcLangDispatcher::AllowChange(int Value) {
  bool Allow = true;
  OnLanguageChanging(this, Value, Allow);
  for (size_t I = 0; Allow && I < FLCComponents.size(); ++I) {
    TlcCustomLang* C = FLCComponents[I];
    C->OnLanguageChanging(C, Value, Allow);
  }
  return Allow;
}

// Example: with 3 languages, SetActiveLanguage(4) throws before any handler runs, and
// SetActiveLanguage(2) asks the handlers and then switches everything to 2.
void TlcLangDispatcher::SetActiveLanguage(int Value) {
  if (Value == FActiveLanguage) return;
  if (IsLoading()) {
    // NumOfLanguages comes after ActiveLanguage in the form data: checked when reading ends.
    FActiveLanguage = Value;
    return;
  }
  // Checked before anyone is asked, so no component is left in a language the others lack.
  if (Value < 1 || Value > FNumOfLanguages)
    throw ELanguageError(Format(SRangeMessage, {int64_t{Value}, int64_t{FNumOfLanguages}}));
  // A component linked before a file brought more languages may lack this one.
  for (const TlcCustomLang* C : FLCComponents)
    if (!C->HasState(csLoading) && Value > C->NumOfLanguages())
      throw ELanguageError(C->RangeMessage(Value));
  if (!AllowChange(Value)) return;
  FActiveLanguage = Value;
  for (size_t I = 0; I < FLCComponents.size(); ++I) {
    TlcCustomLang* C = FLCComponents[I];
    // Each component was asked above; its own switch does not ask again.
    const TRestore<bool> Asked(C->FDontFireChanging, true);
    C->SetActiveLanguage(Value);
  }
  // The name follows only when a name exists for Value. With two names and Value 3, FLanguage
  // keeps its old text.
  if (FLangNames->Count() >= Value) FLanguage = FLangNames->Get(Value - 1);
  OnLanguageChanged(this);
}

// Example: Value 3 with names {"A"} appends "Language N2" and "Language N3". Then Value 1 while
// language 3 is active makes language 1 active, with the name "A".
void TlcLangDispatcher::SetNumOfLanguages(int Value) {
  // Read from form data, a count out of range is ignored and the form loads.
  if (IsLoading() && (Value < 1 || Value > TlcCustomLang::MaxLanguages)) return;
  if (Value < 1)
    throw ELanguageError(IntToStr(Value) + u" - is not a valid property value !\r" +
                         u"Value must be more than ZERO !");
  FNumOfLanguages = Value;
  while (FLangNames->Count() < Value)
    FLangNames->Add(u"Language N" + IntToStr(FLangNames->Count() + 1));
  while (FLangNames->Count() > Value) FLangNames->Delete(FLangNames->Count() - 1);
  if (!IsLoading()) {
    // The active and default languages stay within the languages there are.
    if (FActiveLanguage > Value) {
      FActiveLanguage = Value;
      FLanguage = FLangNames->Get(Value - 1);
    }
    if (FDefaultLanguage > Value) FDefaultLanguage = Value;
  }
  // Components get the new count even while loading. Only the dispatcher's own active and default
  // languages are trimmed.
  for (size_t I = 0; I < FLCComponents.size(); ++I) FLCComponents[I]->SetNumOfLanguages(Value);
}

void TlcLangDispatcher::SetLangNames(TStrings* Value) {
  if (!Value || Value == FLangNames.get()) return;
  // The names set the language count: form data naming more languages than a component takes
  // are ignored and the form loads.
  if (IsLoading() && Value->Count() > TlcCustomLang::MaxLanguages) return;
  FLangNames->Assign(*Value);
  // There is always one language, and the active one is among them.
  if (FLangNames->Count() == 0) FLangNames->Add(u"Language N1");
  // Example: active language 5 with 3 names becomes 3, and FLanguage becomes the third name.
  FActiveLanguage = std::clamp(FActiveLanguage, 1, FLangNames->Count());
  FLanguage = FLangNames->Get(FActiveLanguage - 1);
  for (size_t I = 0; I < FLCComponents.size(); ++I) {
    TlcCustomLang* C = FLCComponents[I];
    C->FLangNames->Assign(*FLangNames);
    C->SetLanguage(FLanguage);
  }
  // The count is set last, from the names. This trims or extends nothing further but passes the
  // count on to every component.
  SetNumOfLanguages(FLangNames->Count());
}

void TlcLangDispatcher::SetLanguage(const String& Value) {
  if (Value == FLanguage) return;
  const int Index = FLangNames->IndexOf(Value);
  // An unknown name is rejected only when names exist. While loading, the name is only stored, and
  // the switch is left to later steps.
  if (Index < 0 && FLangNames->Count() > 0)
    throw ELanguageError(u"Language name shall be included in LangNames property!");
  const String Old = std::exchange(FLanguage, Value);
  if (IsLoading() || Index < 0) return;
  // A refused or failed switch keeps the name of the language that stays active.
  TScopeExit KeepOld([this, &Old] { FLanguage = Old; });
  SetActiveLanguage(Index + 1);
  // The switch itself already set FLanguage from LangNames. Dismissing only when the active number
  // really changed keeps the new name, and a refusal or exception restores the old one.
  if (FActiveLanguage == Index + 1) KeepOld.Dismiss();
}

void TlcLangDispatcher::SetUseDefaultLanguage(bool Value) {
  if (Value == FUseDefaultLanguage) return;
  FUseDefaultLanguage = Value;
  for (size_t I = 0; I < FLCComponents.size(); ++I) FLCComponents[I]->SetUseDefaultLanguage(Value);
}

void TlcLangDispatcher::SetDefaultLanguage(int Value) {
  // Out-of-range or unchanged values are dropped silently, with no exception.
  if (Value < 1 || Value > FNumOfLanguages || Value == FDefaultLanguage) return;
  FDefaultLanguage = Value;
  for (size_t I = 0; I < FLCComponents.size(); ++I) FLCComponents[I]->SetDefaultLanguage(Value);
}

void TlcLangDispatcher::FinishLoading() {
  TComponent::FinishLoading();
  // Example: ActiveLanguage 4 read before NumOfLanguages 2 ends loading as 2.
  FActiveLanguage = std::clamp(FActiveLanguage, 1, FNumOfLanguages);
}

void TlcLangDispatcher::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Any linked component being freed leaves the list. Other components only reach the base class.
  if (Operation == TOperation::opRemove && AComponent && AComponent->Is<TlcCustomLang>())
    RemoveLcLang(static_cast<TlcCustomLang*>(AComponent));
}

// The language switch: the owner's own caption, hint and font, then the lines of each category
// written into the published properties of the owner's components.
#include <algorithm>
#include <span>

#include "core/format_settings.h"
#include "core/scope_exit.h"
#include "core/stream.h"
#include "core/strings.h"
#include "lang/custom_lang.h"
#include "lang/switch/charsets.h"
#include "lang/switch/prop_info_list.h"
#include "lang/switch/switch_lookups.h"
#include "lang/table/translation_line.h"
#include "ui/form.h"
#include "ui/list_control.h"
#include "ui/memo.h"

namespace {

// The names a line stands for: the component, its property and, for a property of an object
// the property holds, the sub-property. The component's name is read in the line.
struct TLineNames {
  // Comp is a view into the line's own text, so it stays valid only while that text is alive and
  // unchanged; Prop and Sub are owned copies.
  std::u16string_view Comp;
  String Prop, Sub;
};

// End is the first delimiter or the line's length. In most categories the whole first field is the
// component and the property is the category's fixed name. For multi lines and other strings the
// field reads Component.Property[.Sub]: "Panel1.Font.Name" followed by the delimiter gives Comp
// "Panel1", Prop "Font", Sub "Name".
TLineNames NamesOf(std::u16string_view Line, char16_t D, TStringsType Propty) {
  const size_t End = std::min(Line.find(D), Line.size());
  TLineNames N;
  if (Propty != stMultiLines && Propty != stOtherStrings) {
    N.Comp = Line.substr(0, End);
    N.Prop = CategoryPropertyNames[Propty];
    return N;
  }
  const size_t Dot = Line.find(u'.');
  // Dot >= End also covers a dot that first appears after the delimiter, inside a translated
  // column, and the npos case.
  if (Dot >= End) return N;  // a name without a property names nothing
  N.Comp = Line.substr(0, Dot);
  N.Prop = Line.substr(Dot + 1, End - Dot - 1);
  // Only the first dot after the property splits: "A.B.C.D" gives Prop "B" and Sub "C.D".
  if (const size_t SubDot = N.Prop.find(u'.'); SubDot != String::npos) {
    N.Sub = N.Prop.substr(SubDot + 1);
    N.Prop.resize(SubDot);
  }
  return N;
}

bool IsStringKind(const TPropInfo& P) {
  return StringKinds.Contains(P.PropType->Kind);
}

// A text that reads as a relative path.
bool IsPath(const String& S) {
  return S.find(u"..") != String::npos || S.find(u".\\") != String::npos;
}

// The text is parsed as comma text; items beyond the number of names are ignored.
void SplitCommaText(const String& S, std::span<String> Names) {
  TStringList Items;
  Items.SetCommaText(S);
  // Fewer items leave the remaining names as they were.
  for (int I = 0; I < Items.Count() && I < static_cast<int>(Names.size()); ++I)
    Names[static_cast<size_t>(I)] = Items.Get(I);
}

// The position of Name in LocaleItemNames picks the format setting. An empty text or an unknown
// name changes nothing, and any position past 13 falls to the long day names.
void ApplyLocale(std::u16string_view Name, const String& S) {
  const auto Item = std::find(LocaleItemNames.begin(), LocaleItemNames.end(), Name);
  if (S.empty() || Item == LocaleItemNames.end()) return;
  // The settings are written through the returned reference, so each case changes them directly.
  TFormatSettings& F = FormatSettings();
  switch (Item - LocaleItemNames.begin()) {
    case 0:
      F.CurrencyString = S;
      break;
    case 1:
      // S is non-empty here, so S[0] exists; the single-character settings ignore the rest of the
      // text.
      F.ThousandSeparator = S[0];
      break;
    case 2:
      F.DecimalSeparator = S[0];
      break;
    case 3:
      F.DateSeparator = S[0];
      break;
    case 4:
      F.ShortDateFormat = S;
      break;
    case 5:
      F.LongDateFormat = S;
      break;
    case 6:
      F.TimeSeparator = S[0];
      break;
    case 7:
      F.TimeAMString = S;
      break;
    case 8:
      F.TimePMString = S;
      break;
    case 9:
      F.ShortTimeFormat = S;
      break;
    case 10:
      F.LongTimeFormat = S;
      break;
    case 11:
      SplitCommaText(S, F.ShortMonthNames);
      break;
    case 12:
      SplitCommaText(S, F.LongMonthNames);
      break;
    case 13:
      SplitCommaText(S, F.ShortDayNames);
      break;
    default:
      SplitCommaText(S, F.LongDayNames);
      break;
  }
}

}  // namespace

// Target is overwritten in place: existing lines are replaced, extra items appended, and surplus
// lines removed from the end. A Target of 3 lines and 2 Items gives two replacements and one
// deletion.
void CopyLinesInto(TStrings& Target, const TStrings& Items, TObject* Obj, const TPropInfo& Prop) {
  auto* Sortable = dynamic_cast<TStringList*>(&Target);
  const bool WasSorted = Sortable && Sortable->Sorted();
  // Sorting is off during the copy so each Put lands at index K and the order matches Items.
  if (WasSorted) Sortable->SetSorted(false);
  // The scope guard restores sorting even if the hook or a write throws.
  const TScopeExit Resort([&] {
    if (WasSorted) Sortable->SetSorted(true);
  });
  for (int K = 0; K < Items.Count(); ++K) {
    String Item = Items.Get(K);
    // The hook sees each item, with the object and property it goes to, before it is written.
    if (SetTextPropHook) SetTextPropHook(Obj, Prop, Item);
    if (K < Target.Count())
      Target.Put(K, Item);
    else
      Target.Add(Item);
  }
  while (Target.Count() > Items.Count()) Target.Delete(Target.Count() - 1);
}

// Does nothing while loading, without an owner, or while blocked. The owner's caption and hint
// come first, then the categories in a fixed order with the owner's font after the fonts category.
// Extended translations run before or after the lists, and only when every category is switched.
void TlcCustomLang::ChangeLanguage() {
  if (FLCBLoading || !Owner() || BlockLanguageChanging) return;
  RefreshCurrentCharset();
  if (FTranslateExtendedFirst && FPropForChange == -1) ChangeLangForExtended();
  try {
    ApplyOwnerText(*FCaptions, u"Caption");
    ApplyOwnerText(*FHints, u"Hint");
  } catch (const Exception&) {
    // The owner's own texts never stop the switch.
  }
  TSwitchLookups& Lookups = this->Lookups();
  Lookups.ForgetLines();
  // FPropForChange of -1 means every category; otherwise only the categories listed for a step.
  const auto Applies = [this](std::initializer_list<int> Categories) {
    return FPropForChange == -1 ||
           std::find(Categories.begin(), Categories.end(), FPropForChange) != Categories.end();
  };
  if (Applies({stCaptions})) ApplyCategory(*FCaptions, stCaptions, Lookups);
  if (Applies({stHints})) ApplyCategory(*FHints, stHints, Lookups);
  if (Applies({stDisplayLabels})) ApplyCategory(*FDisplayLabels, stDisplayLabels, Lookups);
  // Fonts run when either fonts or charsets is chosen and font handling is on; the owner's font on
  // the next line runs regardless of FPropForChange.
  if (Applies({stFonts, stCharSets}) && !FDontHandleFonts) ApplyCategory(*FFonts, stFonts, Lookups);
  ApplyOwnerFont();
  if (Applies({stMultiLines})) ApplyCategory(*FMultiLines, stMultiLines, Lookups);
  if (Applies({stOtherStrings})) ApplyCategory(*FOthers, stOtherStrings, Lookups);
  // Locale lines are applied only when FSysChange is set.
  if (Applies({stLocales}) && FSysChange) ApplyCategory(*FSystem, stLocales, Lookups);
  if (Applies({stCollections})) ApplyCategory(*FCollections, stCollections, Lookups);
  if (!FTranslateExtendedFirst && FPropForChange == -1) ChangeLangForExtended();
  OnChangeLanguage(this);
}

// Falls back in order: the active language's column, then test-mode text when allowed and on, then
// the default text when the translate type asks for it. The result may still be empty.
String TlcCustomLang::SwitchText(const TStrings& List, int Index, std::u16string_view Line,
                                 bool TestMode) const {
  String S = GetColumnOrDefault(Line, FLangDelim, FActLang);
  if (S.empty() && TestMode && TestModeOn()) S = GetTestModeText(Line, FLangDelim);
  if (S.empty() && FTranslateType == ttGetDefault) S = GetTextFromByIndex(List, Index, true);
  return S;
}

// Created on first use; the owner is set again on every call, so a changed owner is picked up.
TSwitchLookups& TlcCustomLang::Lookups() {
  if (!FLookups) FLookups = std::make_unique<TSwitchLookups>();
  FLookups->SetOwner(Owner());
  return *FLookups;
}

void TlcCustomLang::ApplyOwnerText(TStrings& List, const String& PropName) {
  if (List.Count() == 0 || !IsOwnerTranslatable()) return;
  const String OwnerClass = OwnerClassName();
  if (FSmartProps->IndexOf(OwnerClass + u"." + PropName) >= 0) return;
  if (!HasProperty(Owner(), PropName, StringKinds, {})) return;
  const String Line = List.Get(0);
  if (lcCompareText(GetField(Line, FLangDelim, 0), OwnerClass) != 0) return;
  const String S = SwitchText(List, 0, Line, true);
  if (!S.empty()) SetStrPropByName(Owner(), PropName, S);
}

void TlcCustomLang::ApplyOwnerFont() {
  if (FFonts->Count() == 0 || !IsOwnerTranslatable()) return;
  const String OwnerClass = OwnerClassName();
  if (FSmartProps->IndexOf(OwnerClass + u".Font") >= 0) return;
  if (!HasProperty(Owner(), u"Font", ClassKinds, u"TFont")) return;
  const String Line = FFonts->Get(0);
  if (lcCompareText(GetField(Line, FLangDelim, 0), OwnerClass) != 0) return;
  const TPropInfo* P = FindPublishedProp(Owner(), u"Font", ClassKinds);
  auto* F = P->GetObj ? dynamic_cast<TFont*>(P->GetObj(*Owner())) : nullptr;
  if (!F) return;
  // The owner's font takes the plain column: the default language does not stand in here.
  String S = GetField(Line, FLangDelim, FActLang);
  if (S.empty() && FTranslateType == ttGetDefault) S = GetTextFromByIndex(*FFonts, 0, true);
  if (!S.empty()) F->SetName(S);
  // The charset is written only when the name from the charsets list is found; DEFAULT_CHARSET is
  // just the starting value.
  TFontCharset Charset = DEFAULT_CHARSET;
  if (FindCharsetByName(GetStringValue(*FCharSets, OwnerClass, FActLang), Charset))
    F->SetCharset(Charset);
}

// DelOldNames prunes and trims the list first, so the loop reads only lines it kept. Collections
// go to their own handler. Each line is resolved to a component, then to a property that can be
// both read and written, and then passed to the handler for its category.
void TlcCustomLang::ApplyCategory(TStrings& AStrings, TStringsType Propty,
                                  TSwitchLookups& Lookups) {
  DelOldNames(AStrings, Propty, Lookups);
  if (AStrings.Count() == 0) return;
  if (Propty == stCollections) {
    ApplyCollections(AStrings, Lookups);
    return;
  }
  const char16_t D = FLangDelim;
  int First = 0;
  // The owner form's own line was applied by the owner steps.
  if ((Propty == stCaptions || Propty == stHints || Propty == stFonts) &&
      dynamic_cast<const TForm*>(Owner()) && IsOwnerTranslatable() &&
      AStrings.Get(0).find(OwnerClassName() + D) != String::npos)
    First = 1;
  String Scratch;
  for (int I = First; I < AStrings.Count(); ++I) {
    // Read in place: the line is done with before any property is written.
    std::u16string_view Line;
    // A line that cannot be read is treated as empty.
    try {
      Line = AStrings.View(I, Scratch);
    } catch (const EListError&) {
      Line = {};
    }
    const TLineNames N = NamesOf(Line, D, Propty);
    if (IsNotTranslated(N.Comp)) continue;
    // Fonts and locale settings take no test-mode text.
    const String S = SwitchText(AStrings, I, Line, Propty != stFonts && Propty != stLocales);
    if (Propty == stLocales) {
      ApplyLocale(N.Comp, S);
      continue;
    }
    TComponent* Target = Lookups.Component(N.Comp);
    // A line named by the owner's class or name goes to the owner when no component matches.
    if (!Target && (N.Comp == OwnerClassName() || N.Comp == Owner()->Name())) Target = Owner();
    if (!Target || IsClassNotTranslated(*Target)) continue;
    const TPropInfo* P = FindPublishedProp(Target, N.Prop, AllButEventKinds);
    if (!P || !P->HasReader() || !P->HasWriter()) continue;
    try {
      if (Propty == stFonts)
        ApplyFont(*Target, *P, N.Comp, S, Lookups);
      else if (Propty == stMultiLines)
        ApplyMultiLine(*Target, *P, N.Sub, S);
      else if (!N.Sub.empty())
        ApplySubText(*Target, *P, N.Sub, S);
      else
        ApplyText(*Target, *P, Propty, S);
    } catch (const EListError&) {
      // A list index error ends only this line.
    }
  }
}

// An empty text, a property that is not a string, or a text equal to the current one leaves the
// property alone. In display labels and other strings, a text with ".." whose expanded path
// already equals the shown value is also kept. Any exception is swallowed here.
void TlcCustomLang::ApplyText(TComponent& Target, const TPropInfo& P, TStringsType Propty,
                              const String& S) {
  try {
    if (S.empty() || !IsStringKind(P)) return;
    const String Cur = GetStringPropText(&Target, P);
    if (S == Cur) return;
    // A relative path already shown expanded stays as it is.
    const bool MayBePath = Propty == stDisplayLabels || Propty == stOtherStrings;
    if (MayBePath && IsPath(S) && ExpandFileName(S) == Cur) return;
    SetTextProp(&Target, P, S);
  } catch (...) {
    // A text that cannot be written leaves the property as it was; the switch goes on.
  }
}

// Writes into the object the property holds, such as Prop "Font" with Sub "Name". Exceptions here
// reach ApplyCategory, which catches only EListError.
void TlcCustomLang::ApplySubText(TComponent& Target, const TPropInfo& P, const String& Sub,
                                 const String& S) {
  TObject* O = P.GetObj ? P.GetObj(Target) : nullptr;
  if (!O) return;
  const TPropInfo* SubP = FindPublishedProp(O, Sub, AllButEventKinds);
  if (!SubP || S.empty() || S == GetStringPropText(O, *SubP)) return;
  SetTextProp(O, *SubP, S);
}

// The charset comes from the last charsets line for this component's name. A control with
// ParentFont set gets neither charset nor name. Otherwise a non-empty name is set and the font is
// written back through the property.
void TlcCustomLang::ApplyFont(TComponent& Target, const TPropInfo& P, std::u16string_view Comp,
                              const String& S, TSwitchLookups& Lookups) {
  auto* F = P.GetObj ? dynamic_cast<TFont*>(P.GetObj(Target)) : nullptr;
  if (!F) return;
  // A control that shows its parent's font keeps it.
  const auto* Control = dynamic_cast<const TControl*>(&Target);
  const bool ParentFont = Control && Control->ParentFont();
  const int Line = Lookups.LastLineOf(*FCharSets, FLangDelim, Comp);
  const String C = Line >= 0 ? GetField(FCharSets->Get(Line), FLangDelim, FActLang) : String();
  TFontCharset Charset = DEFAULT_CHARSET;
  if (FindCharsetByName(C, Charset, true) && !ParentFont) F->SetCharset(Charset);
  if (S.empty() || ParentFont) return;
  F->SetName(S);
  P.SetObj(Target, F);
}

// S is split as comma text into lines. It is copied only when it differs from the list's current
// comma text, so an unchanged list is not rewritten.
void TlcCustomLang::ApplyMultiLine(TComponent& Target, const TPropInfo& P, const String& Sub,
                                   const String& S) {
  if (S.empty()) return;
  TStringList Items;
  Items.SetCommaText(S);
  // With a sub-name the target is the string list held by that sub-property of the property's
  // object.
  if (!Sub.empty()) {
    TObject* O = P.GetObj ? P.GetObj(Target) : nullptr;
    const TPropInfo* SubP = O ? FindPublishedProp(O, Sub, AllButEventKinds) : nullptr;
    auto* L = SubP && SubP->GetObj ? dynamic_cast<TStrings*>(SubP->GetObj(*O)) : nullptr;
    if (L && S != L->GetCommaText()) CopyLinesInto(*L, Items, O, *SubP);
    return;
  }
  TStrings* L = nullptr;
  try {
    L = P.GetObj ? dynamic_cast<TStrings*>(P.GetObj(Target)) : nullptr;
  } catch (...) {
    L = nullptr;
  }
  if (!L || S == L->GetCommaText()) return;
  // A list control keeps its selection and a memo its word wrap across the new lines.
  auto* ListControl = dynamic_cast<TCustomListControl*>(&Target);
  // The selection index, -1 when the target is not a list control, is put back after the copy.
  const int Selected = ListControl ? ListControl->ItemIndex() : -1;
  auto* Memo = dynamic_cast<TMemo*>(&Target);
  const bool Wrapped = Memo && Memo->WordWrap();
  // Word wrap is off while the lines are copied; the scope guard turns it back on even if the copy
  // throws.
  if (Wrapped) Memo->SetWordWrap(false);
  const TScopeExit Restore([&] {
    if (ListControl) ListControl->SetItemIndex(Selected);
    if (Wrapped) Memo->SetWordWrap(true);
  });
  CopyLinesInto(*L, Items, &Target, P);
}

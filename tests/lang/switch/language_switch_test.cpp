/*
 * Checks how setting the active language writes each list's texts into a TSwitchWindow's controls.
 * The tests cover captions, hints and the owner's "TForm" lines, empty texts with their fallbacks,
 * fonts and charsets, multi-line lists, dotted sub-property paths, locale settings, collection
 * items, DoNotTranslate, a text hook, extended translations, and charset lookup through a shared
 * dispatcher. Most tests fill a list, switch from language 1 to 2, and read the controls back.
 * Some switch back as well, to show that the first language's texts return.
 */
#include <gtest/gtest.h>

#include "core/format_settings.h"
#include "core/scope_exit.h"
#include "core/stream.h"
#include "lang/dispatcher/lang_dispatcher.h"
#include "lang/switch/extended_items.h"
#include "lang/switch_test_window.h"

namespace {

// Each SetActiveLanguage raises OnChangeLanguage once, with the switcher as Sender.
TEST(LanguageSwitch, CaptionsHintsAndTheOwnersLinesFollowTheActiveLanguage) {
  TSwitchWindow W;
  W.Lang->Captions()->Add(L("TForm|Main|Главная|"));
  W.Lang->Captions()->Add(L("Button1|Open|Открыть|"));
  W.Lang->Captions()->Add(L("Label1|Name|Имя|"));
  W.Lang->Hints()->Add(L("TForm|Main window|Главное окно|"));
  W.Lang->Hints()->Add(L("Button1|Opens|Открывает|"));
  int Events = 0;
  W.Lang->OnChangeLanguage = TNotifyEvent([&](TObject* Sender) {
    EXPECT_EQ(Sender, W.Lang);
    ++Events;
  });

  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Form->Caption(), u"Главная");
  EXPECT_EQ(W.Form->Hint(), u"Главное окно");
  EXPECT_EQ(W.Button->Caption(), u"Открыть");
  EXPECT_EQ(W.Button->Hint(), u"Открывает");
  EXPECT_EQ(W.Label->Caption(), u"Имя");
  EXPECT_EQ(Events, 1);

  // Back and forth ten times leaves what one switch leaves, lists included.
  for (int I = 0; I < 10; ++I) {
    W.Lang->SetActiveLanguage(1);
    EXPECT_EQ(W.Button->Caption(), u"Open");
    EXPECT_EQ(W.Form->Caption(), u"Main");
    W.Lang->SetActiveLanguage(2);
  }
  EXPECT_EQ(W.Button->Caption(), u"Открыть");
  EXPECT_EQ(W.Form->Hint(), u"Главное окно");
  EXPECT_EQ(W.Lang->Captions()->Count(), 3);
  EXPECT_EQ(W.Lang->Hints()->Count(), 2);
  EXPECT_EQ(Events, 21);
}

// With the default translate type, an empty second-language text leaves the control's current
// value, so "Changed" survives.
TEST(LanguageSwitch, AnEmptyTextKeepsTheValueOrFallsBack) {
  TSwitchWindow W;
  W.Lang->Captions()->Add(L("TForm|Main||"));
  W.Lang->Captions()->Add(L("Button1|Open||"));
  W.Lang->Fonts()->Add(L("TForm|Arial||"));
  W.Button->SetCaption(u"Changed");
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Caption(), u"Changed");

  // Switching back applies the first language, which restores the owner's font name "Arial".
  W.Lang->SetActiveLanguage(1);
  EXPECT_EQ(W.Form->Font()->Name(), u"Arial");
  W.Button->SetCaption(u"Changed");
  // With ttGetDefault, an empty text falls back to the first language's "Open".
  W.Lang->SetTranslateType(ttGetDefault);
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Caption(), u"Open");

  // The default language stands in for texts, not for the owner's font name.
  W.Lang->SetTranslateType(ttNoChange);
  // The default language's "Open" fills the empty caption, but the owner's empty font text leaves
  // "Courier New" in place.
  W.Lang->SetUseDefaultLanguage(true);
  W.Lang->SetDefaultLanguage(1);
  W.Lang->SetActiveLanguage(1);
  W.Button->SetCaption(u"Changed");
  W.Form->Font()->SetName(u"Courier New");
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Caption(), u"Open");
  EXPECT_EQ(W.Form->Font()->Name(), u"Courier New");
}

// Only controls with their own font take a font line. Label1 keeps ParentFont and shows the form's
// Tahoma, not its line's Arial.
TEST(LanguageSwitch, FontsTakeTheirNamesAndCharsetsUnlessTheyAreTheParents) {
  TSwitchWindow W;
  W.Lang->Fonts()->Add(L("TForm|Tahoma|Tahoma|"));
  W.Lang->Fonts()->Add(L("Button1|Arial|Times New Roman|"));
  W.Lang->Fonts()->Add(L("Label1|Arial|Arial|"));
  W.Lang->CharSets()->Add(L("TForm|DEFAULT_CHARSET|russian_charset|"));
  W.Lang->CharSets()->Add(L("Button1|DEFAULT_CHARSET|russian_charset|"));
  W.Lang->CharSets()->Add(L("Label1|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  W.Button->Font()->SetName(u"Verdana");
  ASSERT_FALSE(W.Button->ParentFont());
  ASSERT_TRUE(W.Label->ParentFont());

  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Font()->Name(), u"Times New Roman");
  // The button's lowercase "russian_charset" still gives 204.
  EXPECT_EQ(W.Button->Font()->Charset(), 204);  // identifiers match ignoring case here
  EXPECT_EQ(W.Form->Font()->Name(), u"Tahoma");
  // The owner's lowercase charset text is not matched, so the form stays at DEFAULT_CHARSET.
  EXPECT_EQ(W.Form->Font()->Charset(), DEFAULT_CHARSET);  // but exactly for the owner
  EXPECT_TRUE(W.Label->ParentFont());
  EXPECT_EQ(W.Label->Font()->Name(), u"Tahoma");
  EXPECT_EQ(W.Label->Font()->Charset(), DEFAULT_CHARSET);

  // The owner's charset reaches the controls that show their parent's font.
  W.Lang->SetActiveLanguage(1);
  // Written in capitals, the owner's charset reaches the form, the parent-font label and
  // CurrentCharset alike, all 204.
  W.Lang->CharSets()->Put(0, L("TForm|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Form->Font()->Charset(), 204);
  EXPECT_EQ(W.Label->Font()->Charset(), 204);
  EXPECT_TRUE(W.Label->ParentFont());
  EXPECT_EQ(W.Lang->CurrentCharset, 204);
  W.Lang->SetActiveLanguage(1);
  EXPECT_EQ(W.Label->Font()->Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(W.Button->Font()->Name(), u"Arial");
}

// Font and charset lookups return "" or 0 for a component without lines or for null. Property
// names match regardless of case, and unknown names or a null object make the setter do nothing.
TEST(LanguageSwitch, PropertiesByNameGiveNothingForWhatIsMissing) {
  TSwitchWindow W;
  W.Lang->Fonts()->Add(L("Button1|Arial|Tahoma|"));
  W.Lang->CharSets()->Add(L("Button1|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  W.Button->Font()->SetName(u"Verdana");
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Lang->GetComponentFont(W.Button), u"Tahoma");
  EXPECT_EQ(W.Lang->GetComponentCharset(W.Button), 204);
  EXPECT_EQ(W.Lang->GetComponentFont(W.Action), u"");
  EXPECT_EQ(W.Lang->GetComponentCharset(nullptr), 0);
  EXPECT_EQ(W.Lang->GetStrPropByName(W.Button, u"caption"), u"Open");
  EXPECT_EQ(W.Lang->GetStrPropByName(W.Button, u"NoSuch"), u"");
  EXPECT_EQ(W.Lang->GetStrPropByName(nullptr, u"Caption"), u"");
  W.Lang->SetStrPropByName(W.Button, u"NoSuch", u"x");
  W.Lang->SetStrPropByName(nullptr, u"Caption", u"x");
  W.Lang->SetStrPropByName(W.Button, u"CAPTION", u"Go");
  EXPECT_EQ(W.Button->Caption(), u"Go");
}

TEST(LanguageSwitch, MultiLineTextsKeepTheSelectionAndTheWordWrap) {
  TSwitchWindow W;
  W.Memo->Lines()->SetCommaText(u"a,b,c,d,e");
  W.Combo->Items()->SetCommaText(u"One,Two,Three");
  W.Combo->SetItemIndex(1);
  W.Lang->MultiLines()->Add(L("Memo1.Lines|a,b,c,d,e|один,два,три|"));
  W.Lang->MultiLines()->Add(L("Combo1.Items|One,Two,Three|Раз,Два,Три|"));
  // Records the memo's word wrap each time its lines change during the switch.
  std::vector<bool> WrapWhileCopying;
  W.Memo->OnChange =
      TNotifyEvent([&](TObject*) { WrapWhileCopying.push_back(W.Memo->WordWrap()); });

  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Memo->Lines()->GetCommaText(), u"один,два,три");
  EXPECT_TRUE(W.Memo->WordWrap());
  // Compares against a vector of false of the same size, so every recorded value must be false.
  // Word wrap is off while lines are copied and on again afterwards.
  EXPECT_EQ(WrapWhileCopying, std::vector<bool>(WrapWhileCopying.size(), false));
  // The combo keeps index 1, so its text follows that item into the new language.
  EXPECT_EQ(W.Combo->ItemIndex(), 1);
  EXPECT_EQ(W.Combo->Text(), u"Два");

  // Word wrap off before the switch stays off after it, and the memo returns to its five
  // first-language lines.
  W.Memo->SetWordWrap(false);
  W.Lang->SetActiveLanguage(1);
  EXPECT_EQ(W.Memo->Lines()->Count(), 5);
  EXPECT_FALSE(W.Memo->WordWrap());
  EXPECT_EQ(W.Combo->Text(), u"Two");
}

TEST(LanguageSwitch, OtherStringsReachSubPropertiesAndLeaveExpandedPathsAlone) {
  TSwitchWindow W;
  // The combo shows the expanded form of "../data". On the switch that text is left as it is,
  // because it equals the expansion of the line's value.
  const String Shown = ExpandFileName(u"../data");
  W.Combo->SetText(Shown);
  W.Lang->OtherStrings()->Add(L("Combo1.Text|../data|../data|"));
  W.Lang->OtherStrings()->Add(L("Memo1.Hint|Log|Журнал|"));
  W.Lang->OtherStrings()->Add(L("Button1.Font.Name|Arial|Tahoma|"));
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Combo->Text(), Shown);
  EXPECT_EQ(W.Memo->Hint(), u"Журнал");
  EXPECT_EQ(W.Button->Font()->Name(), u"Tahoma");
  // A path shown otherwise is written as it stands.
  W.Combo->SetText(u"elsewhere");
  W.Lang->SetActiveLanguage(1);
  EXPECT_EQ(W.Combo->Text(), u"../data");
  EXPECT_EQ(W.Button->Font()->Name(), u"Arial");
}

TEST(LanguageSwitch, LocaleLinesWriteTheFormatSettingsOnlyWithChangeLocales) {
  const TFormatSettings Saved = FormatSettings();
  // The global format settings are restored when the test ends, whatever it changes.
  const TScopeExit Restore([&] { FormatSettings() = Saved; });
  TSwitchWindow W;
  const auto AddLocaleLines = [&] {
    W.Lang->Locales()->Add(
        L("Short Day Names|Sun,Mon,Tue,Wed,Thu,Fri,Sat|Вс,Пн,Вт,Ср,Чт,Пт,Сб,X,Y|"));
    W.Lang->Locales()->Add(L("Decimal Separator|.|,.|"));
    W.Lang->Locales()->Add(L("Long Month Names||Январь,Февраль|"));
  };
  AddLocaleLines();
  W.Lang->SetActiveLanguage(2);
  // Without ChangeLocales the locale lines are ignored and the separator stays '.'.
  EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');

  W.Lang->SetActiveLanguage(1);
  W.Lang->SetChangeLocales(true);
  W.Lang->Locales()->Clear();
  AddLocaleLines();
  W.Lang->SetActiveLanguage(2);
  // From ",." only the first character is used as the separator. Of the nine day names, the first
  // seven fill slots 0 to 6.
  EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
  EXPECT_EQ(FormatSettings().ShortDayNames[0], u"Вс");
  EXPECT_EQ(FormatSettings().ShortDayNames[6], u"Сб");
  EXPECT_EQ(FormatSettings().LongMonthNames[1], u"Февраль");
  // Two month names replace the first two, and the third keeps its previous value.
  EXPECT_EQ(FormatSettings().LongMonthNames[2], u"March");  // fewer names leave the rest
}

TEST(LanguageSwitch, CollectionItemsAndTheLinesThatCannotReachOne) {
  TSwitchWindow W;
  TStrings& C = *W.Lang->Collections();
  C.Add(L("Bar1.Panels[0].Text|Ready|Готово|"));
  C.Add(L("Bar1.Panels[0].Missing|A|Б|"));   // no such item property: goes
  C.Add(L("Bar1.Panels[x].Text|A|Б|"));      // no index: stays, stops nothing
  C.Add(L("Bar1.Font.Items[0].Text|A|Б|"));  // the font holds no collection: stays
  C.Add(L("Bar1.Panels[3].Text|A|Б|"));      // beyond the last panel: kept aside
  int Events = 0;
  W.Lang->OnChangeLanguage = TNotifyEvent([&](TObject*) { ++Events; });

  // Lines that cannot reach an item do not stop the switch: panel 0 is translated and one event
  // fires.
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Bar->Panels()->Items(0)->Text(), u"Готово");
  EXPECT_EQ(Events, 1);
  ASSERT_EQ(C.Count(), 3);
  EXPECT_EQ(C.Get(1), L("Bar1.Panels[x].Text|A|Б|"));
  EXPECT_EQ(C.Get(2), L("Bar1.Font.Items[0].Text|A|Б|"));
  ASSERT_EQ(W.Lang->TmpStrings()->Count(), 1);
  EXPECT_EQ(W.Lang->TmpStrings()->Get(0), L("Bar1.Panels[3].Text|A|Б|"));
}

TEST(LanguageSwitch, SettingOneListAppliesOnlyItsCategoryUntilTheLanguageChanges) {
  TSwitchWindow W;
  W.Lang->Captions()->Add(L("Button1|Open|Открыть|"));
  W.Lang->Hints()->Add(L("Button1|Opens|Открывает|"));
  W.Lang->SetActiveLanguage(2);
  // The controls are reset to first-language texts, so each later step shows which categories were
  // applied.
  W.Button->SetCaption(u"Open");
  W.Button->SetHint(u"Opens");

  TStringList Captions;
  Captions.Assign(*W.Lang->Captions());
  // Setting the captions list re-applies captions only, and so does the ChangeLanguage that
  // follows. Hints come back only on a real change of language.
  W.Lang->SetCaptions(&Captions);
  EXPECT_EQ(W.Button->Caption(), u"Открыть");
  EXPECT_EQ(W.Button->Hint(), u"Opens");
  W.Lang->ChangeLanguage();  // as after a file load
  EXPECT_EQ(W.Button->Hint(), u"Opens");

  W.Lang->SetActiveLanguage(1);
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Hint(), u"Открывает");
}

TEST(LanguageSwitch, ComponentsLeftOutOfTheSwitch) {
  TSwitchWindow W;
  W.Lang->Captions()->Add(L("TForm|Main|Главная|"));
  W.Lang->Captions()->Add(L("Button1|Open|Открыть|"));
  W.Lang->Captions()->Add(L("Label1|Name|Имя|"));
  W.Lang->MultiLines()->Add(L("Combo1.Items|One|Раз|"));
  // At runtime these entries only skip translation. "combo1" matches Combo1 regardless of case, so
  // its empty item list stays empty.
  W.Lang->DoNotTranslate()->Add(u"TForm");
  W.Lang->DoNotTranslate()->Add(u"combo1");
  W.Lang->DoNotTranslate()->Add(u"!TLabel");
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Form->Caption(), u"Main");
  EXPECT_EQ(W.Label->Caption(), u"Name");
  EXPECT_EQ(W.Combo->Items()->Count(), 0);
  EXPECT_EQ(W.Button->Caption(), u"Открыть");
}

TEST(LanguageSwitch, TheTextHookRewritesAndAFailingLineStopsNothing) {
  TSwitchWindow W;
  // The global hook is cleared when the test ends.
  const TScopeExit Unhook([] { SetTextPropHook = nullptr; });
  std::vector<String> NoTextProps;
  // Throws for the label, notes integer properties, and appends "!" to every text it is given.
  SetTextPropHook = [&](TObject* Obj, const TPropInfo& Prop, String& Text) {
    if (Obj == W.Label) throw Exception(u"refused");
    if (Prop.PropType->Kind == tkInteger) NoTextProps.push_back(Prop.Name);
    Text += u"!";
  };
  W.Lang->Captions()->Add(L("Label1|Name|Имя|"));
  W.Lang->Captions()->Add(L("Button1|Open|Открыть|"));
  W.Lang->MultiLines()->Add(L("Memo1.Lines|a|б,в|"));
  // A property of another kind is offered to the hook too, and keeps its value.
  W.Lang->OtherStrings()->Add(L("Button1.Font.Size|8|9|"));
  W.Lang->Collections()->Add(L("Bar1.Panels[0].Width|50|60|"));
  TlcExtendedItem* Item = W.Lang->ExtendedTranslations()->Add();
  Item->SetIdentifier(u"Panel1.Caption");
  Item->SetValues(L("Panel|Панель|"));
  W.Lang->SetActiveLanguage(2);
  // The label's caption stays unchanged after the hook throws, and the following lines are still
  // applied.
  EXPECT_EQ(W.Label->Caption(), u"Name");
  EXPECT_EQ(W.Button->Caption(), u"Открыть!");
  // The hook runs once for each memo line, giving "б!" and "в!".
  EXPECT_EQ(W.Memo->Lines()->GetCommaText(), u"б!,в!");
  EXPECT_EQ(W.Panel->Caption(), u"Панель!");
  // Both integer properties are offered to the hook, yet the panel's width still reads 50.
  EXPECT_EQ(NoTextProps, (std::vector<String>{u"Size", u"Width"}));
  EXPECT_EQ(W.Bar->Panels()->Items(0)->Width(), 50);
}

// By default extended translations run after the lists and so win. With TranslateExtendedFirst the
// caption list runs later and its text stays.
TEST(LanguageSwitch, ExtendedTranslationsComeLastOrFirstAsAsked) {
  TSwitchWindow W;
  W.Lang->Captions()->Add(L("Button1|Open|Открыть|"));
  TlcExtendedItem* Item = W.Lang->ExtendedTranslations()->Add();
  Item->SetIdentifier(u"Button1.Caption");
  Item->SetValues(L("Open|Открыть всё|"));
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Caption(), u"Открыть всё");
  W.Lang->SetActiveLanguage(1);
  W.Lang->SetTranslateExtendedFirst(true);
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Caption(), u"Открыть");
}

TEST(LanguageSwitch, CharsetsOfTheLanguagesComeFromTheOwnerLineOrALinkedForm) {
  TComponentPtr<TlcLangDispatcher> Dispatcher(new TlcLangDispatcher(nullptr));
  Dispatcher->SetNumOfLanguages(2);
  TSwitchWindow Lender;
  Lender.Lang->CharSets()->Add(L("TForm|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  TSwitchWindow W;
  W.Lang->RefreshCharsetArray();
  // Alone, the switcher expects 1 for each of the two languages.
  EXPECT_EQ(W.Lang->CharsetArray(), (std::vector<TFontCharset>{1, 1}));

  Lender.Lang->SetLangDispatcher(Dispatcher.get());
  W.Lang->SetLangDispatcher(Dispatcher.get());
  W.Lang->RefreshCharsetArray();
  // Once both share the dispatcher, the lender's owner charset line gives 204 for language 2, and
  // the lender becomes the font info holder.
  EXPECT_EQ(W.Lang->CharsetArray(), (std::vector<TFontCharset>{1, 204}));
  EXPECT_EQ(W.Lang->FontsInfoHolder(), Lender.Lang);
}

}  // namespace

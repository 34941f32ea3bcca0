/*
 * Exercises the translation component TlcLang through its public setters and lists. The tests
 * cover its defaults, the one-per-owner rule, how the language count, names and delimiter reshape
 * its delimited lines, the range checks, and what happens when an owned component or a linked
 * dispatcher goes away. Several setters act differently while csLoading is set: they only store a
 * value or ignore it. So tests repeat such a call between SetState(csLoading, true) and
 * SetState(csLoading, false) to pin both behaviours down. Tests that need an owner build a
 * TTestForm, and the components made with new count among its components.
 */
#include <gtest/gtest.h>

#include "component/reader.h"
#include "component/writer.h"
#include "core/stream.h"
#include "core/strings.h"
#include "lang/custom_lang.h"
#include "lang/dispatcher/lang_dispatcher.h"
#include "lang/switch/extended_items.h"
#include "lang_test_support.h"

namespace {

// A component made without an owner starts with one language named "Language N1" and fifteen
// prefilled dialog captions. The Version setter is accepted but has no effect, so the reported
// version stays "7.1".
TEST(CustomLang, NewComponentHasItsDocumentedDefaults) {
  TlcLang Lang(nullptr);
  EXPECT_EQ(Lang.NumOfLanguages(), 1);
  EXPECT_EQ(Lang.ActiveLanguage(), 1);
  EXPECT_EQ(Lang.LangNames()->GetText(), u"Language N1\r\n");
  EXPECT_EQ(Lang.Language(), u"Language N1");
  EXPECT_EQ(Lang.LangDelim(), 1);
  EXPECT_EQ(Lang.Version(), u"7.1");
  Lang.SetVersion(u"9.9");
  EXPECT_EQ(Lang.Version(), u"7.1");
  // Each prefilled caption line holds a name field and one column per language, so with one
  // language it has two fields.
  ASSERT_EQ(Lang.DlgsCaptions()->Count(), 15);
  EXPECT_EQ(Lang.DlgsCaptions()->Get(0), L("Warning|Warning|"));
  EXPECT_EQ(Lang.DlgsCaptions()->Get(4), L("Yes|&Yes|"));
  EXPECT_EQ(Lang.DlgsCaptions()->Get(12), L("No To All|N&o to All|"));
  EXPECT_EQ(Lang.ExcludedProperties()->Count(), 30);
  EXPECT_EQ(Lang.ExcludedProperties()->Get(4), u"HelpKeyword");
  EXPECT_EQ(Lang.StringsTypes()->Count(), 2);
  EXPECT_EQ(Lang.ChangingCursor(), -1);
  EXPECT_TRUE(Lang.AutoSkipEmpties());
  EXPECT_TRUE(Lang.UseTaskMsgDlg());
  EXPECT_EQ(Lang.ResourceLanguageIndex(), 1);
  EXPECT_EQ(Lang.CurrentCharset, DEFAULT_CHARSET);
  EXPECT_EQ(Lang.CreationLocales()[0], u"$");
  EXPECT_EQ(Lang.CreationLocales()[14],
            u"Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday");
}

// A second component on the same owner must throw a plain Exception, not ELanguageError. The catch
// order makes an ELanguageError fail the test. The refused component must not stay among the
// form's components, so the count stays 1.
TEST(CustomLang, OnlyOneTranslationComponentPerOwner) {
  TTestForm Form;
  new TlcLang(&Form);
  try {
    new TlcLang(&Form);
    FAIL() << "a second component was accepted";
  } catch (const ELanguageError&) {
    FAIL() << "the wrong exception class";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), u"Only one TlcCustomLang component per Form/DataModule allowed!");
  }
  EXPECT_EQ(Form.ComponentCount(), 1);
}

TEST(CustomLang, LanguageCountPadsNamesAndListsAndCutsColumns) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Lang->Strings()->Add(L("IDS_1|One|"));
  Lang->Captions()->Add(L("btn|Go|"));
  // Raising the count to 3 adds two empty columns to Strings and DlgsCaptions and two generated
  // names. Captions is left as it was, so not every list is padded.
  Lang->SetNumOfLanguages(3);
  EXPECT_EQ(Lang->LangNames()->GetText(), u"Language N1\r\nLanguage N2\r\nLanguage N3\r\n");
  EXPECT_EQ(Lang->Strings()->Get(0), L("IDS_1|One|||"));
  EXPECT_EQ(Lang->DlgsCaptions()->Get(0), L("Warning|Warning|||"));
  EXPECT_EQ(Lang->Captions()->Get(0), L("btn|Go|"));

  Lang->Captions()->Clear();
  Lang->Captions()->Add(L("N|a|b|c|"));
  Lang->Captions()->Add(L("M|a|b|"));
  // Lowering the count to 2 cuts every column past the second language: "N|a|b|c|" loses "c". A
  // line that already fits is left alone.
  Lang->SetNumOfLanguages(2);
  EXPECT_EQ(Lang->Captions()->Get(0), L("N|a|b|"));
  EXPECT_EQ(Lang->Captions()->Get(1), L("M|a|b|"));
  EXPECT_EQ(Lang->LangNames()->Count(), 2);

  try {
    // Zero is refused with ELanguageError rather than clamped.
    Lang->SetNumOfLanguages(0);
    FAIL();
  } catch (const ELanguageError& E) {
    EXPECT_EQ(E.Message(), u"0 - is not a valid property value !\rValue must be more than ZERO !");
  }
  // A count from damaged form data builds no million language names; a program sets any.
  TStringList Many;
  // Many holds MaxLanguages + 1 names, one more than the allowed maximum.
  for (int I = 0; I <= TlcCustomLang::MaxLanguages; ++I) Many.Add(u"L" + IntToStr(I));
  Lang->SetState(csLoading, true);
  // While loading, neither the huge count nor the oversized name list changes anything: the count
  // and the names both stay at 2.
  Lang->SetNumOfLanguages(2000000000);
  Lang->SetLangNames(&Many);
  EXPECT_EQ(Lang->NumOfLanguages(), 2);
  EXPECT_EQ(Lang->LangNames()->Count(), 2);
  Lang->SetState(csLoading, false);
  // Outside loading, the same list sets the count past MaxLanguages, and SetNumOfLanguages can
  // then go further still, padding the names to match.
  Lang->SetLangNames(&Many);
  EXPECT_EQ(Lang->NumOfLanguages(), TlcCustomLang::MaxLanguages + 1);
  Lang->SetNumOfLanguages(TlcCustomLang::MaxLanguages + 2);
  EXPECT_EQ(Lang->LangNames()->Count(), TlcCustomLang::MaxLanguages + 2);
}

TEST(CustomLang, LoweringTheLanguageCountKeepsTheActiveLanguageInRange) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Lang->SetNumOfLanguages(3);
  Lang->CharSets()->Add(L("TTestForm|ANSI_CHARSET|RUSSIAN_CHARSET|GREEK_CHARSET|"));
  // The active language is 3, so lowering the count to 2 must pull it down to the new last
  // language.
  Lang->SetActiveLanguage(3);
  Lang->SetNumOfLanguages(2);
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
  EXPECT_EQ(Lang->Language(), u"Language N2");
  // After the refresh, CharsetArray holds one charset per language, two here. CurrentCharset comes
  // from the TTestForm line's column for language 2.
  Lang->RefreshCurrentCharset();
  EXPECT_EQ(Lang->CharsetArray().size(), 2u);
  EXPECT_EQ(Lang->CurrentCharset, 204);

  // Read back from form data, it names as many languages as it has.
  TMemoryStream Out;
  // A write and read through a memory stream checks that the stored count, names and active
  // language survive form data.
  WriteComponent(Out, *Lang);
  TlcLang Back(nullptr);
  TMemoryStream In(Out.Bytes());
  ReadComponent(In, &Back);
  EXPECT_EQ(Back.NumOfLanguages(), 2);
  EXPECT_EQ(Back.LangNames()->Count(), 2);
  EXPECT_EQ(Back.Language(), u"Language N2");
}

TEST(CustomLang, LangNamesSetTheCountWithoutTouchingLines) {
  TlcLang Lang(nullptr);
  Lang.Strings()->Add(L("IDS_1|one|два|"));
  Lang.SetNumOfLanguages(2);
  Lang.Captions()->Add(L("N|a|b|"));
  Lang.SetActiveLanguage(2);
  TStringList Names;
  Names.SetText(u"English\r\nRussian\r\nGerman");
  // Three names raise the count to 3, and the active language 2 now reads "Russian". Existing
  // lines such as the Captions one keep only their two columns.
  Lang.SetLangNames(&Names);
  EXPECT_EQ(Lang.NumOfLanguages(), 3);
  EXPECT_EQ(Lang.Language(), u"Russian");
  EXPECT_EQ(Lang.Captions()->Get(0), L("N|a|b|"));
  // The look-ups take the new language, whose column the lines do not have yet.
  Lang.SetActiveLanguage(3);
  // GetText gives an empty string for the missing column. GetTextOrDefault falls back to the first
  // language's "one".
  EXPECT_EQ(Lang.GetText(u"IDS_1"), u"");
  EXPECT_EQ(Lang.GetTextOrDefault(u"IDS_1"), u"one");

  // An empty list still leaves one language, so look-ups never index past the end.
  Lang.SetActiveLanguage(1);
  TStringList Empty;
  Lang.SetLangNames(&Empty);
  EXPECT_EQ(Lang.NumOfLanguages(), 1);
  EXPECT_EQ(Lang.ActiveLanguage(), 1);
  EXPECT_EQ(Lang.Language(), u"Language N1");
  EXPECT_EQ(Lang.GetTextOrDefault(u"IDS_1"), u"one");
}

TEST(CustomLang, LanguageMustBeListedOutsideLoading) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  TStringList Names;
  Names.SetText(u"English\r\nRussian");
  Lang->SetLangNames(&Names);
  // The match ignores case: "russian" selects index 2, and Language then reports the listed
  // spelling "Russian".
  Lang->SetLanguage(u"russian");
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
  EXPECT_EQ(Lang->Language(), u"Russian");
  EXPECT_THROW(Lang->SetLanguage(u"German"), ELanguageError);

  Lang->SetState(csLoading, true);
  Lang->SetLanguage(u"German");
  // While loading, the unlisted name is appended to LangNames instead of being refused.
  EXPECT_EQ(Lang->LangNames()->Count(), 3);
  EXPECT_EQ(Lang->ActiveLanguage(), 2);  // while loading only the name is recorded
}

TEST(CustomLang, DelimiterChangeRewritesEveryListAndExtendedItem) {
  TlcLang Lang(nullptr);
  Lang.Captions()->Add(L("N|a|"));
  Lang.ExtendedTranslations()->Add()->SetValues(L("x|"));
  // Moving the delimiter to character 9 rewrites it in every line of Captions, in the prefilled
  // DlgsCaptions and in each extended item's Values.
  Lang.SetLangDelim(9);
  EXPECT_EQ(Lang.Captions()->Get(0), u"N\ta\t");
  EXPECT_EQ(Lang.DlgsCaptions()->Get(0), u"Warning\tWarning\t");
  EXPECT_EQ(Lang.ExtendedTranslations()->Items(0)->Values(), u"x\t");

  Lang.SetState(csLoading, true);
  Lang.SetLangDelim(1);
  EXPECT_EQ(Lang.Captions()->Get(0), u"N\ta\t");  // while loading only the value is stored
}

TEST(CustomLang, DelimiterThatATextHoldsIsRefused) {
  TlcLang Lang(nullptr);
  Lang.Captions()->Add(L("memo|a\tb|"));
  // A delimiter that already occurs inside a text would split it, so the change is refused. The
  // delimiter and the line stay as they were.
  EXPECT_THROW(Lang.SetLangDelim(9), ELanguageError);
  EXPECT_EQ(Lang.LangDelim(), 1);
  EXPECT_EQ(Lang.Captions()->Get(0), L("memo|a\tb|"));
}

TEST(CustomLang, ChangeLocalesAddsFifteenOneColumnLinesOnlyToAnEmptyList) {
  TlcLang Lang(nullptr);
  Lang.SetNumOfLanguages(2);
  // Locales gets fifteen lines with a single value column each, even though two languages are set.
  Lang.SetChangeLocales(true);
  ASSERT_EQ(Lang.Locales()->Count(), 15);
  EXPECT_EQ(Lang.Locales()->Get(0), L("Currency String|$|"));
  EXPECT_EQ(Lang.Locales()->Get(1), L("Thousand Separator|,|"));

  TlcLang Other(nullptr);
  Other.Locales()->Add(L("Currency String|R|"));
  // A Locales list that already has a line gets nothing added.
  Other.SetChangeLocales(true);
  EXPECT_EQ(Other.Locales()->Count(), 1);
}

TEST(CustomLang, SettingsCheckTheirRangesOutsideLoading) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Lang->SetNumOfLanguages(2);
  try {
    // ResourceLanguageIndex must lie within 1 to NumOfLanguages, and 3 is out of range when there
    // are 2.
    Lang->SetResourceLanguageIndex(3);
    FAIL();
  } catch (const ELanguageError& E) {
    EXPECT_EQ(E.Message(), u"3 - is not a valid property value!\rValue must be within [1..2]!");
  }
  // An out-of-range default language is ignored silently: no exception, and the value stays 1.
  Lang->SetDefaultLanguage(5);
  EXPECT_EQ(Lang->DefaultLanguage(), 1);
  Lang->SetDefaultLanguage(2);
  EXPECT_EQ(Lang->DefaultLanguage(), 2);

  try {
    Lang->SetActiveLanguage(3);
    FAIL();
  } catch (const ELanguageError& E) {
    // With an owner, the message starts with the owner's class name. The unowned component below
    // gives the bare message.
    EXPECT_EQ(E.Message(),
              u"TTestForm: 3 - is not a valid property value!\rValue must be within [1..2]!");
  }
  TlcLang Lone(nullptr);
  try {
    Lone.SetActiveLanguage(0);
    FAIL();
  } catch (const ELanguageError& E) {
    EXPECT_EQ(E.Message(), u"0 - is not a valid property value!\rValue must be within [1..1]!");
  }
}

TEST(CustomLang, DesignTimeRemovalDeletesTheComponentsLines) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  auto* Button = new TTestModule(&Form);
  Button->SetName(u"btn");
  // At design time, removing the component "btn" deletes the lines whose name field is exactly
  // "btn" from Captions, Hints, Fonts and CharSets. "btnOther" and the form's own line stay, as
  // does the "btn.Lines" entry's neighbour in MultiLines.
  Form.SetDesigning(true);
  for (TStrings* List : {Lang->Captions(), Lang->Hints(), Lang->Fonts(), Lang->CharSets()}) {
    List->Add(L("TTestForm|x|"));
    List->Add(L("btn|x|"));
    List->Add(L("btnOther|x|"));
  }
  Lang->MultiLines()->Add(L("TTestForm.Lines|a|"));
  Lang->MultiLines()->Add(L("btn.Lines|a|"));
  Lang->DoNotTranslate()->Add(u"btn");
  Button->BeforeDestruction();
  delete Button;
  for (TStrings* List : {Lang->Captions(), Lang->Hints(), Lang->Fonts(), Lang->CharSets()}) {
    ASSERT_EQ(List->Count(), 2);
    EXPECT_EQ(List->Get(1), L("btnOther|x|"));
  }
  EXPECT_EQ(Lang->MultiLines()->Count(), 1);
  EXPECT_EQ(Lang->DoNotTranslate()->Count(), 0);
}

TEST(CustomLang, RunTimeRemovalKeepsLinesButDropsExclusionsAndExtendedItems) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  auto* Button = new TTestModule(&Form);
  Button->SetName(u"btn");
  // At run time the translation lines stay. The DoNotTranslate entry and the extended item whose
  // identifier starts with "btn." are dropped, while "btnOther.Hint" is kept.
  Lang->Captions()->Add(L("btn|x|"));
  Lang->DoNotTranslate()->Add(u"btn");
  Lang->ExtendedTranslations()->Add()->SetIdentifier(u"btn.Hint");
  Lang->ExtendedTranslations()->Add()->SetIdentifier(u"btnOther.Hint");
  Button->BeforeDestruction();
  delete Button;
  EXPECT_EQ(Lang->Captions()->Count(), 1);
  EXPECT_EQ(Lang->DoNotTranslate()->Count(), 0);
  ASSERT_EQ(Lang->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(Lang->ExtendedTranslations()->Items(0)->Identifier(), u"btnOther.Hint");
}

TEST(CustomLang, DispatcherLinksAndUnlinks) {
  TTestForm Form;
  auto* Dispatcher = new TlcLangDispatcher(&Form);
  Dispatcher->SetNumOfLanguages(2);
  Dispatcher->LangNames()->SetText(u"English\r\nRussian");
  auto* Lang = new TlcLang(&Form);
  // Linking copies the dispatcher's language count and names into the component, and the
  // dispatcher then counts one linked component.
  Lang->SetLangDispatcher(Dispatcher);
  EXPECT_EQ(Dispatcher->LcLangsCount(), 1);
  EXPECT_EQ(Lang->NumOfLanguages(), 2);
  EXPECT_EQ(Lang->LangNames()->Get(1), u"Russian");
  Dispatcher->BeforeDestruction();
  delete Dispatcher;
  // Destroying the dispatcher clears the component's link to it.
  EXPECT_EQ(Lang->LangDispatcher(), nullptr);
}

}  // namespace

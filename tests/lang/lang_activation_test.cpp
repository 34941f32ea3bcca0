/*
 * Tests how the translation component finishes loading and switches languages. Load sets
 * csLoading, runs the fill step and calls FinishLoading, as a form stream does. The tests check
 * what FinishLoading does to the data: it builds the key collection, converts TAB-delimited lines
 * and pads the locales and dialog captions. They also check how SetActiveLanguage asks
 * OnLanguageChanging, honours a veto and puts the screen cursor back.
 */
#include <gtest/gtest.h>

#include "lang/custom_lang.h"
#include "lang/table/strings_collection.h"
#include "lang_test_support.h"
#include "ui/screen.h"

namespace {

// Reads a component as the form stream does: values set while csLoading, then FinishLoading.
template <class Fill>
void Load(TlcCustomLang& Lang, Fill F) {
  // The state must be set before F runs, so setters that defer their checks see loading.
  // FinishLoading clears it again, as the first test checks.
  Lang.SetState(csLoading, true);
  F();
  Lang.FinishLoading();
}

TEST(LangActivation, FinishLoadingBuildsTheKeyCollectionAndStaysInLanguageOne) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Load(*Lang, [&] {
    // When this runs, NumOfLanguages is still 1, so the request is dropped and language 1 stays
    // active after loading, even though there are two languages by then.
    Lang->SetActiveLanguage(2);   // out of range while one language: ignored
    Lang->SetDefaultLanguage(2);  // stored unchecked until loading ends
    Lang->SetNumOfLanguages(2);
    Lang->Strings()->Add(L("IDS_1|One|Один|"));
    Lang->CharSets()->Add(L("TTestForm|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  });
  EXPECT_FALSE(Lang->HasState(csLoading));
  EXPECT_EQ(Lang->ActiveLanguage(), 1);
  EXPECT_EQ(Lang->DefaultLanguage(), 2);
  EXPECT_EQ(Lang->StringsColl()->Count(), 1);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_1"), u"One");
  // Each language gets one entry, taken from the names in the CharSets line of the owner's class.
  // The current charset is the entry of the active language.
  EXPECT_EQ(Lang->CharsetArray(), (std::vector<TFontCharset>{1, 204}));
  EXPECT_EQ(Lang->CurrentCharset, 1);
}

TEST(LangActivation, TabDelimitedDataIsConverted) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Load(*Lang, [&] {
    // After loading, delimiter 9 (TAB) is stored as 1, and each TAB-separated line is rewritten
    // with the usual delimiter.
    Lang->SetLangDelim(9);
    // Clearing the dialog captions leaves the Captions line as the only data that can mark
    // TAB-delimited input.
    Lang->DlgsCaptions()->Clear();
    Lang->Captions()->Add(u"TTestForm\tMain\t");
  });
  EXPECT_EQ(Lang->LangDelim(), 1);
  EXPECT_EQ(Lang->Captions()->Get(0), L("TTestForm|Main|"));

  TTestForm Form2;
  auto* Tabbed = new TlcLang(&Form2);
  Load(*Tabbed, [&] {
    Tabbed->DlgsCaptions()->Clear();
    Tabbed->Captions()->Add(L("TTestForm\tA|Main|"));  // one TAB: not TAB-delimited data
  });
  EXPECT_EQ(Tabbed->Captions()->Get(0), L("TTestForm\tA|Main|"));
  Tabbed->Captions()->Put(0, u"TTestForm\tMain\t");
  EXPECT_TRUE(Tabbed->HasTabDelimitedData());
  // In the first line of the dialog captions or the locales any TAB counts.
  Tabbed->Captions()->Clear();
  Tabbed->DlgsCaptions()->Add(L("Yes\tx|"));
  EXPECT_TRUE(Tabbed->HasTabDelimitedData());
  Tabbed->DlgsCaptions()->Clear();
  Tabbed->Locales()->Add(L("Item\tx|"));
  EXPECT_TRUE(Tabbed->HasTabDelimitedData());
}

TEST(LangActivation, ElevenLocaleLinesGrowToFifteen) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Load(*Lang, [&] {
    for (int I = 0; I < 11; ++I) Lang->Locales()->Add(L("Item|v|"));
  });
  ASSERT_EQ(Lang->Locales()->Count(), 15);
  EXPECT_EQ(Lang->Locales()->Get(11).substr(0, 17), u"Short Month Names");

  // Taken from another component, the dialog captions and locales are not the form's own.
  TTestForm Form2;
  auto* Common = new TlcLang(&Form2);
  Load(*Common, [&] {
    Common->SetOptions(1u << loUseExtCommonStrings);
    for (int I = 0; I < 11; ++I) Common->Locales()->Add(L("Item|v|"));
  });
  EXPECT_EQ(Common->Locales()->Count(), 0);
  EXPECT_EQ(Common->DlgsCaptions()->Count(), 0);
}

TEST(LangActivation, DialogCaptionListGrowsAndShrinks) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Lang->SetNeedAllDlgs(true);
  // NeedAllDlgs fills 86 dialog caption lines, and the line at index 15 is the first past the
  // short list. Turning it off cuts the list back to 15 lines.
  ASSERT_EQ(Lang->DlgsCaptions()->Count(), 86);
  EXPECT_EQ(Lang->DlgsCaptions()->Get(15), L("Open|&Open|"));
  Lang->SetNeedAllDlgs(false);
  EXPECT_EQ(Lang->DlgsCaptions()->Count(), 15);
  Lang->SetNeedAllDlgs(true);
  Lang->DlgsCaptions()->Add(L("Extra|x|"));
  Lang->SetNeedAllDlgs(false);
  EXPECT_EQ(Lang->DlgsCaptions()->Count(), 87);  // only exactly 86 lines shrink
}

TEST(LangActivation, VetoKeepsEverythingAndRestoresTheCursor) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  TStringList Names;
  Names.SetText(u"English\r\nRussian");
  Lang->SetLangNames(&Names);
  // The handler sees this cursor while it decides. Afterwards the cursor goes back to crDefault.
  Lang->SetChangingCursor(-11);
  int Asked = 0, Changed = 0, Requested = 0;
  TCursor SeenCursor = 0;
  bool Allow = false;
  Lang->OnLanguageChanging = TLanguageChangingEvent([&](TObject*, int NewLanguage, bool& A) {
    ++Asked;
    Requested = NewLanguage;
    SeenCursor = Screen().Cursor();
    A = Allow;
  });
  Lang->OnChangeLanguage = TNotifyEvent([&](TObject*) { ++Changed; });
  // The handler leaves A false, so the language, its name and OnChangeLanguage are all left alone.
  Lang->SetActiveLanguage(2);
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Requested, 2);
  EXPECT_EQ(SeenCursor, -11);
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_EQ(Lang->ActiveLanguage(), 1);
  EXPECT_EQ(Lang->Language(), u"English");
  EXPECT_EQ(Changed, 0);

  Allow = true;
  Lang->SetActiveLanguage(2);
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
  EXPECT_EQ(Lang->Language(), u"Russian");
  EXPECT_EQ(Changed, 1);
  Lang->SetActiveLanguage(2);  // same value: not even the event
  EXPECT_EQ(Asked, 2);

  // A cursor that is already busy is neither replaced nor restored.
  Screen().SetCursor(5);
  Lang->SetActiveLanguage(1);
  EXPECT_EQ(SeenCursor, 5);
  EXPECT_EQ(Screen().Cursor(), 5);
  // Restores the shared screen cursor for the tests that follow.
  Screen().SetCursor(crDefault);
}

TEST(LangActivation, ExceptionsInTheHandlerRestoreTheCursor) {
  TTestForm Form;
  auto* Lang = new TlcLang(&Form);
  Lang->SetNumOfLanguages(2);
  Lang->SetChangingCursor(-11);
  Lang->OnLanguageChanging =
      TLanguageChangingEvent([](TObject*, int, bool&) { throw Exception(u"no"); });
  // The exception reaches the caller, but the cursor is still restored and the language stays 1.
  EXPECT_THROW(Lang->SetActiveLanguage(2), Exception);
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_EQ(Lang->ActiveLanguage(), 1);
}

}  // namespace

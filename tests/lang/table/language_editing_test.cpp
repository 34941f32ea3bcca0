/*
 * Exercises the column edits of a language component (moving, deleting and inserting a language)
 * and the editing of its string table. Each test checks that every translation list, the extended
 * item's values, the language names and the string collection shift together. The fixture builds
 * three languages, puts one line "K" in each list, adds a message line IDS_2 and a charset line,
 * and rebuilds the string collections. It then activates language 2 while BlockLanguageChanging is
 * set. Each test calls one editing method and reads back the lists through Lists(), texts through
 * Text() and GetTextOrDefault, and the active language's number, name and charset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/exceptions.h"
#include "lang/custom_lang.h"
#include "lang/lang_test_support.h"
#include "lang/switch/extended_items.h"
#include "lang/table/strings_collection.h"

namespace {

// A component with three languages, one line "K" in every list, a message key, a charset per
// language for its form and one extended item; Russian is active.
class LanguageEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lang->SetState(csLoading, true);
    Lang->SetNumOfLanguages(3);
    TStringList Names;
    Names.SetText(u"English\r\nRussian\r\nGerman\r\n");
    Lang->SetLangNames(&Names);
    Lang->FinishLoading();
    // Each list is cleared first, so its only line is "K", the line ExpectEveryList compares at
    // index 0.
    for (TStrings* List : Lists()) {
      List->Clear();
      List->Add(L("K|a|b|c|"));
    }
    // One charset per language column; the moves below reorder this line's columns together with
    // the texts.
    Lang->CharSets()->Add(L("TTestForm|ANSI_CHARSET|RUSSIAN_CHARSET|EASTEUROPE_CHARSET|"));
    Lang->Strings()->Add(L("IDS_2|one|odin|eins|"));
    // Rebuilds the collections from the lines just added, so IDS_2 can be found by Text() and
    // GetTextOrDefault.
    Lang->UpdateStrCollections();
    Item = Lang->ExtendedTranslations()->Add();
    Item->SetIdentifier(u"TTestForm.Caption");
    Item->SetValues(L("a|b|c|"));
    // Only the language changes: applying it would drop the lines of "K", which the form lacks.
    Lang->BlockLanguageChanging = true;
    Lang->SetActiveLanguage(2);
  }

  // Gathers the non-null lists GetPropListByType returns for each category below StringsTypeCount;
  // the first test asserts there are eleven.
  std::vector<TStrings*> Lists() const {
    std::vector<TStrings*> R;
    for (int Cat = 0; Cat < StringsTypeCount; ++Cat)
      if (TStrings* List = Lang->GetPropListByType(static_cast<TStringsType>(Cat)))
        R.push_back(List);
    return R;
  }

  // Every list's first line, which the fixture made the same everywhere.
  void ExpectEveryList(const std::string& Line) {
    for (TStrings* List : Lists()) EXPECT_EQ(List->Get(0), L(Line));
  }

  // Reads a column of the string collection directly by 1-based language number, without the
  // active-language fallback of GetTextOrDefault.
  String Text(const char16_t* ID, int Lang_) const {
    return Lang->StringsColl()->GetTranslationByID(ID, Lang_);
  }

  // The fixture never deletes Lang; it is created with Form as its owner.
  TComponentPtr<TTestForm> Form{new TTestForm};
  TlcLang* Lang = new TlcLang(Form.get());
  TlcExtendedItem* Item = nullptr;
};

TEST_F(LanguageEditingTest, MovingAColumnMovesItEverywhereAndTheActiveLanguageWithIt) {
  ASSERT_EQ(Lists().size(), 11u);
  // Moves column 3 (German) to position 1, so each line's texts a|b|c become c|a|b and Russian,
  // active at 2, shifts to 3.
  Lang->MoveLanguage(3, 1);
  ExpectEveryList("K|c|a|b|");
  EXPECT_EQ(Item->Values(), L("c|a|b|"));
  EXPECT_EQ(Lang->LangNames()->GetText(), u"German\r\nEnglish\r\nRussian\r\n");
  // The move rebuilds the collection: language 1 now gives German's text and language 3 gives
  // Russian's.
  EXPECT_EQ(Text(u"IDS_2", 1), u"eins");
  EXPECT_EQ(Text(u"IDS_2", 3), u"odin");
  // Russian is still the language shown, under its new number, with its charset.
  EXPECT_EQ(Lang->ActiveLanguage(), 3);
  EXPECT_EQ(Lang->Language(), u"Russian");
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"odin");
  EXPECT_EQ(Lang->CurrentCharset, TFontCharset{204});
  EXPECT_EQ(Lang->CharsetArray()[0], TFontCharset{238});

  // Moving 1 back to 3 restores the original order and returns the active number to 2.
  Lang->MoveLanguage(1, 3);
  ExpectEveryList("K|a|b|c|");
  EXPECT_EQ(Item->Values(), L("a|b|c|"));
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"odin");
}

TEST_F(LanguageEditingTest, AMoveInPlaceOnlyPadsShortLinesAndValues) {
  Lang->Captions()->Add(L("Short|x"));
  Item->SetValues(L("a|b"));
  // A move from a column to itself reorders nothing, but it still pads each line and the item's
  // values to one text per language, so "Short|x" gains its missing empty texts.
  Lang->MoveLanguage(2, 2);
  EXPECT_EQ(Lang->Captions()->Get(1), L("Short|x|||"));
  EXPECT_EQ(Item->Values(), L("a|b||"));
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
}

TEST_F(LanguageEditingTest, DeletingAColumnLeavesOneTextPerRemainingLanguage) {
  // Deleting column 2 removes Russian's texts everywhere. The active number stays 2, now naming
  // German, whose charset becomes current.
  Lang->DeleteLanguage(2);
  ExpectEveryList("K|a|c|");
  EXPECT_EQ(Item->Values(), L("a|c|"));
  EXPECT_EQ(Lang->NumOfLanguages(), 2);
  EXPECT_EQ(Lang->LangNames()->GetText(), u"English\r\nGerman\r\n");
  EXPECT_EQ(Text(u"IDS_2", 2), u"eins");
  // The deleted language was active: its number now names German.
  EXPECT_EQ(Lang->ActiveLanguage(), 2);
  EXPECT_EQ(Lang->Language(), u"German");
  EXPECT_EQ(Lang->CurrentCharset, TFontCharset{238});

  // With only German left, the active number drops to 1 because 2 is past the end.
  Lang->DeleteLanguage(1);
  ExpectEveryList("K|c|");
  EXPECT_EQ(Lang->ActiveLanguage(), 1);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"eins");
  // The last language cannot be deleted: the call raises and leaves the count and the lines as
  // they were.
  EXPECT_THROW(Lang->DeleteLanguage(1), ELanguageError);
  EXPECT_EQ(Lang->NumOfLanguages(), 1);
  ExpectEveryList("K|c|");
}

TEST_F(LanguageEditingTest, InsertingALanguageGivesEveryLineAnEmptyColumnThere) {
  // Inserting at 1 puts an empty text at the front of every line and item value. Russian moves
  // from 2 to 3, and IDS_2 has no text in language 1.
  Lang->InsertLanguage(1, u"French");
  ExpectEveryList("K||a|b|c|");
  EXPECT_EQ(Item->Values(), L("|a|b|c|"));
  EXPECT_EQ(Lang->LangNames()->GetText(), u"French\r\nEnglish\r\nRussian\r\nGerman\r\n");
  EXPECT_EQ(Lang->ActiveLanguage(), 3);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"odin");
  EXPECT_EQ(Text(u"IDS_2", 1), u"");

  // Position 5 is one past the four languages and appends a column at the end; the active number
  // stays 3.
  Lang->InsertLanguage(5, u"Polish");
  ExpectEveryList("K||a|b|c||");
  EXPECT_EQ(Lang->LangNames()->Get(4), u"Polish");
  EXPECT_EQ(Lang->ActiveLanguage(), 3);
}

TEST_F(LanguageEditingTest, LanguageNumbersOutsideTheLanguagesChangeNothing) {
  // Moves and deletes reject 0 and numbers past the count. Insert accepts up to count + 1, so 5
  // fails here with three languages.
  EXPECT_THROW(Lang->MoveLanguage(0, 1), ELanguageError);
  EXPECT_THROW(Lang->MoveLanguage(1, 4), ELanguageError);
  EXPECT_THROW(Lang->DeleteLanguage(4), ELanguageError);
  EXPECT_THROW(Lang->InsertLanguage(5, u"X"), ELanguageError);
  EXPECT_THROW(Lang->InsertLanguage(0, u"X"), ELanguageError);
  ExpectEveryList("K|a|b|c|");
  EXPECT_EQ(Item->Values(), L("a|b|c|"));
  EXPECT_EQ(Lang->NumOfLanguages(), 3);
  EXPECT_EQ(Lang->LangNames()->Count(), 3);
}

TEST_F(LanguageEditingTest, AddedStringsAreFoundAtOnceAndReplaceTheirOldLine) {
  // A new identifier gets a line appended with one text per language, the missing ones empty, and
  // the collection is updated at once for lookups.
  EXPECT_TRUE(Lang->AddString(u"IDS_9", {u"Error"}));
  EXPECT_EQ(Lang->Strings()->Get(Lang->Strings()->Count() - 1), L("IDS_9|Error|||"));
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_9"), u"Error");
  EXPECT_EQ(Text(u"IDS_9", 2), u"");

  // Texts past the number of languages are dropped. The old IDS_9 line is removed and the new one
  // appended at the end, so the count stays 3.
  EXPECT_TRUE(Lang->AddString(u"IDS_9", {u"Fault", u"Oshibka", u"Fehler", u"Erreur"}));
  EXPECT_EQ(Lang->Strings()->Get(Lang->Strings()->Count() - 1), L("IDS_9|Fault|Oshibka|Fehler|"));
  EXPECT_EQ(Lang->Strings()->Count(), 3);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_9"), u"Oshibka");
  EXPECT_EQ(Text(u"IDS_9", 3), u"Fehler");

  // A delimiter inside an identifier or a text would split the line: refused, nothing changed.
  EXPECT_FALSE(Lang->AddString(u"IDS_9", {L("Bad|Text")}));
  EXPECT_FALSE(Lang->AddString(L("IDS|10"), {u"x"}));
  EXPECT_EQ(Lang->Strings()->Count(), 3);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_9"), u"Oshibka");

  // Only the first line of the identifier is replaced; a later one stays.
  Lang->Strings()->Add(L("IDS_9|Later|||"));
  // The first IDS_9 line is removed and the new one appended after "Later", so "Later" moves up to
  // index 2 and the count stays 4.
  EXPECT_TRUE(Lang->AddString(u"IDS_9", {u"New"}));
  EXPECT_EQ(Lang->Strings()->Count(), 4);
  EXPECT_EQ(Lang->Strings()->Get(2), L("IDS_9|Later|||"));
}

TEST_F(LanguageEditingTest, StringsAreFoundIgnoringCaseButDeletedOnlyByTheirExactName) {
  Lang->AddString(u"IDS_9", {u"Error"});
  // The component's GetIDIndex and GetStringID index the Strings list (K, IDS_2, IDS_9), so index
  // 3 is past its end and raises.
  EXPECT_EQ(Lang->GetIDIndex(u"ids_9"), 2);
  EXPECT_EQ(Lang->GetIDIndex(u"IDS_1"), -1);
  EXPECT_EQ(Lang->GetStringID(2), u"IDS_9");
  EXPECT_THROW(Lang->GetStringID(3), EListError);
  EXPECT_THROW(Lang->GetStringID(-1), EListError);
  // DeleteString compares case-sensitively: ids_9 fails, IDS_9 removes the line once, and the
  // collection drops it too.
  EXPECT_FALSE(Lang->DeleteString(u"ids_9"));
  EXPECT_TRUE(Lang->DeleteString(u"IDS_9"));
  EXPECT_FALSE(Lang->DeleteString(u"IDS_9"));
  EXPECT_EQ(Lang->StringsColl()->GetIDIndex(u"IDS_9"), -1);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_9"), u"");
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"odin");
}

TEST_F(LanguageEditingTest, ClearingTranslationsKeepsTheLanguages) {
  // Empties every list, the extended items and the collection, while the language names and the
  // count stay.
  Lang->ClearTranslations();
  for (TStrings* List : Lists()) EXPECT_EQ(List->Count(), 0);
  EXPECT_EQ(Lang->ExtendedTranslations()->Count(), 0);
  EXPECT_EQ(Lang->StringsColl()->Count(), 0);
  EXPECT_EQ(Lang->GetTextOrDefault(u"IDS_2"), u"");
  EXPECT_EQ(Lang->LangNames()->Count(), 3);
  EXPECT_EQ(Lang->NumOfLanguages(), 3);
}

}  // namespace

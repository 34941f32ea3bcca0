/*
 * Tests merging translation files into a form's language component and importing a single named
 * language from a file. RecordFile writes a binary file holding one TTestForm record with chosen
 * language names and Strings lines. The merge tests load that file, or text files, into fresh
 * TLangForm components and compare the resulting lines and names. The import tests use
 * LoadLanguage and LoadLanguageByProp to append one language as a new column. Tests that switch
 * the ANSI code page with SetACP(1252) set it back with SetACP(0) at their end.
 */
#include <gtest/gtest.h>

#include "core/safe_file.h"
#include "lang/file_test_support.h"
#include "lang/files/binary_translation_file.h"
#include "lang/switch/extended_items.h"

namespace {

// Column separator passed to every text save; the hand-written file bytes put the same characters
// between texts.
const String Sep = u"~!@#";

// Replaces the component's language names with Names, in their given order, through a temporary
// list.
void SetNames(TlcCustomLang& Lang, std::initializer_list<const char16_t*> Names) {
  TStringList List;
  for (const char16_t* N : Names) List.Add(N);
  Lang.SetLangNames(&List);
}

// A binary file with the record of a TTestForm whose languages are Names.
String RecordFile(std::initializer_list<const char16_t*> Names,
                  std::initializer_list<const char*> Lines) {
  // Every call writes the same path, so each call overwrites the file written by the call before
  // it.
  const String Name = TestFolder() + u"record.lcb";
  TLangForm<> Source;
  SetNames(*Source.Lang, Names);
  for (const char* Line : Lines) Source.Lang->Strings()->Add(L(Line));
  Source.Lang->SaveAllToBinaryFile(Name);
  return Name;
}

}  // namespace

// Columns are matched by language name, not by position. Case 3's file holds "один|one" and lands
// as "one|один"; case 4's file has no English column, so English stays empty.
TEST(LanguageMerge, BinaryRecordColumnsFollowTheComponentsLanguages) {
  struct TCase {
    std::initializer_list<const char16_t*> FileNames;
    const char* FileLine;
  } Cases[] = {
      {{u"English", u"Russian"}, "IDS_1|one|один|"},
      {{u"English", u"Russian", u"German"}, "IDS_1|one|один|eins|"},  // extra column dropped
      {{u"Russian", u"English"}, "IDS_1|один|one|"},                  // reversed order
      {{u"Russian"}, "IDS_1|один|"},                                  // English missing
  };
  // One expected Strings line per case, in the component's own English, Russian column order.
  const String Loaded[] = {L("IDS_1|one|один|"), L("IDS_1|one|один|"), L("IDS_1|one|один|"),
                           L("IDS_1||один|")};
  for (size_t I = 0; I < std::size(Cases); ++I) {
    const String File = RecordFile(Cases[I].FileNames, {Cases[I].FileLine});
    TLangForm<> A;
    A.Lang->Strings()->Add(L("IDS_MEM|m|м|"));
    A.Lang->Strings()->Add(L("ids_mem|second|"));  // the same name again: appended only once
    A.Lang->Strings()->Add(L("IDS_1|old|старый|"));
    // The file's line replaces the old IDS_1 text and comes first. Memory-only lines follow it.
    ASSERT_TRUE(A.Lang->MergeFromFile(stStrings, File));
    EXPECT_EQ(LinesOf(*A.Lang->Strings()), (std::vector<String>{Loaded[I], L("IDS_MEM|m|м|")}))
        << I;
    // A binary merge leaves the component's own language names in place.
    EXPECT_EQ(LinesOf(*A.Lang->LangNames()), (std::vector<String>{u"English", u"Russian"}));
  }
}

TEST(LanguageMerge, BinaryRecordsTakeTheComponentsDelimiterAndNoRecordKeepsItsTexts) {
  const String File = RecordFile({u"English", u"Russian"}, {"IDS_1|one|один|"});
  TLangForm<> A;
  // The component's delimiter 2 is set before any line is added. The expected lines are built by L
  // with the same argument.
  A.Lang->SetLangDelim(2);
  A.Lang->Strings()->Add(L("IDS_MEM|m|м|", 2));
  ASSERT_TRUE(A.Lang->MergeFromFile(stStrings, File));
  EXPECT_EQ(LinesOf(*A.Lang->Strings()),
            (std::vector<String>{L("IDS_1|one|один|", 2), L("IDS_MEM|m|м|", 2)}));
  A.Lang->SetActiveLanguage(2);
  // Column 2 is Russian, so the merged record's Russian text is found under the new delimiter.
  EXPECT_EQ(A.Lang->GetTextOrDefault(u"IDS_1"), u"один");

  // A file that does not hold this form yet: every category keeps its lines and columns.
  TLangForm<TOtherTestForm> B;
  B.Lang->Strings()->Add(L("IDS_B|b|б|"));
  B.Lang->DlgsCaptions()->Put(0, L("Warning|Warning|Внимание|"));
  const std::vector<String> Dialogs = LinesOf(*B.Lang->DlgsCaptions());
  ASSERT_TRUE(B.Lang->MergeAllFromFile(File));
  EXPECT_EQ(LinesOf(*B.Lang->Strings()), (std::vector<String>{L("IDS_B|b|б|")}));
  EXPECT_EQ(LinesOf(*B.Lang->DlgsCaptions()), Dialogs);
  EXPECT_EQ(LinesOf(*B.Lang->LangNames()), (std::vector<String>{u"English", u"Russian"}));
}

// Merging text files: one without a language-names section and one the test writes with its names
// in reversed order.
TEST(LanguageMerge, TextFilesWithAndWithoutLanguageNames) {
  const String Dir = TestFolder();
  SaveBytesSafely(
      Dir + u"nonames.lng",
      "\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_1=one~!@#один~!@#\r\n");
  TLangForm<> A;
  A.Lang->Strings()->Add(L("IDS_2|two|два|"));
  // The file's "one~!@#один~!@#" fills columns by position and becomes "IDS_1|one|один|". The
  // memory-only IDS_2 stays after it.
  ASSERT_TRUE(A.Lang->MergeAllFromFile(Dir + u"nonames.lng"));
  // Without names in the file no column is touched.
  EXPECT_EQ(LinesOf(*A.Lang->Strings()),
            (std::vector<String>{L("IDS_1|one|один|"), L("IDS_2|two|два|")}));

  TLangForm<> B;
  SetNames(*B.Lang, {u"Russian", u"English"});
  B.Lang->SetStoreAsUTF8(true);
  B.Lang->Strings()->Add(L("IDS_1|один|one|"));
  B.Lang->SaveAllToFile(Dir + u"named.lng", Sep);
  // A is the component that already merged nonames.lng above, now merging a file whose names are
  // Russian, English.
  ASSERT_TRUE(A.Lang->MergeFromFile(stStrings, Dir + u"named.lng"));
  // Loading has given the component the file's names, so the columns stay as the file has them;
  // the line kept from memory follows them.
  EXPECT_EQ(LinesOf(*A.Lang->LangNames()), (std::vector<String>{u"Russian", u"English"}));
  EXPECT_EQ(LinesOf(*A.Lang->Strings()),
            (std::vector<String>{L("IDS_1|один|one|"), L("IDS_2|два|two|")}));

  // Merging a category that the file does not hold still reports success.
  EXPECT_TRUE(A.Lang->MergeFromFile(stListView_TreeView_Items, Dir + u"named.lng"));
  EXPECT_FALSE(A.Lang->MergeFromFile(stStrings, Dir + u"missing.lng"));
  // A file of no sections merges as one without lines.
  SaveBytesSafely(Dir + u"junk.lng", "junk\r\n");
  // The junk file adds no line, so the two earlier lines stay.
  EXPECT_TRUE(A.Lang->MergeFromFile(stStrings, Dir + u"junk.lng"));
  EXPECT_EQ(A.Lang->Strings()->Count(), 2);
  // A component built with a null owner throws here, while the owned component below reads the
  // names.
  TlcLang Alone(nullptr);
  TStringList Names;
  EXPECT_THROW(Alone.GetLanguageNamesFromFile(Dir + u"named.lng", Names), ELanguageError);
  A.Lang->GetLanguageNamesFromFile(Dir + u"named.lng", Names);
  EXPECT_EQ(LinesOf(Names), (std::vector<String>{u"Russian", u"English"}));
  // Names also come from a binary file, here one with three languages and no lines.
  A.Lang->GetLanguageNamesFromFile(RecordFile({u"A", u"B", u"C"}, {}), Names);
  EXPECT_EQ(LinesOf(Names), (std::vector<String>{u"A", u"B", u"C"}));
  // A file that is not there has no names of its own: a new component's name comes back.
  A.Lang->GetLanguageNamesFromFile(Dir + u"missing.lng", Names);
  EXPECT_EQ(LinesOf(Names), (std::vector<String>{u"Language N1"}));
}

TEST(LanguageImport, ANewLanguageLandsInANewLastColumnEverywhere) {
  // The source file holds a multi-line string, a collection item and an extended translation. A
  // second form's Strings are then written into the same file.
  const String Dir = TestFolder(), File = Dir + u"de.lng";
  TLangForm<> Source;
  SetNames(*Source.Lang, {u"English", u"German"});
  Source.Lang->SetStoreAsUTF8(true);
  Source.Lang->Strings()->Add(L("IDS_1|one|eins\r\nzwei|"));
  Source.Lang->Strings()->Add(L("IDS_NEW|new|neu|"));
  Source.Lang->Collections()->Add(L("List1.Items[0].Caption|first|erste|"));
  TlcExtendedItem* Item = Source.Lang->ExtendedTranslations()->Add();
  Item->SetIdentifier(u"Edit1.Text");
  Item->SetValues(L("Name|Name DE|"));
  Source.Lang->SaveAllToFile(File, Sep);
  // Another form's keys in the same file are never imported.
  TLangForm<TOtherTestForm> Other;
  Other.Lang->SetStoreAsUTF8(true);
  SetNames(*Other.Lang, {u"English", u"German"});
  Other.Lang->Strings()->Add(L("IDS_OTHER|x|y|"));
  Other.Lang->SaveToFile(stStrings, File, Sep);

  TLangForm<> A;
  A.Lang->Strings()->Add(L("IDS_1|one|один|"));
  TlcExtendedItem* Mine = A.Lang->ExtendedTranslations()->Add();
  Mine->SetIdentifier(u"edit1.text");
  Mine->SetValues(L("Name|Имя|"));
  // The lowercase "german" finds no column, so no language is added.
  A.Lang->LoadLanguage(File, u"german");  // the file's names match exactly
  EXPECT_EQ(A.Lang->NumOfLanguages(), 2);
  A.Lang->LoadLanguage(File, u"German");
  EXPECT_EQ(LinesOf(*A.Lang->LangNames()),
            (std::vector<String>{u"English", u"Russian", u"German"}));
  // The German texts go into a new third column. IDS_NEW did not exist before and gets empty
  // English and Russian texts. The line break inside "eins\r\nzwei" survives the round trip.
  EXPECT_EQ(LinesOf(*A.Lang->Strings()),
            (std::vector<String>{L("IDS_1|one|один|eins\r\nzwei|"), L("IDS_NEW|||neu|")}));
  EXPECT_EQ(LinesOf(*A.Lang->Collections()),
            (std::vector<String>{L("List1.Items[0].Caption|||erste|")}));
  // The extended item is matched although the identifiers differ in case, and the German value is
  // appended after the existing two.
  EXPECT_EQ(Mine->Values(), L("Name|Имя|Name DE|"));
  A.Lang->SetActiveLanguage(3);
  EXPECT_EQ(A.Lang->GetTextOrDefault(u"IDS_NEW"), u"neu");
  // One category alone adds the language too, and the look-ups take it.
  TLangForm<> B;
  B.Lang->Strings()->Add(L("IDS_1|one|один|"));
  // Only Collections are imported here. IDS_1 gets no German text, and the look-up under language
  // 3 returns the English "one".
  B.Lang->UpdateStrCollections();
  B.Lang->LoadLanguageByProp(stCollections, File, u"German");
  B.Lang->SetActiveLanguage(3);
  EXPECT_EQ(B.Lang->GetTextOrDefault(u"IDS_1"), u"one");

  // A file without a column separator holds one text per key: the whole value.
  SaveBytesSafely(File,
                  "[OPTIONS]\r\nDELIMITER=\r\n[Language names - for internal use only!]\r\n"
                  "Language_1=English\r\nLanguage_2=German\r\n[Strings]\r\n"
                  "TTestForm.IDS_NEW=neu~!@#\r\n");
  // With an empty DELIMITER the separator characters stay inside the text, so the value reads back
  // as "neu~!@#".
  A.Lang->LoadLanguage(File, u"German");
  EXPECT_EQ(A.Lang->GetTextOrDefault(u"IDS_NEW"), u"neu~!@#");
}

// The file is saved as ANSI, and the CharSets line names RUSSIAN_CHARSET for the second column.
// Importing under code page 1252 must still give the Cyrillic text.
TEST(LanguageImport, AnAnsiColumnIsDecodedInItsCodePage) {
  SetACP(1252);
  const String File = TestFolder() + u"ru.lng";
  TLangForm<> Source;
  Source.Lang->CharSets()->Add(L("TTestForm|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  Source.Lang->Strings()->Add(L("IDS_1|one|один|"));
  Source.Lang->SaveAllToFile(File, Sep);
  TLangForm<> A;
  SetNames(*A.Lang, {u"English"});
  A.Lang->Strings()->Add(L("IDS_1|one|"));
  A.Lang->LoadLanguageByProp(stStrings, File, u"Russian");
  EXPECT_EQ(LinesOf(*A.Lang->Strings()), (std::vector<String>{L("IDS_1|one|один|")}));
  SetACP(0);
}

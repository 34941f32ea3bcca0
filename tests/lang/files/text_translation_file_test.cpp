/*
 * Tests the text translation file. Each category's lines are written as "Form.Key=text~!@#..."
 * entries under INI-style sections, beside OPTIONS, CharSets and language-names sections. Tests
 * build TLangForm components, save them to memory streams or files, and load, merge or compare the
 * bytes. They cover encodings, files shared by several forms, hand-edited input, refused texts,
 * failing writes and concurrent saves. FillCaptions gives a component the form caption plus one
 * button. SavedAll gives the reference bytes of a whole-component save. Tests that set code page
 * 1252 reset it with SetACP(0) at their end.
 */
#include <gtest/gtest.h>

#include "core/safe_file.h"
#include "lang/file_test_support.h"
#include "lang/files/text_translation_file.h"
#include "lang/switch/extended_items.h"

namespace {

const String Sep = u"~!@#";

// Adds two Captions lines: one keyed by Owner as the form's own caption, and one for btnGo.
void FillCaptions(TlcCustomLang& Lang, const String& Owner) {
  Lang.Captions()->Add(L(ToUtf8(Owner) + "|Main|Главное|"));
  Lang.Captions()->Add(L("btnGo|Go|Пуск|"));
}

// Saves every category into an empty memory stream and returns the bytes, as the reference for
// file saves.
std::string SavedAll(TlcCustomLang& Lang) {
  TMemoryStream S;
  Lang.SaveAllToStream(S, Sep);
  return S.Bytes();
}

}  // namespace

TEST(TextTranslationFile, Utf8RoundTripOfEveryKindOfLine) {
  TLangForm<> A;
  A.Lang->SetStoreAsUTF8(true);
  FillCaptions(*A.Lang, u"TTestForm");
  A.Lang->Strings()->Add(L("IDS_1|Two\r\nlines|Две\r\nстроки|"));
  A.Lang->Strings()->Add(L("IDS_2|Only English||"));
  A.Lang->Collections()->Add(L("List1.Items[0].Caption|First|Первый|"));
  TlcExtendedItem* Item = A.Lang->ExtendedTranslations()->Add();
  Item->SetIdentifier(u"Edit1.Text");
  Item->SetPropertyType(tkUString);
  Item->SetValues(L("Name|Имя|"));
  const std::string Bytes = SavedAll(*A.Lang);
  // A UTF-8 save starts with the byte-order mark, then a blank line, then the first section
  // header.
  EXPECT_TRUE(Bytes.starts_with("\xEF\xBB\xBF\r\n["));
  // The first three bytes are the byte-order mark, so decoding starts after them.
  const String Text = Utf8Decode(std::string_view(Bytes).substr(3));
  // Square brackets in a key are written as "-" and "+", so "Items[0]" becomes "Items-0+".
  EXPECT_NE(Text.find(u"[Collections]\r\nTTestForm.List1.Items-0+.Caption=First~!@#Первый~!@#"),
            String::npos);
  // CR and LF inside a text are stored as the control characters 0x19 and 0x1A, so each value
  // stays on one line.
  EXPECT_NE(Text.find(u"TTestForm.IDS_1=Two\x19\x1Alines~!@#"), String::npos);
  // An extended item's property type is written under its key with the suffix "_TypeKind".
  EXPECT_NE(Text.find(u"TTestForm.Edit1.Text_TypeKind=tkUString"), String::npos);

  TLangForm<> B;  // ANSI until the file says otherwise
  TMemoryStream In(Bytes);
  B.Lang->LoadAllFromStream(In, true, false);
  // Reading the file's OPTIONS switched B to UTF-8.
  EXPECT_TRUE(B.Lang->StoreAsUTF8());
  EXPECT_EQ(LinesOf(*B.Lang->Captions()), LinesOf(*A.Lang->Captions()));
  EXPECT_EQ(LinesOf(*B.Lang->Strings()), LinesOf(*A.Lang->Strings()));
  EXPECT_EQ(LinesOf(*B.Lang->Collections()), LinesOf(*A.Lang->Collections()));
  ASSERT_EQ(B.Lang->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(B.Lang->ExtendedTranslations()->Items(0)->Values(), L("Name|Имя|"));
  // Looking up the text turns the stored control characters back into CR LF.
  EXPECT_EQ(B.Lang->GetTextOrDefault(u"IDS_1"), u"Two\r\nlines");
  EXPECT_EQ(LinesOf(*B.Lang->LangNames()), (std::vector<String>{u"English", u"Russian"}));
}

TEST(TextTranslationFile, AnsiFileKeepsEachColumnInItsCodePage) {
  SetACP(1252);
  const String Dir = TestFolder();
  TLangForm<> A;
  A.Lang->CharSets()->Add(L("TTestForm|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  A.Lang->Strings()->Add(L("IDS_1|Café|Кафе|"));
  A.Lang->SaveAllToFile(Dir + u"ansi.lng", Sep);
  const std::string Bytes = FileBytes(Dir + u"ansi.lng");
  // An ANSI save has no byte-order mark and, here, begins with the CharSets section.
  EXPECT_TRUE(Bytes.starts_with("\r\n[CharSets]"));
  // "Café" is written in code page 1252. The Russian column is written in the code page of
  // RUSSIAN_CHARSET, not in 1252.
  EXPECT_NE(Bytes.find("TTestForm.IDS_1=Caf\xE9~!@#\xCA\xE0\xF4\xE5~!@#"), std::string::npos);

  TLangForm<> B;
  // B needs the same CharSets line to decode the Russian column on loading.
  B.Lang->CharSets()->Add(L("TTestForm|DEFAULT_CHARSET|RUSSIAN_CHARSET|"));
  B.Lang->LoadAllFromFile(Dir + u"ansi.lng", true);
  EXPECT_FALSE(B.Lang->StoreAsUTF8());
  EXPECT_EQ(LinesOf(*B.Lang->Strings()), LinesOf(*A.Lang->Strings()));
  SetACP(0);
}

TEST(TextTranslationFile, SeveralFormsShareOneFile) {
  const String Dir = TestFolder(), Name = Dir + u"shared.lng";
  TLangForm<> A;
  TLangForm<TOtherTestForm> B;
  A.Lang->SetStoreAsUTF8(true);
  B.Lang->SetStoreAsUTF8(true);
  FillCaptions(*A.Lang, u"TTestForm");
  FillCaptions(*B.Lang, u"TOtherTestForm");
  B.Lang->Captions()->Add(L("btnOnlyB|B|Б|"));
  // Each save returns the number of lines the saving form wrote: two for A and three for B. B's
  // lines go into the same file beside A's.
  EXPECT_EQ(A.Lang->SaveToFile(stCaptions, Name, Sep), 2);
  EXPECT_EQ(B.Lang->SaveToFile(stCaptions, Name, Sep), 3);
  const std::string Bytes = FileBytes(Name);
  EXPECT_NE(Bytes.find("[Captions]\r\nTOtherTestForm.btnGo=Go~!@#"), std::string::npos);
  // The form caption's key repeats the class name, as "TOtherTestForm.TOtherTestForm".
  EXPECT_NE(Bytes.find("TOtherTestForm.TOtherTestForm=Main"), std::string::npos);
  EXPECT_NE(Bytes.find("TTestForm.TTestForm=Main"), std::string::npos);

  TLangForm<> C;
  C.Lang->Captions()->Add(L("stale|x|y|"));
  // The stale memory line is gone, and only TTestForm's lines are kept.
  EXPECT_EQ(C.Lang->LoadFromFile(stCaptions, Name, true), 5);  // keys of both forms count
  EXPECT_EQ(LinesOf(*C.Lang->Captions()),
            (std::vector<String>{L("TTestForm|Main|Главное|"), L("btnGo|Go|Пуск|")}));
  // No rewrite: every line twice, but the owner's second line, not at the top, goes as stale.
  EXPECT_EQ(C.Lang->LoadFromFile(stCaptions, Name, false), 5);
  EXPECT_EQ(C.Lang->Captions()->Count(), 3);
  // A file that does not exist gives -1.
  EXPECT_EQ(C.Lang->LoadFromFile(stCaptions, Dir + u"missing.lng", true), -1);
}

TEST(TextTranslationFile, KeysUnderTheFormNameAndExclusions) {
  TLangForm<> A;
  A.Lang->DoNotTranslate()->Add(u"btnSkip");
  const std::string File =
      "\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Captions]\r\nForm1.btnOld=Old~!@#Старый~!@#\r\nFORM1."
      "btnCase=C~!@#К~!@#\r\n"
      "TTestForm.btnSkip=S~!@#С~!@#\r\nTTestForm.btnNoSep=Plain\r\nOther.btn=X~!@#\r\n"
      "Form1.Form1=Own~!@#Свой~!@#\r\n[Language names - for intenal use "
      "only!]\r\nLanguage_1=Old\r\n";
  TMemoryStream In(File);
  // The count of 6 covers every key in the section, including the excluded btnSkip and the other
  // form's key. A line without a separator keeps one text, "Plain".
  EXPECT_EQ(A.Lang->LoadFromStream(stCaptions, In, true), 6);
  EXPECT_EQ(LinesOf(*A.Lang->Captions()),
            (std::vector<String>{L("Form1|Own|Свой|"), L("btnCase|C|К|"), L("btnOld|Old|Старый|"),
                                 L("btnNoSep|Plain|")}));
  // Saving drops the keys under the form's name written in its own case only.
  In.SetPosition(0);
  // The save overwrites the stream from position 0, after reading what it held.
  A.Lang->SetStoreAsUTF8(true);
  A.Lang->SaveToStream(stCaptions, In, Sep);
  const String Text = Utf8Decode(In.Bytes().substr(3));
  EXPECT_EQ(Text.find(u"Form1.btnOld"), String::npos);
  EXPECT_NE(Text.find(u"FORM1.btnCase"), String::npos);
  // The keys kept from memory are written under the class name TTestForm.
  EXPECT_NE(Text.find(u"TTestForm.btnOld=Old~!@#"), String::npos);
  // Another form's key in the stream is written back untouched.
  EXPECT_NE(Text.find(u"Other.btn=X~!@#"), String::npos);
  EXPECT_EQ(Text.find(u"intenal"), String::npos);  // the misspelt names section goes

  // Asked to, a save appends to what the stream holds after its position.
  const std::string Before = In.Bytes();
  // After the previous save the position stands at the stream's end, so this save's output, mark
  // included, follows the earlier bytes.
  A.Lang->DoNotEmptyStream = true;
  A.Lang->SaveToStream(stCaptions, In, Sep);
  const std::string After = In.Bytes();
  EXPECT_EQ(After.substr(0, Before.size()), Before);
  EXPECT_TRUE(After.substr(Before.size()).starts_with("\xEF\xBB\xBF\r\n[Captions]"));
}

TEST(TextTranslationFile, LanguageNamesFromTheFile) {
  // Sets active language 2, then loads a Strings section with three texts, preceded by the given
  // names section. Returns the resulting names and the active language.
  auto Load = [](const std::string& Names) {
    TLangForm<> A;
    A.Lang->SetActiveLanguage(2);
    TMemoryStream In("\r\n" + Names + "[Strings]\r\nTTestForm.IDS=a~!@#b~!@#c~!@#\r\n");
    A.Lang->LoadFromStream(stStrings, In, true);
    return std::make_pair(LinesOf(*A.Lang->LangNames()), A.Lang->ActiveLanguage());
  };
  EXPECT_EQ(Load("").first, (std::vector<String>{u"English", u"Russian"}));
  // The names stop at the first empty name, so only "En" remains, and the active language drops
  // from 2 to 1.
  EXPECT_EQ(Load("[Language names - for internal use only!]\r\nLanguage_1=En\r\nLanguage_2=\r\n"
                 "Language_3=Fr\r\n"),
            std::make_pair(std::vector<String>{u"En"}, 1));
  // A names section without any name keeps the component's names.
  EXPECT_EQ(Load("[Language names - for internal use only!]\r\nLanguage_1=\r\n").first,
            (std::vector<String>{u"English", u"Russian"}));

  // The fixed languages are the file's: those named before go.
  TLangForm<> A;
  A.Lang->FixedLanguages()->Add(u"English");
  // Language_Fixed2=1 marks the second language, Russian here, as fixed. The earlier fixed English
  // is removed.
  TMemoryStream In("\r\n[OPTIONS]\r\nLanguage_Fixed2=1\r\n[Strings]\r\nTTestForm.IDS=a~!@#\r\n");
  A.Lang->LoadFromStream(stStrings, In, true);
  EXPECT_EQ(LinesOf(*A.Lang->FixedLanguages()), (std::vector<String>{u"Russian"}));
}

TEST(TextTranslationFile, SavingAllWritesWhatEverySaveInTurnWrites) {
  const String Dir = TestFolder();
  TLangForm<> A;
  FillCaptions(*A.Lang, u"TTestForm");
  A.Lang->Strings()->Add(L("IDS_1|One|Один|"));
  A.Lang->SaveAllToFile(Dir + u"all.lng", Sep);
  // A file save writes exactly the bytes of a stream save.
  EXPECT_EQ(FileBytes(Dir + u"all.lng"), SavedAll(*A.Lang));

  // Each save reads what the one before it wrote: keys repeated by hand turn round every time,
  // and a key the ANSI code page lacks comes back as "?" and sorts anew.
  SetACP(1252);
  // The existing file holds a foreign section with repeated keys, duplicate Strings keys in two
  // cases, a line for another form name, a comment line and two DELIMITER keys. Both saves must
  // treat all of these the same way.
  const std::string Existing =
      "\xEF\xBB\xBF\r\n[zeta]\r\n\xCE\xA9"
      "a=1\r\nZb=2\r\nk=1\r\nK=2\r\nk=3\r\n[Strings]\r\n"
      "TTestForm.IDS_2=old~!@#\r\nTTESTFORM.ids_2=older~!@#\r\nForm1.IDS_3=stale~!@#\r\n; note\r\n"
      "[OPTIONS]\r\nDELIMITER=x\r\ndelimiter=y\r\n";
  for (bool Utf8 : {true, false}) {
    A.Lang->SetStoreAsUTF8(Utf8);
    for (const char16_t* Name : {u"all.lng", u"each.lng"}) {
      // Both files are reset to the same starting bytes in each encoding round.
      TMemoryStream File(Existing);
      File.SaveToFile(Dir + Name);
    }
    A.Lang->SaveAllToFile(Dir + u"all.lng", Sep);
    // One save per category, then the extended translations, must end with the same bytes as a
    // single SaveAllToFile.
    for (int Cat = 0; Cat < StringsTypeCount; ++Cat)
      A.Lang->SaveToFile(static_cast<TStringsType>(Cat), Dir + u"each.lng", Sep);
    A.Lang->SaveExtendedToFile(Dir + u"each.lng", Sep);
    EXPECT_EQ(FileBytes(Dir + u"all.lng"), FileBytes(Dir + u"each.lng")) << Utf8;
  }
  SetACP(0);
}

TEST(TextTranslationFile, ATextHoldingTheSeparatorIsRefusedAndTheFileKept) {
  const String Dir = TestFolder(), Name = Dir + u"keep.lng";
  TLangForm<> A;
  A.Lang->Strings()->Add(L("IDS_1|One|Один|"));
  A.Lang->SaveAllToFile(Name, Sep);
  const std::string Before = FileBytes(Name);
  // This text contains the separator itself, so splitting it on load would produce an extra
  // column.
  A.Lang->Strings()->Add(L("IDS_2|a~!@#b||"));
  try {
    A.Lang->SaveAllToFile(Name, Sep);
    FAIL() << "saved a text that would split";
  } catch (const ELanguageError& E) {
    // The error message names the key as "Form.Key".
    EXPECT_NE(E.Message().find(u"TTestForm.IDS_2"), String::npos);
  }
  A.Lang->Strings()->Delete(1);
  // A key containing "=" is refused as well, since a loaded line splits at its first "=".
  A.Lang->Strings()->Add(L("A=B|x|y|"));
  EXPECT_THROW(A.Lang->SaveAllToFile(Name, Sep), ELanguageError);
  A.Lang->Strings()->Delete(1);
  A.Lang->Strings()->Add(L("IDS_2|ab|a|"));
  EXPECT_THROW(A.Lang->SaveAllToFile(Name, u"aa"), ELanguageError);  // overlapping separator
  // None of the three refused saves touched the file written first.
  EXPECT_EQ(FileBytes(Name), Before);
}

TEST(TextTranslationFile, ASaveFailingHalfWayLeavesTheOldFileByteForByte) {
  const String Dir = TestFolder(), Name = Dir + u"full.lng";
  TLangForm<> A;
  A.Lang->Strings()->Add(L("IDS_1|One|Один|"));
  A.Lang->SaveAllToFile(Name, Sep);
  const std::string Before = FileBytes(Name);
  // 2000 more lines make the output far longer than the 100 extra bytes the limit allows.
  for (int I = 0; I < 2000; ++I)
    A.Lang->Strings()->Add(L("IDS_" + std::to_string(I + 2) + "|Text|Текст|"));
  try {
    // The test expects this save to fail because of the limit Limit sets while it is in scope.
    const TFileSizeLimit Limit(Before.size() + 100);
    A.Lang->SaveAllToFile(Name, Sep);
    FAIL() << "the write should fail";
  } catch (const EWriteError& E) {
    EXPECT_NE(E.Message().find(u"full.lng"), String::npos);
  }
  // The failed text save left the previous file unchanged.
  EXPECT_EQ(FileBytes(Name), Before);
  try {
    const TFileSizeLimit Limit(Before.size() + 100);
    A.Lang->SaveAllToBinaryFile(Dir + u"full.lcb");
    FAIL() << "the write should fail";
  } catch (const EWriteError&) {
  }
  // The failed binary save leaves no file behind.
  EXPECT_FALSE(FileExists(Dir + u"full.lcb"));
}

TEST(TextTranslationFile, HandEditedFilesLoadAsFarAsTheyMakeSense) {
  const String Dir = TestFolder(), Name = Dir + u"edited.lng";
  struct TCase {
    const char* Bytes;
    const char* Line;
    int Keys;
  } Cases[] = {
      // Bytes that are not UTF-8 in a UTF-8 file, with and without the mark.
      {"\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_1=\xFF~!@#\r\n",
       "IDS_1|\uFFFD|", 1},
      {"\xEF\xBB\xBF\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_1=a\xC3~!@#\r\n",
       "IDS_1|a\uFFFD|", 1},
      // Text before the first section is dropped; a line without "=" is a key of its own.
      {"stray\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_1=x~!@#y~!@#\r\n"
       "no equals sign\r\n",
       "IDS_1|x|y|", 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Bytes);
    // The same bytes go to a file and a stream, so every load and merge path sees identical input.
    SaveBytesSafely(Name, C.Bytes);
    const std::vector<String> Loaded{L(C.Line)};
    TLangForm<> A;
    A.Lang->Strings()->Add(L("IDS_0|Kept|Оставлен|"));
    TMemoryStream In(C.Bytes);
    // In the third case Keys is 2, because the line without "=" counts as a key although it adds
    // no line.
    EXPECT_EQ(A.Lang->LoadFromStream(stStrings, In, true), C.Keys);
    // Loading with rewrite replaces memory, so IDS_0 is gone.
    EXPECT_EQ(LinesOf(*A.Lang->Strings()), Loaded);
    EXPECT_EQ(A.Lang->LoadFromFile(stStrings, Name, true), C.Keys);
    EXPECT_EQ(LinesOf(*A.Lang->Strings()), Loaded);
    A.Lang->LoadAllFromFile(Name, true);
    EXPECT_EQ(LinesOf(*A.Lang->Strings()), Loaded);
    A.Lang->LoadAllFromFileDNC(Name, true);
    EXPECT_EQ(LinesOf(*A.Lang->Strings()), Loaded);
    // IDS_0 is restored before the merges so that the last check can show where memory-only lines
    // end up.
    A.Lang->Strings()->SetText(L("IDS_0|Kept|Оставлен|"));
    EXPECT_TRUE(A.Lang->MergeFromStream(stStrings, In));
    EXPECT_TRUE(A.Lang->MergeFromFile(stStrings, Name));
    // Merging puts the file's lines first and keeps the memory-only IDS_0 after them.
    EXPECT_EQ(LinesOf(*A.Lang->Strings()),
              (std::vector<String>{L(C.Line), L("IDS_0|Kept|Оставлен|")}));
  }
}

TEST(TextTranslationFile, LoadingEveryCategoryDropsTheLinesOfVanishedComponents) {
  const String Name = TestFolder() + u"stale.lng";
  SaveBytesSafely(Name,
                  "\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Captions]\r\nTTestForm.btnGo=Go~!@#\r\n"
                  "TTestForm.btnGone=Gone~!@#\r\n");
  // Both ways of loading every category drop the line of btnGone, a component the form does not
  // have.
  for (bool ApplyLanguage : {true, false}) {
    TLangForm<> A;
    if (ApplyLanguage)
      A.Lang->LoadAllFromFile(Name, true);
    else
      A.Lang->LoadAllFromFileDNC(Name, true);
    EXPECT_EQ(LinesOf(*A.Lang->Captions()), (std::vector<String>{L("btnGo|Go|")})) << ApplyLanguage;
  }
}

TEST(TextTranslationFile, AnErrorInTheClosingStepsEndsACategoryLoadSilently) {
  const String Name = TestFolder() + u"ok.lng";
  const char* Bytes = "\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_1=x~!@#\r\n";
  SaveBytesSafely(Name, Bytes);
  TLangForm<> A;
  // With changing unblocked, the language switch at the end of a load runs and calls the handler,
  // which throws.
  A.Lang->BlockLanguageChanging = false;
  A.Lang->OnChangeLanguage = TNotifyEvent([](TObject*) { throw ELanguageError(u"switch failed"); });
  TMemoryStream In(Bytes);
  // A category load catches the error and reports it only as -1.
  EXPECT_EQ(A.Lang->LoadFromStream(stStrings, In, true), -1);
  EXPECT_EQ(A.Lang->LoadFromFile(stStrings, Name, true), -1);
  // What was loaded before the error stays.
  EXPECT_EQ(LinesOf(*A.Lang->Strings()), (std::vector<String>{L("IDS_1|x|")}));
  // Loading every category passes the error on as it is.
  try {
    A.Lang->LoadAllFromFile(Name, true);
    ADD_FAILURE();
  } catch (const ELanguageError& E) {
    EXPECT_EQ(E.Message(), u"switch failed");
  }
}

TEST(TextTranslationFile, AFileNamingTooManyLanguagesIsRefusedAndChangesNothing) {
  const String Name = TestFolder() + u"many.lng";
  std::string Bytes = "\r\n[Language names - for internal use only!]\r\n";
  // The file lists one language name more than MaxLanguages allows.
  for (int I = 1; I <= TlcCustomLang::MaxLanguages + 1; ++I)
    Bytes += "Language_" + std::to_string(I) + "=L" + std::to_string(I) + "\r\n";
  Bytes += "[Strings]\r\nTTestForm.IDS_1=x~!@#\r\n";
  SaveBytesSafely(Name, Bytes);
  TLangForm<> A;
  A.Lang->Strings()->Add(L("IDS_0|Kept|Оставлен|"));
  // A category load fails without raising; loading every category says why.
  EXPECT_EQ(A.Lang->LoadFromFile(stStrings, Name, true), -1);
  TMemoryStream In(Bytes);
  EXPECT_EQ(A.Lang->LoadFromStream(stStrings, In, true), -1);
  // Merging the same bytes also fails, returning false.
  EXPECT_FALSE(A.Lang->MergeFromStream(stStrings, In));
  for (bool ApplyLanguage : {true, false}) {
    try {
      if (ApplyLanguage)
        A.Lang->LoadAllFromFile(Name, true);
      else
        A.Lang->LoadAllFromFileDNC(Name, true);
      ADD_FAILURE() << ApplyLanguage;
    } catch (const ELanguageError& E) {
      // The message quotes the refused value; the test expects 1025, the number of names the file
      // lists.
      EXPECT_NE(E.Message().find(u"1025 - is not a valid property value"), String::npos)
          << ToUtf8(E.Message());
    }
  }
  // After all the refusals the component still has two languages and its original line.
  EXPECT_EQ(A.Lang->NumOfLanguages(), 2);
  EXPECT_EQ(LinesOf(*A.Lang->Strings()), (std::vector<String>{L("IDS_0|Kept|Оставлен|")}));
}

TEST(TextTranslationFile, MergeFromAStreamKeepsMemoryOnlyLinesLast) {
  TLangForm<> A;
  A.Lang->Strings()->Add(L("IDS_MEM|Memory|Память|"));
  A.Lang->Strings()->Add(L("ids_1|Old|Старый|"));
  TMemoryStream In(
      "\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_1=New~!@#Новый~!@#\r\nTTestForm."
      "IDS_2=Two~!@#\r\n");
  // The file's IDS_1 replaces the memory line "ids_1" and takes the file's spelling. IDS_2 is
  // added, and IDS_MEM is kept last.
  EXPECT_TRUE(A.Lang->MergeFromStream(stStrings, In));
  EXPECT_EQ(
      LinesOf(*A.Lang->Strings()),
      (std::vector<String>{L("IDS_1|New|Новый|"), L("IDS_2|Two|"), L("IDS_MEM|Memory|Память|")}));
  EXPECT_EQ(A.Lang->GetTextOrDefault(u"IDS_1"), u"New");
  // MergeAllFromStream on the same stream, which has already been read, still returns true.
  EXPECT_TRUE(A.Lang->MergeAllFromStream(In));
  // Only the file name's own extension counts, not a ".lcb" in a folder name.
  EXPECT_TRUE(IsLCBFileName(u"dir.x/Form.lcb"));
  EXPECT_FALSE(IsLCBFileName(u"dir.lcb/Form"));
}

TEST(TextTranslationFile, KeysOutOfOrderOrRepeatedLoadAsTheLastOneWritten) {
  // Files edited by hand: keys in any order, one key twice in another case.
  TLangForm<> A;
  TMemoryStream In(
      "\r\n[OPTIONS]\r\nIsUTF8File=1\r\n[Strings]\r\nTTestForm.IDS_2=Two~!@#\r\n"
      "TTestForm.IDS_1=Old~!@#\r\nTTESTFORM.ids_1=New~!@#Новый~!@#\r\nTTestForm.IDS_10=Ten~!@#"
      "\r\nTTestForm.IDS_3=~!~!@~~!@#a longer text~!@ with ~ and ~!@#\r\n");
  // The result is 4, not 5: the two spellings of IDS_1 count once, and the last one written wins
  // along with its case.
  EXPECT_EQ(A.Lang->LoadFromStream(stStrings, In, true), 4);
  // Pieces of the separator are text.
  EXPECT_EQ(LinesOf(*A.Lang->Strings()),
            (std::vector<String>{L("ids_1|New|Новый|"), L("IDS_10|Ten|"), L("IDS_2|Two|"),
                                 L("IDS_3|~!~!@~|a longer text~!@ with ~ and |")}));
  A.Lang->SetActiveLanguage(2);
  EXPECT_EQ(A.Lang->GetTextOrDefault(u"IDS_1"), u"Новый");
}

TEST(TextTranslationFile, TwoProgramsSavingFormsIntoOneFileAtOnceKeepBoth) {
  const String Dir = TestFolder();
  constexpr int Files = 10;
  // In the second half of the files the other form saves only its extended translations.
  ASSERT_TRUE(SaveTwoFormsAtOnce(2 * Files, [&Dir](TlcCustomLang& Lang, int File) {
    const String Name = Dir + IntToStr(File) + u".lng";
    if (File < Files || Lang.Owner()->ClassName() == u"TTestForm")
      return Lang.SaveAllToFile(Name, Sep);
    if (Lang.ExtendedTranslations()->Count() == 0)
      Lang.ExtendedTranslations()->Add()->SetIdentifier(u"TOtherTestForm.Caption");
    Lang.ExtendedTranslations()->Items(0)->SetValues(L("Other|Другая|"));
    Lang.SaveExtendedToFile(Name, Sep);
  }));
  int Kept = 0;
  for (int File = 0; File < 2 * Files; ++File) {
    const std::string Bytes = FileBytes(Dir + IntToStr(File) + u".lng");
    for (const char* Key : {"\nTTestForm.IDS_1=", "\nTOtherTestForm.IDS_1=",
                            "\nTOtherTestForm.TOtherTestForm.Caption="})
      Kept += Bytes.find(Key) != std::string::npos;
  }
  // Each file must keep two of the three keys. Files 0–9 hold both forms' IDS_1, and files 10–19
  // hold TTestForm.IDS_1 and the other form's caption item, so 20 files give 40.
  EXPECT_EQ(Kept, 4 * Files);
}

/*
 * Checks the test-mode text transforms and how an active TestModeInfo on the dispatcher fills
 * missing translations. Above language 1, where the active language's text is empty, the switcher
 * shows the first language's text transformed by the chosen kind. Existing translations, fonts and
 * language 1 itself are left alone. Changing the kind or turning the mode off takes effect on the
 * next lookup.
 */
#include "lang/switch/test_mode.h"

#include <gtest/gtest.h>

#include "lang/dispatcher/lang_dispatcher.h"
#include "lang/switch/extended_items.h"
#include "lang/switch_test_window.h"
#include "lang/table/strings_collection.h"

namespace {

// ExpandChars adds one fill per character at 100%, two at 200%, and a single fill for three
// characters at 50%.
TEST(TestModeTransforms, FlipCaseAndExpandChars) {
  EXPECT_EQ(FlipCase(u"Open"), u"oPEN");
  EXPECT_EQ(FlipCase(u"Порт 1"), u"пОРТ 1");
  EXPECT_EQ(ExpandChars(u"abc", u'*', 100), u"a*b*c*");
  EXPECT_EQ(ExpandChars(u"abc", u'*', 50), u"abc*");
  EXPECT_EQ(ExpandChars(u"abc", u'*', 200), u"a**b**c**");
  EXPECT_EQ(ExpandChars(u"Open", u'*', 100), u"O*p*e*n*");
  EXPECT_EQ(ExpandChars(u"%d files", u'*', 100), u"%d files");  // a format stays usable
  EXPECT_EQ(FlipCase(u""), u"");
  EXPECT_EQ(ExpandChars(u"", u'*', 100), u"");
}

// The text is upper-cased, then padded until its measured width reaches the percentage. For "abcd"
// at 100% the target is 8: two fills go before "D", then two after "A".
TEST(TestModeTransforms, ExpandWidthPadsBeforeTheLastCharacterThenTowardTheFront) {
  const auto Chars = [](const String& S) { return static_cast<int>(S.size()); };
  EXPECT_EQ(ExpandWidth(u"abcd", u'*', 100, Chars), u"A**BC**D");
  EXPECT_EQ(ExpandWidth(u"abcd", u'*', 0, Chars), u"ABCD");
  EXPECT_EQ(ExpandWidth(u"a", u'*', 200, Chars), u"**A");
  EXPECT_EQ(ExpandWidth(u"", u'*', 100, Chars), u"");
  // A fill character without width would never reach the target.
  const auto NoPadWidth = [](const String& S) {
    return static_cast<int>(std::count_if(S.begin(), S.end(), [](char16_t C) { return C != 0; }));
  };
  // A zero-width fill is tried once: one character is added to "ab", then padding stops.
  EXPECT_EQ(ExpandWidth(u"ab", u'\0', 100, NoPadWidth).size(), 3u);  // one try, then it stops
  // A fill character that a TAB stop swallows adds no width there, but does further on.
  const auto TabStops = [](const String& S) {
    int X = 0;
    for (char16_t C : S) X = C == u'\t' ? (X / 8 + 1) * 8 : X + 1;
    return X;
  };
  // The measured width of "Name:\tvalue" is 13 (the tab jumps from 5 to 8, plus 5), so 100% must
  // reach at least 26.
  EXPECT_GE(TabStops(ExpandWidth(u"Name:\tvalue", u'*', 100, TabStops)), 26);
  // A percentage whose product passes 32 bits still pads, as far as a control could show.
  EXPECT_EQ(ExpandWidth(u"abc", u'*', 1'500'000'000, Chars).size(), 3u + 4096u);
}

// A window whose switcher shares a two-language dispatcher with test mode switched on in FlipCase
// kind.
struct TTestModeWindow : TSwitchWindow {
  TTestModeWindow() : Dispatcher(new TlcLangDispatcher(nullptr)) {
    Dispatcher->SetNumOfLanguages(2);
    Lang->SetLangDispatcher(Dispatcher.get());
    Info().SetActive(true);
    Info().SetKind(tmkFlipCase);
  }
  TTestModeInfo& Info() { return *Dispatcher->TestModeInfo(); }
  TComponentPtr<TlcLangDispatcher> Dispatcher;
};

TEST(TestMode, MissingTextsShowTheTransformedFirstLanguageOnlyAboveLanguageOne) {
  TTestModeWindow W;
  W.Lang->Strings()->Add(L("Open|Open||"));
  W.Lang->Strings()->Add(L("Empty|||"));
  W.Lang->Strings()->Add(L("Done|Done|Готово|"));
  W.Lang->UpdateStrCollections();
  // Language 1 is never transformed.
  EXPECT_EQ(W.Lang->GetTextOrDefault(u"Open"), u"Open");

  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Lang->GetTextOrDefault(u"Open"), u"oPEN");
  // With these flags, looking up the dialog captions list gives no transformed fallback.
  EXPECT_EQ(W.Lang->GetTextFrom(*W.Lang->DlgsCaptions(), u"Open", false, true), u"");
  EXPECT_EQ(W.Lang->GetTextOrDefault(u"Done"), u"Готово");
  // A text that is empty in the first language too stays empty.
  EXPECT_EQ(W.Lang->GetTextOrDefault(u"Empty"), u"");
  W.Lang->RebuildStringsCollection(*W.Lang->LangStringsColl(), 1);
  // The rebuilt collection stores the transformed fallback for language 2 and the plain text for
  // language 1.
  EXPECT_EQ(W.Lang->LangStringsColl()->GetTranslationByLang(u"Open", 2), u"oPEN");
  EXPECT_EQ(W.Lang->LangStringsColl()->GetTranslationByLang(u"Open", 1), u"Open");
  // A new kind applies at once, without switching again.
  W.Info().SetKind(tmkExpandChars);
  EXPECT_EQ(W.Lang->GetTextOrDefault(u"Open"), u"O*p*e*n*");
  W.Info().SetKind(tmkExpandWidth);
  W.Info().SetExpandWidthPercent(50);
  const String Wide = W.Lang->GetTextOrDefault(u"Open");
  EXPECT_TRUE(Wide.starts_with(u"O") && Wide.ends_with(u"N") && Wide.size() > 4) << ToUtf8(Wide);

  W.Info().SetActive(false);
  EXPECT_EQ(W.Lang->GetTextOrDefault(u"Open"), u"Open");
}

// Captions, hints, memo lines, panel texts, the owner's caption and extended items all show their
// transformed first-language text. The button's font stays Courier New.
TEST(TestMode, TheSwitchTransformsTextsButNotFonts) {
  TTestModeWindow W;
  W.Lang->Captions()->Add(L("TForm|Main||"));
  W.Lang->Captions()->Add(L("Button1|Open||"));
  W.Lang->Hints()->Add(L("Button1|Opens||"));
  W.Lang->Fonts()->Add(L("Button1|Arial||"));
  W.Lang->MultiLines()->Add(L("Memo1.Lines|One,Two||"));
  W.Lang->Collections()->Add(L("Bar1.Panels[0].Text|Ready||"));
  W.Button->Font()->SetName(u"Courier New");
  TlcExtendedItem* Item = W.Lang->ExtendedTranslations()->Add();
  Item->SetIdentifier(u"Label1.Caption");
  Item->SetValues(L("Name||"));

  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Form->Caption(), u"mAIN");
  EXPECT_EQ(W.Label->Caption(), u"nAME");
  EXPECT_EQ(W.Button->Caption(), u"oPEN");
  EXPECT_EQ(W.Button->Hint(), u"oPENS");
  EXPECT_EQ(W.Memo->Lines()->GetCommaText(), u"oNE,tWO");
  EXPECT_EQ(W.Bar->Panels()->Items(0)->Text(), u"rEADY");
  EXPECT_EQ(W.Button->Font()->Name(), u"Courier New");

  // Off again: the missing texts leave the controls as they are.
  W.Lang->SetActiveLanguage(1);
  EXPECT_EQ(W.Button->Caption(), u"Open");
  // With test mode off, the empty texts leave "Open" as it stands.
  W.Info().SetActive(false);
  W.Lang->SetActiveLanguage(2);
  EXPECT_EQ(W.Button->Caption(), u"Open");
}

}  // namespace

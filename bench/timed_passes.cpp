/*
 * Times one lookup pass in each translation system: our component, gettext and, with LC_LRELEASE,
 * Qt. Each asks for the bench table's first hit and first fallback, then every key of Pass if one
 * is given, and sums the answers' lengths in its own code units.
 */
#include "timed_passes.h"

#include <libintl.h>

#include <cstring>

#ifdef LC_LRELEASE
#include <QCoreApplication>
#endif

#include "lang/custom_lang.h"

size_t AskOurs(TlcLang& Lang, const TKeyLiterals* Pass) {
  // Language 2 is made active inside the timed call, before the first lookup.
  Lang.SetActiveLanguage(2);
  size_t Length = 0;
  for (const int N : {FirstHit, FirstFallback})
    Length += Lang.GetTextOrDefault(FromUtf8(TBenchTable::Key(N))).size();
  if (Pass)
    for (size_t I = 0; I < Pass->Count(); ++I)
      Length += Lang.GetTextOrDefault(Pass->Wide(I)).size();
  return Length;
}

size_t TimedGettext(const std::filesystem::path& Dir, const char* Domain,
                    const TKeyLiterals* Pass) {
  ::bindtextdomain(Domain, Dir.c_str());
  ::bind_textdomain_codeset(Domain, "UTF-8");
  size_t Length = 0;
  for (const int N : {FirstHit, FirstFallback})
    Length += std::strlen(::dgettext(Domain, TBenchTable::Key(N).c_str()));
  if (Pass)
    for (size_t I = 0; I < Pass->Count(); ++I)
      Length += std::strlen(::dgettext(Domain, Pass->Narrow(I)));
  return Length;
}

#ifdef LC_LRELEASE
size_t TimedQt(QTranslator& EnTranslator, const QString& En, QTranslator& RuTranslator,
               const QString& Ru, const TKeyLiterals* Pass) {
  // If either file fails to load, 0 is returned before any translator is installed.
  if (!EnTranslator.load(En) || !RuTranslator.load(Ru)) return 0;
  QCoreApplication::installTranslator(&EnTranslator);
  QCoreApplication::installTranslator(&RuTranslator);  // the last installed is asked first
  size_t Length = 0;
  for (const int N : {FirstHit, FirstFallback})
    Length += QCoreApplication::translate("main", TBenchTable::Key(N).c_str()).size();
  if (Pass)
    for (size_t I = 0; I < Pass->Count(); ++I)
      Length += QCoreApplication::translate("main", Pass->Narrow(I)).size();
  return Length;
}
#endif

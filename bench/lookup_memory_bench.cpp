// Memory per key of a translation table of 100,000 keys in two languages: the growth of the
// resident memory of a fresh process from before loading to after loading and one pass of
// look-ups over every key, for our translation component (read from its form data file, as a
// program creates its window), GNU gettext (a Russian and an English catalog, LANGUAGE=ru:en)
// and Qt (a Russian and an English translator installed). The growth is told apart: private
// (anonymous) memory, which only this process can use and the system can free only to swap,
// and file-backed pages, the catalogs mapped clean, which the system can drop and read again
// and which processes mapping the same file share. Each system runs in a process of its own,
// several times, the systems taking turns; prints the medians, the spreads, the wall and
// processor time of the load and pass, and the ratios to the leanest peer.
#include <libintl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#ifdef LC_LRELEASE
#include <QCoreApplication>
#include <QTranslator>
#endif

#include "bench_table.h"
#include "component/reader.h"
#include "core/stream.h"
#include "lang/custom_lang.h"

namespace {

constexpr int Keys = 100000;
const char* const Systems[] = {"ours", "gettext", "qt"};

std::vector<std::string> AllKeys() {
  std::vector<std::string> R;
  for (int I = 0; I < Keys; ++I) R.push_back(TBenchTable::Key(I));
  return R;
}

// Each child prints the wall and processor ms of the load and pass with the length of its
// answers, then its growth in bytes, all and private; nothing when its system is not there.
void PrintGrowth(const TResident& Before, const TStopwatch& Clock, size_t Length) {
  Clock.Print(Length);
  const TResident After = ResidentMemory();
  std::printf("%ld %ld\n", After.Total - Before.Total, After.Private - Before.Private);
}

int Ours(const std::filesystem::path& Dir, const TKeyLiterals& K) {
  TBenchForm Form;
  const TResident Before = ResidentMemory();
  const TStopwatch Clock;
  {
    TFileStream In(FromUtf8((Dir / "form.bin").string()), fmOpenRead | fmShareDenyWrite);
    RegisterLangClasses();
    ReadComponent(In, &Form);
  }
  TlcLang* Lang = nullptr;
  for (int I = 0; I < Form.ComponentCount(); ++I)
    if (auto* L = dynamic_cast<TlcLang*>(Form.Components(I))) Lang = L;
  if (!Lang) return 1;
  Lang->SetActiveLanguage(2);
  size_t Length = 0;
  for (size_t I = 0; I < K.Count(); ++I) Length += Lang->GetTextOrDefault(K.Wide(I)).size();
  PrintGrowth(Before, Clock, Length);
  return 0;
}

int Gettext(const std::filesystem::path& Dir, const TKeyLiterals& K) {
  UseGettextLanguages();
  ::bindtextdomain("memory", Dir.c_str());
  ::bind_textdomain_codeset("memory", "UTF-8");
  const TResident Before = ResidentMemory();
  const TStopwatch Clock;
  size_t Length = 0;
  for (size_t I = 0; I < K.Count(); ++I) Length += std::strlen(::dgettext("memory", K.Narrow(I)));
  PrintGrowth(Before, Clock, Length);
  return 0;
}

int QtTranslators(int argc, char** argv, const std::filesystem::path& Dir, const TKeyLiterals& K) {
#ifdef LC_LRELEASE
  QCoreApplication App(argc, argv);
  const TResident Before = ResidentMemory();
  const TStopwatch Clock;
  QTranslator En, Ru;
  if (!En.load(QString::fromStdString((Dir / "memory_en.qm").string())) ||
      !Ru.load(QString::fromStdString((Dir / "memory_ru.qm").string())))
    return 1;
  QCoreApplication::installTranslator(&En);
  QCoreApplication::installTranslator(&Ru);  // asked first
  size_t Length = 0;
  for (size_t I = 0; I < K.Count(); ++I)
    Length += QCoreApplication::translate("main", K.Narrow(I)).size();
  PrintGrowth(Before, Clock, Length);
  return 0;
#else
  (void)argc, (void)argv, (void)Dir, (void)K;
  return 1;
#endif
}

int Child(int argc, char** argv) {
  const std::string System = argv[2];
  const std::filesystem::path Dir = argv[3];
  const TKeyLiterals K(AllKeys());
  if (System == "ours") return Ours(Dir, K);
  if (System == "gettext") return Gettext(Dir, K);
  return QtTranslators(argc, argv, Dir, K);
}

// Every run's figures of one system: bytes per key and ms.
struct TSamples {
  std::vector<double> Total, Private, FileBacked, Wall, Cpu;
};

std::string Cell(const std::vector<double>& V, const char* Format) {
  const TSpread S = SpreadOf(V);
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, Format, S.Median, S.Min, S.Max);
  return Buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::string(argv[1]) == "--child") return Child(argc, argv);
  const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const TWorkDir Dir("lookup_memory_bench");
  const TBenchTable Table(Keys);
  {
    std::ofstream Out(Dir.Path() / "form.bin", std::ios::binary);
    Out << MakeFormData(Table);
  }
  std::map<std::string, bool> Present{{"ours", true},
                                      {"gettext", MakeGettextCatalogs(Table, Dir.Path(), "memory")},
                                      {"qt", MakeQtCatalogs(Table, Dir.Path(), "memory")}};
  // The sum of the answers' lengths, each in the system's own string type: UTF-8 bytes for
  // gettext, UTF-16 code units for ours and Qt.
  size_t Utf8 = 0, Utf16 = 0;
  for (int I = 0; I < Keys; ++I) {
    Utf8 += Table.Answer(I).size();
    Utf16 += FromUtf8(Table.Answer(I)).size();
  }

  std::printf("Resident memory per key, %d keys, two languages, %d runs (%s)\n", Keys, Runs,
              MachineLoad().c_str());
  std::map<std::string, TSamples> All;
  // The systems take turns, so a change of the machine's load touches each alike.
  for (int R = 0; R < Runs; ++R)
    for (const char* System : Systems) {
      if (!Present[System]) continue;
      const std::string Out = RunChild(argv[0], {System, Dir.Path().string()});
      long Total = 0, Private = 0;
      TChildFigures F;
      const size_t Want = std::string(System) == "gettext" ? Utf8 : Utf16;
      const size_t Growth = Out.find('\n');
      if (!ReadFigures(Out, F) || F.Length != Want || Growth == std::string::npos ||
          std::sscanf(Out.c_str() + Growth, "%ld %ld", &Total, &Private) != 2) {
        std::fprintf(stderr, "%s: no figure (answers of length %zu, expected %zu)\n", System,
                     F.Length, Want);
        Present[System] = false;
        All.erase(System);
        continue;
      }
      TSamples& S = All[System];
      S.Total.push_back(static_cast<double>(Total) / Keys);
      S.Private.push_back(static_cast<double>(Private) / Keys);
      S.FileBacked.push_back(static_cast<double>(Total - Private) / Keys);
      S.Wall.push_back(F.WallMs);
      S.Cpu.push_back(F.CpuMs);
    }
  std::printf("Bytes per key and ms of the load and pass: median (min-max)\n");
  std::printf("%-8s %18s %18s %18s %22s %22s\n", "system", "total", "private", "file-backed",
              "wall ms", "processor ms");
  for (const auto& [System, S] : All)
    std::printf("%-8s %18s %18s %18s %22s %22s\n", System.c_str(),
                Cell(S.Total, "%.0f (%.0f-%.0f)").c_str(),
                Cell(S.Private, "%.0f (%.0f-%.0f)").c_str(),
                Cell(S.FileBacked, "%.0f (%.0f-%.0f)").c_str(),
                Cell(S.Wall, "%.1f (%.1f-%.1f)").c_str(), Cell(S.Cpu, "%.1f (%.1f-%.1f)").c_str());
  double Leanest = 0;
  for (const char* Peer : {"gettext", "qt"})
    if (All.count(Peer)) {
      const double M = SpreadOf(All[Peer].Total).Median;
      if (Leanest == 0 || M < Leanest) Leanest = M;
    }
  if (Leanest > 0 && All.count("ours")) {
    std::printf("ours / leanest peer, total: %.2f (target at most 1.5); private bytes per key:",
                SpreadOf(All["ours"].Total).Median / Leanest);
    for (const auto& [System, S] : All)
      std::printf(" %s %.0f", System.c_str(), SpreadOf(S.Private).Median);
    std::printf("\n");
  }
  std::printf("%s\n", MachineLoad().c_str());
  return 0;
}

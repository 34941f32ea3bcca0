// Look-up of message texts by key: our translation component against GNU gettext and Qt, doing
// the same work. Every system holds the same table (English and Russian, Russian active, English
// as the fallback: gettext with LANGUAGE=ru:en and both catalogs, Qt with both translators
// installed), answers the same text for the same key (checked before timing), and is asked as a
// call site with a literal asks it: the key is a pointer to a literal, made into the system's own
// key type by the call, the answer taken in the system's own string type. Hits, misses and
// fallbacks are timed apart, each over its keys in shuffled order, at 1,000, 10,000, 100,000 and
// 1,000,000 keys; the caller takes the length of every answer, so each system hands over a text
// it can read.
//
// Each system and size is a process of its own, which holds that one table alone: glibc keeps
// every bound catalog in one process-wide tree, so catalogs of other sizes would slow gettext
// down. What is built once (catalogs, translators, our component and its key index) is built
// before the clock starts. The processes take turns, round after round, so a change of the
// machine's load touches every system alike; prints wall and processor time per look-up as
// medians with their spread over the rounds, and the ratio of the medians.
//
// A miss answers differently by design: gettext and Qt give the key back, ours the empty text.
//
// Every call of malloc is counted (operator new reaches it too), so the table also shows how many
// blocks each system allocates per look-up: the copy of the text a caller keeps, and any other.
//
// bench_lookup [ROUNDS], 5 by default.
#include <benchmark/benchmark.h>
#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef LC_LRELEASE
#include <QCoreApplication>
#include <QTranslator>
#endif

#include "bench_table.h"
#include "lang/custom_lang.h"

extern "C" {
void* __libc_malloc(size_t Size);
void* __libc_calloc(size_t Count, size_t Size);
void* __libc_realloc(void* Block, size_t Size);
}

namespace {
size_t Allocations = 0;
}  // namespace

extern "C" {
void* malloc(size_t Size) {
  ++Allocations;
  return __libc_malloc(Size);
}
void* calloc(size_t Count, size_t Size) {
  ++Allocations;
  return __libc_calloc(Count, Size);
}
void* realloc(void* Block, size_t Size) {
  ++Allocations;
  return __libc_realloc(Block, Size);
}
}

namespace {

const int Sizes[] = {1000, 10000, 100000, 1000000};
const char* const Cases[] = {"hit", "miss", "fallback"};
const char* const Systems[] = {"ours", "gettext", "qt"};
constexpr double MinimumSeconds = 0.5;  // timed per case, in whole passes over its keys

std::string Name(int Size) {
  return "lookup" + std::to_string(Size);
}

// The keys of each case, shuffled.
std::map<std::string, TKeyLiterals> MakeKeys(const TBenchTable& Table) {
  std::vector<std::string> Hit, Miss, Fallback;
  for (int I = 0; I < Table.Size; ++I) {
    (Table.FallsBack(I) ? Fallback : Hit).push_back(TBenchTable::Key(I));
    Miss.push_back(TBenchTable::Key(Table.Size + I));
  }
  std::mt19937 Random(42);
  for (auto* V : {&Hit, &Miss, &Fallback}) std::shuffle(V->begin(), V->end(), Random);
  std::map<std::string, TKeyLiterals> Keys;
  Keys.emplace("hit", Hit);
  Keys.emplace("miss", Miss);
  Keys.emplace("fallback", Fallback);
  return Keys;
}

double NowNs(clockid_t Clock) {
  timespec T{};
  clock_gettime(Clock, &T);
  return static_cast<double>(T.tv_sec) * 1e9 + static_cast<double>(T.tv_nsec);
}

// Whole passes over the keys until the minimum time has gone by, after one pass untimed; prints
// the case's wall and processor ns per look-up and the blocks allocated per look-up.
template <class Ask>
void TimeCase(const char* Case, const TKeyLiterals& K, const Ask& AskOne) {
  const size_t Before = Allocations;
  for (size_t I = 0; I < K.Count(); ++I) AskOne(K.Wide(I), K.Narrow(I));
  const double Blocks = static_cast<double>(Allocations - Before) / static_cast<double>(K.Count());
  const double Wall = NowNs(CLOCK_MONOTONIC), Cpu = NowNs(CLOCK_PROCESS_CPUTIME_ID);
  double Asked = 0;
  do {
    for (size_t I = 0; I < K.Count(); ++I) AskOne(K.Wide(I), K.Narrow(I));
    Asked += static_cast<double>(K.Count());
  } while (NowNs(CLOCK_MONOTONIC) - Wall < MinimumSeconds * 1e9);
  std::printf("%s %.3f %.3f %.4f\n", Case, (NowNs(CLOCK_MONOTONIC) - Wall) / Asked,
              (NowNs(CLOCK_PROCESS_CPUTIME_ID) - Cpu) / Asked, Blocks);
}

// The answer each system should give for key number N (N beyond the table: a miss).
std::string Expected(const TBenchTable& Table, int N, bool PeerMiss) {
  if (N < Table.Size) return Table.Answer(N);
  return PeerMiss ? TBenchTable::Key(N) : std::string();
}

// Every key of every case asked before any timing; false at the first wrong answer.
template <class AskUtf8>
bool Check(const char* System, const TBenchTable& Table, bool PeerMiss, const AskUtf8& Ask) {
  for (int N = 0; N < 2 * Table.Size; ++N) {
    const std::string Key = TBenchTable::Key(N);
    if (Ask(Key) != Expected(Table, N, PeerMiss)) {
      std::fprintf(stderr, "%s: wrong answer for %s\n", System, Key.c_str());
      return false;
    }
  }
  return true;
}

// "--child SYSTEM SIZE DIR": sets the system up with the table of that size alone, checks its
// answers, then prints a line for every case.
int Child(int argc, char** argv) {
  const std::string System = argv[2];
  const int Size = std::atoi(argv[3]);
  const std::filesystem::path Dir = argv[4];
  const TBenchTable Table(Size);
  const auto Keys = MakeKeys(Table);
  if (System == "ours") {
    TBenchForm Form;
    TlcLang& Lang = LoadFormData(Form, CopyOfMapped(Dir / (Name(Size) + ".form")));
    Lang.SetActiveLanguage(2);
    if (!Check("ours", Table, false, [&](const std::string& Key) {
          return ToUtf8(Lang.GetTextOrDefault(FromUtf8(Key)));
        }))
      return 1;
    for (const char* Case : Cases)
      TimeCase(Case, Keys.at(Case), [&](const char16_t* Key, const char*) {
        benchmark::DoNotOptimize(Lang.GetTextOrDefault(Key).size());
      });
  } else if (System == "gettext") {
    UseGettextLanguages();
    const std::string Domain = Name(Size);
    ::bindtextdomain(Domain.c_str(), Dir.c_str());
    ::bind_textdomain_codeset(Domain.c_str(), "UTF-8");
    const char* D = Domain.c_str();
    if (!Check("gettext", Table, true,
               [D](const std::string& Key) { return std::string(::dgettext(D, Key.c_str())); }))
      return 1;
    for (const char* Case : Cases)
      TimeCase(Case, Keys.at(Case), [D](const char16_t*, const char* Key) {
        benchmark::DoNotOptimize(std::strlen(::dgettext(D, Key)));
      });
  } else {
#ifdef LC_LRELEASE
    QCoreApplication App(argc, argv);
    QTranslator En, Ru;
    if (!En.load(QString::fromStdString((Dir / (Name(Size) + "_en.qm")).string())) ||
        !Ru.load(QString::fromStdString((Dir / (Name(Size) + "_ru.qm")).string())))
      return 1;
    QCoreApplication::installTranslator(&En);
    QCoreApplication::installTranslator(&Ru);  // the last installed is asked first
    if (!Check("Qt", Table, true, [](const std::string& Key) {
          return QCoreApplication::translate("main", Key.c_str()).toStdString();
        }))
      return 1;
    for (const char* Case : Cases)
      TimeCase(Case, Keys.at(Case), [](const char16_t*, const char* Key) {
        benchmark::DoNotOptimize(QCoreApplication::translate("main", Key).size());
      });
#else
    (void)argc;
#endif
  }
  return 0;
}

// Every round's figures of one system, case and size.
struct TFigures {
  std::vector<double> Wall, Cpu;
  double Blocks = 0;
};
// By case, size and system.
using TResults = std::map<std::string, std::map<int, std::map<std::string, TFigures>>>;

void PrintTable(TResults& All, bool Cpu) {
  std::printf(
      "\n%s, median ns per look-up (min-max over the rounds); ratio = fastest peer's median / "
      "ours (target at least 2)\n%-9s %7s %22s %22s %22s %7s\n",
      Cpu ? "Processor time" : "Wall time", "case", "keys", "ours", "gettext", "Qt", "ratio");
  for (const char* Case : Cases)
    for (int Size : Sizes) {
      std::printf("%-9s %7d", Case, Size);
      double Ours = 0, Fastest = 0;
      for (const char* System : Systems) {
        const std::vector<double>& V =
            Cpu ? All[Case][Size][System].Cpu : All[Case][Size][System].Wall;
        if (V.empty()) {
          std::printf(" %22s", "-");
          continue;
        }
        const TSpread S = SpreadOf(V);
        char Cell[64];
        std::snprintf(Cell, sizeof Cell, "%.1f (%.1f-%.1f)", S.Median, S.Min, S.Max);
        std::printf(" %22s", Cell);
        if (System[0] == 'o')
          Ours = S.Median;
        else if (Fastest == 0 || S.Median < Fastest)
          Fastest = S.Median;
      }
      if (Ours > 0 && Fastest > 0)
        std::printf(" %7.2f\n", Fastest / Ours);
      else
        std::printf(" %7s\n", "-");
    }
}

void PrintAllocations(TResults& All) {
  std::printf("\nBlocks allocated per look-up (malloc calls; one is the copy a caller keeps)\n");
  std::printf("%-9s %7s %9s %9s %9s\n", "case", "keys", "ours", "gettext", "Qt");
  for (const char* Case : Cases)
    for (int Size : Sizes) {
      std::printf("%-9s %7d", Case, Size);
      for (const char* System : Systems) {
        const TFigures& F = All[Case][Size][System];
        if (F.Wall.empty())
          std::printf(" %9s", "-");
        else
          std::printf(" %9.2f", F.Blocks);
      }
      std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 4 && std::string(argv[1]) == "--child") return Child(argc, argv);
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const TWorkDir Dir("lookup_bench");
  std::map<int, std::map<std::string, bool>> Present;
  for (int Size : Sizes) {
    const TBenchTable Table(Size);
    std::ofstream(Dir.Path() / (Name(Size) + ".form"), std::ios::binary) << MakeFormData(Table);
    Present[Size] = {{"ours", true},
                     {"gettext", MakeGettextCatalogs(Table, Dir.Path(), Name(Size))},
                     {"qt", MakeQtCatalogs(Table, Dir.Path(), Name(Size))}};
  }
  std::printf("Look-up, each system and size in a process of its own, %d rounds (%s)\n", Rounds,
              MachineLoad().c_str());
  TResults All;
  for (int R = 0; R < Rounds; ++R)
    for (int Size : Sizes)
      for (const char* System : Systems) {
        if (!Present[Size][System]) continue;
        std::istringstream Out(
            RunChild(argv[0], {System, std::to_string(Size), Dir.Path().string()}));
        int Lines = 0;
        std::string Case;
        for (double Wall, Cpu, Blocks; Out >> Case >> Wall >> Cpu >> Blocks; ++Lines) {
          TFigures& F = All[Case][Size][System];
          F.Wall.push_back(Wall);
          F.Cpu.push_back(Cpu);
          F.Blocks = Blocks;
        }
        if (Lines != static_cast<int>(std::size(Cases))) {
          std::fprintf(stderr, "%s, %d keys: no figures\n", System, Size);
          Present[Size][System] = false;
          for (const char* C : Cases) All[C][Size].erase(System);
        }
      }
  PrintTable(All, false);
  PrintTable(All, true);
  PrintAllocations(All);
  std::printf("%s\n", MachineLoad().c_str());
  return 0;
}

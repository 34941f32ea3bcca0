/*
 * Builds the benchmark's translation table and writes it in each system's form: a gettext .po
 * compiled by msgfmt, a Qt .ts compiled by lrelease, and a form image written with WriteComponent
 * that LoadFormData later reads back. It also holds the process helpers used by the benchmarks.
 * RunChild starts a copy of the program and collects its stdout. The child prints through
 * TStopwatch::Print, and the parent parses that line with ReadFigures, so the two formats must
 * stay in step. Memory, load and spread helpers read /proc and summarize samples.
 */
#include "bench_table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>
#include <utility>

#include "component/reader.h"
#include "component/writer.h"
#include "core/scope_exit.h"
#include "core/stream.h"
#include "lang/custom_lang.h"

TBenchTable::TBenchTable(int ASize) : Size(ASize) {
  for (int I = 0; I < Size; ++I) {
    English.push_back("Message number " + std::to_string(I) + " in English");
    // Keys 0, 10, 20 and so on get an empty Russian text and fall back to English; FirstFallback =
    // 0 depends on key 0 being one of them.
    Russian.push_back(I % 10 == 0 ? "" : "Сообщение номер " + std::to_string(I) + " по-русски");
  }
}

size_t AnswersLength(const TBenchTable& Table, bool Pass, bool Utf16) {
  // With Utf16 the answer is measured in UTF-16 code units, so a Cyrillic letter counts 1 instead
  // of its 2 UTF-8 bytes.
  const auto Length = [&](int N) {
    return Utf16 ? FromUtf8(Table.Answer(N)).size() : Table.Answer(N).size();
  };
  // The first hit and first fallback are counted even with Pass, so they appear twice, once for
  // the warm-up asks and once in the pass. Answer(0) is "Message number 0 in English", which is 27
  // in either unit.
  size_t Sum = Length(FirstHit) + Length(FirstFallback);
  if (Pass)
    for (int I = 0; I < Table.Size; ++I) Sum += Length(I);
  return Sum;
}

TKeyLiterals::TKeyLiterals(const std::vector<std::string>& Keys) {
  for (const std::string& K : Keys) {
    FNarrowPool += K;
    FNarrowPool += '\0';
    FWidePool += FromUtf8(K);
    FWidePool += u'\0';
  }
  // Pointers are taken only after both pools are complete, because appending can reallocate them.
  // Each entry is its key plus a terminator, so offsets advance by size + 1, and the wide offset
  // by the UTF-16 length.
  size_t N = 0, W = 0;
  for (const std::string& K : Keys) {
    FNarrow.push_back(FNarrowPool.data() + N);
    FWide.push_back(FWidePool.data() + W);
    N += K.size() + 1;
    W += FromUtf8(K).size() + 1;
  }
}

TKeyLiterals ShuffledKeys(int Size) {
  std::vector<std::string> Keys;
  for (int I = 0; I < Size; ++I) Keys.push_back(TBenchTable::Key(I));
  // The fixed seed gives every process the same shuffled order.
  std::mt19937 Random(42);
  std::shuffle(Keys.begin(), Keys.end(), Random);
  return TKeyLiterals(Keys);
}

TWorkDir::TWorkDir(const std::string& Name)
    : FPath(std::filesystem::temp_directory_path() / (Name + "_" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(FPath);
}

TWorkDir::~TWorkDir() {
  // The error_code overload keeps the destructor from throwing if removal fails.
  std::error_code Ignored;
  std::filesystem::remove_all(FPath, Ignored);
}

namespace {

std::string PoQuote(const std::string& S) {
  std::string R = "\"";
  for (char C : S) {
    // Only quote and backslash need escaping in a .po string; UTF-8 bytes are passed through
    // unchanged.
    if (C == '"' || C == '\\') R += '\\';
    R += C;
  }
  return R + "\"";
}

std::string XmlEscape(const std::string& S) {
  std::string R;
  for (char C : S) {
    // Only '<' and '&' are escaped, which is enough for element text.
    if (C == '<')
      R += "&lt;";
    else if (C == '&')
      R += "&amp;";
    else
      R += C;
  }
  return R;
}

bool Run(const std::string& Command) {
  // Output is discarded; success means the shell returned status 0.
  return std::system((Command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

bool MakeGettextCatalogs(const TBenchTable& Table, const std::filesystem::path& Dir,
                         const std::string& Domain) {
#ifdef LC_MSGFMT
  for (const char* Language : {"ru", "en"}) {
    const bool Ru = Language[0] == 'r';
    const auto Messages = Dir / Language / "LC_MESSAGES";
    std::filesystem::create_directories(Messages);
    const auto Po = Dir / (Domain + "_" + Language + ".po");
    {
      std::ofstream Out(Po);
      // The header entry, with an empty msgid, declares the catalog's charset as UTF-8.
      Out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
      for (int I = 0; I < Table.Size; ++I)
        Out << "msgid " << PoQuote(TBenchTable::Key(I)) << "\nmsgstr "
            << PoQuote(Ru ? Table.Russian[I] : Table.English[I]) << "\n\n";
    }
    // Stops at the first failed compile, so a false result may leave the Russian catalog made and
    // the English one missing.
    if (!Run(std::string(LC_MSGFMT) + " -o " + (Messages / (Domain + ".mo")).string() + " " +
             Po.string()))
      return false;
  }
  return true;
#else
  (void)Table, (void)Dir, (void)Domain;
  return false;
#endif
}

void UseGettextLanguages() {
  ::setenv("LANGUAGE", "ru:en", 1);
  ::setlocale(LC_ALL, "C.UTF-8");
}

bool MakeQtCatalogs(const TBenchTable& Table, const std::filesystem::path& Dir,
                    const std::string& Name) {
#ifdef LC_LRELEASE
  for (const char* Language : {"ru", "en"}) {
    const bool Ru = Language[0] == 'r';
    const auto Ts = Dir / (Name + "_" + Language + ".ts");
    {
      std::ofstream Out(Ts);
      Out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
             "language=\""
          << (Ru ? "ru_RU" : "en_US") << "\"><context><name>main</name>\n";
      for (int I = 0; I < Table.Size; ++I) {
        const std::string& Text = Ru ? Table.Russian[I] : Table.English[I];
        // Empty Russian texts are written as unfinished translations.
        Out << "<message><source>" << TBenchTable::Key(I) << "</source><translation"
            << (Text.empty() ? " type=\"unfinished\"" : "") << ">" << XmlEscape(Text)
            << "</translation></message>\n";
      }
      Out << "</context></TS>\n";
    }
    if (!Run(std::string(LC_LRELEASE) + " -silent " + Ts.string() + " -qm " +
             (Dir / (Name + "_" + Language + ".qm")).string()))
      return false;
  }
  return true;
#else
  (void)Table, (void)Dir, (void)Name;
  return false;
#endif
}

const TClassType& TBenchForm::StaticClassType() {
  // Registers the class with TComponent as parent and a factory, so the reader can create the form
  // by name. If Owner is not a TComponent, the dynamic_cast gives nullptr.
  static const TClassType T(u"TBenchForm", &TComponent::StaticClassType(), [](TClassType& C) {
    C.Create = [](TObject* Owner) -> TObject* {
      return new TBenchForm(dynamic_cast<TComponent*>(Owner));
    };
  });
  return T;
}

std::string MakeFormData(const TBenchTable& Table) {
  RegisterLangClasses();
  TBenchForm Form;
  Form.SetName(u"BenchForm");
  // Created with the form as owner, so WriteComponent writes it as the form's child.
  auto* Lang = new TlcLang(&Form);
  Lang->SetName(u"slng1");
  Lang->SetNumOfLanguages(2);
  for (int I = 0; I < Table.Size; ++I)
    Lang->Strings()->Add(FromUtf8(TBenchTable::Key(I) + "\x01" + Table.English[I] + "\x01" +
                                  Table.Russian[I] + "\x01"));
  TMemoryStream Out;
  WriteComponent(Out, Form);
  return Out.Bytes();
}

// Returns empty if the open, fstat or mmap fails, or if the file is empty. The TScopeExit guards
// close and unmap on every path, after the returned copy is built.
std::string CopyOfMapped(const std::filesystem::path& File) {
  const int Fd = ::open(File.c_str(), O_RDONLY);
  if (Fd < 0) return {};
  const TScopeExit Close([Fd] { ::close(Fd); });
  struct stat Status {};
  if (::fstat(Fd, &Status) != 0 || Status.st_size == 0) return {};
  const auto Size = static_cast<size_t>(Status.st_size);
  void* Map = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, Fd, 0);
  if (Map == MAP_FAILED) return {};
  const TScopeExit Unmap([Map, Size] { ::munmap(Map, Size); });
  return std::string(static_cast<const char*>(Map), Size);
}

TlcLang& LoadFormData(TBenchForm& Form, std::string Data) {
  RegisterLangClasses();
  TMemoryStream In(std::move(Data));
  ReadComponent(In, &Form);
  for (int I = 0; I < Form.ComponentCount(); ++I)
    if (auto* Lang = dynamic_cast<TlcLang*>(Form.Components(I))) return *Lang;
  std::fprintf(stderr, "the form data holds no translation component\n");
  std::exit(1);
}

std::string RunChild(const char* Self, const std::vector<std::string>& Args, const char* Program) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return {};
  std::vector<std::string> Line{Self, "--child"};
  Line.insert(Line.end(), Args.begin(), Args.end());
  std::vector<char*> Argv;
  // Argv points into Line's strings, which stay alive past execv.
  for (std::string& A : Line) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  const pid_t Pid = fork();
  if (Pid == 0) {
    // The child's stdout goes into the pipe; exit code 127 marks a failed exec.
    dup2(Pipe[1], STDOUT_FILENO);
    close(Pipe[0]);
    execv(Program, Argv.data());
    std::_Exit(127);
  }
  // The parent must close its write end, or read would never see end of file.
  close(Pipe[1]);
  std::string Out;
  char Buf[256];
  for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) > 0;)
    Out.append(Buf, static_cast<size_t>(N));
  close(Pipe[0]);
  int Status = 0;
  // The exit status is not checked; whatever was printed is returned.
  waitpid(Pid, &Status, 0);
  return Out;
}

namespace {

double NowMs(clockid_t Clock) {
  timespec T{};
  clock_gettime(Clock, &T);
  // For example, 2 s and 500000000 ns give 2000 + 500 = 2500 ms.
  return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

}  // namespace

TStopwatch::TStopwatch() : FWall(NowMs(CLOCK_MONOTONIC)), FCpu(NowMs(CLOCK_PROCESS_CPUTIME_ID)) {}

void TStopwatch::Print(size_t Length) const {
  const double Cpu = NowMs(CLOCK_PROCESS_CPUTIME_ID) - FCpu, Wall = NowMs(CLOCK_MONOTONIC) - FWall;
  // Prints "wall cpu length", the line ReadFigures parses.
  std::printf("%.4f %.4f %zu\n", Wall, Cpu, Length);
}

bool ReadFigures(const std::string& Printed, TChildFigures& Figures) {
  // True only if all three fields parse, so empty output gives false.
  return std::sscanf(Printed.c_str(), "%lf %lf %zu", &Figures.WallMs, &Figures.CpuMs,
                     &Figures.Length) == 3;
}

TResident ResidentMemory() {
  std::ifstream Rollup("/proc/self/smaps_rollup");
  TResident R;
  std::string Line;
  long Kilobytes = 0;
  // smaps_rollup gives kB. If the file is unreadable, both fields stay 0.
  while (std::getline(Rollup, Line))
    if (std::sscanf(Line.c_str(), "Rss: %ld kB", &Kilobytes) == 1)
      R.Total = Kilobytes * 1024;
    else if (std::sscanf(Line.c_str(), "Anonymous: %ld kB", &Kilobytes) == 1)
      R.Private = Kilobytes * 1024;
  return R;
}

double ProcessorMs() {
  return NowMs(CLOCK_PROCESS_CPUTIME_ID);
}

std::string MachineLoad() {
  std::ifstream Load("/proc/loadavg");
  double One = 0;
  // The first field is the one-minute average; it stays 0 if the file can't be read.
  Load >> One;
  char Buf[96];
  std::snprintf(Buf, sizeof Buf, "load average %.2f on %u processors", One,
                std::thread::hardware_concurrency());
  return Buf;
}

TSpread SpreadOf(std::vector<double> Values) {
  if (Values.empty()) return {};
  std::sort(Values.begin(), Values.end());
  const size_t N = Values.size();
  // {5,1,3} gives 3; {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5. An empty sample gives all
  // zeros.
  const double Median = N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
  return {Median, Values.front(), Values.back()};
}

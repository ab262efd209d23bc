// Load and save of a large phrase base through a line list, as every turn
// does it, and the RTF reading and writing inside them.
//
//   besedka_storage_bench [benchmark flags]
//   besedka_storage_bench --write-sample=PATH   writes the phrase base and exits
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bench/storage/sample_phrase_base.h"
#include "storage/file_io.h"
#include "storage/line_list.h"
#include "storage/rtf.h"

namespace {

namespace fs = std::filesystem;
using besedka::storage::LineList;

constexpr int kKeys = 100'000;

const std::vector<std::string>& Lines() {
  static const auto lines = besedka::bench::SamplePhraseBase(kKeys);
  return lines;
}

const std::string& Rtf() {
  static const std::string rtf = besedka::storage::WriteRtf(Lines());
  return rtf;
}

// A folder of our own for the files, removed at exit.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "besedka-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

const Folder& TheFolder() {
  static const Folder folder;
  return folder;
}

void SetRate(benchmark::State& state, std::size_t bytes) {
  const auto total = static_cast<double>(bytes) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(total));
  state.counters["MB_per_s"] = benchmark::Counter(total / 1e6, benchmark::Counter::kIsRate);
  state.counters["rtf_MB"] = static_cast<double>(Rtf().size()) / 1e6;
}

void BM_Load(benchmark::State& state) {
  const std::string file = TheFolder().File("Words.Dat");
  LineList(Lines()).SaveToFile(file);
  for (auto _ : state) {
    LineList list;
    list.LoadFromFile(file);
    benchmark::DoNotOptimize(list.GetCount());
  }
  SetRate(state, Rtf().size());
}

// As a turn loads the phrase base again into the list that holds it.
void BM_Reload(benchmark::State& state) {
  const std::string file = TheFolder().File("Words.Dat");
  LineList(Lines()).SaveToFile(file);
  LineList list;
  list.LoadFromFile(file);
  for (auto _ : state) {
    list.LoadFromFile(file);
    benchmark::DoNotOptimize(list.GetCount());
  }
  SetRate(state, Rtf().size());
}

// The floor under a load: the file's bytes read in the same pieces.
void BM_ReadFileAlone(benchmark::State& state) {
  const std::string file = TheFolder().File("Words.Dat");
  LineList(Lines()).SaveToFile(file);
  std::vector<char> buffer(256 * 1024);
  for (auto _ : state) {
    besedka::storage::InputFile in(file);
    while (in.Read(buffer.data(), buffer.size()) > 0) {
    }
  }
  SetRate(state, Rtf().size());
}

void BM_Save(benchmark::State& state) {
  const std::string file = TheFolder().File("Words.Dat");
  const LineList list(Lines());
  list.SaveToFile(file);
  for (auto _ : state) list.SaveToFile(file);
  SetRate(state, Rtf().size());
}

// The floor under a save: the same bytes written and flushed to disk.
void BM_WriteFileAlone(benchmark::State& state) {
  const std::string file = TheFolder().File("Words.Dat");
  for (auto _ : state) {
    besedka::storage::OutputFile out(file);
    out.Write(Rtf());
    out.Commit();
  }
  SetRate(state, Rtf().size());
}

void BM_ParseRtf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(besedka::storage::ParseRtf(Rtf()));
  SetRate(state, Rtf().size());
}

void BM_WriteRtf(benchmark::State& state) {
  // In pieces, as a save writes it, without the file.
  const auto discard = [](std::string_view piece) { benchmark::DoNotOptimize(piece.data()); };
  for (auto _ : state) besedka::storage::WriteRtf(Lines(), discard);
  SetRate(state, Rtf().size());
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFileAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteFileAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseRtf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kWriteSample = "--write-sample=";
  if (argc == 2 && std::strncmp(argv[1], kWriteSample, std::strlen(kWriteSample)) == 0) {
    std::ofstream out(argv[1] + std::strlen(kWriteSample), std::ios::binary);
    out << Rtf();
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Loading and saving a large data file: a memo on every day of the span
// (43,830), 2,000 range items and 200 series items.  Beside them, the time
// `iconv -f CP932 -t UTF-8` takes to read the same file, the floor of any
// reader of it, and the same conversion done in this process by iconv(3),
// timed in turn with our load and save so that their ratio holds for the
// same machine load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"

namespace morivo {
namespace {

constexpr int kRangeItemCount = 2'000;
constexpr int kSeriesItemCount = 200;

void FillLargeDocument(TCalendarDocument& document) {
    for (int day = 0; day < kCalendarDayCount; ++day) {
        document.SetMemoText(MinCalendarDate + day,
                             "会議 10:00 第" + std::to_string(day % 7 + 1) + "会議室\r\n" +
                                 "資料 http://example.com/agenda?id=" + std::to_string(day) + "&lang=ja\r\n" +
                                 "次回 " + std::to_string(day % 12 + 1) + "/" + std::to_string(day % 28 + 1) +
                                 " まで");
    }
    for (int n = 0; n < kRangeItemCount; ++n) {
        const TDate start = MinCalendarDate + n * 21;
        document.AddRangeItem({"出張 " + std::to_string(n), start, start + n % 9, clRed, clBlue, n % 2 == 0,
                               n % 5 + 1, n % 5, static_cast<std::uint32_t>(n % 256), n % 4});
    }
    for (int n = 0; n < kSeriesItemCount; ++n) {
        TSeriesItem& item = *document.SeriesItems().AddNew();
        item.SetName("定例 " + std::to_string(n));
        auto day = std::make_unique<TDayConditionNode>();
        day->SetDayText(std::to_string(n % 28 + 1));
        day->SetWeekday(n % 7 + 1, true);
        day->SetHolidayHandling(n % 10);
        item.AddCondition(std::move(day));
    }
}

// The large file, written once for all benchmarks of the run.
class TLargeFile {
public:
    TLargeFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morivo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        TCalendarDocument document;
        FillLargeDocument(document);
        document.SaveToFile(Path());
        size_ = static_cast<std::int64_t>(std::filesystem::file_size(Path()));
    }
    ~TLargeFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Path() const { return folder_ + "/large.cal"; }
    std::string Folder() const { return folder_; }
    std::int64_t Size() const { return size_; }

private:
    std::string folder_;
    std::int64_t size_ = 0;
};

const TLargeFile& LargeFile() {
    static const TLargeFile file;
    return file;
}

void BM_LoadFromFile(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    TCalendarDocument document;
    for (auto _ : state) {
        if (!document.LoadFromFile(file.Path())) state.SkipWithError(document.LoadError().c_str());
    }
    if (document.RangeItems().Count() != kRangeItemCount || document.SeriesItems().Count() != kSeriesItemCount ||
        document.GetMemoText(MaxCalendarDate).empty())
        state.SkipWithError("the file did not load whole");
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

// Building the lines and encoding them, without touching the disk.
void BM_EncodeDataFile(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    TCalendarDocument document;
    document.LoadFromFile(file.Path());
    for (auto _ : state) benchmark::DoNotOptimize(EncodeDataFile(document));
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_EncodeDataFile)->Unit(benchmark::kMillisecond);

// The whole save: encoding, a temporary file flushed to disk, the rename,
// the folder flushed, the lock moved.
void BM_SaveToFile(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    TCalendarDocument document;
    document.LoadFromFile(file.Path());
    const std::string copy = file.Folder() + "/copy.cal";
    for (auto _ : state) document.SaveToFile(copy);
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);

// The floor: another program that only converts the file's text.
void BM_IconvFloor(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    const std::string command = "iconv -f CP932 -t UTF-8 '" + file.Path() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("iconv failed");
    }
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_IconvFloor)->Unit(benchmark::kMillisecond);

// Reading the bytes, decoding and splitting them into lines: the part of a
// load before any record is read.
void BM_ReadDecodeSplit(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    for (auto _ : state) benchmark::DoNotOptimize(SplitLines(DecodeCp932(ReadFileBytes(file.Path()))));
    state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_ReadDecodeSplit)->Unit(benchmark::kMillisecond);

// One glibc conversion, reused: the floor of a conversion between CP932 and
// UTF-8 that keeps no stray bytes and builds nothing.
class TIconv {
public:
    TIconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) std::abort();
    }
    ~TIconv() { iconv_close(cd_); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    std::string Convert(std::string_view in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(in.size() * 2 + 16, '\0');
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        std::size_t done = 0;
        while (inLeft > 0) {
            char* outPtr = out.data() + done;
            std::size_t outLeft = out.size() - done;
            const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            done = out.size() - outLeft;
            if (result != static_cast<std::size_t>(-1)) break;
            if (errno != E2BIG) std::abort();  // the benchmark file is valid CP932
            out.resize(out.size() * 2);
        }
        out.resize(done);
        return out;
    }

private:
    iconv_t cd_;
};

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// Reports the measured seconds (manual time) and the floor's beside them.
void ReportAgainstFloor(benchmark::State& state, double seconds, double floorSeconds) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds / runs * 1e3;
    state.counters["ratio"] = seconds / floorSeconds;
    state.SetBytesProcessed(state.iterations() * LargeFile().Size());
}

// The load against reading the file and decoding it with iconv(3), each
// iteration timing both.
void BM_LoadAgainstIconv(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    TIconv decoder("UTF-8", "CP932");
    double seconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        auto start = TClock::now();
        benchmark::DoNotOptimize(decoder.Convert(ReadFileBytes(file.Path())));
        floorSeconds += SecondsSince(start);
        start = TClock::now();
        TCalendarDocument document;
        if (!document.LoadFromFile(file.Path())) state.SkipWithError(document.LoadError().c_str());
        const double loadSeconds = SecondsSince(start);
        seconds += loadSeconds;
        state.SetIterationTime(loadSeconds);
    }
    ReportAgainstFloor(state, seconds, floorSeconds);
}
BENCHMARK(BM_LoadAgainstIconv)->UseManualTime()->Unit(benchmark::kMillisecond);

// Writes the bytes to a new file and flushes it to the disk once.
void WriteAndSync(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n <= 0) std::abort();
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// The save against encoding the same text with iconv(3) and writing it with
// one fsync, each iteration timing both.
void BM_SaveAgainstIconv(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    const std::string text = TIconv("UTF-8", "CP932").Convert(ReadFileBytes(file.Path()));
    TIconv encoder("CP932", "UTF-8");
    TCalendarDocument document;
    document.LoadFromFile(file.Path());
    const std::string copy = file.Folder() + "/copy.cal";
    const std::string floorCopy = file.Folder() + "/floor.cal";
    double seconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        auto start = TClock::now();
        WriteAndSync(floorCopy, encoder.Convert(text));
        floorSeconds += SecondsSince(start);
        start = TClock::now();
        document.SaveToFile(copy);
        const double saveSeconds = SecondsSince(start);
        seconds += saveSeconds;
        state.SetIterationTime(saveSeconds);
    }
    ReportAgainstFloor(state, seconds, floorSeconds);
}
BENCHMARK(BM_SaveAgainstIconv)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morivo

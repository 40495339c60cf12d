// The export's bytes stay what they were while the engine, the reader and
// the writer are made faster: the benchmark calendar (bench.cal of
// bench/make_batch_bench_data.cpp: a memo on every day, 2,000 range items,
// 100 series items) and the shipped sample, exported over the whole span in
// every format by the real program.
//
// The expected SHA-256 sums were made from the outputs of main at d32251b,
// before any of the speed-ups, by this test's own runs (the same cases, the
// same generator, `sha256sum` of each output file with the DTSTAMP lines of
// the iCalendar outputs left out, since those hold the time of the run).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "BatchTestSupport.h"
#include "ChildProcess.h"
#include "DataFileTestSupport.h"
#include "Sha256.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWholeSpan = "r=1980/01/01-2099/12/31";

struct TGoldenCase {
    const char* Name;
    const char* Calendar;    // "bench.cal" or "sample.cal"
    const char* Parameters;  // format, day style, flags
    const char* Sha256;
};

// Every format; between them every flag but R (neither file has references)
// and several day styles.
constexpr TGoldenCase kCases[] = {
    {"BenchText", "bench.cal", "f=txt,d=jgmd,m=AEN",
     "2406489a9d4fd81188b62cd8d8febdc69b0e151c600ac549196c82893b91e27c"},
    {"BenchTextMemosOnly", "bench.cal", "f=txt,d=ymmdd",
     "e01c5a07e2047f228b5346af0458a5310f6c82368f6263da7dd4320c3551278d"},
    {"BenchCsv", "bench.cal", "f=csv,d=ymd,m=AC",
     "f31408ba351966cfdeca2c4fc5b24bcbfbc0d8fdd5c8c30880d8e675d9404155"},
    {"BenchTab", "bench.cal", "f=tab,d=jymmdd,m=AEN",
     "440e2aa31b949d834f08f880033534339cf9569e141792e3191b7c6c72faf823"},
    {"BenchIcs", "bench.cal", "f=ics,m=A",
     "899f95b607f90a8576d2feadf3e76fa8987ec3128d8f10b4187ef68b4aacf3c2"},
    {"SampleText", "sample.cal", "f=txt,d=jgmd,m=AEN",
     "a8f94545b06c97f31374ee0456633aecf188af9252f176c4d45a4c7110283dec"},
    {"SampleCsv", "sample.cal", "f=csv,d=ymd,m=AC",
     "fcc9ca18402c12e0441635a3b79d0dc0527a1443866075ea5cb24d42c864819d"},
    {"SampleTab", "sample.cal", "f=tab,d=mmdd,m=AN",
     "29d86dff3a18f8e726377ca8c2c80cf35bb773dcdc58579ebe8d4ab3ae2fd0c8"},
    {"SampleIcs", "sample.cal", "f=ics,m=A",
     "99b2be3766d2bf308b980741525dc3b696bebef28fc2448213ba7260becda18a"},
};

// The output without the lines that hold the time of the run.
std::string WithoutTimeStamps(const std::string& output) {
    static constexpr std::string_view kStamp = "DTSTAMP:";
    std::string kept;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::size_t next = end == std::string::npos ? output.size() : end + 1;
        const std::string_view line(output.data() + start, next - start);
        if (!line.starts_with(kStamp)) kept.append(line);
        start = next;
    }
    return kept;
}

class GoldenExportTest : public ::testing::TestWithParam<TGoldenCase> {
protected:
    static void SetUpTestSuite() { program_ = std::make_unique<test::TProgramCopy>(); }
    static void TearDownTestSuite() { program_.reset(); }

    // The calendar in the work folder: the sample copied, bench.cal made.
    void MakeCalendar(std::string_view name) {
        if (name == "sample.cal") {
            fs::copy_file(MORIVO_SHIPPED_DATA_DIR "/sample.cal", work_.File(name));
            return;
        }
        const test::TChildResult made = test::RunChild(MORIVO_MAKE_BENCH_DATA, {work_.Path()}, work_.Path(), logs_);
        ASSERT_TRUE(made.Exited && made.ExitStatus == 0) << made.Errors;
    }

    static inline std::unique_ptr<test::TProgramCopy> program_;
    test::TTempFolder work_;
    test::TTempFolder logFolder_;
    std::string logs_ = logFolder_.Path();
};

TEST_P(GoldenExportTest, TheWholeSpanIsExportedAsBefore) {
    const TGoldenCase& golden = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeCalendar(golden.Calendar));
    const std::string argument = "-export:i=" + std::string(golden.Calendar) + ",o=out," + std::string(kWholeSpan) +
                                 "," + golden.Parameters;
    const test::TChildResult run = test::RunChild(program_->Executable(), {argument}, work_.Path(), logs_);
    ASSERT_TRUE(run.Exited && run.ExitStatus == 0) << run.Errors;
    EXPECT_EQ(test::Sha256Hex(WithoutTimeStamps(test::ReadBytes(work_.File("out")))), golden.Sha256) << argument;
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenExportTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TGoldenCase>& info) { return info.param.Name; });

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(test::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(test::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks after padding.
    EXPECT_EQ(test::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace morivo

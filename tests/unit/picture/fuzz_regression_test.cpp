// Every input a fuzz target once failed on, replayed through that target: each must
// now decode to a sound picture or be refused cleanly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace fuzz {

void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

const fs::path regressions = FUZZ_REGRESSION_DIR;
// fuzz/run's libFuzzer timeout: an input that once hung must now finish within it.
constexpr auto fuzz_timeout = std::chrono::seconds(10);

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegressionFolders, EachIsNamedForATarget) {
    ASSERT_TRUE(fs::is_directory(regressions)) << regressions;
    for (const auto& entry : fs::directory_iterator(regressions))
        EXPECT_TRUE(entry.is_directory() && find_fuzz_target(entry.path().filename().string()))
            << entry.path() << " is not the folder of a fuzz target";
}

class FuzzRegressionTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegressionTest, SavedInputsDecodeOrAreRefused) {
    const FuzzTarget& target = GetParam();
    const fs::path folder = regressions / std::string(target.name);
    if (!fs::is_directory(folder))
        return;  // nothing found by this target yet
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto bytes = read_file(entry.path());
        ASSERT_FALSE(bytes.empty()) << entry.path();
        const auto start = std::chrono::steady_clock::now();
        const auto rule = target.run(bytes);
        EXPECT_LT(std::chrono::steady_clock::now() - start, fuzz_timeout)
            << entry.path().filename();
        EXPECT_FALSE(rule) << entry.path().filename() << " broke: " << rule.value_or("");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(fuzz_targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuzz

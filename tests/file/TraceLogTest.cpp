#include "file/TraceLog.h"

#include <gtest/gtest.h>

// std
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An operation's record of about 100 bytes; its last line's time is wider than the padding.
std::string Operation(int n)
{
    return TraceRecordHeader(TraceRecordKind::Operation, "read port" + std::to_string(n)) +
           "\n       0 > 50 52 4F 47 52 41 4D\n123456789 < 06\n     100 = done (100)\n";
}

} // namespace

TEST(TraceLog, RotationKeepsWholeRecordsOfEachKindInOrder)
{
    const fs::path dir =
        fs::temp_directory_path() /
        ("vorlend-trace-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    CTraceLog log(dir / "trace.log", 1000);
    const std::string probe = TraceRecordHeader(TraceRecordKind::ProbePass, "port0 answers") + "\n";
    EXPECT_EQ(log.Append(TraceRecordKind::Operation, probe), "not a trace record of its kind");
    std::vector<std::string> operations;
    for (int n = 0; n < 30; ++n) {
        operations.push_back(Operation(n)); // its header's time is the time it was made
        ASSERT_EQ(log.Append(TraceRecordKind::Operation, operations.back()), "");
        ASSERT_EQ(log.Append(TraceRecordKind::ProbePass, probe), "");
    }
    const std::string newer = FileText(dir / "trace.log");
    const std::string older = FileText(dir / "trace.log.1");
    EXPECT_LE(newer.size(), 1000u);
    ASSERT_FALSE(older.empty());
    // Both halves are whole records, the older ones in ".1"; the newest is last.
    EXPECT_EQ(newer.rfind(probe), newer.size() - probe.size());
    EXPECT_EQ(newer.find(operations[29]) + operations[29].size() + probe.size(), newer.size());
    for (const std::string* half : {&newer, &older})
        EXPECT_TRUE(half->substr(19, 12) == " operation: " || half->substr(19, 8) == " probe: ")
            << *half;

    // The last records of a kind come across both files, oldest first, each whole.
    const std::size_t inNewer = static_cast<std::size_t>(
        std::count(newer.begin(), newer.end(), '=')); // one outcome line per operation
    const std::vector<std::string> last = log.LastRecords(inNewer + 2, TraceRecordKind::Operation);
    ASSERT_EQ(last.size(), inNewer + 2);
    for (std::size_t i = 0; i < last.size(); ++i)
        EXPECT_EQ(last[i], operations[30 - last.size() + i]) << i;
    const std::vector<std::string> probes = log.LastRecords(3, TraceRecordKind::ProbePass);
    EXPECT_EQ(probes, std::vector<std::string>(3, probe));
    fs::remove_all(dir);
}

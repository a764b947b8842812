/*
 * Tests the disk helpers in DataFile.h against a real temporary folder. WriteDiskFileSafely must
 * replace a file's bytes whole and keep its permissions. When it fails, it must leave the old
 * contents and no temporary file. ReadDiskFile must either cut or refuse a file that is past a
 * byte limit. SetUp gives each test its own fresh folder, and TearDown removes it.
 */
#include "file/DataFile.h"
#include "file/FileTexts.h"

#include <gtest/gtest.h>

// std
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DiskFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name joins the run's random seed with the test's name, so the tests of one run never
        // share a folder. Anything an earlier crashed run left there is removed before the folder
        // is made again.
        m_dir = fs::temp_directory_path() /
                ("vorlend-diskfile-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Reads in binary, so NUL and 0xFF bytes come back unchanged. A file that cannot be opened
    // gives an empty string.
    static std::string Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_dir;
};

TEST_F(DiskFile, SafeWriteReplacesWholeOrLeavesTheOldFile)
{
    const fs::path target = m_dir / "plan.kt";
    std::ofstream(target, std::ios::binary) << "old contents";
#ifndef _WIN32
    // An unusual mode is set before the write, so the check below can tell whether the replacement
    // kept it rather than getting a default.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    // The NUL and 0xFF bytes would expose any write that treats the data as text or as a C string.
    const std::vector<std::uint8_t> bytes{'n', 'e', 'w', 0, 0xFF};
    // An empty string from the writer means success; any other string is the error text.
    EXPECT_EQ(WriteDiskFileSafely(target.string(), bytes), "");
    EXPECT_EQ(Contents(target), std::string("new\0\xFF", 5));
#ifndef _WIN32
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif

    // A target that cannot be replaced (a folder there) fails and leaves no temporary behind.
    const fs::path folder = m_dir / "taken";
    fs::create_directory(folder);
    std::ofstream(folder / "inside") << "kept";
    // A folder in the target's place cannot be replaced, and the file inside it stays as it was.
    EXPECT_NE(WriteDiskFileSafely(folder.string(), bytes), "");
    EXPECT_EQ(Contents(folder / "inside"), "kept");
    // A missing parent folder fails as well.
    EXPECT_NE(WriteDiskFileSafely((m_dir / "missing" / "x.kt").string(), bytes), "");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the two entries made here remain. A temporary file left by either failed write would
    // appear as a third name.
    EXPECT_EQ(names, (std::vector<std::string>{"plan.kt", "taken"}));
}

TEST_F(DiskFile, ReadTakesOrRefusesWhatIsPastTheLimit)
{
    const fs::path path = m_dir / "big";
    std::ofstream(path, std::ios::binary) << "0123456789";
    // Limit 4 with the flag false keeps the first four bytes and gives no error.
    const DiskFileRead cut = ReadDiskFile(path.string(), 4, false);
    EXPECT_EQ(cut.error, "");
    EXPECT_EQ(std::string(cut.bytes.begin(), cut.bytes.end()), "0123");
    // Limit 9 with the flag true, on a ten-byte file, is refused and returns no bytes.
    const DiskFileRead refused = ReadDiskFile(path.string(), 9, true);
    EXPECT_EQ(refused.error, Texts::kFileTooLarge);
    EXPECT_TRUE(refused.bytes.empty());
    // A limit equal to the file's size is not past it, so the whole file is read.
    const DiskFileRead whole = ReadDiskFile(path.string(), 10, true);
    EXPECT_EQ(std::string(whole.bytes.begin(), whole.bytes.end()), "0123456789");
    EXPECT_NE(ReadDiskFile((m_dir / "none").string(), 10, true).error, "");
}

} // namespace

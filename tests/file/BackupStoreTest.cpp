#include "file/BackupStore.h"

#include "file/DataFolder.h"
#include "file/KtFile.h"

#include <gtest/gtest.h>

// std
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

constexpr std::time_t kDay = 24 * 60 * 60;

} // namespace

// Outside the anonymous namespace: the tests derive from it.
class BackupStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("vorlend-backups-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(BackupStore, NamesByTimeAndKindAndListsNewestFirst)
{
    RadioImage image;
    image.channels[15].setRxHz(0xFFFFFFFF);
    image.settings.bytes[7] = 0x42; // a byte the window never writes: a backup keeps it
    const std::time_t now = std::time(nullptr);
    const std::string folder = (m_dir / "a" / "b").string(); // made when missing
    const BackupSaved first = SaveBackup(folder, image, BackupKind::Read, now);
    const BackupSaved second = SaveBackup(folder, image, BackupKind::Read, now);
    const BackupSaved write = SaveBackup(folder, image, BackupKind::Write, now - 1);
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(second.error, "");
    ASSERT_EQ(write.error, "");
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", std::localtime(&now));
    EXPECT_EQ(fs::path(first.path).filename(), std::string(stamp) + "-read.kt");
    EXPECT_EQ(fs::path(second.path).filename(), std::string(stamp) + "-read-2.kt");

    std::ifstream in(first.path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    RadioImage back;
    ASSERT_EQ(DecodeKtFile(bytes, back), KtDecodeStatus::Ok);
    EXPECT_EQ(back, image);

    const std::vector<BackupEntry> entries = ListBackups(folder);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, second.path);
    EXPECT_EQ(entries[1].path, first.path);
    EXPECT_EQ(entries[2].path, write.path);
    EXPECT_EQ(entries[2].kind, BackupKind::Write);
    EXPECT_EQ(entries[0].shownTime.size(), 19u);
    EXPECT_TRUE(ListBackups((m_dir / "missing").string()).empty());
}

TEST_F(BackupStore, PruningRemovesOnlyOldBackupsPastTheNewestFifty)
{
    const std::time_t now = std::time(nullptr);
    const std::string folder = m_dir.string();
    RadioImage image;
    // 5 recent, 50 a little past the age limit, one just inside it that falls past the 50.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(SaveBackup(folder, image, BackupKind::Write, now - i).error, "");
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(SaveBackup(folder, image, BackupKind::Read, now - 400 * kDay - i * 60).error, "");
    ASSERT_EQ(SaveBackup(folder, image, BackupKind::Read, now - 364 * kDay).error, "");
    // Not backups: never touched.
    std::ofstream(m_dir / "notes.kt") << "x";
    std::ofstream(m_dir / "2001-01-01_00-00-00-read.txt") << "x";
    std::ofstream(m_dir / "2001-01-01_00-00-00-copy.kt") << "x";

    const std::vector<BackupEntry> before = ListBackups(folder);
    ASSERT_EQ(before.size(), 56u);
    EXPECT_EQ(PruneBackups(folder, now), 6);
    const std::vector<BackupEntry> after = ListBackups(folder);
    ASSERT_EQ(after.size(), 50u);
    // The newest fifty, the one just inside the limit among them.
    EXPECT_TRUE(
        std::equal(after.begin(), after.end(), before.begin(),
                   [](const BackupEntry& a, const BackupEntry& b) { return a.path == b.path; }));
    EXPECT_TRUE(fs::exists(m_dir / "notes.kt"));
    EXPECT_TRUE(fs::exists(m_dir / "2001-01-01_00-00-00-read.txt"));
    EXPECT_TRUE(fs::exists(m_dir / "2001-01-01_00-00-00-copy.kt"));
    EXPECT_EQ(PruneBackups(folder, now), 0);
}

TEST_F(BackupStore, KeeperKeepsWhatWentOverTheLinePrunesFirstAndTellsOnce)
{
    const std::time_t now = std::time(nullptr);
    // A user's folder named outside ASCII, as on a Russian Windows.
    const std::string folder = Utf8FromPath(m_dir / PathFromUtf8("Иван"));
    RadioImage image;
    image.settings.bytes[7] = 0x42;
    // Past their age, one more than are always kept: the oldest goes at the first backup.
    for (int i = 0; i <= static_cast<int>(kBackupsAlwaysKept); ++i)
        ASSERT_EQ(SaveBackup(folder, image, BackupKind::Read, now - 400 * kDay - i).error, "");
    const std::string oldest = ListBackups(folder).back().path;
    CBackupKeeper keeper(folder);
    // A broken read, and a write the radio never acknowledged: nothing went over whole.
    EXPECT_EQ(keeper.Keep(image, BackupKind::Read, false, true, now), "");
    EXPECT_EQ(keeper.Keep(image, BackupKind::Write, false, false, now), "");
    EXPECT_EQ(ListBackups(folder).size(), kBackupsAlwaysKept + 1);
    // A write broken off after its first frame is kept; the oldest backup went before it.
    EXPECT_EQ(keeper.Keep(image, BackupKind::Write, false, true, now), "");
    const std::vector<BackupEntry> kept = ListBackups(folder);
    ASSERT_EQ(kept.size(), kBackupsAlwaysKept + 1);
    EXPECT_EQ(kept[0].kind, BackupKind::Write);
    EXPECT_TRUE(fs::exists(PathFromUtf8(kept[0].path)));
    EXPECT_EQ(kept[0].path.find(folder), 0u);
    EXPECT_FALSE(fs::exists(PathFromUtf8(oldest)));

    // A folder that cannot be made: told the first time only.
    std::ofstream(m_dir / "file") << "x";
    CBackupKeeper blocked(Utf8FromPath(m_dir / "file" / "backups"));
    const std::string told = blocked.Keep(image, BackupKind::Read, true, false, now);
    EXPECT_EQ(told.rfind("Резервная копия не сохранена: ", 0), 0u) << told;
    EXPECT_EQ(blocked.Keep(image, BackupKind::Read, true, false, now), "");
}

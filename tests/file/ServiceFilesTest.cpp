/*
 * Tests LoadKnownServices on a temporary folder of user service files. The built-in services come
 * first, and each good user file is appended with its path as its origin. Each bad file is skipped
 * and reported with its path, line and cause. SetUp makes a fresh folder per test, and Write puts
 * a named file into it.
 */
#include "file/ServiceFiles.h"
#include "file/FileTexts.h"

#include "model/PlanTexts.h"

#include <gtest/gtest.h>

// std
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A complete valid service file with one key per line. The test reuses it under another name to
// make a duplicate.
const char kRelay[] = "name: Relay\ncountry: X\nregulation: Y\nraster: 25 kHz\nsimplex: no\n"
                      "power: high\nwidth: wide\nchannel: 1 145.500\n";

class ServiceFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seed and the test's name keep this folder apart from other tests of the run;
        // leftovers are removed first.
        m_dir = fs::temp_directory_path() /
                ("vorlend-services-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    fs::path m_dir;
};

// The user's good files join the built-in services; each bad one is told with its path and
// lines and skipped, and nothing else in the folder is read.
TEST_F(ServiceFiles, TheUsersGoodFilesJoinAndBadOnesAreToldAndSkipped)
{
    // An upper-case extension is still read.
    Write("relay.TXT", kRelay);
    Write("bad.txt", "name: Bad\ncolour: red\n");
    // Replaces the five characters "Relay" at index 6 with "pmr446", a name that is already taken.
    Write("pmr.txt", std::string(kRelay).replace(6, 5, "pmr446"));
    // 65 KiB of text, past the size the loader reads.
    Write("huge.txt", std::string(65 * 1024, '#'));
    // Neither this file nor the folder below is read or reported: one is not .txt, the other is a
    // directory.
    Write("notes.md", "not a service");
    fs::create_directories(m_dir / "folder.txt");

    const KnownServices known = LoadKnownServices(m_dir);
    ASSERT_EQ(known.services.size(), BuiltinServices().size() + 1);
    for (std::size_t i = 0; i < BuiltinServices().size(); ++i) {
        EXPECT_EQ(known.services[i].name, BuiltinServices()[i].name);
        EXPECT_TRUE(known.services[i].origin.empty());
    }
    EXPECT_EQ(known.services.back().name, "Relay");
    EXPECT_EQ(known.services.back().origin, (m_dir / "relay.TXT").string());
    EXPECT_FALSE(known.services.back().simplexOnly);

    const auto skipped = [&](const std::string& name) {
        return Texts::Filled(Texts::kServiceFileSkipped, {(m_dir / name).string()}) + "\n" +
               (m_dir / name).string();
    };
    // The test expects the three problems in file-name order: bad, huge, pmr.
    ASSERT_EQ(known.problems.size(), 3u);
    // rfind at position 0 checks only that the problem starts with this prefix; any text after it
    // is allowed.
    EXPECT_EQ(
        known.problems[0].rfind(
            skipped("bad.txt") + ":2: " + Texts::Filled(Texts::kServiceUnknownKey, {"colour"}), 0),
        0u)
        << known.problems[0];
    EXPECT_EQ(known.problems[1], skipped("huge.txt") + ": " + Texts::kFileTooLarge)
        << known.problems[1];
    EXPECT_EQ(known.problems[2],
              skipped("pmr.txt") + ": " + Texts::Filled(Texts::kServiceNameTaken, {"pmr446"}));

    // No folder, or none at all: the built-in ones alone, and nothing to tell.
    const KnownServices none = LoadKnownServices(m_dir / "missing");
    EXPECT_EQ(none.services.size(), BuiltinServices().size());
    EXPECT_TRUE(none.problems.empty());
    // An empty path behaves like a missing folder.
    EXPECT_EQ(LoadKnownServices({}).services.size(), BuiltinServices().size());
}

} // namespace

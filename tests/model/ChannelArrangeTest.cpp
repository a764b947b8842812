/*
 * Checks the row rearrangements (moving picked rows up or down one place, dropping them before a
 * target row, and sorting by receive frequency) against a table of eight-row cases, and then
 * applies an order to whole channel records. Each case is run by Arrange. Its result is compared
 * on three things: the expected order, where order[i] is the old row now at position i; the picked
 * rows' new positions; and whether Changes() agrees with the order differing from 0..7. The last
 * test shows that ApplyOrder followed by the inverse permutation gives back every record byte for
 * byte.
 */
#include "model/ChannelArrange.h"
#include "model/ChannelRecord.h"

#include <gtest/gtest.h>

// std
#include <array>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Outside the anonymous namespace: the parameterised fixture names the case type.
enum class ArrangeKind
{
    Up,
    Down,
    Before,
    Sort
};

// One table row; kind chooses which arrangement function runs on the picked rows.
struct ArrangeCase
{
    const char* name;
    ArrangeKind kind;
    // May hold rows outside 0..7 or the same row twice; the expected results show such entries are
    // ignored.
    std::vector<int> picked;
    int target; // Before only
    // Expected old row index for each new position, e.g. {0, 1, 3, 2, ...} means row 3 now sits at
    // position 2.
    std::vector<int> order;
    // New positions of the picked rows, in ascending order, e.g. {3} moved up ends as {2}.
    std::vector<int> pickedAfter;
};

namespace {

// Receive frequencies of eight rows for the sorts: 0 = an empty channel.
constexpr std::array<std::uint32_t, 8> kKeys = {446000000u, 0u,         433075000u, 446000000u,
                                                0u,         145500000u, 433075000u, 439000000u};

// Turns the fixed table into the optional keys SortByReceive takes, with each 0 becoming nullopt
// so that it counts as an empty channel, which sorts last.
std::vector<std::optional<std::uint32_t>> Keys()
{
    std::vector<std::optional<std::uint32_t>> keys;
    for (const std::uint32_t hz : kKeys)
        keys.push_back(hz == 0 ? std::nullopt : std::optional<std::uint32_t>(hz));
    return keys;
}

// The case's name, for the test's listing.
[[maybe_unused]] void PrintTo(const ArrangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// The row count is fixed at 8 to match kKeys; Sort breaks out of the switch and falls to the call
// after it, so every kind returns.
RowArrangement Arrange(const ArrangeCase& c)
{
    switch (c.kind) {
    case ArrangeKind::Up:
        return MoveRows(8, c.picked, -1);
    case ArrangeKind::Down:
        return MoveRows(8, c.picked, 1);
    case ArrangeKind::Before:
        return MoveRowsBefore(8, c.picked, c.target);
    case ArrangeKind::Sort:
        break;
    }
    return SortByReceive(Keys(), c.picked);
}

// Sort rows trace as follows: the keys give 145.5 (row 5), 433.075 (rows 2, 6), 439 (row 7), 446
// (rows 0, 3), then the empty rows 1 and 4, with equal keys kept in row order. With four picked
// rows only their own places 0, 1, 5, 7 are refilled, as 5, 7, 0, 1.
const ArrangeCase kCases[] = {
    {"one row up", ArrangeKind::Up, {3}, 0, {0, 1, 3, 2, 4, 5, 6, 7}, {2}},
    {"a block up", ArrangeKind::Up, {2, 3, 4}, 0, {0, 2, 3, 4, 1, 5, 6, 7}, {1, 2, 3}},
    {"rows apart keep their gap", ArrangeKind::Up, {2, 5}, 0, {0, 2, 1, 3, 5, 4, 6, 7}, {1, 4}},
    {"the first row stays", ArrangeKind::Up, {0, 4}, 0, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 4}},
    {"one row down", ArrangeKind::Down, {3}, 0, {0, 1, 2, 4, 3, 5, 6, 7}, {4}},
    {"a block down", ArrangeKind::Down, {5, 6}, 0, {0, 1, 2, 3, 4, 7, 5, 6}, {6, 7}},
    {"the last row stays", ArrangeKind::Down, {2, 7}, 0, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 7}},
    {"rows outside and twice", ArrangeKind::Down, {-1, 1, 1, 9}, 0, {0, 2, 1, 3, 4, 5, 6, 7}, {2}},
    {"nothing picked", ArrangeKind::Up, {}, 0, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
    {"dropped above", ArrangeKind::Before, {5}, 1, {0, 5, 1, 2, 3, 4, 6, 7}, {1}},
    {"dropped below", ArrangeKind::Before, {1}, 5, {0, 2, 3, 4, 1, 5, 6, 7}, {4}},
    {"dropped after the last", ArrangeKind::Before, {0, 2}, 8, {1, 3, 4, 5, 6, 7, 0, 2}, {6, 7}},
    {"rows apart dropped together",
     ArrangeKind::Before,
     {1, 6},
     4,
     {0, 2, 3, 1, 6, 4, 5, 7},
     {3, 4}},
    {"dropped onto itself", ArrangeKind::Before, {3}, 3, {0, 1, 2, 3, 4, 5, 6, 7}, {3}},
    {"the whole plan, empty last, equal in order",
     ArrangeKind::Sort,
     {},
     0,
     {5, 2, 6, 7, 0, 3, 1, 4},
     {0, 1, 2, 3, 4, 5, 6, 7}},
    {"one picked row sorts the plan",
     ArrangeKind::Sort,
     {4},
     0,
     {5, 2, 6, 7, 0, 3, 1, 4},
     {0, 1, 2, 3, 4, 5, 6, 7}},
    {"picked rows among their places",
     ArrangeKind::Sort,
     {0, 1, 5, 7},
     0,
     {5, 7, 2, 3, 4, 0, 6, 1},
     {0, 1, 5, 7}},
};

} // namespace

class ChannelArrangeTest : public testing::TestWithParam<ArrangeCase>
{};

TEST_P(ChannelArrangeTest, OrderAndPickedRows)
{
    const ArrangeCase& c = GetParam();
    // The picked rows' new places come back with the order, so both are checked from one call.
    const RowArrangement result = Arrange(c);
    EXPECT_EQ(result.order, c.order);
    EXPECT_EQ(result.picked, c.pickedAfter);
    std::vector<int> identity(8);
    for (int i = 0; i < 8; ++i)
        identity[static_cast<std::size_t>(i)] = i;
    // Changes() must be true exactly when the order is not the identity, as in "dropped onto
    // itself" and "the first row stays", where it must be false.
    EXPECT_EQ(result.Changes(), c.order != identity);
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelArrangeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ArrangeCase>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Whole records move: every byte of each, the ones no column shows included.
TEST(ChannelArrange, ApplyOrderMovesWholeRecords)
{
    // Each byte is i * 31 + b, so any record moved to the wrong row or partly copied shows up in
    // the comparisons.
    std::array<ChannelRecord, kChannelCount> records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t b = 0; b < ChannelRecord::kSize; ++b)
            records[i].bytes[b] = static_cast<std::uint8_t>(i * 31 + b);
    }
    const auto before = records;
    // 16 is one past the last row here, which is why rows 2 and 3 land at 14 and 15 and row 4
    // slides up to 2.
    const RowArrangement move = MoveRowsBefore(kChannelCount, {2, 3}, 16);
    ApplyOrder(records, move.order);
    EXPECT_EQ(records[14], before[2]);
    EXPECT_EQ(records[15], before[3]);
    EXPECT_EQ(records[2], before[4]);
    // The inverse order gives the records back.
    std::vector<int> inverse(move.order.size());
    // Because order[i] names the old row at position i, inverse[order[i]] = i sends each record
    // back to where it started.
    for (std::size_t i = 0; i < move.order.size(); ++i)
        inverse[static_cast<std::size_t>(move.order[i])] = static_cast<int>(i);
    ApplyOrder(records, inverse);
    EXPECT_EQ(records, before);
}

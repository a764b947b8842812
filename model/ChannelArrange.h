#pragma once

// std
#include <cstdint>
#include <optional>
#include <vector>

// Reordering the grid's rows, as index arithmetic only: whoever holds the rows (records, texts)
// moves them whole with ApplyOrder, so nothing of a record stays behind at its old place.

// A new order of `count` rows: `order[i]` is the old row that goes to place i, and `picked` the
// places the moved (or sorted) rows have now, ascending.
struct RowArrangement
{
    std::vector<int> order;
    std::vector<int> picked;
    [[nodiscard]] bool Changes() const;
};

// The picked rows one place up (step -1) or down (+1), each passing the unpicked row beside it.
// A group already at the edge stays where it is (no row of it moves), so the rows keep their
// spacing. Rows outside 0..count-1 are ignored.
[[nodiscard]] RowArrangement MoveRows(int count, const std::vector<int>& picked, int step);

// The picked rows taken out and put back together, in their order, in front of row `target`
// (count: after the last row), as a drop between two rows does.
[[nodiscard]] RowArrangement MoveRowsBefore(int count, const std::vector<int>& picked, int target);

// Rows in the order of their receive frequency (`keys[row]`, nothing for an empty channel),
// empty channels last and equal ones in their present order. With two or more rows picked, only
// those are sorted among their own places; otherwise every row is.
[[nodiscard]] RowArrangement SortByReceive(const std::vector<std::optional<std::uint32_t>>& keys,
                                           const std::vector<int>& picked);

// `items` put into `order` (a RowArrangement's); items beyond the order stay.
template <class Container>
void ApplyOrder(Container& items, const std::vector<int>& order)
{
    const Container before = items;
    for (std::size_t i = 0; i < order.size(); ++i)
        items[i] = before[static_cast<std::size_t>(order[i])];
}

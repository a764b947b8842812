/*
 * Computes new row orders for moving and sorting grid rows without touching the rows. Each
 * function first passes the picked rows through Valid (in range, once each, ascending), then
 * builds order, which maps each new place to the old row it takes, and reports where the picked
 * rows end up so they can be selected again. Callers apply the result with ApplyOrder.
 */
#include "ChannelArrange.h"

// std
#include <algorithm>
#include <numeric>
#include <set>

namespace {

std::vector<int> Identity(int count)
{
    // A negative count gives an empty order instead of a huge allocation.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// The picked rows that exist, once each, ascending.
std::set<int> Valid(int count, const std::vector<int>& picked)
{
    std::set<int> rows;
    for (const int row : picked) {
        if (row >= 0 && row < count)
            rows.insert(row);
    }
    return rows;
}

} // namespace

bool RowArrangement::Changes() const
{
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != static_cast<int>(i))
            return true;
    }
    return false;
}

RowArrangement MoveRows(int count, const std::vector<int>& picked, int step)
{
    const std::set<int> rows = Valid(count, picked);
    RowArrangement result{Identity(count), {rows.begin(), rows.end()}};
    // A step other than -1 or +1 returns the unchanged order with the picked rows as given.
    if (rows.empty() || (step != -1 && step != 1))
        return result;
    if ((step < 0 && *rows.begin() == 0) || (step > 0 && *rows.rbegin() == count - 1))
        return result;
    // Nearest the edge first, so that each picked row swaps with the unpicked one it passes.
    std::vector<int> walk(rows.begin(), rows.end());
    if (step > 0)
        std::reverse(walk.begin(), walk.end());
    // Example: count 5, picked {1, 2}, step -1: walking 1 then 2 swaps places 1 and 0, then 2 and
    // 1, giving order [1, 2, 0, 3, 4] and picked {0, 1}.
    for (const int row : walk) {
        const int other = row + step;
        std::swap(result.order[static_cast<std::size_t>(row)],
                  result.order[static_cast<std::size_t>(other)]);
    }
    for (int& row : result.picked)
        row += step;
    return result;
}

RowArrangement MoveRowsBefore(int count, const std::vector<int>& picked, int target)
{
    const std::set<int> rows = Valid(count, picked);
    // Target is clamped to 0..count, so count or beyond means after the last row.
    target = std::clamp(target, 0, std::max(count, 0));
    std::vector<int> rest;
    for (int row = 0; row < count; ++row) {
        if (rows.count(row) == 0)
            rest.push_back(row);
    }
    // Where the target lands once the picked rows above it are gone.
    const auto above = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [&](int row) { return row < target; }));
    // Example: count 5, picked {1, 3}, target 4: rest is [0, 2, 4], two picked rows lie above, at
    // = 2, giving order [0, 2, 1, 3, 4] and picked {2, 3}.
    const int at = target - above;
    RowArrangement result;
    result.order = rest;
    result.order.insert(result.order.begin() + at, rows.begin(), rows.end());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        result.picked.push_back(at + i);
    return result;
}

RowArrangement SortByReceive(const std::vector<std::optional<std::uint32_t>>& keys,
                             const std::vector<int>& picked)
{
    const int count = static_cast<int>(keys.size());
    std::set<int> rows = Valid(count, picked);
    // With fewer than two picked rows there is nothing to sort among them, so every row is sorted.
    if (rows.size() < 2) {
        const std::vector<int> all = Identity(count);
        rows = {all.begin(), all.end()};
    }
    std::vector<int> places(rows.begin(), rows.end());
    std::vector<int> sorted = places;
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const auto& ka = keys[static_cast<std::size_t>(a)];
        const auto& kb = keys[static_cast<std::size_t>(b)];
        // A row with a key goes before an empty one; two empty rows compare equal, so the stable
        // sort keeps their order.
        if (!ka || !kb)
            return ka.has_value() && !kb.has_value();
        return *ka < *kb;
    });
    RowArrangement result{Identity(count), places};
    for (std::size_t i = 0; i < places.size(); ++i)
        result.order[static_cast<std::size_t>(places[i])] = sorted[i];
    return result;
}

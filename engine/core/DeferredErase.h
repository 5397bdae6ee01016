// Removing an entry from one of the engine's lists can free the last reference to a node
// (a callback that captured it, a listener, an action's target), and that node's destructor
// reaches back into the same lists. So entries are taken out first and destroyed only once
// the list is whole again.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace k2d {

template <typename T, typename Pred>
size_t eraseDeferred(std::vector<T>& list, Pred matches)
{
    std::vector<T> kept;
    std::vector<T> removed;
    for (auto& entry : list) {
        (matches(entry) ? removed : kept).push_back(std::move(entry));
    }
    list.swap(kept);
    return removed.size(); // `removed` is destroyed on return, with `list` whole
}

} // namespace k2d

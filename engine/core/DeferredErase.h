// Removing an entry from one of the engine's lists can free the last reference to a node
// (a callback that captured it, a listener, an action's target), and that node's destructor
// reaches back into the same lists. So entries are taken out first and destroyed only once
// the list is whole again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace k2d {

template <typename T, typename Pred>
size_t eraseDeferred(std::vector<T>& list, Pred matches)
{
    // Most passes (every frame's, among them) remove nothing: they leave the list as it is
    // and allocate nothing. Each entry is asked once.
    const auto first = std::find_if(list.begin(), list.end(), [&](const T& entry) { return matches(entry); });
    if (first == list.end()) {
        return 0;
    }
    std::vector<T> kept(std::make_move_iterator(list.begin()), std::make_move_iterator(first));
    std::vector<T> removed;
    removed.push_back(std::move(*first));
    for (auto entry = std::next(first); entry != list.end(); ++entry) {
        (matches(*entry) ? removed : kept).push_back(std::move(*entry));
    }
    list.swap(kept);
    return removed.size(); // `removed` is destroyed on return, with `list` whole
}

} // namespace k2d

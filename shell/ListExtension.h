#pragma once
// The game's stable in-place sort for short lists (gallery entries, item quantities).
#include <functional>
#include <utility>
#include <vector>

namespace game {

class ListExtension {
public:
    /// The test a sort is given: whether the left element is bigger than the right one.
    template<class T> using IsLeftBiggerThenRight = std::function<bool(const T& left, const T& right)>;

    /// Sorts ascending in place by `isLeftBigger`; stable: equal elements keep their order, since an
    /// element only moves left past elements strictly bigger than it.
    template<class T, class Condition> static void InsertionSort(std::vector<T>& list, Condition&& isLeftBigger)
    {
        for (size_t i = 1; i < list.size(); ++i) {
            T moving = std::move(list[i]);
            size_t j = i;
            for (; j > 0 && isLeftBigger(list[j - 1], moving); --j)
                list[j] = std::move(list[j - 1]);
            list[j] = std::move(moving);
        }
    }
};

}

/*
 * Builds new vectors out of existing ones with the help of a caller's function, and leaves the
 * input untouched. Results keep the input's order, and an empty input gives an empty result.
 */
#pragma once

#include <cstddef>
#include <vector>

// Array operations of the engine's panels.
namespace px {

template<typename T, typename Function>
auto map(const std::vector<T>& elements, Function function)
{
    // The call inside decltype only yields a type and is never evaluated, so front() does no harm
    // on an empty vector.
    std::vector<decltype(function(elements.front()))> result;
    result.reserve(elements.size());
    for (auto& element : elements)
        result.push_back(function(element));
    return result;
}

template<typename T, typename Predicate>
std::vector<T> filter(const std::vector<T>& elements, Predicate predicate)
{
    std::vector<T> result;
    for (auto& element : elements) {
        if (predicate(element))
            result.push_back(element);
    }
    return result;
}

// Leaves out every element equal to the one just before it.
template<typename T>
std::vector<T> arrayByRemovingDuplicateNeighbors(const std::vector<T>& elements)
{
    std::vector<T> result;
    for (size_t i = 0; i < elements.size(); ++i) {
        // Compares neighbours in the input, so equal elements further apart stay: 1, 1, 2, 1
        // becomes 1, 2, 1. Only operator== is required of T.
        if (i == 0 || !(elements[i] == elements[i - 1]))
            result.push_back(elements[i]);
    }
    return result;
}

// `count` independent copies made by `copy`.
template<typename T, typename Copy>
std::vector<T> arrayByReplicating(const T& object, size_t count, Copy copy)
{
    std::vector<T> result;
    result.reserve(count);
    for (size_t i = 0; i < count; ++i)
        result.push_back(copy(object));
    return result;
}

}

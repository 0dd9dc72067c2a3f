// Cuts a failing walk down to a shorter list of steps that still fails.
#include "tests/walk/Shrinker.h"

#include <algorithm>

namespace walk {

std::vector<Step> shrinkSteps(std::vector<Step> steps, const FirstFailing& firstFailing, int budget, size_t batch)
{
    size_t chunks = 2;
    while (steps.size() >= 2 && budget > 0) {
        size_t size = (steps.size() + chunks - 1) / chunks;
        // Each list leaves one chunk out.
        StepLists lists;
        for (size_t start = 0; start < steps.size(); start += size) {
            std::vector<Step> rest(steps.begin(), steps.begin() + long(start));
            rest.insert(rest.end(), steps.begin() + long(std::min(start + size, steps.size())), steps.end());
            lists.push_back(std::move(rest));
        }
        std::optional<size_t> failing;
        for (size_t first = 0; first < lists.size() && budget > 0 && !failing; first += batch) {
            size_t count = std::min({ batch, lists.size() - first, size_t(budget) });
            StepLists round(lists.begin() + long(first), lists.begin() + long(first + count));
            budget -= int(count);
            if (auto found = firstFailing(round))
                failing = first + *found;
        }
        if (failing) {
            steps = std::move(lists[*failing]);
            chunks = std::max<size_t>(chunks - 1, 2);
            continue;
        }
        if (chunks >= steps.size())
            break;
        chunks = std::min(chunks * 2, steps.size());
    }
    return steps;
}

}

#include "tests/walk/Shrinker.h"

#include <algorithm>

namespace walk {

std::vector<Step> shrinkSteps(std::vector<Step> steps, const std::function<bool(const std::vector<Step>&)>& stillFails, int budget)
{
    size_t chunks = 2;
    while (steps.size() >= 2 && budget > 0) {
        size_t size = (steps.size() + chunks - 1) / chunks;
        bool cut = false;
        for (size_t start = 0; start < steps.size() && budget > 0; start += size) {
            std::vector<Step> rest(steps.begin(), steps.begin() + long(start));
            rest.insert(rest.end(), steps.begin() + long(std::min(start + size, steps.size())), steps.end());
            --budget;
            if (stillFails(rest)) {
                steps = std::move(rest);
                chunks = std::max<size_t>(chunks - 1, 2);
                cut = true;
                break;
            }
        }
        if (cut)
            continue;
        if (chunks >= steps.size())
            break;
        chunks = std::min(chunks * 2, steps.size());
    }
    return steps;
}

}

#pragma once

#include <array>
#include <cstdint>

namespace px {

// The 32-bit Mersenne Twister (MT19937), exactly. Stamps and stroke layouts
// are rebuilt from a stored seed, so the sequence must never change.
class PXRandom {
public:
    explicit PXRandom(uint32_t seed);

    uint32_t nextInt();
    // (nextInt mod 100000) / 99999: [0, 1] with both ends reachable.
    float nextFloat();
    float nextFloatMin(float minimum, float maximum);
    // 1 for an even draw, −1 for an odd one.
    float nextSign();

private:
    void generateNumbers();

    std::array<uint32_t, 624> m_state {};
    int32_t m_index { 0 };
};

}

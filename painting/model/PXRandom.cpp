// The 32-bit Mersenne Twister, exactly, so stamps rebuilt from a stored seed never change.
#include "painting/model/PXRandom.h"

namespace px {

// Each word derives from the one before it, so the seed settles the whole state. Index 0 makes the
// first nextInt generate a batch before it reads.
PXRandom::PXRandom(uint32_t seed)
{
    m_state[0] = seed;
    for (uint32_t i = 1; i < m_state.size(); ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + i;
    m_index = 0;
}

void PXRandom::generateNumbers()
{
    // Updates in place, so order matters: from i = 227 on, (i + 397) % 624 wraps to words already
    // replaced in this pass.
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        uint32_t y = (m_state[i] & 0x80000000u) | (m_state[(i + 1) % 624] & 0x7fffffffu);
        m_state[i] = m_state[(i + 397) % 624] ^ (y >> 1);
        if (y & 1)
            m_state[i] ^= 0x9908b0dfu;
    }
}

uint32_t PXRandom::nextInt()
{
    if (m_index == 0)
        generateNumbers();
    uint32_t y = m_state[m_index];
    m_index = (m_index + 1) % 624;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

float PXRandom::nextFloat()
{
    // A draw of 250000 leaves 50000, giving about 0.500005.
    return static_cast<float>(nextInt() % 100000) / 99999.0f;
}

float PXRandom::nextFloatMin(float minimum, float maximum)
{
    return minimum + nextFloat() * (maximum - minimum);
}

float PXRandom::nextSign()
{
    return (nextInt() % 2 == 0) ? 1.0f : -1.0f;
}

}

// Pixel operations on 8-bit rows: convolutions and Gaussian blurs.
#include "platform/gfx/ImageProcessing.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace gfx {


namespace {

// Adds `weight` times each of `values` to `sums`: one tap of a kernel over
// a whole row. The fixed-length blocks of distinct arrays let the compiler
// use vector instructions without checks at run time.
template<typename Sum, typename Value>
void accumulate(std::vector<Sum>& sums, const Value* __restrict values, Sum weight)
{
    constexpr size_t kBlock = 16;
    Sum* __restrict out = sums.data();
    const size_t count = sums.size();
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        for (size_t j = 0; j < kBlock; ++j)
            out[i + j] += weight * Sum(values[i + j]);
    }
    for (; i < count; ++i)
        out[i] += weight * Sum(values[i]);
}

// The tent's weights: 1, 2, …, r + 1, …, 2, 1 at offsets −r … r.
uint32_t tentWeight(int r, int offset)
{
    return uint32_t(r + 1 - std::abs(offset));
}

// The tent convolution one axis at a time (the 2-D kernel is the product of
// the two, so the sums are exact): each tap adds a whole row, shifted along
// the rows or taken from another row down the columns. `Sum` holds the
// largest sum of the column pass.
template<typename Sum>
void tentConvolve(const PixelBuffer& source, const PixelBuffer& destination, int width, int height, int rx, int ry)
{
    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    std::vector<uint8_t> extended(size_t(width) + 2 * size_t(rx), 0);
    std::vector<uint32_t> rowSums(static_cast<size_t>(width), 0u);
    for (int y = 0; y < height; ++y) {
        std::copy_n(source.row(y), width, extended.begin() + rx);
        std::fill(rowSums.begin(), rowSums.end(), 0u);
        for (int k = -rx; k <= rx; ++k)
            accumulate(rowSums, extended.data() + (k + rx), tentWeight(rx, k));
        std::copy(rowSums.begin(), rowSums.end(), rows.begin() + std::ptrdiff_t(y) * width);
    }
    const Sum total = Sum(tentWeight(rx, 0)) * tentWeight(rx, 0) * tentWeight(ry, 0) * tentWeight(ry, 0);
    std::vector<Sum> sums(static_cast<size_t>(width), Sum(0));
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int k = std::max(-ry, -y); k <= std::min(ry, height - 1 - y); ++k)
            accumulate(sums, rows.data() + size_t(y + k) * size_t(width), Sum(tentWeight(ry, k)));
        uint8_t* out = destination.row(y);
        for (int x = 0; x < width; ++x)
            out[x] = uint8_t(std::min<Sum>(255, (sums[size_t(x)] + total / 2) / total));
    }
}

// Round half away from zero, then clamp to a byte.
uint8_t divideToByte(int64_t sum, int32_t divisor)
{
    int64_t q = sum >= 0 ? (sum + divisor / 2) / divisor : (sum - divisor / 2) / divisor;
    return uint8_t(std::clamp<int64_t>(q, 0, 255));
}

// The same for sums of 32 bits, through a double division, which is much
// quicker than an integer one and gives the same byte: the dividend and
// divisor are exact, and a quotient below 256 that is not whole lies at
// least 1 / |divisor| > 2^-31 from the next whole number, far more than a
// double's rounding can move it; larger quotients clamp to 255 either way.
uint8_t divideToByte(int32_t sum, int32_t divisor)
{
    int64_t rounded = sum >= 0 ? int64_t(sum) + divisor / 2 : int64_t(sum) - divisor / 2;
    double q = std::trunc(double(rounded) / double(divisor));
    return uint8_t(std::clamp(q, 0.0, 255.0));
}

// Both passes weigh whole rows at once: down the columns each tap adds a
// source row, along the rows it adds the edge-extended row shifted by the
// tap. `Sum` is wide enough for the kernel's largest possible sum.
template<typename Sum>
void convolveSeparable(const PixelBuffer& source, const PixelBuffer& destination, std::span<const int16_t> kernel,
    int32_t divisor, int width, int height)
{
    const int taps = int(kernel.size());
    const int half = taps / 2;
    const size_t rowBytes = size_t(width) * 4;
    std::vector<Sum> sums(rowBytes);
    std::vector<uint8_t> middle(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int k = 0; k < taps; ++k)
            accumulate(sums, source.row(std::clamp(y + k - half, 0, height - 1)), Sum(kernel[size_t(k)]));
        uint8_t* out = middle.data() + size_t(y) * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = divideToByte(sums[i], divisor);
    }
    std::vector<uint8_t> extended((size_t(width) + 2 * size_t(half)) * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = middle.data() + size_t(y) * rowBytes;
        for (int x = -half; x < width + half; ++x)
            std::copy_n(row + size_t(std::clamp(x, 0, width - 1)) * 4, 4, extended.data() + size_t(x + half) * 4);
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int k = 0; k < taps; ++k)
            accumulate(sums, extended.data() + size_t(k) * 4, Sum(kernel[size_t(k)]));
        uint8_t* out = destination.row(y);
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = divideToByte(sums[i], divisor);
    }
}

}

void tentConvolvePlanar8(const PixelBuffer& source, const PixelBuffer& destination, int kernelWidth, int kernelHeight)
{
    int width = std::min(source.width, destination.width);
    int height = std::min(source.height, destination.height);
    if (width <= 0 || height <= 0)
        return;
    int rx = std::max(0, kernelWidth) / 2;
    int ry = std::max(0, kernelHeight) / 2;
    uint64_t total = uint64_t(tentWeight(rx, 0)) * tentWeight(rx, 0) * tentWeight(ry, 0) * tentWeight(ry, 0);
    if (total * 256 <= std::numeric_limits<uint32_t>::max())
        tentConvolve<uint32_t>(source, destination, width, height, rx, ry);
    else
        tentConvolve<uint64_t>(source, destination, width, height, rx, ry);
}

void convolveSeparable4Channel8(const PixelBuffer& source, const PixelBuffer& destination,
    std::span<const int16_t> kernel, int32_t divisor)
{
    int width = std::min(source.width, destination.width);
    int height = std::min(source.height, destination.height);
    if (width <= 0 || height <= 0 || kernel.empty())
        return;
    if (divisor == 0)
        divisor = 1;
    int64_t largestSum = 0;
    for (int16_t weight : kernel)
        largestSum += std::abs(int64_t(weight)) * 255;
    if (largestSum <= std::numeric_limits<int32_t>::max())
        convolveSeparable<int32_t>(source, destination, kernel, divisor, width, height);
    else
        convolveSeparable<int64_t>(source, destination, kernel, divisor, width, height);
}

void unpremultiply4Channel8(const PixelBuffer& buffer, int alphaIndex)
{
    for (int y = 0; y < buffer.height; ++y) {
        uint8_t* p = buffer.row(y);
        for (int x = 0; x < buffer.width; ++x, p += 4) {
            uint32_t a = p[alphaIndex];
            if (a == 0 || a == 255)
                continue;
            for (int c = 0; c < 4; ++c) {
                if (c != alphaIndex)
                    p[c] = uint8_t(std::min<uint32_t>(255, (p[c] * 255u + a / 2) / a));
            }
        }
    }
}

void splitChannels4Channel8(const PixelBuffer& source, const std::array<PixelBuffer, 4>& planes)
{
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* in = source.row(y);
        for (int c = 0; c < 4; ++c) {
            const PixelBuffer& plane = planes[size_t(c)];
            if (!plane.data || y >= plane.height)
                continue;
            uint8_t* out = plane.row(y);
            int width = std::min(source.width, plane.width);
            for (int x = 0; x < width; ++x)
                out[x] = in[size_t(x) * 4 + size_t(c)];
        }
    }
}

int32_t gaussianKernel(int radius, std::span<int16_t> kernel)
{
    int n = 2 * std::max(0, radius) + 1;
    if (int(kernel.size()) < n)
        return 0;
    double sigma = std::max(radius / 3.0, 1e-9);
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) {
        double d = i - radius;
        kernel[size_t(i)] = int16_t(255 * std::exp(-d * d / (2 * sigma * sigma)));
        sum += kernel[size_t(i)];
    }
    return sum;
}

namespace {

// Division by a fixed divisor of sums of up to `divisor` 16-bit values, as
// a multiplication and a shift: exact (the multiplier is 2^(bits + shift) /
// divisor rounded up, which errs by less than one part in 2^bits of a
// quotient below 2^bits), and far quicker than dividing each pixel's sum.
class SumDivision {
public:
    explicit SumDivision(uint32_t divisor)
        : m_divisor(divisor)
    {
        while ((uint32_t(1) << m_shift) < divisor)
            ++m_shift;
        // Sums (and half the divisor) stay below 2^(16 + shift); the
        // product below 2^(33 + 2 shift) must fit 64 bits.
        m_bits = 16 + m_shift;
        m_exact = m_shift <= 15;
        if (m_exact)
            m_multiplier = ((uint64_t(1) << (m_bits + m_shift)) + divisor - 1) / divisor;
    }

    uint32_t operator()(uint64_t value) const
    {
        return m_exact ? uint32_t((value * m_multiplier) >> (m_bits + m_shift)) : uint32_t(value / m_divisor);
    }

private:
    uint32_t m_divisor;
    int m_shift { 0 };
    int m_bits { 16 };
    bool m_exact { false };
    uint64_t m_multiplier { 0 };
};

// One box blur pass of width 2r + 1 along rows (pixels outside count as 0).
void boxBlurRows(std::vector<uint16_t>& data, std::vector<uint16_t>& scratch, int width, int height, int r)
{
    int n = 2 * r + 1;
    SumDivision divide { uint32_t(n) };
    for (int y = 0; y < height; ++y) {
        const uint16_t* in = data.data() + size_t(y) * size_t(width);
        uint16_t* out = scratch.data() + size_t(y) * size_t(width);
        int64_t sum = 0;
        for (int x = 0; x <= std::min(r, width - 1); ++x)
            sum += in[x];
        for (int x = 0; x < width; ++x) {
            out[x] = uint16_t(divide(uint64_t(sum + n / 2)));
            int add = x + r + 1, remove = x - r;
            if (add < width)
                sum += in[add];
            if (remove >= 0)
                sum -= in[remove];
        }
    }
    data.swap(scratch);
}

void transpose(const std::vector<uint16_t>& in, std::vector<uint16_t>& out, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out[size_t(x) * size_t(height) + size_t(y)] = in[size_t(y) * size_t(width) + size_t(x)];
    }
}

}

void gaussianBlurPlanar8(const PixelBuffer& buffer, double sigma)
{
    if (sigma <= 0 || buffer.width <= 0 || buffer.height <= 0)
        return;
    int width = buffer.width, height = buffer.height;
    // Three box passes approximate the Gaussian; mixing two odd widths
    // matches its variance (each pass of width w adds (w² − 1) / 12).
    constexpr int passes = 3;
    double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    lower = std::max(lower, 1);
    int upper = lower + 2;
    int lowerPasses = int(std::lround((12 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes)
        / (-4.0 * lower - 4)));
    lowerPasses = std::clamp(lowerPasses, 0, passes);
    int radii[passes];
    for (int i = 0; i < passes; ++i)
        radii[i] = ((i < lowerPasses ? lower : upper) - 1) / 2;
    // Values carry 8 fractional bits between passes to avoid banding.
    std::vector<uint16_t> data(size_t(width) * size_t(height));
    std::vector<uint16_t> scratch(data.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            data[size_t(y) * size_t(width) + size_t(x)] = uint16_t(buffer.row(y)[x] << 7);
    }
    for (int pass = 0; pass < passes; ++pass)
        boxBlurRows(data, scratch, width, height, radii[pass]);
    transpose(data, scratch, width, height);
    data.swap(scratch);
    for (int pass = 0; pass < passes; ++pass)
        boxBlurRows(data, scratch, height, width, radii[pass]);
    transpose(data, scratch, height, width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            buffer.row(y)[x] = uint8_t(std::min(255, (scratch[size_t(y) * size_t(width) + size_t(x)] + 64) >> 7));
    }
}

Image gaussianBlur(const Image& image, double radius)
{
    if (!image || radius < 1)
        return image;
    Image upright = image.normalized();
    if (upright.pixelFormat() != PixelFormat::ARGB32)
        upright = Image::fromARGB32(0, 0, nullptr, 0);
    if (!upright)
        return image;
    int width = upright.pixelWidth(), height = upright.pixelHeight();
    std::vector<uint8_t> pixels(upright.bytes().begin(), upright.bytes().end());
    std::vector<uint8_t> blurred(pixels.size());
    int r = int(std::ceil(radius));
    std::vector<int16_t> kernel(size_t(2 * r + 1));
    int32_t divisor = gaussianKernel(r, kernel);
    PixelBuffer in { pixels.data(), width, height, upright.bytesPerRow() };
    PixelBuffer out { blurred.data(), width, height, upright.bytesPerRow() };
    convolveSeparable4Channel8(in, out, kernel, divisor);
    return Image::fromARGB32(width, height, blurred.data(), upright.bytesPerRow(), upright.alphaInfo(), upright.scale());
}

}

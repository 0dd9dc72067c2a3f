#include "platform/gfx/ImageProcessing.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

void tentConvolvePlanar8(const PixelBuffer& source, const PixelBuffer& destination, int kernelWidth, int kernelHeight)
{
    int width = std::min(source.width, destination.width);
    int height = std::min(source.height, destination.height);
    if (width <= 0 || height <= 0)
        return;
    int rx = std::max(0, kernelWidth) / 2;
    int ry = std::max(0, kernelHeight) / 2;
    // Weights 1, 2, …, r + 1, …, 2, 1 in each direction; the 2-D kernel is
    // their product, so the sums are exact when done one axis at a time.
    auto weightSum = [](int r) { return int64_t(r + 1) * (r + 1); };
    int64_t total = weightSum(rx) * weightSum(ry);

    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = source.row(y);
        for (int x = 0; x < width; ++x) {
            uint32_t sum = 0;
            for (int k = -rx; k <= rx; ++k) {
                int sx = x + k;
                if (sx >= 0 && sx < width)
                    sum += uint32_t(rx + 1 - std::abs(k)) * in[sx];
            }
            rows[size_t(y) * size_t(width) + size_t(x)] = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* out = destination.row(y);
        for (int x = 0; x < width; ++x) {
            uint64_t sum = 0;
            for (int k = -ry; k <= ry; ++k) {
                int sy = y + k;
                if (sy >= 0 && sy < height)
                    sum += uint64_t(ry + 1 - std::abs(k)) * rows[size_t(sy) * size_t(width) + size_t(x)];
            }
            out[x] = uint8_t(std::min<uint64_t>(255, (sum + uint64_t(total) / 2) / uint64_t(total)));
        }
    }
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
    int half = int(kernel.size()) / 2;
    auto divide = [divisor](int64_t sum) {
        // Round half away from zero, then clamp to a byte.
        int64_t q = sum >= 0 ? (sum + divisor / 2) / divisor : (sum - divisor / 2) / divisor;
        return uint8_t(std::clamp<int64_t>(q, 0, 255));
    };

    std::vector<uint8_t> middle(size_t(width) * size_t(height) * 4);
    // Down the columns.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int64_t sums[4] = { 0, 0, 0, 0 };
            for (int k = 0; k < int(kernel.size()); ++k) {
                int sy = std::clamp(y + k - half, 0, height - 1);
                const uint8_t* p = source.row(sy) + size_t(x) * 4;
                for (int c = 0; c < 4; ++c)
                    sums[c] += int64_t(kernel[size_t(k)]) * p[c];
            }
            uint8_t* out = middle.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = divide(sums[c]);
        }
    }
    // Along the rows.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = middle.data() + size_t(y) * size_t(width) * 4;
        uint8_t* out = destination.row(y);
        for (int x = 0; x < width; ++x) {
            int64_t sums[4] = { 0, 0, 0, 0 };
            for (int k = 0; k < int(kernel.size()); ++k) {
                int sx = std::clamp(x + k - half, 0, width - 1);
                for (int c = 0; c < 4; ++c)
                    sums[c] += int64_t(kernel[size_t(k)]) * row[size_t(sx) * 4 + size_t(c)];
            }
            for (int c = 0; c < 4; ++c)
                out[size_t(x) * 4 + size_t(c)] = divide(sums[c]);
        }
    }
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

// One box blur pass of width 2r + 1 along rows (pixels outside count as 0).
void boxBlurRows(std::vector<uint16_t>& data, std::vector<uint16_t>& scratch, int width, int height, int r)
{
    int n = 2 * r + 1;
    for (int y = 0; y < height; ++y) {
        const uint16_t* in = data.data() + size_t(y) * size_t(width);
        uint16_t* out = scratch.data() + size_t(y) * size_t(width);
        int64_t sum = 0;
        for (int x = 0; x <= std::min(r, width - 1); ++x)
            sum += in[x];
        for (int x = 0; x < width; ++x) {
            out[x] = uint16_t((sum + n / 2) / n);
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

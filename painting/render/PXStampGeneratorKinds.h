#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace px {

class PXRandom;
class PXStampGenerator;

struct PXStampPropertySpec {
    const char* key;
    const char* title;
    float minimum;
    float maximum;
    float conversionFactor;
    bool percentage;
};

// The brush settings a kind installs, in the order they are set.
struct PXBrushDefaults {
    float intensity;
    float angle;
    float spacing;
    float rotationalScatter;
    float positionalScatter;
    float angleDynamics;
    float weightDynamics;
    float intensityDynamics;
};

inline constexpr PXBrushDefaults kBaseBrushDefaults { 0.2f, 0, 0.02f, 0, 0, 0, 0, 0 };

// One kind of stamp generator: what the kinds table says of it.
struct PXStampKind {
    const char* name;
    std::span<const PXStampPropertySpec> properties;
    uint8_t blurRadius;
    bool usesSeed;
    PXBrushDefaults brushDefaults;
    // Draws into the 512 × 512 base square of a context that starts black.
    void (*render)(const PXStampGenerator&, cairo_t*, PXRandom&);
};

const std::vector<PXStampKind>& PXStampKinds();
const PXStampKind* PXStampKindNamed(std::string_view name);

}

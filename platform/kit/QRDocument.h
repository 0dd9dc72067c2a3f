#pragma once

#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"
#include "platform/kit/QRFill.h"
#include "platform/kit/QRShapes.h"

#include <optional>
#include <string>
#include <vector>

namespace kit {

enum class QRErrorCorrection { L, M, Q, H };

// A picture drawn in the middle of the code; the modules under `rect`
// (fractions of the code's drawing area) are left out.
struct QRLogo {
    gfx::Image image;
    gfx::Rect rect;
    double inset { 2 };
};

// The look of a code. A new design is the plain one: square modules, eyes
// and pupils, black on white, no extra quiet zone.
struct QRDesign {
    QRModuleShape moduleShape {};
    QREyeShape eyeShape {};
    QRPupilShape pupilShape {};
    QRFill moduleFill { QRFill::solid(gfx::Color::black()) };
    std::optional<QRFill> eyeFill;   // unset: the module fill
    std::optional<QRFill> pupilFill; // unset: the module fill
    QRFill backgroundFill { QRFill::solid(gfx::Color::white()) };
    double backgroundCornerRadius { 0 }; // in module widths
    double additionalQuietZone { 0 };    // in modules
    bool negated { false };
};

// A QR code: its text, the encoded modules and the design to draw it with.
class QRDocument {
public:
    QRDocument(std::string text, QRErrorCorrection = QRErrorCorrection::Q);

    const std::string& text() const { return m_text; }
    QRErrorCorrection errorCorrection() const { return m_errorCorrection; }
    // Modules a side; 0 when the text cannot be encoded (too long).
    int size() const { return m_size; }
    bool isDark(int x, int y) const;
    bool isInFinder(int x, int y) const;

    QRDesign design;
    std::optional<QRLogo> logo;

private:
    std::string m_text;
    QRErrorCorrection m_errorCorrection;
    int m_size { 0 };
    std::vector<bool> m_modules;
};

}

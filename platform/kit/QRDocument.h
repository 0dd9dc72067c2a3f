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

// A picture drawn in the middle of the code. `rect` is in fractions of the
// code's drawing area; with `knocksOutModules` the modules under it are left out.
struct QRLogo {
    gfx::Image image;
    gfx::Rect rect;
    double inset { 2 };
    bool knocksOutModules { true };
};

// The look of a code. A new design is the plain one: square modules, eyes
// and pupils, black on white, no extra quiet zone.
class QRDesign {
public:
    QRModuleShape moduleShape {};
    QRFill moduleFill { QRFill::solid(gfx::Color::black()) };
    std::optional<QRFill> eyeFill;   // unset: the module fill
    std::optional<QRFill> pupilFill; // unset: the eye fill
    QRFill backgroundFill { QRFill::solid(gfx::Color::white()) };
    double backgroundCornerRadius { 0 }; // in module widths
    int additionalQuietZone { 0 };       // in modules
    // Draws the modules that are off, quiet zone included, with the module
    // shape and fill; eyes and pupils are then drawn as modules too.
    bool negated { false };

    // Makes `fill` the module fill; eyes and pupils follow it.
    void setForegroundFill(const QRFill& fill)
    {
        moduleFill = fill;
        eyeFill.reset();
        pupilFill.reset();
    }
    const QRFill& effectiveEyeFill() const { return eyeFill ? *eyeFill : moduleFill; }
    const QRFill& effectivePupilFill() const { return pupilFill ? *pupilFill : effectiveEyeFill(); }

    const QREyeShape& eyeShape() const { return m_eyeShape; }
    // A new eye brings its own pupil: the pupil shape is cleared.
    void setEyeShape(const QREyeShape& shape)
    {
        m_eyeShape = shape;
        m_pupilShape.reset();
    }
    const std::optional<QRPupilShape>& pupilShape() const { return m_pupilShape; }
    void setPupilShape(std::optional<QRPupilShape> shape) { m_pupilShape = shape; }
    QRPupilShape effectivePupilShape() const { return m_pupilShape.value_or(m_eyeShape.ownPupil()); }

private:
    QREyeShape m_eyeShape {};
    std::optional<QRPupilShape> m_pupilShape;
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

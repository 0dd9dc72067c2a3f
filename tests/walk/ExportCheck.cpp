// The walker's export check: each exported side looks like its own picture on its own colour, and the back's code reads as the card's contact.
#include "tests/walk/ExportCheck.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "storage/CardContact.h"
#include "storage/CardSideReader.h"
#include "storage/StoredCardBackground.h"
#include "templates/CardSize.h"
#include "tests/journeys/JourneyApp.h"
#include "tests/walk/Pictures.h"
#include "tests/walk/QRCover.h"
#include "tests/walk/WalkFaults.h"
#include "tests/wizard/QRDecoding.h"

#include <cmath>
#include <cstdlib>

namespace walk {

namespace fs = std::filesystem;

namespace {

// Both pictures drawn 210 pixels wide: resampling is the export's own
// business, so the pictures are compared by their look, not pixel for pixel.
double meanDifference(const gfx::Image& a, const gfx::Image& b)
{
    gfx::Size small { 210, std::round(210.0 * a.pixelHeight() / std::max(1, a.pixelWidth())) };
    auto x = a.resized(small), y = b.resized(small);
    double total = 0;
    for (int row = 0; row < x.pixelHeight(); ++row)
        for (int column = 0; column < x.pixelWidth(); ++column) {
            auto p = x.pixelARGB(column, row), q = y.pixelARGB(column, row);
            for (int shift : { 0, 8, 16 })
                total += std::abs(int((p >> shift) & 255) - int((q >> shift) & 255));
        }
    return total / (3.0 * x.pixelWidth() * x.pixelHeight());
}

// The side's own picture on its card colour, drawn to fill `size` as the export does.
gfx::Image sidePicture(const fs::path& side, gfx::Size size)
{
    auto flat = gfx::Image::fromFile(side / "flat.png");
    if (flat.isNull())
        return {};
    gfx::ImageContext canvas(size, true, 1);
    auto& context = canvas.context();
    context.setFillColor(ornivel::cardside::storedCardBackground(side).value_or(gfx::Color::white()));
    context.fillRect({ 0, 0, size.width, size.height });
    double scale = std::max(size.width / flat.size().width, size.height / flat.size().height);
    gfx::Size drawn { flat.size().width * scale, flat.size().height * scale };
    context.drawImage(flat, { (size.width - drawn.width) / 2, (size.height - drawn.height) / 2, drawn.width, drawn.height });
    return canvas.image();
}

}

void ExportCheck::afterStep()
{
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(JourneyApp::drawingsFolder(), error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        auto name = it->path().filename().string();
        if (!name.starts_with("businessCard") || it->path().parent_path().filename().string().ends_with("_bak"))
            continue;
        auto written = fs::last_write_time(it->path(), error);
        if (error)
            continue;
        auto& seen = m_seen[it->path()];
        if (seen == written)
            continue;
        seen = written;
        check(it->path());
    }
}

void ExportCheck::check(const fs::path& exported)
{
    auto name = exported.filename().string();
    auto side = exported.parent_path();
    auto picture = gfx::Image::fromFile(exported);
    auto spec = ornivel::cardSizeSpec(name.find("EU") != std::string::npos ? ornivel::CardSize::EU : ornivel::CardSize::US);
    if (picture.isNull()) {
        m_faults.add("export: unreadable", exported.string() + " cannot be read as a picture");
        return;
    }
    if (picture.pixelWidth() != spec.width || picture.pixelHeight() != spec.height) {
        m_faults.add("export: size", exported.string() + " is " + std::to_string(picture.pixelWidth()) + "x" + std::to_string(picture.pixelHeight())
                + " instead of " + std::to_string(spec.width) + "x" + std::to_string(spec.height));
        return;
    }
    auto expected = sidePicture(side, picture.size());
    bool jpeg = name.ends_with(".jpg") || name.ends_with(".jpeg");
    if (auto difference = meanDifference(expected, picture); !expected.isNull() && difference > (jpeg ? 6 : 3)) {
        keepPicture(expected, m_faults.out() / "export-expected.png");
        keepPicture(picture, m_faults.out() / "export-written.png");
        m_faults.add("export: picture", exported.string() + " differs from its side's picture on its card colour (mean difference "
                + std::to_string(difference) + " of 255; export-expected.png, export-written.png)");
        return;
    }
    // A layout without a QR style leaves its back's "QR" layer without a
    // picture, a layer drawn over the code may keep it from reading, and a
    // code moved past the card's edge is cut there: only a code shown in the
    // open on the card must read.
    if (side.filename() != "Back")
        return;
    auto flat = gfx::Image::fromFile(side / "flat.png");
    if (!showsUncoveredQRCode(ornivel::cardside::read(side), flat.isNull() ? std::nullopt : std::optional(flat.size())))
        return;
    auto project = side.parent_path().filename().string();
    auto vCard = ornivel::cardcontact::read(project);
    if (!vCard)
        return;
    auto read = wizardtest::decodeQR(picture);
    if (read != *vCard) {
        keepPicture(picture, m_faults.out() / "export-back-qr.png");
        m_faults.add("export: QR code", "the QR code of " + exported.string() + " reads \"" + read + "\" instead of the card's vCard \"" + *vCard
                + "\" (export-back-qr.png)");
    }
}

}

// The home screen's premade layout table and template previews.
#include "app/QVDrawingsViewController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "templates/FrontCardItems.h"
#include "templates/HexColor.h"
#include "templates/PremadeLayoutTable.h"
#include "templates/TemplatePreview.h"
#include "wizard/CardSize.h"

// Feeds the home screen's template picker. The premade layouts are appended to frontCardItems on
// the main thread, and a cell's index path is later turned into one side of one of those layouts,
// drawn by the templates functions from what the text fields hold at that moment. The card
// geometry worked out for one cell is kept in the screen's premadeLogo members and handed in again
// for the next. The colour and size helpers only forward to templates.
void QVDrawingsViewController::buildTemplateTable()
{
    base::log("numberOfPremadeProjects " + std::to_string(numberOfPremadeProjects));
    auto layouts = templates::premadeLayouts();
    // The screen is held weakly, so if it is destroyed before the queued append runs, nothing
    // happens. The lambda moves the records out of its own capture, so it can deliver them only
    // once.
    auto append = [weak = std::weak_ptr(self()), layouts = std::move(layouts)]() mutable {
        if (auto screen = weak.lock())
            screen->frontCardItems.insert(screen->frontCardItems.end(), std::make_move_iterator(layouts.begin()),
                std::make_move_iterator(layouts.end()));
    };
    // The set-up builds the table on a background queue while the screen is
    // shown; the main thread takes the finished records in one step.
    if (base::RunLoop::isMainThread())
        append();
    else
        base::DispatchQueue::main().async(std::move(append));
}

std::optional<gfx::Color> QVDrawingsViewController::colorFromHex(const std::string& hex, double alpha)
{
    return templates::colorFromHex(hex, alpha);
}

uint32_t QVDrawingsViewController::intFromHex(const std::string& hex)
{
    return templates::intFromHex(hex);
}

gfx::Size QVDrawingsViewController::fittedImageSize(const ui::ImageView& of)
{
    return templates::fittedImageSize(of.image().size(), of.frame().size);
}

void QVDrawingsViewController::renderTemplatePreview(ui::IndexPath at, const std::shared_ptr<ui::CollectionViewCell>& cell)
{
    // Two neighbouring items share a layout: items 6 and 7 both read record 3.
    if (!cell || at.item < 0 || static_cast<size_t>(at.item / 2) >= frontCardItems.size())
        return;
    FrontCardItems layout = frontCardItems[static_cast<size_t>(at.item / 2)];

    // A field that does not exist gives nullopt and a blank one gives an empty string; the vCard's
    // name line depends on that difference.
    auto textOf = [](const std::shared_ptr<kit::FloatingLabelTextField>& field) -> std::optional<std::string> {
        return field ? std::optional(field->text()) : std::nullopt;
    };
    // The order must follow the declaration of PreviewTexts. All nine members have one type, so
    // swapped entries would still compile and put texts in the wrong boxes.
    templates::PreviewTexts texts { textOf(companyTextfield), textOf(sloganTextfield), textOf(nameTextfield),
        textOf(titleTextfield), textOf(telephoneTextfield), textOf(locationTextfield), textOf(emailTextfield),
        textOf(urlTextfield), textOf(extraTextfield) };
    templates::PreviewSettings settings;
    settings.euSize = sizeSwitchEUBool;
    settings.forceSwapCompany = forceSwapCompany;
    settings.euAspectRatio = ::roundedToThousandths(1004.0 / 650.0);

    // Also in declaration order. It goes in as it stands and is filled by the call below if
    // premadeLogoSize is unset, hence the copying back afterwards.
    templates::PreviewGeometry geometry { premadeLogoSize, premadeLogoScaleWidth, premadeLogoScaleHeight,
        premadeLogoSizeScaleHeight, premadeLogoXOffset };
    auto vCard = templates::renderLayoutPreview(layout, at.item % 2 == 1, texts, settings, geometry, *cell);
    premadeLogoSize = geometry.premadeLogoSize;
    premadeLogoScaleWidth = geometry.premadeLogoScaleWidth;
    premadeLogoScaleHeight = geometry.premadeLogoScaleHeight;
    premadeLogoSizeScaleHeight = geometry.premadeLogoSizeScaleHeight;
    premadeLogoXOffset = geometry.premadeLogoXOffset;
    // Fronts, and backs without a QR template, answer nothing, so str then keeps what it held.
    if (vCard)
        str = *vCard;
}

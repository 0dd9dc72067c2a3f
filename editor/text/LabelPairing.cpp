// Pairing the card side's text layers with the labels that show them.
#include "editor/text/LabelPairing.h"

#include "editor/text/QVStickerLabelView.h"
#include "storage/CardProjectPaths.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"

#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace ornivel::labelpairing {
namespace {

// How far in front a label stands: its place among its superview's subviews
// (a later subview is drawn over the earlier), -1 outside any view.
int64_t stackingPlace(const QVStickerLabelView& label)
{
    auto parent = label.superview();
    if (!parent)
        return -1;
    auto& subviews = parent->subviews();
    auto it = std::find_if(subviews.begin(), subviews.end(), [&](auto& view) { return view.get() == &label; });
    return it == subviews.end() ? -1 : static_cast<int64_t>(it - subviews.begin());
}

}

bool sameCentre(gfx::Point a, gfx::Point b)
{
    constexpr double kTolerance = 0.01;
    return std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance;
}

std::vector<std::shared_ptr<QVStickerLabelView>> labelsOfRecords(const std::vector<std::shared_ptr<QVDrawingLayer>>& records,
    const std::vector<std::shared_ptr<QVStickerLabelView>>& labels)
{
    // Front-most first; labels outside the card keep their order in the list, which is front-most first too.
    std::vector<std::shared_ptr<QVStickerLabelView>> unpaired;
    for (auto& label : labels)
        if (label && label->center() != premadefilling::kParkingPoint)
            unpaired.push_back(label);
    std::stable_sort(unpaired.begin(), unpaired.end(),
        [](const auto& a, const auto& b) { return stackingPlace(*a) > stackingPlace(*b); });

    std::vector<std::shared_ptr<QVStickerLabelView>> paired(records.size());
    for (size_t index = 0; index < records.size(); ++index) {
        auto& record = records[index];
        if (!record || record->layerName != layerkind::Text || record->layerID.empty() || !record->imageView)
            continue;
        auto centre = record->imageView->center();
        auto found = std::find_if(unpaired.begin(), unpaired.end(), [&](auto& label) { return sameCentre(label->center(), centre); });
        if (found == unpaired.end())
            continue;
        paired[index] = *found;
        unpaired.erase(found);
    }
    return paired;
}

} // namespace ornivel::labelpairing

// EditorHintBanner: the card editor's timed hint banner: one dark label near
// the bottom of the editor that fades in, holds about three seconds and fades out.
#include "editor/EditorHintBanner.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"

#include "editor/shared/EditorDevice.h"
#include "platform/base/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace ornivel {
namespace {

// Shows one reusable label as a passing hint over the editor. The public methods choose a text and
// a tablet size and hand them to showInfoBanner, which lays the label out, adds it to the screen's
// view and fades it in; a delayed step later fades it out, hides it and takes it off the view. The
// label's hidden flag is the state they share: it has to be set for a hint to start, and it is set
// again only when the fade-out has finished.
constexpr int kBannerTag = 94;

struct BannerKind {
    // Applied only on a tablet; elsewhere the label keeps its frame, 240 by 50 from the
    // constructor.
    gfx::Size padSize;
    const char* text;
};

constexpr BannerKind kBlockTextErasing { { 360, 75 }, "Text can be erased by \n tapping \"Clear\" on layer menu" };
constexpr BannerKind kTextLayerErasing { { 384, 80 }, "You can't erase text using Eraser,\nselect Vector Layer then activate Eraser" };
constexpr BannerKind kNoLayerErasing { { 384, 80 }, "Tap on layer you wish modify \n then tap on Eraser" };
constexpr BannerKind kEraseStart { { 360, 75 }, "Tap and move your finger\nto start erasing" };
constexpr gfx::Size kFreeTextPadSize { 384, 80 };

}

EditorHintBanner::EditorHintBanner(EditorPaintTools& tools)
    : PaintToolsRole(tools)
    , m_infoLabelBlockErasing(ui::Label::create({ 0, 0, 240, 50 }))
{
}

void EditorHintBanner::showInfoBanner(const std::string& text, gfx::Size padSize)
{
    auto banner = m_infoLabelBlockErasing;
    if (!banner || !banner->isHidden())
        return; // one banner at a time: a request while one shows is dropped
    banner->setHidden(false);
    bool pad = editor::isPad();
    if (pad)
        banner->setFrame({ 0, 0, padSize.width, padSize.height });
    banner->setFont(banner->font().withSize(pad ? 17 : 13));
    banner->setText(text);
    banner->setNumberOfLines(2);
    banner->setTextAlignment(gfx::TextAlignment::Center);

    auto root = screenView();
    auto bounds = root->bounds();
    double toolBarHeight = m_parts.textBar->height();
    // The centre is placed, not the bottom edge, so the gap is 20 plus half the label's height:
    // with a view 1024 high, a label of 75 and a tool bar of 50 the centre is at 879 and the label
    // ends at 916.5, 57.5 above the bar's 974.
    banner->setCenter({ bounds.midX(), bounds.height() - banner->frame().height() - toolBarHeight - 20 });
    banner->setTextColor(gfx::Color::white());
    banner->setBackgroundColor(gfx::Color::black().withAlpha(0.65));
    banner->layer()->setCornerRadius(5);
    banner->setClipsToBounds(true);
    banner->setAlpha(0);
    banner->setTag(kBannerTag);
    root->addSubview(banner);

    ui::View::animate(0.3, [banner] { banner->setAlpha(1); });
    // The wait starts together with the 0.3 second fade-in, so the label stands at full strength
    // for about 2.7 seconds. It is held weakly meanwhile, and a label gone by then ends the step.
    afterDelay(*this, 3.0, [weak = std::weak_ptr(banner)](EditorHintBanner&) {
        auto banner = weak.lock();
        if (!banner)
            return;
        ui::View::animate(0.3, [banner] { banner->setAlpha(0); }, [banner](bool) {
            banner->setHidden(true);
            banner->removeFromSuperview();
        });
    });
}

void EditorHintBanner::blockTextLayerErasing()
{
    base::log("block");
    showInfoBanner(kBlockTextErasing.text, kBlockTextErasing.padSize);
}

void EditorHintBanner::showEraseHint(bool activeLayerIsText)
{
    base::log("block");
    auto const& kind = activeLayerIsText ? kTextLayerErasing : kNoLayerErasing;
    showInfoBanner(kind.text, kind.padSize);
}

void EditorHintBanner::showEraseStartHint()
{
    base::log("block");
    showInfoBanner(kEraseStart.text, kEraseStart.padSize);
}

void EditorHintBanner::showHintBanner(const std::string& text)
{
    showInfoBanner(text, kFreeTextPadSize);
}

} // namespace ornivel

// The overlay's arrangement: a full-size background behind a bezel that is
// centred on the overlay (shifted by the offset) and hugs a vertical stack of
// indicator, label, details label and button between two hidden spacers.

#include "favrel/HUD.h"

#include "platform/ui/Label.h"

namespace favrel {

namespace {

// Prepares a view for the constraints that updateConstraints adds. Content views ask to resist
// compression; the spacers have no content to protect and skip it.
void useConstraints(ui::View& view, bool resistCompression)
{
    // With the translation left on, the view's frame would turn into constraints of its own that
    // conflict with the ones built here.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    if (resistCompression) {
        // 998 lies below the bezel's outer margins (999) and above its minimum size and square
        // shape (997). A long label is therefore squeezed before the bezel crosses a margin, but
        // the bezel gives up being square before its text is squeezed.
        view.setContentCompressionResistancePriority(998, ui::LayoutAxis::Horizontal);
        view.setContentCompressionResistancePriority(998, ui::LayoutAxis::Vertical);
    }
}

// Hands back the same constraint, so that one can be created, ranked and added in a single
// expression.
std::shared_ptr<ui::LayoutConstraint> withPriority(std::shared_ptr<ui::LayoutConstraint> constraint, ui::LayoutPriority priority)
{
    constraint->setPriority(priority);
    return constraint;
}

// Items without content take no room: hidden views and views that ask for no size.
bool isVisible(const std::shared_ptr<ui::View>& view)
{
    if (!view || view->isHidden())
        return false;
    // Both dimensions must be zero for a view to count as empty. A RoundedButton without a title
    // or an action reports 0 by 0 and so drops out of the spacing.
    const gfx::Size size = view->intrinsicContentSize();
    return !(size.width == 0 && size.height == 0);
}

}

// Builds the view tree once; positions inside it come later from updateConstraints. The background
// goes in before the bezel so that it lies beneath. The labels, button and spacers become children
// of the bezel, because the constraints that tie them together are installed there.
void HUD::setupViews()
{
    const auto fill = ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight;
    auto background = backgroundView();
    background->setStyle(HUDBackgroundStyle::SolidColor);
    background->setBackgroundColor(gfx::Color::clear());
    background->setAutoresizingMask(fill);
    // Background and bezel both start fully transparent, so adding them shows nothing until their
    // alpha is raised.
    background->setAlpha(0);
    addSubview(background);

    auto bezel = bezelView();
    bezel->setTranslatesAutoresizingMaskIntoConstraints(false);
    bezel->setAlpha(0);
    addSubview(bezel);

    auto title = label();
    title->setAdjustsFontSizeToFitWidth(false);
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setTextColor(m_contentColor);
    title->setFont(gfx::Font::boldSystemFont(16));
    title->setOpaque(false);
    title->setBackgroundColor(gfx::Color::clear());

    auto details = detailsLabel();
    details->setAdjustsFontSizeToFitWidth(false);
    details->setTextAlignment(gfx::TextAlignment::Center);
    details->setTextColor(m_contentColor);
    details->setNumberOfLines(0);
    details->setFont(gfx::Font::boldSystemFont(12));
    details->setOpaque(false);
    details->setBackgroundColor(gfx::Color::clear());

    auto action = button();
    action->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    action->titleLabel()->setFont(gfx::Font::boldSystemFont(12));
    action->setTitleColor(m_contentColor, ui::ControlState::Normal);

    // The explicit conversions are needed because a braced list in a range-for must have a single
    // element type, and these three pointers differ.
    for (const std::shared_ptr<ui::View>& view : { std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(details), std::shared_ptr<ui::View>(action) }) {
        useConstraints(*view, true);
        bezel->addSubview(view);
    }
    for (const auto& spacer : { topSpacer(), bottomSpacer() }) {
        useConstraints(*spacer, false);
        // Hidden views still take part in layout, so the spacers keep their height, while
        // isVisible reports them as absent and no padding is put next to them.
        spacer->setHidden(true);
        bezel->addSubview(spacer);
    }
}

// Rebuilds the whole arrangement from the current settings: old constraints go first, then the
// overlay's, the bezel's and the spacers' are made anew, and the gaps get their sizes last.
void HUD::updateConstraints()
{
    auto bezel = bezelView();
    std::vector<std::shared_ptr<ui::View>> stack { topSpacer(), label(), detailsLabel(), button(), bottomSpacer() };
    // Position 1 is right after the top spacer, which makes the indicator the uppermost real item.
    if (m_indicator)
        stack.insert(stack.begin() + 1, m_indicator);

    removeConstraints(constraints());
    // The spacers hold their own minimum heights. Without this, each pass would add another one,
    // and an older, larger margin would still apply.
    m_topSpacer->removeConstraints(m_topSpacer->constraints());
    m_bottomSpacer->removeConstraints(m_bottomSpacer->constraints());
    // For the bezel just the recorded constraints are removed, so others installed on it survive.
    // On the first pass there is no record yet.
    if (m_bezelConstraints) {
        bezel->removeConstraints(*m_bezelConstraints);
        m_bezelConstraints.reset();
    }

    auto self = sharedView();
    const std::map<std::string, double> metrics { { "margin", m_margin } };
    addConstraint(withPriority(ui::LayoutConstraint::create(bezel, ui::LayoutAttribute::CenterX, ui::LayoutRelation::Equal,
                                   self, ui::LayoutAttribute::CenterX, 1, m_offset.x), 998));
    addConstraint(withPriority(ui::LayoutConstraint::create(bezel, ui::LayoutAttribute::CenterY, ui::LayoutRelation::Equal,
                                   self, ui::LayoutAttribute::CenterY, 1, m_offset.y), 998));
    // The margins (999) win over the centring (998): a large offset slides
    // the bezel only until it meets an edge.
    for (auto format : { "|-(>=margin)-[bezelView]-(>=margin)-|", "V:|-(>=margin)-[bezelView]-(>=margin)-|" })
        for (auto& constraint : ui::LayoutConstraint::constraints(format, ui::LayoutFormatOptions::None, metrics, { { "bezelView", bezel } }))
            addConstraint(withPriority(constraint, 999));

    ui::LayoutConstraints bezelConstraints;
    // One nonzero dimension is enough to add both limits. A minimum of 100 by 0 gives a width of
    // at least 100 and a height of at least 0, which restricts nothing.
    if (m_minSize.width != 0 || m_minSize.height != 0) {
        bezelConstraints.push_back(withPriority(bezel->widthAnchor().constraintGreaterThanOrEqualToConstant(m_minSize.width), 997));
        bezelConstraints.push_back(withPriority(bezel->heightAnchor().constraintGreaterThanOrEqualToConstant(m_minSize.height), 997));
    }
    // The spacers have a minimum height but no maximum, so they take up the height that squaring
    // adds: going from 80 to 120 gives each of them 20 more.
    if (m_square)
        bezelConstraints.push_back(withPriority(bezel->heightAnchor().constraintEqualTo(bezel->widthAnchor(), 1, 0), 997));

    m_topSpacer->addConstraint(m_topSpacer->heightAnchor().constraintGreaterThanOrEqualToConstant(m_topBottomMargin));
    m_bottomSpacer->addConstraint(m_bottomSpacer->heightAnchor().constraintGreaterThanOrEqualToConstant(m_topBottomMargin));
    // Equal spacers centre the stack vertically in the bezel.
    bezelConstraints.push_back(m_topSpacer->heightAnchor().constraintEqualTo(m_bottomSpacer->heightAnchor()));

    ui::LayoutConstraints padding;
    // Chains the items from top to bottom. Five items give four gaps; with an indicator there are
    // six items and five gaps.
    for (size_t i = 0; i < stack.size(); ++i) {
        const auto& view = stack[i];
        bezelConstraints.push_back(view->centerXAnchor().constraintEqualTo(bezel->centerXAnchor()));
        for (auto& constraint : ui::LayoutConstraint::constraints("|-(>=margin)-[view]-(>=margin)-|", ui::LayoutFormatOptions::None, metrics, { { "view", view } }))
            bezelConstraints.push_back(constraint);
        // The first item has nothing above it, so it is pinned to the bezel's top and gets no gap.
        // The last one is pinned to the bottom and still needs its gap.
        if (i == 0) {
            bezelConstraints.push_back(view->topAnchor().constraintEqualTo(bezel->topAnchor()));
            continue;
        }
        if (i == stack.size() - 1)
            bezelConstraints.push_back(view->bottomAnchor().constraintEqualTo(bezel->bottomAnchor()));
        // The lower view must be the first item and the upper view the second, since
        // updatePaddingConstraints reads them in those roles.
        auto gap = view->topAnchor().constraintEqualTo(stack[i - 1]->bottomAnchor());
        bezelConstraints.push_back(gap);
        padding.push_back(gap);
    }
    bezel->addConstraints(bezelConstraints);
    // The gaps are shared between this list and the padding list, so changing a constant there
    // changes the installed constraint.
    m_bezelConstraints = std::move(bezelConstraints);
    m_paddingConstraints = std::move(padding);

    // The gaps were created without a constant, so they need their spacing before the pass ends.
    updatePaddingConstraints();
    View::updateConstraints();
}

void HUD::updatePaddingConstraints()
{
    // Before the first constraint pass there are no gaps to adjust.
    if (!m_paddingConstraints)
        return;
    // 4 points between consecutive visible items; none above the first one.
    bool anyUpperVisible = false;
    // The gaps must be visited from top to bottom, as anyUpperVisible carries over what was seen
    // above. With an indicator, an empty label, a details text and an empty button, the constants
    // are 0, 0, 4, 0, 0: the details label keeps its distance from the indicator although its
    // direct neighbour is empty.
    for (const auto& constraint : *m_paddingConstraints) {
        const bool lowerVisible = isVisible(constraint->firstItem());
        const bool upperVisible = isVisible(constraint->secondItem());
        constraint->setConstant(lowerVisible && (upperVisible || anyUpperVisible) ? 4 : 0);
        anyUpperVisible = anyUpperVisible || upperVisible;
    }
}

void HUD::constraintPassWillRun()
{
    // Re-spaced before solving too, so the bezel settles in one layout pass.
    if (!needsUpdateConstraints())
        updatePaddingConstraints();
}

void HUD::layoutSubviews()
{
    // Content may have changed since the last constraint pass (a label's text).
    if (!needsUpdateConstraints())
        updatePaddingConstraints();
    // Runs after the re-spacing so that the base class lays out with the new constants.
    View::layoutSubviews();
}

}

// One item of a collection view: content over background and selected background.
#include "platform/ui/CollectionViewCell.h"

namespace ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(std::string reuseIdentifier)
{
    // The cell's constructor is protected and make_shared cannot reach it; this local subclass has
    // a public one that it can call.
    struct Made : CollectionViewCell {
        explicit Made(std::string id) : CollectionViewCell(std::move(id)) { }
    };
    auto cell = std::make_shared<Made>(std::move(reuseIdentifier));
    // Done after construction because an object has no shared_ptr to itself while its constructor
    // runs.
    cell->assemble();
    return cell;
}

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : View({ 0, 0, 50, 50 })
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(View::create({ 0, 0, 50, 50 }))
{
}

void CollectionViewCell::assemble()
{
    // Runs its body once, so create and every later layout pass may both call it.
    if (m_assembled)
        return;
    m_assembled = true;
    insertSubview(m_contentView, m_backgroundView ? 1 : 0);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    // The old view leaves the tree before its pointer is overwritten; otherwise it would stay on
    // screen with no handle left to remove it.
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = std::move(view);
    // Applies the current state again, so a selected cell shows its new background at once.
    setSelected(m_selected);
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    if (!m_selectedBackgroundView)
        return;
    // Goes above the background and below the content: [background, content] becomes [background,
    // selected, content]. The superview test keeps a second selection from inserting it again.
    if (selected && m_selectedBackgroundView->superview().get() != this)
        insertSubview(m_selectedBackgroundView, m_backgroundView ? 1 : 0);
    else if (!selected)
        m_selectedBackgroundView->removeFromSuperview();
    setNeedsLayout();
}

void CollectionViewCell::apply(const CollectionViewLayoutAttributes& attributes)
{
    // Clears the transform left by the last item, so a reused cell gets plain bounds and centre
    // first and its new transform last.
    layer()->setTransform({});
    setBounds({ 0, 0, attributes.frame.width(), attributes.frame.height() });
    setCenter(attributes.center());
    layer()->setTransform(attributes.transform3D);
    layer()->setZPosition(attributes.zIndex);
    setAlpha(attributes.alpha);
    setHidden(attributes.hidden);
}

void CollectionViewCell::layoutSubviews()
{
    assemble();
    View::layoutSubviews();
    auto area = bounds();
    m_contentView->setFrame(area);
    if (m_backgroundView)
        m_backgroundView->setFrame(area);
    // Sized even while out of the tree, so it already fits when selection inserts it.
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(area);
}

}

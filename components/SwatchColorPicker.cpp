// A scrolling row of square colour swatches with the selected one marked, reporting each choice.
#include "components/SwatchColorPicker.h"

#include "components/SWPalette.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/layout/LayoutConstraint.h"

#include <random>
#include <utility>

namespace ornivel {
namespace {

const std::string kCellIdentifier = "Cell";

// A square swatch: no rounding, its colour is its background.
class SwatchColorPickerCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<SwatchColorPickerCell> create(const std::string& identifier)
    {
        // The constructor is protected, so std::make_shared can't call it directly; this local
        // subclass gives it a public one.
        struct Made : SwatchColorPickerCell {
            explicit Made(const std::string& id) : SwatchColorPickerCell(id) { }
        };
        return std::make_shared<Made>(identifier);
    }

protected:
    explicit SwatchColorPickerCell(const std::string& identifier)
        : ui::CollectionViewCell(identifier)
    {
        layer()->setCornerRadius(0);
    }
};

// Uniform in [0, bound), as the system's bounded random function draws.
uint32_t uniformBelow(uint32_t bound)
{
    // Each thread seeds its own generator once and keeps it, so calls need no lock. The bound must
    // be at least 1, because bound - 1 wraps round at 0; the shuffle below passes 2 or more.
    static thread_local std::mt19937 generator { std::random_device {}() };
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(generator);
}

}

std::shared_ptr<SwatchColorPicker> SwatchColorPicker::create(gfx::Rect frame)
{
    struct Made : SwatchColorPicker {
        explicit Made(gfx::Rect f) : SwatchColorPicker(f) { }
    };
    return std::make_shared<Made>(frame);
}

SwatchColorPicker::SwatchColorPicker(gfx::Rect frame)
    : ui::View(frame)
{
}

// Loads the palette on the first read, unless setColors or a data source has already filled the
// list. The reference stays tied to the member, so a later replacement changes what it shows.
const std::vector<gfx::Color>& SwatchColorPicker::colors()
{
    if (!m_colors)
        m_colors = SWPalette::allColors();
    return *m_colors;
}

void SwatchColorPicker::setDataSource(std::weak_ptr<SwatchColorPickerDataSource> source)
{
    m_dataSource = std::move(source);
    // The source is asked once, here, and its answer is stored; later changes on its side need
    // another setDataSource call. An empty or expired source leaves the present colours as they
    // are.
    if (auto current = m_dataSource.lock())
        m_colors = current->colors();
}

void SwatchColorPicker::setShuffleColors(bool shuffle)
{
    m_shuffleColors = shuffle;
    // Passing false only clears the flag; colours already shuffled keep their order.
    if (!shuffle)
        return;
    // Called for its side effect: it fills m_colors, which the next line dereferences.
    colors();
    auto& list = *m_colors;
    size_t count = list.size();
    if (count < 2)
        return;
    // Each step picks one of the colours not yet placed and swaps it into position i. With 4
    // colours, i = 0 draws d from 0 to 3 and i = 2 draws 0 or 1; the last colour has no partner
    // left, so the loop stops before it.
    for (size_t i = 0; i + 1 < count; ++i) {
        size_t d = uniformBelow(static_cast<uint32_t>(count - i));
        if (d != 0)
            std::swap(list[i], list[i + d]);
    }
}

// Builds the strip on first read instead of in the constructor, where no shared_ptr owns the
// picker yet and none could be handed over as data source and delegate.
const std::shared_ptr<ui::CollectionView>& SwatchColorPicker::collectionView()
{
    if (m_collectionView)
        return m_collectionView;
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setSectionInset({});
    layout->setItemSize({ bounds().height(), bounds().height() });
    layout->setMinimumInteritemSpacing(1);
    layout->setMinimumLineSpacing(1);
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    m_collectionView = ui::CollectionView::create(frame(), layout);
    auto self = std::static_pointer_cast<SwatchColorPicker>(sharedView());
    m_collectionView->setDataSource(self);
    m_collectionView->setDelegate(self);
    m_collectionView->registerCell(kCellIdentifier, [](const std::string& id) { return SwatchColorPickerCell::create(id); });
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->setBackgroundColor(gfx::Color::clear());
    return m_collectionView;
}

void SwatchColorPicker::layoutSubviews()
{
    ui::View::layoutSubviews();
    // Pin the strip to all four edges. Pinning once is enough: removing and
    // re-adding it on every pass would only reset its scrolling and constraints.
    auto& strip = collectionView();
    if (strip->superview().get() == this)
        return;
    strip->removeFromSuperview();
    strip->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(strip);
    // The key must match the name in brackets in both format strings.
    std::map<std::string, std::shared_ptr<ui::View>> views { { "myView", strip } };
    auto horizontal = ui::LayoutConstraint::constraints("H:|[myView]|", {}, {}, views);
    auto vertical = ui::LayoutConstraint::constraints("V:|[myView]|", {}, {}, views);
    addConstraints(horizontal);
    addConstraints(vertical);
}

void SwatchColorPicker::selectSwatch(int64_t index, bool silent)
{
    auto& strip = collectionView();
    // This test has to come before the range check, which would discard -1 as negative. The
    // delegate isn't told here, whatever silent says.
    if (index == -1) {
        m_selectedIndex.reset();
        strip->selectItem(ui::IndexPath::forItem(0, 0), true, ui::CollectionViewScrollPosition::CenteredHorizontally);
        return;
    }
    // The size is cast to signed so that both sides compare as int64_t. With 256 colours, 0 to 255
    // pass and 256 is ignored.
    if (index < 0 || index >= static_cast<int64_t>(colors().size()))
        return;
    auto path = ui::IndexPath::forItem(static_cast<int>(index), 0);
    m_selectedIndex = path;
    strip->selectItem(path, true, ui::CollectionViewScrollPosition::CenteredHorizontally);
    // Report once, here, whether or not the swatch is on screen; the border step stays quiet.
    if (!silent)
        if (auto listener = delegate())
            listener->didSelectColorAtIndex(*this, index, colors()[static_cast<size_t>(index)]);
    // Passes true even for a reporting selection, since the delegate has just been told and would
    // otherwise hear of it twice.
    animateSelectedSwatch(true);
}

void SwatchColorPicker::animateSelectedSwatch(bool silent)
{
    if (!m_selectedIndex || !m_collectionView)
        return;
    auto cell = m_collectionView->cellForItem(*m_selectedIndex);
    // Leaving here skips both the report and the reload, which is why selectSwatch does its own
    // reporting first.
    if (!cell)
        return;
    auto path = *m_selectedIndex;
    ui::View::animate(0.15, [&] {
        cell->setTransform(gfx::AffineTransform::identity());
        if (!silent)
            if (auto listener = delegate())
                listener->didSelectColorAtIndex(*this, path.item, cell->backgroundColor().value_or(gfx::Color::clear()));
        // Reloading makes cellForItem run again for the visible swatches, which takes the border
        // off the old choice and draws it on the new one.
        m_collectionView->reloadData();
    });
}

int SwatchColorPicker::numberOfItems(ui::CollectionView&, int)
{
    return static_cast<int>(colors().size());
}

std::shared_ptr<ui::CollectionViewCell> SwatchColorPicker::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto cell = view.dequeueReusableCell(kCellIdentifier, path);
    cell->layer()->setMasksToBounds(true);
    cell->setClipsToBounds(true);
    cell->setBackgroundColor(colors()[static_cast<size_t>(path.item)]);
    // With nothing selected the optional is empty and equals no path, so no swatch gets a border.
    // Width and colour are written in both cases because a reused cell may still carry the border
    // of its former swatch.
    bool selected = m_selectedIndex == path;
    cell->layer()->setBorderWidth(selected ? m_selectedBorderWidth : 0);
    cell->layer()->setBorderColor(selected ? m_selectionColor : gfx::Color::clear());
    return cell;
}

void SwatchColorPicker::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    // The index must be stored first, as animateSelectedSwatch reads it to find the cell and to
    // report.
    m_selectedIndex = path;
    animateSelectedSwatch(false);
}

std::optional<gfx::Size> SwatchColorPicker::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    // One point shorter than the strip: a height of 40 gives swatches of 40 by 39.
    return gfx::Size { bounds().height(), bounds().height() - 1 };
}

std::optional<double> SwatchColorPicker::minimumLineSpacing(ui::CollectionView&, int)
{
    return m_cellSpacing;
}

} // namespace ornivel

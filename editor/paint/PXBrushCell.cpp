// One row of the brush lists: a stroke preview, the size in pixels and the selected row's edit button.
#include "editor/paint/PXBrushCell.h"

#include "editor/paint/FittedStrokePreview.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/ui/PXCellSelectionView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageTint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ornivel {
namespace {
// Shows one brush in a table row and follows its changes while the row holds it. setBrush swaps
// the brush, drops the old one's observers, draws the stroke and registers for the new one's
// notifications; a change of weight then rewrites the size text. A tap on the edit button is
// passed to the table's delegate as an accessory tap. Layout works from right to left: the reorder
// handle limits the button, the button limits the text and the text limits the preview.
constexpr double kEditWidth = 44;
}

std::shared_ptr<PXBrushCell> PXBrushCell::create(const std::string& reuseIdentifier, double rowHeight)
{
    struct Made : PXBrushCell {
        Made(const std::string& identifier, double height) : PXBrushCell(identifier, height) { }
    };
    auto cell = std::make_shared<Made>(reuseIdentifier, rowHeight);
    // Runs after make_shared because it takes a weak reference to the cell, which needs an owner
    // to exist.
    cell->awakeFromNib();
    return cell;
}

PXBrushCell::PXBrushCell(const std::string& reuseIdentifier, double rowHeight)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    // The cell's own layout (what its nib would hold): preview, size, edit button.
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    // On a phone the columns start out as preview 8…151, size 155…211 and button 211…255, out of
    // 260.
    double width = pad ? 320 : 260;
    setFrame({ 0, 0, width, rowHeight });
    setBackgroundColor(gfx::Color::clear());
    auto content = contentView();
    preview = ui::ImageView::create({ 8, 2, width * 0.55, rowHeight - 4 });
    preview->setContentMode(ui::ContentMode::ScaleAspectFit);
    content->addSubview(preview);
    // The unshrunk places are kept apart from the frames, so that layoutSubviews can give the
    // columns their room back when the handle goes.
    m_previewWidth = width * 0.55;
    m_sizeLeft = width * 0.55 + 12;
    size = ui::Label::create({ m_sizeLeft, 0, 56, rowHeight });
    size->setTextColor(gfx::Color::white());
    size->setFont(gfx::Font::systemFont(pad ? 14 : 11));
    content->addSubview(size);
    m_editLeft = width * 0.55 + 68;
    editButton = ui::Button::create(ui::ButtonType::Custom, { m_editLeft, (rowHeight - 28) / 2, kEditWidth, 28 });
    editButton->setTitle("Edit");
    editButton->setTitleColor(gfx::Color::white());
    editButton->setHidden(true);
    content->addSubview(editButton);
}

PXBrushCell::~PXBrushCell()
{
    // The observers were registered with this cell's raw pointer, so they must go before the cell
    // does.
    stopObserving();
}

void PXBrushCell::awakeFromNib()
{
    setSelectedBackgroundView(px::PXCellSelectionView::create(bounds()));
    // The cell owns the button and the button its handler; a strong reference here would keep the
    // cell alive for good.
    std::weak_ptr<PXBrushCell> weak = std::static_pointer_cast<PXBrushCell>(sharedView());
    editButton->addTarget(editButton, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->disclose();
    });
}

void PXBrushCell::setSelected(bool selected, bool animated)
{
    ui::TableViewCell::setSelected(selected, animated);
    editButton->setHidden(!selected);
}

void PXBrushCell::stopObserving()
{
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto id : m_observers)
        center.removeObserver(id);
    m_observers.clear();
}

void PXBrushCell::setBrush(const std::shared_ptr<px::PXBrush>& brush)
{
    if (brush == m_brush)
        return;
    m_brush = brush;
    // Done before the exit for an empty brush, so that a reused cell stops hearing of its former
    // one.
    stopObserving();
    if (!brush) {
        preview->setImage({});
        size->setText("");
        return;
    }
    // The image may be larger than the view, which scales it down to fit: for a view of 143 by 40
    // and a weight of 40, the height needed is 108, so the canvas is 386 by 108.
    auto image = fittedStrokePreview(*brush, preview->bounds().size);
    preview->setImage(ui::tintedForDisplay(image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate), gfx::Color::white()));
    std::weak_ptr<PXBrushCell> weak = std::static_pointer_cast<PXBrushCell>(sharedView());
    auto& center = base::NotificationCenter::defaultCenter();
    for (const char* name : { px::PXBrushPropertyChanged, px::PXBrushGeneratorChanged, px::PXBrushGeneratorReplaced }) {
        // Filtered by the brush's address, which stays valid because m_brush holds the brush for
        // as long as the observers are registered.
        m_observers.push_back(center.addObserver(this, name, brush.get(), [weak](const base::Notification& note) {
            if (auto self = weak.lock())
                self->brushChanged(note);
        }));
    }
    updateSizeText();
}

void PXBrushCell::updateSizeText()
{
    char text[32];
    std::snprintf(text, sizeof text, "%d px", static_cast<int>(m_brush ? m_brush->weight()->value() : 0));
    size->setText(text);
    // The text's width decides where the size column begins, so new text needs a new layout.
    setNeedsLayout();
}

void PXBrushCell::brushChanged(const base::Notification& note)
{
    setNeedsLayout();
    previewDirty = true;
    if (!m_brush)
        return;
    auto property = px::PXUnboxed(note, "property").objectAs<px::PXProperty>();
    if (property && property == m_brush->weight())
        updateSizeText();
}

void PXBrushCell::disclose()
{
    auto view = table.lock();
    if (!view)
        return;
    // Looked up at the tap, since moves, insertions and deletions change a cell's row.
    auto path = view->indexPathForCell(*this);
    if (!path)
        return;
    if (auto delegate = view->tableDelegate())
        delegate->accessoryButtonTapped(*view, *path);
}

void PXBrushCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    if (auto parent = superview(); parent && !parent->bounds().isEmpty()) {
        auto content = contentView();
        auto f = content->frame();
        content->setFrame({ f.origin.x, f.origin.y, parent->bounds().width(), f.height() });
    }
    // The edit button keeps clear of the reorder handle on a narrow list,
    // as narrow as its title there so that it stays off the size text too.
    auto e = editButton->frame();
    double left = m_editLeft;
    double width = kEditWidth;
    if (auto handle = reorderControlRect(); !handle.isEmpty()) {
        // Measured in the content view's coordinates, with 4 points kept free. With the handle at
        // 230 and the content at 0 the room ends at 226; a button of 211…255 does not fit, so with
        // a title 24 wide it becomes 202…226.
        double room = handle.minX() - contentView()->frame().minX() - 4;
        if (left + width > room) {
            width = std::min(width, std::ceil(editButton->sizeThatFits({}).width));
            left = std::min(left, room - width);
        }
    }
    if (left != e.minX() || width != e.width())
        editButton->setFrame({ left, e.minY(), width, e.height() });
    // There the size text moves left to end before the edit button, and the
    // preview gives up the room it takes.
    auto sizeFrame = size->frame();
    // Measured against a generous width, so that the label's present frame does not limit the
    // result.
    double textWidth = std::ceil(size->sizeThatFits({ 1000, sizeFrame.height() }).width);
    // Following that button at 202, a text 50 wide starts at 150 instead of 155, and the preview
    // shrinks from 143 to 150 - 4 - 8 = 138.
    double sizeLeft = std::min(m_sizeLeft, left - 2 - textWidth);
    if (sizeLeft != sizeFrame.minX())
        size->setFrame({ sizeLeft, sizeFrame.minY(), sizeFrame.width(), sizeFrame.height() });
    auto shown = preview->frame();
    double previewWidth = std::max(0.0, std::min(m_previewWidth, sizeLeft - 4 - shown.minX()));
    if (previewWidth != shown.width())
        preview->setFrame({ shown.minX(), shown.minY(), previewWidth, shown.height() });
    previewDirty = false;
}

} // namespace ornivel

// One row of a table: labels and image by style, accessory, and editing controls.
#include "platform/ui/TableViewCell.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Contrast.h"

namespace ui {

namespace {
// Builds a table row from subviews and keeps their order, visibility and frames in step with its
// style, selection and editing state. Setters store state and then mark layout or drawing as
// stale, and layoutSubviews turns that state into frames, handing out the leading and trailing
// edges first and giving the content view what is left. Selection changes take effect at once
// through a background view that is in the hierarchy only while it shows. The reorder grip is a
// separate subview whose ink follows whatever colour lies behind it, while chevrons and checkmarks
// are stroked by the cell itself.
constexpr double margin = 16;
constexpr double accessoryWidth = 24;
constexpr double editingControlWidth = 38;
constexpr double reorderWidth = 40;
constexpr double deleteWidth = 74;

// The reorder handle's three grip lines. A view of its own, so that it is
// drawn over the cell's background and selected background.
class ReorderGrip : public View {
public:
    // The constructor is protected, which make_shared cannot reach, so a local subclass with a
    // public implicit constructor is built instead.
    static std::shared_ptr<ReorderGrip> create()
    {
        struct Made : ReorderGrip { };
        return std::make_shared<Made>();
    }

    void setInk(gfx::Color ink)
    {
        // Every layout pass that shows the grip ends up here, so an unchanged ink must not ask for
        // a redraw.
        if (ink == m_ink)
            return;
        m_ink = ink;
        setNeedsDisplay();
    }

    void draw(gfx::Context& context, gfx::Rect) override
    {
        auto area = bounds();
        context.setStrokeColor(m_ink);
        context.setLineWidth(2);
        // The lines sit 5 apart around the middle: in a handle 40 wide and 44 high they are at y
        // 17, 22 and 27, each running from x 10 to x 28.
        for (int line = -1; line <= 1; ++line) {
            double y = area.midY() + line * 5;
            context.beginPath();
            context.moveTo({ area.maxX() - 30, y });
            context.lineTo({ area.maxX() - 12, y });
            context.strokePath();
        }
    }

protected:
    ReorderGrip()
        : View({ 0, 0, reorderWidth, 44 })
    {
        setDrawsContent(true);
        setOpaque(false);
        setBackgroundColor(gfx::Color::clear());
        setUserInteractionEnabled(false);
    }

private:
    gfx::Color m_ink { gfx::Color::grey(0.55) };
};

// The grip's mid grey reads on light rows; on a dark row (a dark selection)
// it takes a light grey, whichever of the two stands further from the row.
gfx::Color reorderGripInk(const std::optional<gfx::Color>& row)
{
    const gfx::Color onLight = gfx::Color::grey(0.55);
    const gfx::Color onDark = gfx::Color::grey(0.85);
    // A missing or mostly transparent row colour says little about what is really seen, so it is
    // treated as a light row.
    if (!row || row->alpha() < 0.5)
        return onLight;
    // Contrast is measured against the solid colour, so a row at alpha 0.5 or more is judged as if
    // fully opaque. A tie keeps the darker grey: white gives 0.55, black gives 0.85.
    auto opaque = row->withAlpha(1);
    return gfx::contrastRatio(onDark, opaque) > gfx::contrastRatio(onLight, opaque) ? onDark : onLight;
}

}

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier)
{
    struct Made : TableViewCell {
        Made(TableViewCellStyle s, std::string id) : TableViewCell(s, std::move(id)) { }
    };
    auto cell = std::make_shared<Made>(style, std::move(reuseIdentifier));
    // Subviews can be attached only after make_shared has given the cell an owner, so this cannot
    // move into the constructor.
    cell->assemble();
    return cell;
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({ 0, 0, 320, 44 })
    , m_style(style)
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(View::create({ 0, 0, 320, 44 }))
    , m_textLabel(Label::create())
    , m_imageView(ImageView::create())
    , m_editingControl(Button::create(ButtonType::Custom))
    , m_deleteButton(Button::create(ButtonType::Custom))
{
    setBackgroundColor(gfx::Color::white());
    setDrawsContent(true);
    setClipsToBounds(true);
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    // The detail label exists exactly when the style is not Default, and the style has no setter.
    // The layout cases for the other styles rely on this and use the label without a null check.
    if (style != TableViewCellStyle::Default) {
        m_detailLabel = Label::create();
        switch (style) {
        case TableViewCellStyle::Value1:
            m_detailLabel->setTextColor(gfx::Color::gray());
            m_detailLabel->setTextAlignment(gfx::TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            m_textLabel->setFont(gfx::Font::boldSystemFont(12));
            m_textLabel->setTextColor(gfx::Color::systemBlue());
            m_textLabel->setTextAlignment(gfx::TextAlignment::Right);
            m_detailLabel->setFont(gfx::Font::systemFont(15));
            break;
        case TableViewCellStyle::Subtitle:
            m_detailLabel->setFont(gfx::Font::systemFont(12));
            break;
        case TableViewCellStyle::Default:
            break;
        }
    }
    m_editingControl->setBackgroundColor(gfx::Color::red());
    // Half of the 22 point side set in layoutSubviews, which makes the control a circle. Change
    // the two together.
    m_editingControl->layer()->setCornerRadius(11);
    m_editingControl->setTitle("−");
    m_editingControl->setHidden(true);
    m_deleteButton->setBackgroundColor(gfx::Color::red());
    m_deleteButton->setTitle("Delete");
    m_deleteButton->setHidden(true);
    // The tap toggles the confirmation, so a second tap closes it again. The style is read at tap
    // time, and with Insert this handler does nothing.
    m_editingControl->addTarget(this, ControlEvent::TouchUpInside, [this](Control&) {
        if (m_editingStyle == TableViewCellEditingStyle::Delete)
            setShowsDeleteConfirmation(!showsDeleteConfirmation());
    });
}

// Safe to call repeatedly: create, didMoveToSuperview and layoutSubviews all do, so a cell built
// by another route still gets its subviews before its first layout. The flag is set before the
// inserts so that a nested call returns at once.
void TableViewCell::assemble()
{
    if (m_assembled)
        return;
    m_assembled = true;
    // A background view set before assembly already holds index 0, and the content view must go
    // above it.
    size_t index = m_backgroundView ? 1 : 0;
    insertSubview(m_contentView, index);
    m_contentView->insertSubview(m_imageView, 0);
    m_contentView->insertSubview(m_textLabel, 1);
    if (m_detailLabel)
        m_contentView->insertSubview(m_detailLabel, 2);
    addSubview(m_editingControl);
    addSubview(m_deleteButton);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    m_accessoryType = type;
    bool detail = type == TableViewCellAccessoryType::DetailButton || type == TableViewCellAccessoryType::DetailDisclosureButton;
    // The button is kept when switching between the two detail types, so targets added to it
    // survive. Going through a type without a button drops it, and a later detail type gets a new
    // one.
    if (detail && !m_accessoryButton) {
        m_accessoryButton = Button::create(ButtonType::System);
        m_accessoryButton->setTitle("ⓘ");
        addSubview(m_accessoryButton);
    } else if (!detail && m_accessoryButton) {
        m_accessoryButton->removeFromSuperview();
        m_accessoryButton.reset();
    }
    // Both are needed: the type changes the trailing space taken from the content, and the chevron
    // or checkmark is drawn by the cell.
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    // Index 0 keeps it beneath the selected background and the content.
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = std::move(view);
    // The new view is not inserted here; the update does that only if the selection shows. Passing
    // null while it shows brings in the default grey view.
    updateSelectionAppearance();
}

void TableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    updateSelectionAppearance();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    updateSelectionAppearance();
}

// Selection and highlight share one look, so the row stays marked until both flags are false. The
// styles other than None are treated alike. The default background is created on first need and
// then kept for later selections.
void TableViewCell::updateSelectionAppearance()
{
    bool shown = (m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None;
    if (shown && !m_selectedBackgroundView) {
        m_selectedBackgroundView = View::create();
        m_selectedBackgroundView->setBackgroundColor(gfx::Color::grey(0.85));
    }
    if (m_selectedBackgroundView) {
        // The superview check makes repeated calls harmless: the view is inserted once, directly
        // above the background view if there is one, and removed only if it is in this cell.
        if (shown && m_selectedBackgroundView->superview().get() != this)
            insertSubview(m_selectedBackgroundView, m_backgroundView ? 1 : 0);
        else if (!shown && m_selectedBackgroundView->superview().get() == this)
            m_selectedBackgroundView->removeFromSuperview();
        m_selectedBackgroundView->setFrame(bounds());
    }
    m_textLabel->setHighlighted(shown);
    if (m_detailLabel)
        m_detailLabel->setHighlighted(shown);
    // Must come after the insert or removal above, because the ink is chosen by whether the
    // selected background is currently in the cell.
    updateReorderGripInk();
}

// The colour the grip stands on: the selection while it shows, else the
// background view, else the cell's own background.
void TableViewCell::updateReorderGripInk()
{
    if (!m_reorderGrip)
        return;
    std::optional<gfx::Color> row;
    if (m_selectedBackgroundView && m_selectedBackgroundView->superview().get() == this)
        row = m_selectedBackgroundView->backgroundColor();
    else if (m_backgroundView)
        row = m_backgroundView->backgroundColor();
    // Also reached when the chosen view has no background colour of its own.
    if (!row)
        row = backgroundColor();
    // The cast holds because layOutReorderGrip is the only place that assigns m_reorderGrip, and
    // it always stores a ReorderGrip.
    std::static_pointer_cast<ReorderGrip>(m_reorderGrip)->setInk(reorderGripInk(row));
}

void TableViewCell::setEditing(bool editing, bool)
{
    m_editing = editing;
    // The confirmation belongs to editing, so leaving that mode closes it. Layout then runs at
    // once, so frames are current when this returns.
    if (!editing)
        setShowsDeleteConfirmation(false);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::setShowsDeleteConfirmation(bool shows)
{
    // The button's hidden flag is the only record of this state; showsDeleteConfirmation and the
    // layout both read it.
    m_deleteButton->setHidden(!shows);
    setNeedsLayout();
}

gfx::Rect TableViewCell::reorderControlRect() const
{
    // The confirmation button takes the same edge, so the handle gives way to it. Otherwise a 320
    // by 44 cell yields x 280, width 40 and the full height.
    if (!m_editing || !m_showsReorderControl || showsDeleteConfirmation())
        return {};
    auto area = bounds();
    return { area.maxX() - reorderWidth, area.minY(), reorderWidth, area.height() };
}

void TableViewCell::layOutReorderGrip(gfx::Rect handle)
{
    if (handle.isEmpty()) {
        if (m_reorderGrip)
            m_reorderGrip->setHidden(true);
        return;
    }
    // Created the first time a handle is needed, then only hidden and shown again.
    if (!m_reorderGrip) {
        m_reorderGrip = ReorderGrip::create();
        addSubview(m_reorderGrip);
    }
    m_reorderGrip->setHidden(false);
    m_reorderGrip->setFrame(handle);
    updateReorderGripInk();
    // Reordered only when something else is on top, so a repeated pass leaves the subviews alone.
    // This does not compete with the delete button, since the handle is empty while that shows.
    if (subviews().back() != m_reorderGrip)
        bringSubviewToFront(m_reorderGrip);
}

void TableViewCell::prepareForReuse()
{
    // Both flags are cleared before the single update, which then removes the selected background.
    // Text, image, accessory and editing state are left as they were, so whoever reuses the cell
    // must set them.
    m_selected = false;
    m_highlighted = false;
    updateSelectionAppearance();
    setShowsDeleteConfirmation(false);
}

void TableViewCell::layoutSubviews()
{
    assemble();
    View::layoutSubviews();
    auto area = bounds();
    if (m_backgroundView)
        m_backgroundView->setFrame(area);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(area);

    bool editingControl = m_editing && m_editingStyle != TableViewCellEditingStyle::None;
    m_editingControl->setHidden(!editingControl);
    // The 22 point circle starts at 8 and ends at 30, inside the 38 points reserved here.
    double leading = editingControl ? editingControlWidth : 0;
    m_editingControl->setFrame({ 8, area.midY() - 11, 22, 22 });
    // Set only when they differ: a button told its title again lays itself
    // out again, which would lay this cell out on every pass.
    bool inserts = m_editingStyle == TableViewCellEditingStyle::Insert;
    auto controlColour = inserts ? gfx::Color::green() : gfx::Color::red();
    if (m_editingControl->backgroundColor() != controlColour)
        m_editingControl->setBackgroundColor(controlColour);
    std::string controlTitle = inserts ? "+" : "−";
    if (m_editingControl->title(ControlState::Normal) != controlTitle)
        m_editingControl->setTitle(controlTitle);

    // One claimant gets the trailing edge, in this order: delete confirmation (74), reorder handle
    // (40), accessory view (its width plus 16), accessory type (24 + 8 = 32). The order of the
    // branches is the priority.
    double trailing = 0;
    if (!m_deleteButton->isHidden()) {
        m_deleteButton->setFrame({ area.maxX() - deleteWidth, 0, deleteWidth, area.height() });
        if (subviews().back() != m_deleteButton)
            bringSubviewToFront(m_deleteButton);
        trailing = deleteWidth;
    } else if (m_editing && m_showsReorderControl)
        trailing = reorderWidth;
    else if (m_accessoryView) {
        auto size = m_accessoryView->frame().size;
        m_accessoryView->setFrame({ area.maxX() - margin - size.width, area.midY() - size.height / 2, size.width, size.height });
        trailing = size.width + margin;
    } else if (m_accessoryType != TableViewCellAccessoryType::None)
        trailing = accessoryWidth + margin / 2;
    layOutReorderGrip(reorderControlRect());
    if (m_accessoryButton)
        m_accessoryButton->setFrame({ area.maxX() - trailing, 0, accessoryWidth, area.height() });
    if (m_accessoryView)
        m_accessoryView->setHidden(m_editing);

    // Needs the final leading and trailing values. A 320 wide cell with the delete circle and the
    // reorder handle leaves 320 - 38 - 40 = 242; the clamp keeps a very narrow cell from getting a
    // negative width.
    m_contentView->setFrame({ leading, 0, std::max(0.0, area.width() - leading - trailing), area.height() });
    auto content = m_contentView->bounds();
    double x = margin;
    if (!m_imageView->image().isNull()) {
        auto size = m_imageView->image().size();
        // The image is shrunk to leave 4 points above and below, never enlarged, and keeps its
        // proportions. A 100 by 50 image in a 44 high row becomes 72 by 36, and the text then
        // starts at 16 + 72 + 16 = 104. The height test avoids dividing by zero.
        double side = std::min(size.height, content.height() - 8);
        double width = size.height > 0 ? size.width * side / size.height : side;
        m_imageView->setFrame({ x, content.midY() - side / 2, width, side });
        x += width + margin;
    } else
        m_imageView->setFrame({});
    double width = std::max(0.0, content.maxX() - x - margin);
    switch (m_style) {
    case TableViewCellStyle::Default:
        m_textLabel->setFrame({ x, 0, width, content.height() });
        break;
    case TableViewCellStyle::Value1: {
        // The detail takes what the title leaves, and at least half when both are long.
        double title = m_textLabel->sizeThatFits({}).width;
        // With a width of 288, a title of 100 and a detail of 250 give the detail 180 and the
        // title its full 100. A title of 200 leaves too little, so the detail gets 144 and the
        // title 136 after the gap of 8.
        double detail = std::min(m_detailLabel->sizeThatFits({}).width, std::max(width / 2, width - title - 8));
        m_textLabel->setFrame({ x, 0, width - detail - 8, content.height() });
        m_detailLabel->setFrame({ content.maxX() - margin - detail, 0, detail, content.height() });
        break;
    }
    case TableViewCellStyle::Value2:
        // A width of 288 splits into 86.4 for the title, a gap of 6 and 195.6 for the detail, so
        // the two still end at the same right margin.
        m_textLabel->setFrame({ x, 0, width * 0.3, content.height() });
        m_detailLabel->setFrame({ x + width * 0.3 + 6, 0, width * 0.7 - 6, content.height() });
        break;
    case TableViewCellStyle::Subtitle: {
        double title = m_textLabel->sizeThatFits({}).height, detail = m_detailLabel->sizeThatFits({}).height;
        // The two labels are centred as one block: heights 20 and 15 in a 44 high row put the
        // title at 4.5 and the detail at 24.5. If they are taller than the row, top goes negative
        // and they overflow equally at both ends.
        double top = (content.height() - title - detail) / 2;
        m_textLabel->setFrame({ x, top, width, title });
        m_detailLabel->setFrame({ x, top + title, width, detail });
        break;
    }
    }
}

void TableViewCell::draw(gfx::Context& context, gfx::Rect)
{
    auto area = bounds();
    context.setStrokeColor(gfx::Color::grey(0.55));
    context.setLineWidth(2);
    // The reorder grip stands at this edge and draws itself, so no accessory mark is stroked under
    // it.
    if (m_editing && m_showsReorderControl)
        return;
    // An accessory view replaces the drawn mark, and DetailButton is shown by its button alone.
    // DetailDisclosureButton passes through and gets a chevron as well.
    if (m_accessoryView || m_accessoryType == TableViewCellAccessoryType::None || m_accessoryType == TableViewCellAccessoryType::DetailButton)
        return;
    // In a 320 by 44 cell x is 300: the checkmark spans 288 to 302, and the chevron runs from
    // (296, 16) to its tip at (302, 22) and back to (296, 28).
    double x = area.maxX() - margin - 4;
    context.beginPath();
    if (m_accessoryType == TableViewCellAccessoryType::Checkmark) {
        context.setStrokeColor(tintColor());
        context.moveTo({ x - 12, area.midY() });
        context.lineTo({ x - 7, area.midY() + 5 });
        context.lineTo({ x + 2, area.midY() - 6 });
    } else {
        context.moveTo({ x - 4, area.midY() - 6 });
        context.lineTo({ x + 2, area.midY() });
        context.lineTo({ x - 4, area.midY() + 6 });
    }
    context.strokePath();
}

}

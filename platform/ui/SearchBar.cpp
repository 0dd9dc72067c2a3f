// A search bar: one field with a magnifier whose return key asks to search.
#include "platform/ui/SearchBar.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

namespace ui {

namespace {

constexpr double boxInsetX = 8;
constexpr double boxHeight = 30;
constexpr double magnifierWidth = 26;

}

std::shared_ptr<SearchBar> SearchBar::create(gfx::Rect frame)
{
    // SearchBar's constructor is protected, out of make_shared's reach; this local subclass gives
    // it a public one.
    struct Made : SearchBar {
        explicit Made(gfx::Rect f) : SearchBar(f) { }
    };
    auto bar = std::make_shared<Made>(frame);
    // The bar becomes its field's delegate here and not in the constructor, because a shared
    // pointer to the bar exists only once make_shared has returned.
    bar->m_field->setDelegate(std::static_pointer_cast<SearchBar>(bar->sharedView()));
    bar->addSubview(bar->m_field);
    return bar;
}

SearchBar::SearchBar(gfx::Rect frame)
    : View(frame)
    , m_field(TextField::create())
{
    setDrawsContent(true);
    setBackgroundColor(gfx::Color::grey(0.79));
    m_field->setBorderStyle(TextBorderStyle::None);
    m_field->setReturnKeyType(ReturnKeyType::Search);
    m_field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    m_field->setAutocapitalizationType(TextAutocapitalizationType::None);
    m_field->setFont(gfx::Font::systemFont(15));
    m_field->setPlaceholder("Search");
}

gfx::Rect SearchBar::fieldBox() const
{
    auto b = bounds();
    // A bar 320 wide and 44 high gets a box at (8, 7), 304 by 30. A bar narrower than 16 gets a
    // box of width zero, not a negative one.
    return { boxInsetX, (b.height() - boxHeight) / 2, std::max(0.0, b.width() - 2 * boxInsetX), boxHeight };
}

void SearchBar::layoutSubviews()
{
    View::layoutSubviews();
    auto box = fieldBox();
    // The text starts right of the magnifier and stops 4 short of the box's end: a box 304 wide
    // leaves the field 274.
    m_field->setFrame({ box.minX() + magnifierWidth, box.minY(), std::max(0.0, box.width() - magnifierWidth - 4), box.height() });
}

void SearchBar::draw(gfx::Context& context, gfx::Rect)
{
    auto box = fieldBox();
    context.setFillColor(gfx::Color::white());
    context.fill(gfx::Path::roundedRect(box, 6));
    // The magnifier: a ring and a short handle.
    double cx = box.minX() + 13, cy = box.midY() - 1;
    context.setStrokeColor(gfx::Color::grey(0.56));
    context.setLineWidth(1.6);
    context.strokeEllipse({ cx - 5, cy - 5, 10, 10 });
    context.beginPath();
    // The ring has radius 5, and 3.6 both across and down is about 5.1 from its centre, so the
    // handle starts on the ring's line.
    context.moveTo({ cx + 3.6, cy + 3.6 });
    context.lineTo({ cx + 7.5, cy + 7.5 });
    context.strokePath();
}

bool SearchBar::textFieldShouldReturn(TextField&)
{
    // The delegate is held weakly: locking keeps it alive during the call, and a delegate that has
    // gone is skipped.
    if (auto delegate = m_delegate.lock())
        delegate->searchBarSearchButtonClicked(*this);
    return true;
}

void SearchBar::textFieldDidBeginEditing(TextField&)
{
    if (auto delegate = m_delegate.lock())
        delegate->searchBarTextDidBeginEditing(*this);
}

void SearchBar::textFieldDidEndEditing(TextField&)
{
    if (auto delegate = m_delegate.lock())
        delegate->searchBarTextDidEndEditing(*this);
}

}

// The settings table screen: grouped rows under an animated band, taps and switch flips turned into actions.
#include "components/SettingsTableViewController.h"

#include "components/DefaultSetUp.h"
#include "components/RadioSection.h"
#include "components/SwitchCell.h"
#include "components/Switchable.h"
#include "components/Tappable.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Scanner.h"
#include "platform/kit/AnimationView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ornivel {
namespace {

// Shows sections of rows in a table below a band filled by a looping animation. The table asks for
// counts, texts and cells, which come from m_tableContents through rowAt(). Taps pass
// shouldHighlightRow() and then didSelectRow(), which changes an option or queues the row's
// action; switch flips arrive through switchCell(). Layout runs once at load and again when the
// width changes.
const gfx::Color kCellBackground = gfx::Color::grey(0, 0.2);
const gfx::Color kHeaderFooterText = gfx::Color::grey(1, 0.6);
constexpr int kTitleLabelTag = 1;

}

std::shared_ptr<SettingsTableViewController> SettingsTableViewController::create(ui::TableViewStyle style)
{
    struct Made : SettingsTableViewController { };
    auto controller = std::make_shared<Made>();
    // The constructor has already made a grouped table. It is replaced here, before viewDidLoad()
    // puts the table into the view and sets its delegate and data source.
    controller->m_tableView = ui::TableView::create({}, style);
    return controller;
}

SettingsTableViewController::SettingsTableViewController()
    : m_tableView(ui::TableView::create({}, ui::TableViewStyle::Grouped))
{
}

SettingsTableViewController::~SettingsTableViewController()
{
    // The observer was registered with this as its key, so it is removed by the same key. The
    // table can outlive the controller if something else holds it, so it is detached as well.
    base::NotificationCenter::defaultCenter().removeObserver(this);
    m_tableView->setDelegate({});
    m_tableView->setDataSource({});
}

void SettingsTableViewController::setTableContents(std::vector<std::shared_ptr<components::Section>> contents)
{
    m_tableContents = std::move(contents);
    // The section methods index m_tableContents directly with the numbers the table passes, so the
    // table must take new counts as soon as the contents change.
    m_tableView->reloadData();
}

double SettingsTableViewController::bandHeight(double viewWidth)
{
    // For example, a tablet view 1120 wide gets a band of 400, and a phone view 390 wide gets 195.
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad ? viewWidth / 2.8 : viewWidth * 0.5;
}

void SettingsTableViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto root = view();
    // The table goes in before the animation, so the animation lies on top where the two overlap.
    root->addSubview(m_tableView);
    auto bounds = root->bounds();
    setupBGAnimation();
    // Runs after the animation view has been added, since it looks for such views among the
    // subviews.
    placeBandsAndTable();
    // The animation reaches kBandOverlap points into the table (half of its
    // extra 70 below the band): a clear header of that height keeps the first
    // section's title and rows out from under it.
    m_tableView->setTableHeaderView(ui::View::create({ 0, 0, bounds.width(), kBandOverlap }));
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setRowHeight(ui::TableView::automaticDimension);
    m_tableView->setEstimatedRowHeight(44);
    auto self = sharedAs<SettingsTableViewController>();
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);
    // A clear table lets the root view's colour show behind the translucent cells.
    m_tableView->setBackgroundColor(gfx::Color::clear());
    m_tableView->setSeparatorColor(gfx::Color::clear());
    root->setBackgroundColor(colorFromHex("40506D", 1));
    // The observer holds the controller weakly; a strong reference would keep it alive and the
    // destructor that removes the observer would not run.
    std::weak_ptr<SettingsTableViewController> weak = self;
    base::NotificationCenter::defaultCenter().addObserver(this, std::string(ui::Application::willEnterForegroundNotification), nullptr,
        [weak](const base::Notification&) {
            if (auto controller = weak.lock())
                controller->setupBGAnimation();
        });
}

gfx::Rect SettingsTableViewController::bandFrame()
{
    auto bounds = view()->bounds();
    // On a phone 390 wide the band is 195, so the frame starts at 97.5 - 132.5 = -35 and is 265
    // high, ending at 230.
    double band = bandHeight(bounds.width());
    // Centred on the band, reaching 35 points above and below it.
    return { bounds.minX(), bounds.minY() + band * 0.5 - (band + 70) / 2, bounds.width(), band + 70 };
}

void SettingsTableViewController::placeBandsAndTable()
{
    auto root = view();
    auto bounds = root->bounds();
    m_laidOutWidth = bounds.width();
    // A new animation view is added on each return to the foreground while an old one may still be
    // fading, so every one found is fitted.
    for (auto& subview : root->subviews())
        if (std::dynamic_pointer_cast<kit::AnimationView>(subview))
            subview->setFrame(bandFrame());
    double band = bandHeight(bounds.width());
    m_tableView->setFrame({ bounds.minX(), bounds.minY() + band, bounds.width(), bounds.height() - band });
}

void SettingsTableViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // Layout passes are frequent, and the band depends on width alone. A change of height only is
    // left to the table's autoresizing mask.
    if (view()->bounds().width() != m_laidOutWidth)
        placeBandsAndTable();
}

void SettingsTableViewController::setupBGAnimation()
{
    auto root = view();
    auto animation = kit::AnimationView::create(bandFrame());
    animation->setLoopMode(kit::AnimationLoopMode::loop());
    animation->setContentMode(ui::ContentMode::ScaleAspectFill);
    animation->setBackgroundColor(gfx::Color::white());
    animation->setAnimationNamed("settingstop");
    animation->setBackgroundBehavior(kit::AnimationBackgroundBehavior::PauseAndRestore);
    root->addSubview(animation);
    // Playback ends only when interrupted; the view then leaves, so returns to the foreground never pile views up.
    std::weak_ptr<kit::AnimationView> weak = animation;
    // The handler is given to the view itself, so it holds the view weakly to avoid a cycle. Once
    // locked, the strong pointer in the fade's closures keeps the view alive until it is removed.
    animation->play([weak](bool) {
        auto shown = weak.lock();
        if (!shown)
            return;
        ui::View::animate(0.2, [shown] { shown->setAlpha(0); }, [shown](bool) { shown->removeFromSuperview(); });
    });
}

void SettingsTableViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (auto selected = m_tableView->indexPathForSelectedRow(); selected && m_clearsSelectionOnViewWillAppear)
        m_tableView->deselectRow(*selected, true);
}

std::shared_ptr<components::Row> SettingsTableViewController::rowAt(ui::IndexPath path) const
{
    if (path.section < 0 || path.section >= static_cast<int>(m_tableContents.size()))
        return nullptr;
    // Kept in a local because rows() returns a new list on each call, so the range check and the
    // lookup use the same one.
    auto rows = m_tableContents[static_cast<size_t>(path.section)]->rows();
    if (path.row() < 0 || path.row() >= static_cast<int>(rows.size()))
        return nullptr;
    return rows[static_cast<size_t>(path.row())];
}

int SettingsTableViewController::numberOfSections(ui::TableView&)
{
    return static_cast<int>(m_tableContents.size());
}

int SettingsTableViewController::numberOfRows(ui::TableView&, int section)
{
    return static_cast<int>(m_tableContents[static_cast<size_t>(section)]->rows().size());
}

std::optional<std::string> SettingsTableViewController::titleForHeader(ui::TableView&, int section)
{
    return m_tableContents[static_cast<size_t>(section)]->title();
}

std::optional<std::string> SettingsTableViewController::titleForFooter(ui::TableView&, int section)
{
    return m_tableContents[static_cast<size_t>(section)]->footer();
}

std::shared_ptr<ui::TableViewCell> SettingsTableViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The path must name an existing row, as the row is used without a null check; the counts
    // given to the table ensure this while contents and table agree.
    auto row = rowAt(path);
    auto identifier = row->cellReuseIdentifier();
    auto cell = table.dequeueReusableCell(identifier);
    if (!cell)
        cell = row->cellType().make(row->cellStyle(), identifier);
    cell->imageView()->setContentMode(ui::ContentMode::Right);
    cell->imageView()->setClipsToBounds(true);
    defaultSetUp(*cell, *row);
    if (auto* configurable = dynamic_cast<Configurable*>(cell.get()))
        configurable->configure(*row);
    // Set for new and reused cells alike, so that flips reach switchCell().
    if (auto* switchCell = dynamic_cast<SwitchCell*>(cell.get()))
        switchCell->setDelegate(sharedAs<SettingsTableViewController>());
    // Applied again after the set-up steps, so these values hold whatever those steps did to the
    // image view.
    cell->imageView()->setContentMode(ui::ContentMode::Right);
    cell->imageView()->setClipsToBounds(true);
    cell->textLabel()->setTextColor(gfx::Color::white());
    cell->setBackgroundColor(kCellBackground);
    table.setTintColor(gfx::Color::white());
    // Runs last, so a row's own customisation wins over the shared colours above.
    if (auto& customize = row->customize())
        customize(*cell, *row);
    return cell;
}

void SettingsTableViewController::willDisplayHeaderView(ui::TableView&, const std::shared_ptr<ui::View>& header, int)
{
    // A header without a label under this tag is left as it is.
    if (auto label = std::dynamic_pointer_cast<ui::Label>(header->viewWithTag(kTitleLabelTag)))
        label->setTextColor(kHeaderFooterText);
}

std::shared_ptr<ui::View> SettingsTableViewController::viewForFooter(ui::TableView& table, int section)
{
    auto& footer = m_tableContents[static_cast<size_t>(section)]->footer();
    if (!footer)
        return nullptr;
    double width = table.bounds().width();
    auto view = ui::View::create({ 0, 0, width, 38 });
    // Insets the text by 16 on both sides, so a table 390 wide gives a label of 358. The lower
    // bound keeps the width from going negative when the table is narrower than 32, such as before
    // layout.
    auto label = ui::Label::create({ 16, 0, std::max(0.0, width - 32), 38 });
    label->setText(*footer);
    label->setFont(gfx::Font::systemFont(13));
    label->setNumberOfLines(0);
    label->setTextColor(kHeaderFooterText);
    label->setTag(kTitleLabelTag);
    label->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    view->addSubview(label);
    return view;
}

bool SettingsTableViewController::shouldHighlightRow(ui::IndexPath path) const
{
    auto row = rowAt(path);
    return row && row->isSelectable();
}

std::optional<ui::IndexPath> SettingsTableViewController::willSelectRow(ui::TableView&, ui::IndexPath path)
{
    // Returning no path makes the table refuse the selection, so didSelectRow() is not reached for
    // a row that cannot be used.
    if (!shouldHighlightRow(path))
        return std::nullopt;
    return path;
}

void SettingsTableViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    auto section = m_tableContents[static_cast<size_t>(path.section)];
    auto row = rowAt(path);
    if (!row)
        return;
    // Options come first and return early: setSelected() on an OptionRow queues the action itself,
    // so scheduling it here too would run it twice.
    if (auto option = std::dynamic_pointer_cast<OptionSelectable>(row)) {
        if (auto radio = std::dynamic_pointer_cast<RadioSection>(section)) {
            // An empty result means the required option was tapped again, so only the highlight is
            // dropped. Otherwise several checkmarks may have changed, and the whole table is
            // reloaded.
            if (radio->toggle(option).empty())
                table.deselectRow(path, false);
            else
                table.reloadData();
        } else {
            option->setSelected(!option->isSelected());
            table.reloadData();
        }
        return;
    }
    if (std::dynamic_pointer_cast<Tappable>(row)) {
        table.deselectRow(path, true);
        row->scheduleAction();
        return;
    }
    // The row stays highlighted here; viewWillAppear() clears the selection when the screen comes
    // back, if that flag is set.
    if (row->isSelectable())
        row->scheduleAction();
}

void SettingsTableViewController::switchCell(SwitchCell& cell, bool value)
{
    // The path is looked up at the moment of the flip, because a reused cell may show a different
    // row than when it was made.
    auto path = m_tableView->indexPathForCell(cell);
    if (!path)
        return;
    // A path out of range or a row that is not switchable casts to null, and the flip is ignored.
    if (auto switchable = std::dynamic_pointer_cast<Switchable>(rowAt(*path)))
        switchable->setSwitchValue(value);
}

uint32_t SettingsTableViewController::intFromHex(std::string_view hex)
{
    base::Scanner scanner(hex, "#");
    // Text that yields no hex number counts as 0, which colorFromHex() turns into black.
    return scanner.scanHexInt().value_or(0);
}

gfx::Color SettingsTableViewController::colorFromHex(std::string_view hex, double alpha)
{
    // Red sits in the top byte of the 24 bits, then green, then blue. "40506D" gives 64, 80 and
    // 109, or about 0.25, 0.31 and 0.43 after dividing by 255.
    uint32_t value = intFromHex(hex);
    return gfx::Color::rgb(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, alpha);
}

} // namespace ornivel

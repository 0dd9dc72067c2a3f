// The gallery's listing: the drawings folder read into carousel items, their cells and colours, and the template picker's cells.
#include "app/ProjectListing.h"

#include "app/QVDrawingsViewController.h"

#include "app/ArchivePeek.h"
#include "app/ProjectEntries.h"
#include "app/CarouselCollectionViewCell.h"
#include "components/CarouselFlowLayout.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Device.h"
#include "templates/FrontCardItems.h"
#include "templates/HexColor.h"

#include <algorithm>
#include <random>

namespace ornivel {
namespace {

namespace fs = std::filesystem;

// Turns the drawings folder into the gallery's carousel and feeds both the carousel and the
// template picker. populateDrawings is the centre: it waits for the start-up jobs, parts the
// folder's entries into cards and skipped items, orders the cards by date and replaces drawings
// before reloading the carousel. The collection views then ask for counts and cells, and are told
// apart by address. Carousel cells are filled at once from the card's files, while picker cells
// are drawn on a later turn of the main queue. loadMoreProjects raises projectShowing, the
// picker's item count, behind a snapshot.
constexpr const char* kDefaultCardColor = "#F5E8E2";
constexpr int64_t kPickerPage = 30;

std::string frontFile(const std::string& project, const char* name)
{
    return project + "/Front/" + name;
}

bool isPad()
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

// The card background kept in the attributes of the front's first layer.
std::optional<std::string> storedBackgroundHex(const std::string& project)
{
    auto& files = base::FileManager::defaultManager();
    auto limits = base::FileReadLimits::ownFile(base::FileReadLimits::kRecordFile);
    auto layers = files.contentsOfFile(frontFile(project, "layers.txt"), limits);
    if (!layers)
        return std::nullopt;
    // Two reads are needed: the list names the first layer, and that layer's own file holds the
    // colour. A failed read at either step gives nullopt, and cardBackgroundColor then uses the
    // default.
    auto layerID = archivepeek::firstRecordText(*layers, "layerID");
    // The identifier comes from a file: it must name a file in the side folder.
    if (!layerID || fs::path(*layerID).filename() != fs::path(*layerID))
        return std::nullopt;
    auto attributesPath = project + "/Front/" + *layerID;
    base::log(attributesPath);
    auto attributes = files.contentsOfFile(attributesPath, limits);
    if (!attributes)
        return std::nullopt;
    return archivepeek::dictionaryText(*attributes, "layerBackgroundColor");
}

}

void ProjectListing::viewDidAppear()
{
    populateDrawings();
    auto& defaults = base::UserDefaults::standard();
    // The prompt appears once the counter reaches 4; it is reset first, so the next prompt needs
    // the count to build up again from 0.
    if (defaults.integerForKey("rateValueCounter") > 3) {
        defaults.setInteger(0, "rateValueCounter");
        m_home.rating().showRatingPrompt();
    }
    if (drawings.size() == 1 && carouselView)
        carouselView->scrollToItem({ 0, 0 }, ui::CollectionViewScrollPosition::CenteredHorizontally, true);
    if (triggerAnimation)
        m_home.playTopAnimation();
    else
        triggerAnimation = true;
}

void ProjectListing::setupCarouselLayout()
{
    auto layout = carouselView ? std::dynamic_pointer_cast<CarouselFlowLayout>(carouselView->collectionViewLayout()) : nullptr;
    if (layout)
        layout->spacingMode = CarouselFlowLayoutSpacingMode::overlap(isPad() ? 250 : 140);
}

std::string ProjectListing::drawingsDirectoryURL() const
{
    // Gives a plain file system path, not a URL; populateDrawings extends it with a slash and the
    // card's name.
    return (base::FileManager::defaultManager().documentsDirectory() / "drawings").string();
}

std::optional<base::Date> ProjectListing::fileAttributeDate(const std::string& atPath) const
{
    auto attributes = base::FileManager::defaultManager().attributesOfItem(atPath);
    if (!attributes)
        return std::nullopt;
    return attributes->modificationDate;
}

namespace {

// What the person reads of a folder of cards the app can't list; its cards
// stay on disk as they are.
std::string unreadableFolderItem(const std::string& folder, const std::string& why)
{
    return "the folder " + folder + " (it can't be read: " + why + "; its cards are not shown and stay as they are)";
}

}

// Rebuilds the whole list rather than updating it, and ends on the first card with currentPage 0.
// The wait and the file reads happen on the calling thread, which is held up until they are done.
void ProjectListing::populateDrawings()
{
    // No project is listed while a start-up job may still be changing it.
    m_home.recovery().waitForFolderJobs();
    auto& files = base::FileManager::defaultManager();
    auto folder = drawingsDirectoryURL();
    std::vector<std::string> projects;
    // A missing drawings folder gives an empty list, with a notice only when the documents folder
    // exists but can't be read.
    if (!files.fileExists(folder)) {
        // A documents folder that can't be looked into hides its cards: say
        // so rather than show an empty gallery.
        auto documents = files.documentsDirectory();
        if (auto listed = files.contentsOfDirectory(documents); files.fileExists(documents) && !listed)
            m_home.recovery().noteSkippedItem(unreadableFolderItem(documents.string(), listed.error().localizedDescription()));
    } else {
        auto entries = files.contentsOfDirectory(folder);
        if (!entries) {
            base::log(entries.error().localizedDescription());
            m_home.recovery().noteSkippedItem(unreadableFolderItem(folder, entries.error().localizedDescription()));
        } else {
            // Each entry is looked at on its own: what can't be listed is
            // named and left on disk exactly as it is.
            for (auto& name : *entries) {
                auto entry = projectentries::classify(folder, name);
                switch (entry.kind) {
                case projectentries::Kind::RebuiltCard:
                    base::log("The card " + name + " has no readable front layer list; it opens rebuilt from its layer files");
                    [[fallthrough]];
                case projectentries::Kind::Card:
                    projects.push_back(folder + "/" + name);
                    break;
                case projectentries::Kind::LeftOut:
                    // The card the wizard is making now is not yet whole.
                    if (name != wizard().newCard.newLogoID)
                        m_home.recovery().noteSkippedItem(entry.describe(name));
                    break;
                case projectentries::Kind::AppOwn:
                case projectentries::Kind::Empty:
                    break;
                }
            }
        }
    }

    // Nothing here reads documents/paintings; it is deleted with its contents at each listing. The
    // result is ignored, so a failed removal doesn't stop the gallery and is tried again next
    // time.
    auto paintings = files.documentsDirectory() / "paintings";
    if (files.fileExists(paintings))
        (void)files.removeItem(paintings);

    // Each date is read once, so the order is a strict one even when a date
    // can't be read (that project counts as modified now).
    auto now = base::Date::now();
    std::vector<std::pair<base::Date, std::string>> dated;
    dated.reserve(projects.size());
    // The date is that of the front's layers.txt, not of the folder. A rebuilt card whose list is
    // missing has no date, takes now and so goes to the front.
    for (auto& path : projects)
        dated.emplace_back(fileAttributeDate(frontFile(path, "layers.txt")).value_or(now), path);
    // Newest first, with equal dates left in the order they were read: cards dated 10:00 and 12:00
    // and one without a date, listed at 13:00, come out as undated, 12:00, 10:00.
    std::stable_sort(dated.begin(), dated.end(), [](auto& a, auto& b) { return a.first > b.first; });

    drawings.clear();
    for (auto& [date, path] : dated)
        drawings.push_back({ path });
    m_home.recovery().reportSkippedItems();
    if (!carouselView)
        return;
    carouselView->reloadData();

    // With currentPage 3 and five cards the carousel first jumps to item 3 without animation, then
    // the scroll below glides back to item 0, where the newest card is. A page past the end, as
    // after a deletion, is skipped.
    if (currentPage > 0 && currentPage < int64_t(drawings.size())) {
        auto orientation = ui::Device::current().orientation();
        bool portrait = orientation == ui::DeviceOrientation::Portrait
            || orientation == ui::DeviceOrientation::PortraitUpsideDown;
        carouselView->scrollToItem({ 0, int(currentPage) },
            portrait ? ui::CollectionViewScrollPosition::CenteredHorizontally
                     : ui::CollectionViewScrollPosition::CenteredVertically,
            false);
    }
    if (!drawings.empty()) {
        base::log(std::to_string(drawings.size()));
        carouselView->scrollToItem({ 0, 0 }, ui::CollectionViewScrollPosition::CenteredHorizontally, true);
    }
    currentPage = 0;
    base::log("currentPage 0");
}

int ProjectListing::numberOfSections(ui::CollectionView&)
{
    return 1;
}

int ProjectListing::numberOfItems(ui::CollectionView& collection, int)
{
    // Any collection other than the picker counts as the carousel. The picker's count is
    // projectShowing, not the size of frontCardItems, which may still be filling in the
    // background.
    auto picker = wizard().templatePicker.logoCollectionPicker.lock();
    if (picker && picker.get() == &collection)
        return int(wizard().pickerState.projectShowing);
    return int(drawings.size());
}

std::shared_ptr<ui::CollectionViewCell> ProjectListing::cellForItem(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    if (carouselView && carouselView.get() == &collection) {
        auto cell = std::dynamic_pointer_cast<CarouselCollectionViewCell>(
            collection.dequeueReusableCell(CarouselCollectionViewCell::reuseIdentifier, indexPath));
        if (!cell)
            cell = CarouselCollectionViewCell::create();
        std::string project;
        // An index past the end, possible if drawings shrinks before the carousel reloads, leaves
        // the path empty instead of reading outside the vector.
        if (indexPath.item >= 0 && indexPath.item < int(drawings.size()))
            project = drawings[indexPath.item].imagePath.value_or("");
        if (auto picture = cell->image.lock()) {
            // One card's picture that can't be read leaves its cell blank, nothing more.
            try {
                picture->setImage(gfx::Image::fromFile(frontFile(project, "flat.png")));
            } catch (const std::exception& failure) {
                base::log("The picture of " + project + " can't be shown: " + failure.what());
                // The cell may be a reused one, so without this it could go on showing another
                // card's picture.
                picture->setImage({});
            }
        }
        cell->setBackgroundColor(cardBackgroundColor(project));
        auto layer = cell->layer();
        layer->setBorderWidth(2);
        layer->setBorderColor(gfx::Color::white());
        layer->setShadowOffset({ 5, 5 });
        layer->setShadowRadius(10);
        layer->setShadowOpacity(1);
        cell->setClipsToBounds(false);
        return cell;
    }

    auto cell = collection.dequeueReusableCell("Cell", indexPath);
    // A reused cell can still hold the views of the template it showed before; the new preview
    // would be drawn on top of them.
    removeAllSubviews(cell);
    // The preview is drawn on the next turn, so the picker never waits for it.
    base::DispatchQueue::main().async([weak = m_home.weak_from_this(), indexPath, cell] {
        // The screen is held weakly and may be gone by now; the cell is held strongly, so the
        // reference passed on stays valid until the drawing is done.
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            self->listing().renderTemplatePreview(indexPath, *cell);
    });
    return cell;
}

// One default covers two cases: storedBackgroundHex returning nothing and it throwing. The files
// are read anew at each call, so a changed colour shows at the next reload.
gfx::Color ProjectListing::cardBackgroundColor(const std::string& project)
{
    std::optional<std::string> hex;
    // A card whose files can't be read shows the default colour.
    try {
        hex = storedBackgroundHex(project);
    } catch (const std::exception& failure) {
        base::log("The background colour of " + project + " can't be read: " + failure.what());
    }
    return templates::colorFromHex(hex.value_or(kDefaultCardColor), 1.0);
}

void ProjectListing::removeAllSubviews(const std::shared_ptr<ui::View>& view)
{
    if (!view)
        return;
    // This is a copy of the list, so removing views from their parent doesn't disturb the loop
    // over it.
    auto subviews = view->subviews();
    for (auto& subview : subviews)
        subview->removeFromSuperview();
}

void ProjectListing::loadMoreProjects()
{
    // Full opacity is what marks the button as ready. The delayed step sets it to 0, so later
    // calls return here until it is shown again.
    if (!wizard().templatePicker.loadMoreBTN || wizard().templatePicker.loadMoreBTN->alpha() != 1)
        return;
    auto picker = wizard().templatePicker.logoCollectionPicker.lock();
    if (!picker)
        return;
    if (isPad() || !wizard().templatePicker.pickerCardsBackText)
        loadingAnimationView->setCenter(picker->center());
    else
        loadingAnimationView->setCenter({ picker->center().x, wizard().templatePicker.pickerCardsBackText->frame().origin.y });
    loadingAnimationView->setTransform(loadingAnimationView->transform().scaled(1.5, 1.5));
    handOffs().showLoading();

    // A still picture of the picker hides its reload.
    auto snapshot = ui::ImageView::create(wizard().templatePicker.logoPickerView ? wizard().templatePicker.logoPickerView->frame() : picker->frame());
    if (wizard().templatePicker.logoPickerView)
        snapshot->setImage(wizard().templatePicker.logoPickerView->snapshotImage(0, true));
    if (loadingAnimationView->superview() == view())
        view()->insertSubview(snapshot, loadingAnimationView);
    else
        view()->addSubview(snapshot);

    base::DispatchQueue::main().asyncAfter(0.5, [weak = m_home.weak_from_this(), snapshot] {
        auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock());
        if (!self)
            return;
        self->wizard().templatePicker.loadMoreBTN->setAlpha(0);
        // Worked out before projectShowing grows, because it is the place to scroll to once the
        // new cards are in: 30 showing gives item 31.
        int first = int(self->wizard().pickerState.projectShowing + 1);
        self->view()->setUserInteractionEnabled(false);
        // With 100 layouts the count goes 30, 60, 90, 100: at 90 the test 90 < 70 fails and the
        // count is set to the total instead of running past it.
        if (self->wizard().pickerState.projectShowing < self->wizard().pickerState.numberOfPremadeProjects - kPickerPage)
            self->wizard().pickerState.projectShowing += kPickerPage;
        else
            self->wizard().pickerState.projectShowing = self->wizard().pickerState.numberOfPremadeProjects;
        if (auto picker = self->wizard().templatePicker.logoCollectionPicker.lock())
            picker->reloadData();
        base::DispatchQueue::main().asyncAfter(0.15, [weak, snapshot, first] {
            ui::View::animate(0.2, [snapshot] { snapshot->setAlpha(0); }, [weak, snapshot, first](bool) {
                // The snapshot is removed before the screen is looked up, so it leaves its parent
                // even if the screen has closed.
                snapshot->setImage({});
                snapshot->removeFromSuperview();
                auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock());
                if (!self)
                    return;
                self->view()->setUserInteractionEnabled(true);
                self->handOffs().hideLoading();
                if (auto picker = self->wizard().templatePicker.logoCollectionPicker.lock()) {
                    // The target can lie past the end when few layouts were added: going from 30
                    // to 31 cards, first is 31 and last is 30, so 30 is used.
                    int last = picker->numberOfItems(0) - 1;
                    picker->scrollToItem({ 0, std::min(first, last) },
                        isPad() ? ui::CollectionViewScrollPosition::CenteredVertically
                                : ui::CollectionViewScrollPosition::CenteredHorizontally,
                        true);
                }
            });
        });
    });
}

// The nine texts are passed by position, so their order must follow that of the members of
// PreviewTexts. A field that doesn't exist gives nullopt, which stays distinct from the empty text
// of a blank field.
templates::PreviewTexts ProjectListing::cardFormPreviewTexts() const
{
    auto textOf = [](const std::shared_ptr<kit::FloatingLabelTextField>& field) -> std::optional<std::string> {
        return field ? std::optional(field->text()) : std::nullopt;
    };
    return { textOf(wizard().form.companyTextfield), textOf(wizard().form.sloganTextfield), textOf(wizard().form.nameTextfield), textOf(wizard().form.titleTextfield),
        textOf(wizard().form.telephoneTextfield), textOf(wizard().form.locationTextfield), textOf(wizard().form.emailTextfield), textOf(wizard().form.urlTextfield),
        textOf(wizard().form.extraTextfield) };
}

templates::PreviewSettings ProjectListing::previewSettings() const
{
    templates::PreviewSettings settings;
    settings.euSize = wizard().pickerState.sizeSwitchEUBool;
    settings.forceSwapCompany = wizard().forceSwapCompany;
    // About 1.5446 before rounding; the decimal points matter, since whole numbers would divide to
    // 1.
    settings.euAspectRatio = ornivel::roundedToThousandths(1004.0 / 650.0);
    return settings;
}

// For picker cells this runs when the queued block fires, so it uses the form texts and size
// setting of that moment, not those at the time the cell was requested.
void ProjectListing::renderTemplatePreview(ui::IndexPath at, ui::View& cell)
{
    auto vCard = templates::renderPickerItem(wizard().pickerState.frontCardItems, at.item, cardFormPreviewTexts(), previewSettings(),
        wizard().pickerState.previewGeometry, cell);
    // An item that yields no text leaves lastVCardText at the value it had before.
    if (vCard)
        wizard().lastVCardText = *vCard;
}

} // namespace ornivel

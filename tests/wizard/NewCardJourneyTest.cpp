// The new-card road as a user walks it, through taps only: the first launch,
// the contact form, a layout, both sides built by the real card editor, each
// side edited and saved, then every export. The project folder and every
// exported file are kept as test artefacts and checked as files.
#include "app/AppStoryboards.h"
#include "editor/EditorPanels.h"
#include "app/QVAppDelegate.h"
#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/FileManager.h"
#include "storage/CardSideReader.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WorkerPool.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/sys/PrintPanelViewController.h"
#include "platform/sys/Reachability.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/sys/UserDirectories.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "templates/BundleImage.h"
#include "templates/FrontCardItems.h"
#include "templates/PremadeLayoutTable.h"
#include "tests/support/AppTestState.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/MailParsing.h"
#include "tests/wizard/PdfImages.h"
#include "tests/wizard/QRDecoding.h"
#include "tests/wizard/WizardTestImages.h"
#include "wizard/CardImageExport.h"
#include "wizard/CardPrintSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <tuple>

using namespace ornivel;

namespace fs = std::filesystem;
using namespace wizardtest;

namespace {

// The contact data the user types, and the vCard its QR code must carry.
const char* const kName = "Zoë Ångström";
const char* const kTitle = "Designer";
const char* const kCompany = "Café Ørsted";
const char* const kSlogan = "Good cards";
const char* const kTelephone = "+46 70 123 45 67";
const char* const kLocation = "Storgatan 1, Malmö";
const char* const kEmail = "zoe@example.com";
const char* const kURL = "www.example.com";
const char* const kExtra = "Open weekdays";
const char* const kExpectedVCard = "BEGIN:VCARD\n"
                                   "VERSION:2.1\n"
                                   "N;CHARSET=UTF-8:Zoë Ångström\n"
                                   "ORG;CHARSET=UTF-8:Café Ørsted\n"
                                   "TITLE:Designer\n"
                                   "TEL;WORK;VOICE:+46 70 123 45 67\n"
                                   "EMAIL;WORK;INTERNET:zoe@example.com\n"
                                   "URL:www.example.com\n"
                                   "ADR;WORK;CHARSET=UTF-8:;;Storgatan 1, Malmö\n"
                                   "END:VCARD";

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The mean colour of the 9 × 9 pixels around a point.
template<typename Pixel>
uint32_t patchAverage(Pixel pixel)
{
    int sum[3] {};
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            uint32_t p = pixel(dx, dy);
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<int>((p >> (16 - 8 * c)) & 255);
        }
    return (uint32_t(sum[0] / 81) << 16) | (uint32_t(sum[1] / 81) << 8) | uint32_t(sum[2] / 81);
}

// A point near (x, y) where the picture is flat over 15 × 15 pixels, so that
// a patch average there does not hang on where an edge falls after scaling.
gfx::Point flatSpotNear(const gfx::Image& picture, int x, int y)
{
    auto isFlat = [&](int cx, int cy) {
        int low[3] { 255, 255, 255 }, high[3] {};
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx) {
                uint32_t p = rgbAt(picture, cx + dx, cy + dy);
                for (int c = 0; c < 3; ++c) {
                    int v = static_cast<int>((p >> (16 - 8 * c)) & 255);
                    low[c] = std::min(low[c], v);
                    high[c] = std::max(high[c], v);
                }
            }
        return high[0] - low[0] <= 16 && high[1] - low[1] <= 16 && high[2] - low[2] <= 16;
    };
    for (int radius = 0; radius <= 60; radius += 6)
        for (int dy = -radius; dy <= radius; dy += 6)
            for (int dx = -radius; dx <= radius; dx += 6)
                if ((std::abs(dx) == radius || std::abs(dy) == radius) && isFlat(x + dx, y + dy))
                    return { double(x + dx), double(y + dy) };
    return { double(x), double(y) };
}

// The mean colour of a picture over a layout's background picture
// ("back<n>" or "front<n>"), sampled on a grid.
uint32_t meanColour(const gfx::Image& picture)
{
    long sum[3] {};
    int count = 0;
    for (int y = 0; y < picture.pixelHeight(); y += 8)
        for (int x = 0; x < picture.pixelWidth(); x += 8, ++count) {
            uint32_t p = picture.pixelARGB(x, y);
            for (int c = 0; c < 3; ++c)
                sum[c] += (p >> (16 - 8 * c)) & 255;
        }
    if (count == 0)
        return 0;
    return (uint32_t(sum[0] / count) << 16) | (uint32_t(sum[1] / count) << 8) | uint32_t(sum[2] / count);
}

// Whether the texts the journey reads off the exports can stand out from
// their layout's background at all: some designed layouts draw their texts in
// the background's own colour (black on black), which no reader can see.
bool textsStandOut(const FrontCardItems& layout)
{
    auto farFrom = [](std::optional<gfx::Color> colour, uint32_t ground) {
        if (!colour)
            return true;
        uint32_t text = colour->premultipliedARGB32();
        int most = 0;
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int((text >> (8 * c)) & 255) - int((ground >> (8 * c)) & 255)));
        return most > 90;
    };
    auto back = templates::bundleImage("back" + layout.bgTemplateName.value_or(""), "jpg");
    auto front = templates::bundleImage("front" + layout.bgTemplateName.value_or(""), "jpg");
    if (back.isNull() || front.isNull())
        return true;
    uint32_t backGround = meanColour(back), frontGround = meanColour(front);
    return farFrom(layout.secondaryTxtColor, backGround) && farFrom(layout.extraTxtColor, backGround)
        && farFrom(layout.companyColor, frontGround) && farFrom(layout.sloganColor, frontGround);
}

// How many pixels inside the box of the label showing `text` on an exported
// side differ clearly from the layout's background picture there: the
// label's letters, when nothing covers them. The box and the background are
// read from the saved side; the export is the side's flat picture scaled.
int textPixels(const fs::path& sideFolder, const gfx::Image& exported, const std::string& text)
{
    auto flat = gfx::Image::fromFile(sideFolder / "flat.png");
    auto contents = cardside::read(sideFolder);
    const CardSideLayerContents* background = nullptr;
    std::optional<TextLabelAttributes> label;
    for (auto& layer : contents.layers) {
        if (layer.record->layerName == "Brand" && layer.image && layer.attributes)
            background = &layer;
        if (layer.label && layer.label->text == text)
            label = layer.label;
    }
    if (flat.isNull() || !background || !label || exported.isNull())
        return -1;
    double sx = exported.pixelWidth() / double(flat.pixelWidth()), sy = exported.pixelHeight() / double(flat.pixelHeight());
    const auto& picture = background->image;
    auto box = label->viewBounds.size;
    int changed = 0;
    for (int y = int((label->viewCenter.y - box.height / 2) * sy); y < int((label->viewCenter.y + box.height / 2) * sy); ++y)
        for (int x = int((label->viewCenter.x - box.width / 2) * sx); x < int((label->viewCenter.x + box.width / 2) * sx); ++x) {
            if (x < 0 || y < 0 || x >= exported.pixelWidth() || y >= exported.pixelHeight())
                continue;
            uint32_t shown = exported.pixelARGB(x, y);
            uint32_t under = picture.pixelARGB(x * picture.pixelWidth() / exported.pixelWidth(), y * picture.pixelHeight() / exported.pixelHeight());
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(int((shown >> (8 * c)) & 255) - int((under >> (8 * c)) & 255)));
            changed += most > 90;
        }
    return changed;
}

struct Journey {
    const char* profile;
    CardSize size;
    // The premade layout (its row in the table) a single-layout journey builds.
    int layout { -1 };
};

class NewCardJourney : public ::testing::TestWithParam<Journey> {
protected:
    void SetUp() override
    {
        // Observers a screen of an earlier test left behind would see this test's keys too.
        testsupport::resetAppSingletons();
        // A machine that never ran the program: no user defaults file (an
        // earlier journey wrote its form values and first-launch flags there)
        // and no documents.
        base::UserDefaults::resetStandard();
        std::error_code ignored;
        fs::remove(base::UserDefaults::standardFile(), ignored);
        fs::remove_all(base::FileManager::defaultManager().documentsDirectory(), ignored);
        ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam().profile));
    }
    void TearDown() override
    {
        ui::Application::shared().setDelegate(nullptr);
        if (delegate)
            delegate->setWindow(nullptr);
        if (window)
            window->setHidden(true);
        window.reset();
        home.reset();
        host.runUntilIdle();
        testsupport::releaseAppSingletons();
    }

    std::string name() const
    {
        return std::string("journey-") + GetParam().profile + (GetParam().size == CardSize::EU ? "-eu" : "-us")
            + (GetParam().layout >= 0 ? "-layout-" + std::to_string(GetParam().layout) : "");
    }
    void screenshot(const std::string& step) { host.writeScreen(testsupport::artifactPath(name() + "-" + step + ".png")); }
    void keep(const fs::path& file, const std::string& as)
    {
        std::error_code ignored;
        fs::copy_file(file, testsupport::artifactPath(name() + "-" + as), fs::copy_options::overwrite_existing, ignored);
    }

    // Starts the program as main() does, on a machine that never ran it.
    void launch()
    {
        registerAppStoryboards();
        window = ui::Window::create();
        window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
        delegate = QVAppDelegate::create();
        delegate->setWindow(window);
        auto& application = ui::Application::shared();
        application.setDelegate(delegate);
        application.launch();
        window->makeKeyAndVisible();
        host.advance(0.5);
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
        home = std::dynamic_pointer_cast<QVDrawingsViewController>(navigation ? navigation->topViewController() : window->rootViewController());
    }

    void tap(const std::shared_ptr<ui::View>& view, double settle = 1)
    {
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->isHidden());
        host.tap(view->convertPoint(view->bounds().center(), nullptr));
        host.advance(settle);
    }
    void type(const std::shared_ptr<kit::FloatingLabelTextField>& field, const std::string& text)
    {
        tap(field, 0.1);
        host.typeText(text);
        host.advance(0.1);
        EXPECT_EQ(field->text(), text);
    }
    // The nine contact values, as the user types them, with this company.
    void typeTheForm(const char* company)
    {
        type(home->wizard().form.nameTextfield, kName);
        type(home->wizard().form.titleTextfield, kTitle);
        type(home->wizard().form.companyTextfield, company);
        type(home->wizard().form.sloganTextfield, kSlogan);
        type(home->wizard().form.telephoneTextfield, kTelephone);
        type(home->wizard().form.locationTextfield, kLocation);
        type(home->wizard().form.emailTextfield, kEmail);
        type(home->wizard().form.urlTextfield, kURL);
        type(home->wizard().form.extraTextfield, kExtra);
    }
    std::shared_ptr<ui::ViewController> presented() const
    {
        if (auto shown = home->presentedViewController())
            return shown;
        return window->rootViewController()->presentedViewController();
    }
    // Lets the clock run until `done` holds, at most `seconds`.
    template<typename Done>
    bool advanceUntil(Done done, double seconds)
    {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (done())
                return true;
            host.advance(0.1);
        }
        return done();
    }
    // Runs the main loop until no background block is left: the print job,
    // the saved mail and the photo folder are written by worker threads, and
    // runUntilIdle waits for them however slow the machine is.
    void finishBackgroundWork()
    {
        host.runUntilIdle();
        ASSERT_EQ(base::WorkerPool::shared().inFlight(), 0u) << "background work never finished";
    }
    void buildLayout(const char* company);
    bool mockupInPlace() const { return !home->wizard().mockup.mockupView->isHidden() && home->wizard().mockup.mockupView->center() == home->view()->bounds().center(); }
    fs::path project() const { return base::FileManager::defaultManager().documentsDirectory() / "drawings" / home->wizard().newCard.newLogoID; }

    // Opens a side from the mockup with `button`, runs `edit` in the editor
    // and leaves through the editor's save button; the side's picture changes.
    template<typename Edit>
    void editSide(const std::shared_ptr<ui::Button>& button, const std::string& side, Edit edit)
    {
        auto flat = project() / side / "flat.png";
        auto before = readFile(flat);
        ASSERT_FALSE(before.empty()) << flat;
        // The mockup's scroll view waits to see whether a tap is a double tap.
        tap(button, 0.6);
        auto editor = home->wizard().editScreen;
        ASSERT_TRUE(editor);
        ASSERT_TRUE(advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10));
        host.advance(0.5);
        edit(*editor);
        host.advance(0.5);
        EXPECT_TRUE(editor->sideState().didUserMakeChanges) << side;
        screenshot("edit-" + side);
        auto save = editor->panels().saveTabButton();
        ASSERT_TRUE(save);
        tap(save, 1.5);
        finishBackgroundWork();
        EXPECT_FALSE(home->wizard().editScreen);
        EXPECT_TRUE(readFile(flat) != before) << side << " was not saved";
        host.advance(5); // the mockup's buttons wait after every hand-off
    }

    // Taps the share button and checks the pair it wrote.
    std::vector<fs::path> exportPair(const std::shared_ptr<ui::Button>& button, CardImageFormat format)
    {
        std::vector<fs::path> written;
        tap(button, 1.5);
        finishBackgroundWork();
        auto size = GetParam().size;
        for (auto side : { CardSide::Front, CardSide::Back }) {
            auto path = project() / sideFolderName(side) / exportFileName(side, format, size);
            written.push_back(path);
            keep(path, path.filename().string());
        }
        if (auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented())) {
            EXPECT_EQ(sheet->items().size(), 2u);
            tap(sheet->cancelButton());
        }
        // The rating prompt comes once the sheet has closed.
        if (auto prompt = sys::StoreReviewController::shared().prompt()) {
            prompt->dismiss(false);
            host.advance(0.5);
        }
        return written;
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<QVAppDelegate> delegate;
    std::shared_ptr<QVDrawingsViewController> home;
};

TEST_P(NewCardJourney, FromTheFormToEveryExport)
{
    const auto size = GetParam().size;
    const auto card = cardSizeSpec(size);
    launch();
    ASSERT_TRUE(home);
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("HasLaunchedOnce"));
    host.advance(5); // the intro
    screenshot("01-home");

    typeTheForm(kCompany);
    screenshot("02-form");
    tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("nameTextfieldString").value_or(""), kName);
    ASSERT_TRUE(mockupInPlace() == false);
    ASSERT_EQ(home->wizard().templatePicker.logoPickerView->center(), home->view()->bounds().center());

    if (size == CardSize::EU) {
        tap(home->wizard().templatePicker.sizeSwitch, 1);
        EXPECT_TRUE(home->wizard().pickerState.sizeSwitchEUBool);
    }
    screenshot("03-picker");

    // The back of the first layout on screen that carries a QR code and a
    // background design, the layouts whose texts and code must show over a picture.
    auto grid = home->wizard().templatePicker.logoCollectionPicker.lock();
    ASSERT_TRUE(grid);
    std::optional<gfx::Point> back;
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    for (int swipe = 0; swipe < 16 && !back; ++swipe) {
        for (int item = 1; item < home->wizard().pickerState.projectShowing && !back; item += 2) {
            auto cell = grid->cellForItem({ 0, item });
            if (!cell)
                continue;
            const auto& layout = home->wizard().pickerState.frontCardItems[static_cast<size_t>(item / 2)];
            auto visible = grid->convertRect(cell->frame(), nullptr).intersection(grid->convertRect(grid->bounds(), nullptr));
            // The swipes do not stop on whole cells: a cell mostly on screen is tapped where it shows.
            if (visible.width() >= cell->frame().width() * 0.6 && visible.height() >= cell->frame().height() * 0.6
                && !layout.qrTemplate.value_or("").empty() && !layout.bgTemplateName.value_or("").empty()
                && textsStandOut(layout))
                back = visible.center();
        }
        if (back)
            break;
        // Shuffled layouts: swipe on until one shows.
        auto centre = grid->convertPoint(grid->bounds().center(), nullptr);
        double step = pad ? grid->bounds().height() * 0.6 : grid->bounds().width() * 0.6;
        host.drag(centre, pad ? gfx::Point { centre.x, centre.y - step } : gfx::Point { centre.x - step, centre.y }, 10, 0.5);
        host.advance(2);
    }
    ASSERT_TRUE(back) << "no layout with a QR code and a background among the first on screen";
    host.tap(*back);
    host.advance(0.6);
    EXPECT_FALSE(home->view()->window()->isUserInteractionEnabled());
    ASSERT_TRUE(advanceUntil([&] { return mockupInPlace() && home->view()->window()->isUserInteractionEnabled(); }, 40));
    ASSERT_FALSE(home->wizard().newCard.newLogoID.empty());
    EXPECT_TRUE(fs::exists(project() / "Front" / "flat.png"));
    EXPECT_TRUE(fs::exists(project() / "Back" / "flat.png"));
    screenshot("04-mockup-hint");
    host.advance(6); // the rotate hint plays four times
    screenshot("04-mockup");
    // Both sides as the layout filled them, before any edit, each with
    // every text of the form that it carries.
    keep(project() / "Front" / "flat.png", "filled-front.png");
    keep(project() / "Back" / "flat.png", "filled-back.png");
    for (auto [side, texts] : { std::pair { "Front", std::vector<std::string> { kCompany, kSlogan } },
             std::pair { "Back", std::vector<std::string> { kName, kTitle, kTelephone, kLocation, kEmail, kURL, kExtra } } }) {
        std::vector<std::string> saved;
        for (auto& layer : cardside::read(project() / side).layers) {
            if (layer.label && layer.label->text)
                saved.push_back(*layer.label->text);
        }
        std::sort(saved.begin(), saved.end());
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(saved, texts) << side;
    }

    // The front gets the contact's QR code from the mockup's add-QR button;
    // the back is opened to edit and its layout's code moved a little. A
    // finger moves each code before the side is saved.
    auto addQRCode = [&](bool front) {
        return [&, front](QVDrawingViewController& editor) {
            EXPECT_EQ(editor.sideState().isFrontCardProject, front);
            auto qr = std::find_if(editor.layerStack().layers.begin(), editor.layerStack().layers.end(), [](const auto& layer) { return layer->layerName == "QR"; });
            ASSERT_NE(qr, editor.layerStack().layers.end());
            auto view = (*qr)->imageView;
            auto from = view->convertPoint(view->bounds().center(), nullptr);
            if (!front) {
                // The layout's own code is not the active layer: a tap selects it first.
                host.tap(from);
                host.advance(0.5);
            }
            host.drag(from, { from.x - 10, from.y + 6 }, 10, 0.3);
        };
    };
    editSide(home->wizard().mockup.mockupFrontAddQRBTN, "Front", addQRCode(true));
    editSide(home->wizard().mockup.mockupBackEditBTN, "Back", addQRCode(false));
    screenshot("05-mockup-edited");

    tap(home->wizard().mockup.mockupNextBTN, 2);
    ASSERT_FALSE(home->wizard().finalScreen.finalView->isHidden());
    EXPECT_EQ(home->wizard().exportCardSize(), size);
    screenshot("06-final");

    auto pngs = exportPair(home->wizard().finalScreen.download3BTN, CardImageFormat::PNG);
    auto jpegs = exportPair(home->wizard().finalScreen.download4BTN, CardImageFormat::JPEG);
    for (const auto& path : { pngs[0], pngs[1], jpegs[0], jpegs[1] }) {
        auto image = gfx::Image::fromFile(path);
        ASSERT_FALSE(image.isNull()) << path;
        EXPECT_EQ(image.pixelWidth(), card.width) << path;
        EXPECT_EQ(image.pixelHeight(), card.height) << path;
    }
    EXPECT_EQ(readFile(jpegs[0]).substr(0, 3), "\xff\xd8\xff");
    // The back's code, read from the exported files, is the form's contact:
    // the layout's own code on the back, the one added from the mockup on the front.
    EXPECT_EQ(decodeQR(gfx::Image::fromFile(pngs[1])), kExpectedVCard);
    EXPECT_EQ(decodeQR(gfx::Image::fromFile(jpegs[1])), kExpectedVCard);
    EXPECT_EQ(decodeQR(gfx::Image::fromFile(pngs[0])), kExpectedVCard);
    // The form's texts show on the exported sides, over the layout's background.
    for (auto [side, image, texts] : { std::tuple { "Front", pngs[0], std::vector<std::string> { kCompany, kSlogan } },
             std::tuple { "Back", pngs[1], std::vector<std::string> { kName, kTitle, kEmail } } }) {
        auto exported = gfx::Image::fromFile(image);
        for (const auto& text : texts)
            EXPECT_GT(textPixels(project() / side, exported, text), 100) << side << ": " << text;
    }

    // Print: an A4 PDF, a page of ten cards per side.
    auto pdf = testsupport::artifactPath(name() + "-print.pdf");
    fs::remove(pdf);
    sys::PrintInteractionController::shared().setDestination(std::make_shared<sys::PdfFileDestination>(pdf));
    tap(home->wizard().finalScreen.download1BTN, 1.5);
    auto panel = sys::PrintInteractionController::shared().panel();
    ASSERT_TRUE(panel);
    screenshot("07-print");
    tap(panel->printButton(), 2);
    finishBackgroundWork();
    auto pages = pdfImages(readFile(pdf));
    ASSERT_EQ(pages.size(), 2u);
    auto front = gfx::Image::fromFile(pngs[0]);
    auto backImage = gfx::Image::fromFile(pngs[1]);
    for (size_t page = 0; page < 2; ++page) {
        const auto& sheet = pages[page];
        ASSERT_EQ(sheet.width, 2480);
        ASSERT_EQ(sheet.height, 3508);
        const auto& source = page == 0 ? front : backImage;
        auto rects = printSheetCardRects({ double(card.width), double(card.height) });
        ASSERT_EQ(rects.size(), 10u);
        for (const auto& rect : rects) {
            // Inside, the card's own pixels (a small patch, averaged, so that
            // the sub-pixel placement does not matter); just outside, the bare sheet.
            for (auto [fx, fy] : { std::pair { 0.25, 0.3 }, { 0.5, 0.5 }, { 0.8, 0.7 } }) {
                auto spot = flatSpotNear(source, static_cast<int>(card.width * fx), static_cast<int>(card.height * fy));
                int cx = static_cast<int>(spot.x), cy = static_cast<int>(spot.y);
                int x = static_cast<int>(rect.origin.x + rect.width() * cx / card.width);
                int y = static_cast<int>(rect.origin.y + rect.height() * cy / card.height);
                EXPECT_TRUE(near(patchAverage([&](int dx, int dy) { return sheet.rgbAt(x + dx, y + dy); }),
                    patchAverage([&](int dx, int dy) { return rgbAt(source, cx + dx, cy + dy); }), 24))
                    << "page " << page << " card at " << rect.origin.x << "," << rect.origin.y;
            }
            EXPECT_EQ(sheet.alphaAt(static_cast<int>(rect.origin.x) - 4, static_cast<int>(rect.midY())), 0);
            EXPECT_EQ(sheet.alphaAt(static_cast<int>(rect.midX()), static_cast<int>(rect.maxY()) + 4), 0);
        }
    }

    // Mail, with no mail program on the desktop: a saved message.
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    auto bin = testsupport::homeDirectory() / ("no-mail-" + name());
    fs::create_directories(bin);
    setenv("PATH", bin.c_str(), 1);
    tap(home->wizard().finalScreen.download2BTN, 1.5);
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(presented());
    ASSERT_TRUE(composer);
    screenshot("08-mail");
    tap(composer->sendButton(), 1);
    finishBackgroundWork();
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_FALSE(composer->savedMessagePath().empty());
    keep(composer->savedMessagePath(), "mail.eml");
    auto message = readFile(composer->savedMessagePath());
    auto parsed = parseMail(std::vector<uint8_t>(message.begin(), message.end()));
    ASSERT_TRUE(parsed.valid);
    EXPECT_EQ(parsed.subject, "My Business Card");
    ASSERT_EQ(parsed.parts.size(), 3u);
    EXPECT_EQ(parsed.parts[1].fileName, "businessCardFront.png");
    EXPECT_EQ(parsed.parts[1].mimeType, "image/png");
    EXPECT_EQ(parsed.parts[2].fileName, "businessCardBack.png");
    auto mailedBack = gfx::Image::decode(std::span<const uint8_t>(parsed.parts[2].bytes));
    ASSERT_FALSE(mailedBack.isNull());
    EXPECT_EQ(mailedBack.pixelWidth(), card.width);
    EXPECT_EQ(decodeQR(mailedBack), kExpectedVCard);
    if (auto shown = presented())
        shown->dismiss(false);
    host.advance(1);

    // JPEG to the photo folder: both sides land there as files.
    auto photos = sys::PhotoLibrary::shared().fetchAssets().size();
    tap(home->wizard().finalScreen.download5BTN, 2);
    finishBackgroundWork();
    host.advance(1);
    finishBackgroundWork();
    auto assets = sys::PhotoLibrary::shared().fetchAssets();
    ASSERT_EQ(assets.size(), photos + 2);
    for (size_t i = photos; i < assets.size(); ++i) {
        auto image = gfx::Image::fromFile(assets[i].path);
        ASSERT_FALSE(image.isNull()) << assets[i].path;
        EXPECT_EQ(image.pixelWidth(), card.width);
        keep(assets[i].path, "photo-" + std::to_string(i - photos + 1) + assets[i].path.extension().string());
    }
    if (auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented()))
        tap(sheet->cancelButton());

    // The project folder as it stands after the journey.
    std::error_code ignored;
    auto kept = testsupport::artifactPath(name() + "-project");
    fs::remove_all(kept, ignored);
    fs::copy(project(), kept, fs::copy_options::recursive, ignored);
    EXPECT_FALSE(ignored) << ignored.message();
}

// One layout's front built through the picker with a long company name.
class LayoutFront : public NewCardJourney { };

// Builds both sides of the layout of this journey's row through the picker,
// with the form typed with `company`.
void NewCardJourney::buildLayout(const char* company)
{
    const int row = GetParam().layout;
    launch();
    ASSERT_TRUE(home);
    host.advance(5); // the intro
    typeTheForm(company);
    tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);

    // The picker shows the layouts shuffled: this user meets the layout first.
    auto table = templates::premadeLayouts();
    ASSERT_LT(size_t(row), table.size());
    auto& shown = home->wizard().pickerState.frontCardItems;
    auto wanted = std::find_if(shown.begin(), shown.end(), [&](const auto& layout) { return layout.place == table[size_t(row)].place; });
    ASSERT_NE(wanted, shown.end());
    std::rotate(shown.begin(), wanted, wanted + 1);
    auto grid = home->wizard().templatePicker.logoCollectionPicker.lock();
    ASSERT_TRUE(grid);
    grid->reloadData();
    grid->scrollToItem({ 0, 0 }, ui::CollectionViewScrollPosition::Left, false);
    host.advance(1);
    auto front = grid->cellForItem({ 0, 0 });
    ASSERT_TRUE(front);
    tap(front, 0.6);
    ASSERT_TRUE(advanceUntil([&] { return mockupInPlace() && home->view()->window()->isUserInteractionEnabled(); }, 40));
}

TEST_P(LayoutFront, ALongCompanyNameFitsItsBoxOnTheSavedFront)
{
    const char* const company = "Acme; Sons, Ltd";
    const int row = GetParam().layout;
    auto table = templates::premadeLayouts();
    buildLayout(company);
    if (HasFatalFailure())
        return;
    keep(project() / "Front" / "flat.png", "saved-front.png");

    // The company's label lies on the card, no wider than the layout's box.
    auto flat = gfx::Image::fromFile(project() / "Front" / "flat.png");
    ASSERT_FALSE(flat.isNull());
    double cardWidth = flat.size().width;
    double box = table[size_t(row)].companySize->width * cardWidth / cardUnitsWide;
    bool found = false;
    for (auto& layer : cardside::read(project() / "Front").layers) {
        if (!layer.label || layer.label->text != company)
            continue;
        found = true;
        const auto& label = *layer.label;
        double left = label.viewCenter.x - label.viewBounds.width() / 2;
        double right = label.viewCenter.x + label.viewBounds.width() / 2;
        EXPECT_GE(left, 0) << "the company runs off the card's left edge";
        EXPECT_LE(right, cardWidth) << "the company runs off the card's right edge";
        // The label is the text's width plus its insets (54 points).
        EXPECT_LE(label.viewBounds.width() - 54, box + 1) << "the company is wider than its box";
    }
    EXPECT_TRUE(found) << "no company label on the saved front";
}

// One layout's back built through the picker.
class LayoutBack : public NewCardJourney { };

// On the saved back no text runs into the QR code, however far the code grew
// to stay legible, and the title does not run into the address.
TEST_P(LayoutBack, TheTextsStayClearOfEachOtherAndOfTheCode)
{
    buildLayout(kCompany);
    if (HasFatalFailure())
        return;
    keep(project() / "Back" / "flat.png", "saved-back.png");
    std::vector<std::pair<std::string, gfx::Rect>> texts;
    std::optional<gfx::Rect> code;
    for (auto& layer : cardside::read(project() / "Back").layers) {
        if (layer.record->layerName == "QR" && layer.attributes) {
            auto& a = *layer.attributes;
            code = gfx::Rect { a.center.x - a.bounds.width() / 2, a.center.y - a.bounds.height() / 2, a.bounds.width(), a.bounds.height() };
        }
        if (!layer.label || !layer.label->text || layer.label->text->empty())
            continue;
        auto& label = *layer.label;
        if (label.viewCenter.x > 4000)
            continue; // parked off the card
        texts.emplace_back(*label.text, gfx::Rect { label.viewCenter.x - label.labelBounds.width() / 2,
                                            label.viewCenter.y - label.labelBounds.height() / 2, label.labelBounds.width(), label.labelBounds.height() });
    }
    ASSERT_TRUE(code) << "no QR code on the saved back";
    ASSERT_GE(texts.size(), 5u);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_FALSE(texts[i].second.intersects(*code)) << "\"" << texts[i].first << "\" runs into the QR code";
    // The title shares its row with the address: they must stand apart.
    auto rectOf = [&](const char* text) {
        auto found = std::find_if(texts.begin(), texts.end(), [&](auto& t) { return t.first == text; });
        return found == texts.end() ? gfx::Rect {} : found->second;
    };
    EXPECT_FALSE(rectOf(kTitle).intersects(rectOf(kLocation))) << "the title runs into the address";
}

// One front of a layout that names the Zapf Dingbats symbol face for its
// company and slogan, built through the picker.
class SymbolFaceLayoutFront : public NewCardJourney { };

// The saved company and slogan are drawn in letters, in the layout's
// contact face, not as rows of symbols.
TEST_P(SymbolFaceLayoutFront, TheCompanyAndSloganAreSavedInTheContactFace)
{
    buildLayout(kCompany);
    if (HasFatalFailure())
        return;
    auto table = templates::premadeLayouts();
    const auto& layout = table[size_t(GetParam().layout)];
    ASSERT_EQ(layout.companyFontName, "ZapfDingbatsITC");
    std::set<std::string> found;
    for (auto& layer : cardside::read(project() / "Front").layers) {
        if (!layer.label || !layer.label->text)
            continue;
        const auto& label = *layer.label;
        if (*label.text != kCompany && *label.text != kSlogan)
            continue;
        found.insert(*label.text);
        ASSERT_TRUE(label.font) << *label.text;
        EXPECT_EQ(label.font->fontName, *layout.extraTxtFontName) << "\"" << *label.text << "\" is drawn in another face";
        auto face = gfx::FontMap::shared().resolve(label.font->fontName);
        ASSERT_TRUE(face);
        EXPECT_NE(face->styleClass(), gfx::FontStyleClass::Symbol) << "\"" << *label.text << "\" is drawn as symbols";
    }
    EXPECT_EQ(found, (std::set<std::string> { kCompany, kSlogan }));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SymbolFaceLayoutFront,
    ::testing::Values(Journey { "iphone-x", CardSize::US, 24 }, Journey { "iphone-x", CardSize::US, 67 }),
    [](const auto& info) { return "Layout" + std::to_string(info.param.layout); });

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutBack,
    ::testing::Values(Journey { "iphone-x", CardSize::US, 0 }, Journey { "iphone-x", CardSize::US, 115 },
        Journey { "iphone-x", CardSize::US, 138 }),
    [](const auto& info) { return "Layout" + std::to_string(info.param.layout); });

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutFront,
    ::testing::Values(Journey { "iphone-x", CardSize::US, 0 }, Journey { "iphone-x", CardSize::US, 32 },
        Journey { "iphone-x", CardSize::US, 39 }, Journey { "iphone-x", CardSize::US, 138 }),
    [](const auto& info) { return "Layout" + std::to_string(info.param.layout); });

INSTANTIATE_TEST_SUITE_P(Sizes, NewCardJourney,
    ::testing::Values(Journey { "iphone-x", CardSize::US }, Journey { "ipad-pro-11", CardSize::EU }),
    [](const auto& info) { return std::string(info.param.size == CardSize::EU ? "TabletEU" : "PhoneUS"); });

}

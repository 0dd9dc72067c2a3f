// The premade project every new card starts from, as the program ships it:
// its placeholder layers, and a copy of it filled from a layout by a real
// editor, so the layout's texts and QR code show on top of its background.
#include "storage/CardProjectPaths.h"
#include "editor/EditorPanels.h"
#include "storage/CardSideReader.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"

#include "editor/QVDrawingViewController.h"
#include "editor/EditorQRPanel.h"
#include "editor/text/QVStickerLabelView.h"

#include "platform/base/Bundle.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/QRDecoding.h"
#include "tests/support/FirstPremadeLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

// The folder name under which SetUp copies the shipped project, and the drawing id by which
// OpenSide opens it. The two must stay equal or the editor would not find the copy.
const char* const kProject = "5A4B3C2D-1E0F-4A9B-8C7D-6E5F4A3B2C1D";
// Goes into the QR code and is compared byte for byte with what is decoded from the picture, so
// the accented letters must survive as UTF-8.
const char* const kVCard = "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8:Zoë Ångström\nEND:VCARD";

// The shipped project folder, as the running program finds it.
fs::path shippedEmptyProject()
{
    // Asks for a file inside the project, then climbs two levels, from layers.txt to Back and from
    // Back to the project folder. A missing resource gives an empty path, which the callers check
    // first.
    auto list = base::Bundle::main().pathForResource("layers.txt", "", "Logo Preview Projects/Empty Project/Back");
    return list ? list->parent_path().parent_path() : fs::path();
}

struct Placeholder {
    std::string kind;
    std::string word;  // the label's text; empty for a picture layer
};

// Keeps the order in which the side is read, which the test below takes as topmost first. A label
// without text and a layer without a label both give an empty word.
std::vector<Placeholder> placeholdersOf(const fs::path& side)
{
    std::vector<Placeholder> found;
    for (auto& layer : cardside::read(side).layers)
        found.push_back({ layer.record->layerName, layer.label && layer.label->text ? *layer.label->text : "" });
    return found;
}

TEST(ShippedPremadeProject, HoldsOnePlaceholderPerLayoutPartWithTheBackgroundAtTheBottom)
{
    auto project = shippedEmptyProject();
    ASSERT_FALSE(project.empty()) << "no \"Logo Preview Projects/Empty Project\" among the resources";
    auto front = placeholdersOf(project / "Front");
    auto back = placeholdersOf(project / "Back");
    auto expect = [](const std::vector<Placeholder>& side, const std::vector<Placeholder>& wanted) {
        // This ASSERT leaves only the lambda, not the test. It keeps the loop from indexing past
        // the shorter list.
        ASSERT_EQ(side.size(), wanted.size());
        for (size_t i = 0; i < side.size(); ++i) {
            EXPECT_EQ(side[i].kind, wanted[i].kind) << i;
            EXPECT_EQ(side[i].word, wanted[i].word) << i;
        }
    };
    // Topmost first: the texts over the pictures, the background lowest.
    expect(front, { { "Text", "company" }, { "Text", "slogan" }, { "Vector", "" }, { "Wallpaper", "" } });
    expect(back, { { "Text", "name" }, { "Text", "title" }, { "Text", "telephone" }, { "Text", "location" }, { "Text", "email" },
                     { "Text", "url" }, { "Text", "extra" }, { "QR", "" }, { "Wallpaper", "" } });
    // An unfilled placeholder restores off the card, where a save drops it.
    for (auto side : { "Front", "Back" }) {
        for (auto& layer : cardside::read(project / side).layers) {
            if (layer.label) {
                EXPECT_EQ(layer.label->viewCenter, premadefilling::kParkingPoint) << *layer.label->text;
            }
        }
    }
    // The blank card pictures the template previews draw on.
    EXPECT_TRUE(fs::exists(project / "Front" / "flat.png"));
    EXPECT_TRUE(fs::exists(project / "Front" / "flatEU.png"));
}

// Gives the editor a card size to work with and keeps the size it sets back. The other answers are
// fixed and the other calls do nothing.
class Delegate : public QVDrawingViewControllerDelegate {
public:
    Delegate(double width, double height)
        : m_width(width)
        , m_height(height)
    {
    }
    double projectWidthValue() const override { return m_width; }
    void setProjectWidthValue(double value) override { m_width = value; }
    double projectHeightValue() const override { return m_height; }
    void setProjectHeightValue(double value) override { m_height = value; }
    bool isProjectCustomSized() const override { return false; }
    void setIsProjectCustomSized(bool) override { }
    bool isProjectWhiteBackground() const override { return false; }
    void setIsProjectWhiteBackground(bool) override { }
    std::optional<gfx::Color> projectBackgroundColor() const override { return gfx::Color::white(); }
    void setProjectBackgroundColor(std::optional<gfx::Color>) override { }
    void closeEditView() override { }
    void updateMockupImage() override { }
    void continueProjectCreating() override { }
    void finishProjectCreating() override { }

private:
    double m_width, m_height;
};

// A card as the wizard builds it: the project in template units, the card
// view a third of it.
struct Card {
    const char* name;
    double width, height;
};
const Card kUSCard { "US", 5950, 3400 };
const Card kEUCard { "EU", 5253, 3400 };

// One side of the card open in an editor. The constructor sets up views, delegate, id and side but
// loads nothing: a test first fills in the layout if it wants one, then calls loadDrawing() and
// settle(), and only then looks at layers and pixels.
struct OpenSide {
    std::shared_ptr<QVDrawingViewController> editor = QVDrawingViewController::create();
    std::shared_ptr<ui::View> main, container;
    std::shared_ptr<Delegate> delegate;

    OpenSide(const Card& card, bool front)
    {
        // Rounded to whole points: 5950 × 3400 gives 1983 × 1133, and 5253 × 3400 gives 1751 ×
        // 1133.
        gfx::Rect frame { 0, 0, std::round(card.width / 3), std::round(card.height / 3) };
        main = ui::View::create(frame);
        container = ui::View::create(frame);
        main->addSubview(container);
        delegate = std::make_shared<Delegate>(card.width, card.height);
        editor->panels().outlets().layerContainerView = container;
        editor->panels().outlets().layerContainerViewMain = main;
        editor->delegate = delegate;
        editor->sideState().drawingID = kProject;
        editor->sideState().isFrontCardProject = front;
    }

    // Returns the first label whose text matches exactly, passing over labels without a text view.
    // Null means no match, which the front test relies on to show that "company" and "slogan" are
    // gone.
    std::shared_ptr<QVStickerLabelView> label(const std::string& text) const
    {
        for (auto& label : editor->layerStack().labels) {
            if (label->labelTextView && label->labelTextView->text() == text)
                return label;
        }
        return nullptr;
    }
    // The position among the container's subviews, where a later view is drawn over an earlier
    // one. A view that is not there gives the number of subviews, one past the last index.
    size_t depth(const std::shared_ptr<ui::View>& view) const
    {
        auto& views = container->subviews();
        return static_cast<size_t>(std::find(views.begin(), views.end(), view) - views.begin());
    }
    std::shared_ptr<QVDrawingLayer> layerNamed(const std::string& kind) const
    {
        for (auto& layer : editor->layerStack().layers) {
            if (layer->layerName == kind)
                return layer;
        }
        return nullptr;
    }
    // How many pixels of the label's frame change when it is hidden: the
    // label shows only when nothing lies over it.
    int visiblePixels(const std::shared_ptr<QVStickerLabelView>& label) const
    {
        // The label must be hidden only between the two pictures and shown again afterwards, since
        // later checks and the save use the same editor.
        auto with = editor->renderCardImage();
        label->setHidden(true);
        auto without = editor->renderCardImage();
        label->setHidden(false);
        // Clipped to the container so that the loop does not ask for pixels beyond the card's
        // edges.
        auto frame = label->frame().intersection(container->bounds());
        int changed = 0;
        for (int y = static_cast<int>(frame.minY()); y < static_cast<int>(frame.maxY()); ++y)
            for (int x = static_cast<int>(frame.minX()); x < static_cast<int>(frame.maxX()); ++x)
                changed += with.pixelARGB(x, y) != without.pixelARGB(x, y);
        return changed;
    }
};

// Row 0 of the layout table, with the form's texts and the preview's sizes.
void fillFront(QVDrawingViewController& e)
{
    // Both settings are needed for the layout to be applied: isFillingPremadeLayout() is false
    // without its flag and false for an ordinary layout.
    e.sideState().isNewProject = true;
    e.premade = testsupport::firstPremadeLayout("Café Ørsted");
}

void fillBack(QVDrawingViewController& e)
{
    e.sideState().isNewProject = true;
    e.premade.bgTemplateName = "back1";
    auto& qr = e.qrPanel().qrCode();
    qr.qrTemplate = "temp1";
    // Shifted left to 2230. The 1200-wide code then spans 1630 to 2830, clear of the text boxes,
    // which are 2500 wide around 4200 and start at 2950.
    qr.qrCenter = { 5230 - 3000, 1680 };
    qr.qrSize = { 1200, 1200 };
    qr.qrCodeText = kVCard;
    e.premade.extraTxtFontName = "Verdana";
    e.premade.extraTxtSize = { 2500, 500 };
    e.premade.secondaryTxtColor = gfx::Color::white();
    e.premade.extraTxtColor = gfx::Color::white();
    e.premade.nameText = "Zoë Ångström";
    e.premade.nameTxtFontSize = 200;
    e.premade.nameCenter = { 4200, 1000 };
    e.premade.titleText = "Designer";
    e.premade.titleTxtFontSize = 160;
    e.premade.titleCenter = { 4200, 1400 };
    e.premade.emailText = "zoe@example.com";
    e.premade.emailTxtFontSize = 160;
    e.premade.emailCenter = { 4200, 2200 };
    // telephone, location, url and extra stay empty: their placeholders park.
}

class FilledPremadeCopy : public ::testing::TestWithParam<Card> {
protected:
    void SetUp() override
    {
        // Each test starts from a fresh drawings folder and reset settings, so nothing saved by an
        // earlier one is opened. The folder has to exist again before the copy, and the copy must
        // be recursive to bring Front and Back along.
        fs::remove_all(cardpaths::drawingsFolderPath());
        base::UserDefaults::resetStandard();
        auto shipped = shippedEmptyProject();
        ASSERT_FALSE(shipped.empty());
        fs::create_directories(cardpaths::drawingsFolderPath());
        fs::copy(shipped, cardpaths::drawingsFolderPath() / kProject, fs::copy_options::recursive);
    }
    // Runs the main run loop forward by 0.3 seconds so that work the load put off is done before
    // the checks.
    void settle() { base::RunLoop::main().advance(0.3); }
    void keep(OpenSide& side, const std::string& name)
    {
        auto png = side.editor->renderCardImage().pngData();
        std::ofstream(testsupport::artifactPath(std::string("premade-") + GetParam().name + "-" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};
INSTANTIATE_TEST_SUITE_P(Sizes, FilledPremadeCopy, ::testing::Values(kUSCard, kEUCard), [](auto& info) { return std::string(info.param.name); });

TEST_P(FilledPremadeCopy, TheFrontShowsTheCompanyAndSloganOverTheBackgroundAndTheLogo)
{
    OpenSide side(GetParam(), true);
    fillFront(*side.editor);
    side.editor->loadDrawing();
    settle();
    keep(side, "front");

    auto background = side.layerNamed("Brand");
    ASSERT_TRUE(background);
    ASSERT_TRUE(background->imageView->image());
    for (auto text : { "Café Ørsted", "Good cards" }) {
        auto label = side.label(text);
        ASSERT_TRUE(label) << text;
        EXPECT_GT(side.depth(label), side.depth(background->imageView)) << text;
        // Being higher in the stack is not enough: the label also has to change more than 50
        // pixels when hidden, so a label without visible text fails.
        EXPECT_GT(side.visiblePixels(label), 50) << text;
    }
    auto logo = side.layerNamed("Vector");
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->imageView->image());
    EXPECT_GT(side.depth(logo->imageView), side.depth(background->imageView));
    EXPECT_FALSE(side.label("company"));
    EXPECT_FALSE(side.label("slogan"));
}

TEST_P(FilledPremadeCopy, TheBackShowsTheContactAndTheLayoutsQRCodeAndKeepsThemWhenSaved)
{
    {
        // The inner block lets go of the first editor before the side is opened again, so the
        // second one has to work from the saved files.
        OpenSide side(GetParam(), false);
        fillBack(*side.editor);
        side.editor->loadDrawing();
        settle();
        keep(side, "back");

        auto background = side.layerNamed("Brand");
        ASSERT_TRUE(background);
        for (auto text : { "Zoë Ångström", "Designer", "zoe@example.com" }) {
            auto label = side.label(text);
            ASSERT_TRUE(label) << text;
            EXPECT_GT(side.visiblePixels(label), 50) << text;
        }
        auto qr = side.layerNamed("QR");
        ASSERT_TRUE(qr);
        EXPECT_GT(side.depth(qr->imageView), side.depth(background->imageView));
        EXPECT_EQ(wizardtest::decodeQR(side.editor->renderCardImage()), kVCard);
        // No placeholder word is left anywhere on the card.
        for (auto& label : side.editor->layerStack().labels) {
            if (!label->isHidden()) {
                // placeholderRow() gives a row for a known placeholder word even when the layout
                // is empty, so no row means that the text is not such a word. Hidden labels do not
                // count.
                EXPECT_FALSE(premadefilling::placeholderRow(PremadeLayout {}, label->labelTextView->text())) << label->labelTextView->text();
            }
        }
        ASSERT_TRUE(side.editor->saveDrawing(true));
    }
    // Opened again as an ordinary project: what was filled in stays.
    OpenSide reopened(GetParam(), false);
    reopened.editor->loadDrawing();
    settle();
    keep(reopened, "back-reopened");
    // The shipped back has seven text placeholders. Four had no text and were dropped by the save,
    // which leaves three.
    EXPECT_EQ(reopened.editor->layerStack().labels.size(), 3u);
    for (auto text : { "Zoë Ångström", "Designer", "zoe@example.com" })
        EXPECT_TRUE(reopened.label(text)) << text;
    EXPECT_EQ(wizardtest::decodeQR(reopened.editor->renderCardImage()), kVCard);
}

TEST_P(FilledPremadeCopy, AFrontWithoutCompanyOrSloganShowsNoPlaceholderWord)
{
    OpenSide side(GetParam(), true);
    fillFront(*side.editor);
    side.editor->premade.companyText.clear();
    side.editor->premade.sloganText.clear();
    side.editor->loadDrawing();
    settle();
    for (auto& label : side.editor->layerStack().labels) {
        auto frame = label->frame();
        // Labels may still exist here; what counts is that their frames lie wholly off the card.
        EXPECT_FALSE(frame.intersects(side.container->bounds())) << label->labelTextView->text() << " shows on the card";
    }
    ASSERT_TRUE(side.editor->saveDrawing(true));
    // Read straight from the front's folder, without an editor, so this checks what was written
    // and not what is on screen.
    auto saved = cardside::read(cardpaths::cardSideFolder(kProject, true));
    for (auto& layer : saved.layers)
        EXPECT_FALSE(layer.label) << "a placeholder label was saved";
}

}

// Tests of the home screen's template table and picker previews.
#include "app/QVDrawingsViewController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/ui/TextField.h"
#include "templates/FrontCardItems.h"
#include "templates/HexColor.h"
#include "templates/TemplatePreview.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/templates/QRScanning.h"
#include "templates/VCard.h"

#include <thread>

using namespace ornivel;

namespace {

// Builds the home screen's controller and checks its table of layouts and the previews drawn from
// it. buildTemplateTable fills the picker's frontCardItems; render() then hands that table, the
// form's texts and the shared preview geometry to renderPickerItem, which draws into a cell and
// returns a vCard for a back with a code. The table has to be built, and the form filled where its
// texts matter, before anything is rendered. Each layout takes two picker items, the front at 2k
// and the back at 2k + 1.
class HomeScreenTemplates : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        home = QVDrawingsViewController::create();
    }

    // The semicolon in the location is deliberate input for the vCard's escaping. These texts must
    // stay equal to the VCardFields that the preview test expects.
    void fillForm()
    {
        home->wizard().form.companyTextfield->setText("Lumen Studio");
        home->wizard().form.sloganTextfield->setText("Design that speaks");
        home->wizard().form.nameTextfield->setText("Jana Horvat");
        home->wizard().form.titleTextfield->setText("Art Director");
        home->wizard().form.telephoneTextfield->setText("+386 1 234 5678");
        home->wizard().form.locationTextfield->setText("Trubarjeva 12; Ljubljana");
        home->wizard().form.emailTextfield->setText("jana@lumenstudio.com");
        home->wizard().form.urlTextfield->setText("www.lumenstudio.com");
        home->wizard().form.extraTextfield->setText("");
    }

    std::shared_ptr<ui::CollectionViewCell> cell()
    {
        auto made = ui::CollectionViewCell::create("Cell");
        // A card shape 1.75 times as wide as high, about 345 by 197.
        made->setFrame({ 0, 0, 345, 345 / 1.75 });
        return made;
    }

    // Draws picker item `item` as the picker does, from the form and the
    // home screen's table and shared geometry; the vCard of a back's code.
    std::optional<std::string> render(int item, const std::shared_ptr<ui::CollectionViewCell>& cell)
    {
        return templates::renderPickerItem(home->wizard().pickerState.frontCardItems, item, home->listing().cardFormPreviewTexts(),
            home->listing().previewSettings(), home->wizard().pickerState.previewGeometry, *cell);
    }

    std::shared_ptr<QVDrawingsViewController> home;
};

}

TEST_F(HomeScreenTemplates, TheTableBuiltOffTheMainThreadArrivesWholeOnTheMainThread)
{
    // The lambda copies the shared pointer, so the controller stays alive for as long as the
    // worker uses it.
    std::thread builder([home = home] { home->setUp().buildTemplateTable(); });
    builder.join();
    // The worker has already been joined, so an empty table shows that its result waits in the
    // main queue until the host runs.
    EXPECT_TRUE(home->wizard().pickerState.frontCardItems.empty()) << "nothing reaches the table before the main thread takes it";
    host.runUntilIdle();
    ASSERT_EQ(home->wizard().pickerState.frontCardItems.size(), 139u);
    for (size_t k = 0; k < home->wizard().pickerState.frontCardItems.size(); ++k)
        EXPECT_EQ(home->wizard().pickerState.frontCardItems[k].place, static_cast<int>(k));
}

TEST_F(HomeScreenTemplates, ColoursFromHexAnswerForEveryText)
{
    EXPECT_EQ(templates::colorFromHex("#f0f5f9", 1.0).rgba(), gfx::Color::rgb8(0xf0, 0xf5, 0xf9).rgba());
    // Text that is not hex gives black and still keeps the alpha asked for.
    EXPECT_EQ(templates::colorFromHex("none", 0.5).rgba(), (gfx::RGBA { 0, 0, 0, 0.5 }));
    EXPECT_EQ(templates::intFromHex("FFFFFF"), 0xffffffu);
}

TEST_F(HomeScreenTemplates, APickerItemsPreviewFollowsTheTableOrderAndTheBackSetsTheVCardOfTheForm)
{
    // Called on the main thread, it fills the table before returning, so the size is checked
    // without running the host.
    home->setUp().buildTemplateTable();
    ASSERT_EQ(home->wizard().pickerState.frontCardItems.size(), 139u);
    fillForm();

    auto front = cell();
    render(0, front);
    ASSERT_TRUE(home->wizard().pickerState.previewGeometry.premadeLogoSize);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::TextField>(front->viewWithTag(templates::CompanyTag))->text(), "Lumen Studio");
    EXPECT_EQ(front->backgroundColor(), home->wizard().pickerState.frontCardItems[0].backgroundColor);

    auto back = cell();
    auto vCard = render(1, back);
    ASSERT_TRUE(vCard);
    VCardFields fields { "Jana Horvat", "Lumen Studio", "Art Director", "+386 1 234 5678", "jana@lumenstudio.com",
        "www.lumenstudio.com", "Trubarjeva 12; Ljubljana" };
    EXPECT_EQ(*vCard, vCardText(fields));
    EXPECT_NE(vCard->find("ADR;WORK:;;Trubarjeva 12\\; Ljubljana"), std::string::npos)
        << "a semicolon in the address is escaped, not a field break";
    std::shared_ptr<ui::ImageView> code;
    // The code's view is recognised as an untagged image narrower than 300 points in the 345-point
    // cell; if several match, the last one is taken.
    for (const auto& view : back->subviews())
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view); image && view->tag() == 0 && view->frame().width() < 300)
            code = image;
    ASSERT_TRUE(code);
    EXPECT_EQ(templatetests::scanQR(code->image()), *vCard);

    // The last item shows the back of the last layout; after a shuffle the items follow the new order.
    std::swap(home->wizard().pickerState.frontCardItems[0], home->wizard().pickerState.frontCardItems[138]);
    auto moved = cell();
    render(0, moved);
    EXPECT_EQ(moved->backgroundColor(), home->wizard().pickerState.frontCardItems[0].backgroundColor);
    // The place travels with the entry, so after the swap it still tells the layout's original
    // position, not its index.
    EXPECT_EQ(*home->wizard().pickerState.frontCardItems[0].place, 138);

    // A layout without a code answers no vCard, and the wizard's lastVCardText stays as it was.
    home->wizard().lastVCardText = "unchanged";
    size_t withoutCode = 0;
    // The search has no bound: the table must hold a layout whose qrTemplate is empty, and each
    // one passed must have a value, since it is dereferenced.
    while (!home->wizard().pickerState.frontCardItems[withoutCode].qrTemplate->empty())
        ++withoutCode;
    // For the layout at index 3, for example, this is item 7, its back.
    EXPECT_FALSE(render(static_cast<int>(2 * withoutCode + 1), cell()));
    home->listing().renderTemplatePreview({ 0, static_cast<int>(2 * withoutCode + 1) }, *cell());
    EXPECT_EQ(home->wizard().lastVCardText, "unchanged");
    // The picker's own drawing of a back with a code sets lastVCardText to its vCard.
    size_t withCode = 0;
    while (home->wizard().pickerState.frontCardItems[withCode].qrTemplate->empty())
        ++withCode;
    home->listing().renderTemplatePreview({ 0, static_cast<int>(2 * withCode + 1) }, *cell());
    // render() does not go through the home screen's listing to draw, so its return value serves
    // as the expected text for what renderTemplatePreview stored.
    EXPECT_EQ(std::optional(home->wizard().lastVCardText), render(static_cast<int>(2 * withCode + 1), cell()));
}

TEST_F(HomeScreenTemplates, FittedImageSizeReadsThePictureAndTheFrameOfTheView)
{
    std::vector<uint8_t> pixels(1000 * 500 * 4, 0xff);
    auto view = ui::ImageView::create({ 0, 0, 300, 100 });
    view->setImage(gfx::Image::fromARGB32(1000, 500, pixels.data(), 1000 * 4));
    // The tighter side decides: 300 / 1000 is 0.3 and 100 / 500 is 0.2, so the picture is scaled
    // by 0.2 to 200 by 100.
    EXPECT_EQ(templates::fittedImageSize(view->image().size(), view->frame().size), (gfx::Size { 200, 100 }));
}

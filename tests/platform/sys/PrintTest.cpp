// Tests of printing: PDF jobs, refused data and the print panel.
#include "platform/base/RunLoop.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/sys/PrintPanelViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/MappedLibraries.h"
#include "tests/support/TestEnvironment.h"
#include "SysTestImages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

using namespace sys;

namespace {

// Prints pictures to a PDF file through the shared print controller, directly or by way of the
// print panel, and inspects the file's structure to count and measure its pages. Each test sets a
// destination and the items, starts the job, then runs the main loop or the headless host so that
// the completion callback can fire. Controller and application are shared by the process and are
// reset around each test. The failing jobs must report a reason and leave no file.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A page size in PDF units, 72 to the inch.
struct MediaBox {
    double width { 0 };
    double height { 0 };
};

// A structural check of a PDF without a PDF library: the header, the
// end-of-file trailer, and the MediaBox of every page in order.
std::vector<MediaBox> pageBoxes(const std::string& pdf)
{
    std::vector<MediaBox> boxes;
    // A PDF ends either with the classic trailer keyword or, from version 1.5 on, with a
    // cross-reference stream, so both are accepted.
    bool hasTrailer = pdf.find("trailer") != std::string::npos || pdf.find("/Type /XRef") != std::string::npos;
    // A file lacking one of these marks gives an empty list, which callers see as a page count of
    // zero. An output file that is missing reads as empty text and ends here too.
    if (!pdf.starts_with("%PDF-1.") || pdf.find("%%EOF") == std::string::npos || !hasTrailer)
        return boxes;
    // The four numbers are left, bottom, right and top. Static, so the pattern is compiled once.
    static const std::regex box(R"(/MediaBox\s*\[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])");
    // Width is the third number minus the first and height the fourth minus the second: [0 0 252
    // 144] gives 252 by 144, and [10 10 262 154] gives the same.
    for (std::sregex_iterator it(pdf.begin(), pdf.end(), box), end; it != end; ++it)
        boxes.push_back({ std::stod((*it)[3]) - std::stod((*it)[1]), std::stod((*it)[4]) - std::stod((*it)[2]) });
    return boxes;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        PrintInteractionController::shared().resetForTesting();
        // Each test process has its own home; the artefact folder is shared by
        // tests running in parallel, so the job is written here.
        output = testsupport::homeDirectory() / "print-job.pdf";
        // Several tests check that no file was made, so one left by an earlier test must not be
        // there.
        std::filesystem::remove(output);
    }
    void TearDown() override
    {
        PrintInteractionController::shared().resetForTesting();
        ui::Application::shared().resetForTesting();
    }

    std::filesystem::path output;
};

}

TEST_F(Printing, TheJobIsAPdfWithOnePagePerPictureAtItsPhysicalSize)
{
    auto& printer = PrintInteractionController::shared();
    printer.setDestination(std::make_shared<PdfFileDestination>(output));
    printer.printInfo.jobName = "Business Card Print";
    printer.printInfo.outputType = PrintOutputType::Photo;
    // A card of 1050 × 600 points is 3.5 × 2 inches; a sheet of 2480 × 3508 is A4.
    printer.setPrintingItems({ PrintItem::fromImage(solidImage(1050, 600, gfx::Color::red())),
        PrintItem::fromImage(solidImage(2480, 3508, gfx::Color::blue(), 0.25)) });

    // Empty until the callback runs, which keeps a job that never reports apart from one that
    // reports false.
    std::optional<bool> completed;
    printer.print([&](PrintInteractionController&, bool done, std::optional<base::Error> error) {
        completed = done;
        EXPECT_FALSE(error);
    });
    base::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(completed);
    EXPECT_TRUE(*completed);

    auto boxes = pageBoxes(readFile(output));
    ASSERT_EQ(boxes.size(), 2u);
    // The sizes follow from 300 picture points to the inch: 1050 / 300 × 72 = 252 and 600 / 300 ×
    // 72 = 144. For the sheet, 2480 / 300 × 72 = 595.2 and 3508 / 300 × 72 = 841.92.
    EXPECT_NEAR(boxes[0].width, 252, 0.01);
    EXPECT_NEAR(boxes[0].height, 144, 0.01);
    EXPECT_NEAR(boxes[1].width, 595.2, 0.01);
    EXPECT_NEAR(boxes[1].height, 841.92, 0.01);
}

TEST_F(Printing, DataThatIsNoPictureFailsTheJobInsteadOfPrintingNothing)
{
    auto& printer = PrintInteractionController::shared();
    printer.setDestination(std::make_shared<PdfFileDestination>(output));
    // Setting the item does not report the bad data; that comes through the callback once the job
    // is started.
    printer.setPrintingItem(PrintItem::fromData({ 'n', 'o', 'p', 'e' }));
    std::optional<base::Error> failure;
    printer.print([&](PrintInteractionController&, bool done, std::optional<base::Error> error) {
        EXPECT_FALSE(done);
        failure = error;
    });
    base::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), PrintUnknownImageFormat);
    EXPECT_FALSE(std::filesystem::exists(output));
    // The same kind of data can be ruled out beforehand, without starting a job.
    EXPECT_FALSE(PrintInteractionController::canPrintData(std::vector<uint8_t> { 'n', 'o' }));
}

TEST_F(Printing, ThePanelPrintsOnPrintAndReportsCancelAsNotCompleted)
{
    ui::HeadlessHost host;
    auto window = ui::Window::create(ui::Screen::main().bounds());
    window->setRootViewController(ui::ViewController::create());
    window->makeKeyAndVisible();
    host.runUntilIdle();

    auto& printer = PrintInteractionController::shared();
    printer.setDestination(std::make_shared<PdfFileDestination>(output));
    printer.setPrintingItem(PrintItem::fromImage(solidImage(1004, 650, gfx::Color::green())));
    std::vector<bool> results;
    // One recorder serves both presentations, so the list shows the order of outcomes and would
    // reveal a second report for the same panel.
    auto record = [&](PrintInteractionController&, bool done, std::optional<base::Error>) { results.push_back(done); };
    auto tap = [&](const std::shared_ptr<ui::Button>& button) {
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1);
        host.runUntilIdle();
    };

    ASSERT_TRUE(printer.present(true, record));
    host.advance(1);
    ASSERT_TRUE(printer.panel());
    tap(printer.panel()->cancelButton());
    // Cancel counts as a job that did not complete, and no output file may exist at this point.
    EXPECT_EQ(results, std::vector<bool> { false });
    EXPECT_FALSE(std::filesystem::exists(output));

    // The panel is presented again without setting destination or item anew, so both must survive
    // a cancelled job.
    ASSERT_TRUE(printer.present(true, record));
    host.advance(1);
    tap(printer.panel()->printButton());
    EXPECT_EQ(results, (std::vector<bool> { false, true }));
    EXPECT_EQ(pageBoxes(readFile(output)).size(), 1u);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
    // The window is local to the test, so it is hidden before it and the host go out of scope.
    window->setHidden(true);
}

TEST_F(Printing, WithoutAWindowPresentingSaysWhyOnTheNextTurn)
{
    auto& printer = PrintInteractionController::shared();
    printer.setDestination(std::make_shared<PdfFileDestination>(output));
    printer.setPrintingItem(PrintItem::fromImage(solidImage(10, 10, gfx::Color::black())));
    std::optional<base::Error> failure;
    EXPECT_FALSE(printer.present(false, [&](auto&, bool, std::optional<base::Error> error) { failure = error; }));
    // The refusal is returned at once, but its reason must not arrive inside the call. A caller
    // can thus finish its own work before the callback runs on the next turn of the loop.
    EXPECT_FALSE(failure);
    base::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), PrintNotAvailable);
}

TEST_F(Printing, WithNoPrinterNothingIsShownAndTheReasonSaysSo)
{
    ui::HeadlessHost host;
    // A window is set up here so that the missing printer is the only thing that can stop the
    // panel.
    auto window = ui::Window::create(ui::Screen::main().bounds());
    window->setRootViewController(ui::ViewController::create());
    window->makeKeyAndVisible();
    host.runUntilIdle();

    auto& printer = PrintInteractionController::shared();
    // Replaces the search for a default printer with one that finds nothing, whatever is
    // configured on the machine running the test. No destination is set either, as that would
    // stand in for the printer.
    printer.setDefaultDestinationLookup([] { return nullptr; });
    auto png = solidImage(10, 10, gfx::Color::black()).pngData();
    EXPECT_FALSE(PrintInteractionController::isPrintingAvailable());
    // The data is a valid PNG, so the answer depends on the printer as well as on the format.
    EXPECT_FALSE(PrintInteractionController::canPrintData(png));
    printer.setPrintingItem(PrintItem::fromData(png));
    std::optional<base::Error> failure;
    EXPECT_FALSE(printer.present(true, [&](auto&, bool done, std::optional<base::Error> error) {
        EXPECT_FALSE(done);
        failure = error;
    }));
    host.advance(1);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), PrintNotAvailable);
    EXPECT_EQ(failure->localizedDescription(), "No printer is set up.");
    window->setHidden(true);
}

// The order matters: the first check must come before the lookup, and nothing earlier in the same
// process may have opened the library, since it would then already be mapped. The last check also
// shows that the library stays loaded after the lookup returns.
TEST(CupsPrinter, ThePrintingLibraryIsOpenedOnlyWhenAPrinterIsFirstLookedFor)
{
    // A program that never prints does not load CUPS and the TLS and Kerberos
    // libraries it brings.
    EXPECT_FALSE(testsupport::libraryMapped("libcups.so"));
    // With or without a print server, looking for the default printer answers.
    (void)CupsPrinter::defaultPrinter();
    EXPECT_TRUE(testsupport::libraryMapped("libcups.so"));
}

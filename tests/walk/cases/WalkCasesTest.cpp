// Walks that once failed, replayed step by step from their shrunk lists: each
// must now pass every check the walker makes.
#include "tests/walk/Walker.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct WalkCase {
    const char* name;
    const char* device;
    // The shrunk list as ornivel-walk wrote it: one step a line, fields by tabs.
    const char* steps;
};

void PrintTo(const WalkCase& walkCase, std::ostream* out)
{
    *out << walkCase.name << " on " << walkCase.device;
}

std::vector<walk::Step> stepsOf(const char* text)
{
    std::vector<walk::Step> steps;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (auto step = walk::parseLine(line))
            steps.push_back(*step);
    return steps;
}

class WalkCases : public ::testing::TestWithParam<WalkCase> { };

TEST_P(WalkCases, PassesEveryCheck)
{
    auto& walkCase = GetParam();
    walk::WalkPlan plan;
    plan.device = walkCase.device;
    plan.out = testsupport::artifactPath(std::string("walk-case-") + walkCase.name);
    plan.replay = stepsOf(walkCase.steps);
    ASSERT_FALSE(plan.replay->empty());
    auto result = walk::walkOnce(plan);
    for (auto& fault : result.faults)
        ADD_FAILURE() << fault.kind << ": " << fault.detail;
}

const WalkCase kCases[] = {
    // The smallest phone, a gallery card zoomed in by the wheel, then the
    // text tools: the row went above the card and the QR symbol above the
    // row, over the top bar's "Save".
    { "QRSymbolOverSaveOnTheSE", "iphone-se",
        "tap\t232.5 416\t\t\ntap\t110 446\t\t\ntap\t160 428\t\t\ntap\t87.5 416\t\t\nwait\t1\t\t\ntap\t296.667 402.857\t\t\n"
        "tap\t106.667 94\t\t\nwheel\t214.802 341.159 3 -2 0\t\t\ntap\t186 540.444\t\t\ntap\t238 540.444\t\t\n"
        "tap\t22 448\t\t\ntap\t159 461\t\t\ntap\t267.161 231.32\t\t\ntap\t134 540.444\t\t\n" },
    // The smallest phone, the card size switched in the picker, then Edit:
    // the zoom buttons reached 2 points over the card's bottom edge.
    { "ZoomButtonsOverTheSwitchedCardOnTheSE", "iphone-se",
        "tap\t170 182\t\t\nkey\t\tEscape\t\ntap\t87.5 289.5\t\t\nwait\t1\t\t\ntap\t160 132.5\t\t\n"
        "tap\t136.667 259.04\t\t\ntap\t106.667 94\t\t\n" },
    // A tablet turned on the form, a layout opened from the turned picker,
    // the layer list's eye on the "Street" line, then Undo to the opening:
    // the hidden line stayed hidden.
    { "EyeHiddenLayerUndone", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t417 764\t\t\nturn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t597 423.798\t\t\ntap\t685.807 783.333\t\t\ntap\t604 710\t\t\nundoall\t\t\t\n" },
    // "Digital Card" on the smallest phone: the code took the pop-up's height
    // and squashed its title to a sliver.
    { "DigitalCardTitleOnTheSE", "iphone-se", "tap\t170 213.5\t\t\ntap\t232.5 289.5\t\t\n" },
    // The same card, its design tab open, the logo held and a swatch of the
    // strip chosen, then Undo to the opening: the logo kept the new colour.
    { "LogoRecolourUndone", "ipad-pro-11",
        "tap\t427 736\t\t\ntap\t417 764\t\t\nturn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t543.667 98\t\t\ntap\t330.579 783.333\t\t\nlongpress\t597 186.45\t\t\ntap\t157.5 552\t\t\nundoall\t\t\t\n" },
    // Both labels styled in turn, "COMPANY" chosen, no label being edited:
    // the slogan's label laid itself out again and the chosen text layer's
    // view followed it, so Save paired the slogan with "COMPANY"'s layer and
    // "COMPANY" itself was not written.
    { "LabelLayoutMovedAnotherLayer", "ipad-pro-11",
        "restart\t\t\t\ntap\t417 924\t\t\nrestart\t\t\t\ntap\t417 1094.5\t\t\ntap\t417 924\t\t\nrestart\t\t\t\n"
        "tap\t427 502\t\t\ntap\t427 342\t\t\ntap\t427 283.5\t\t\ntap\t427 225\t\t\ntap\t427 517.5\t\t\n"
        "tap\t427 342\t\t\ntap\t417 764\t\t\nrestart\t\t\t\ntap\t417 594.805\t\t\ntap\t417 764\t\t\nrestart\t\t\t\n"
        "tap\t427 443.5\t\t\ntap\t417 764\t\t\nrestart\t\t\t\ntap\t417 924\t\t\nturn\t1\t\t\ntap\t846.554 799.296\t\t\n"
        "tap\t597 764\t\t\ntap\t597 743.65\t\t\ntap\t668 475\t\t\ntap\t230 52\t\t\ntap\t543.667 98\t\t\n"
        "tap\t330.579 783.333\t\t\ntap\t822 552\t\t\ndrag\t1092 552 1074.16 552\t\t\ntap\t152.964 783.333\t\t\n"
        "tap\t863.421 783.333\t\t\ntap\t597 39\t\t\ndrag\t802.965 112.484 405.477 385.591\t\t\ntap\t230 608\t\t\n"
        "tap\t1182 552\t\t\ntap\t597 199.949\t\t\ntap\t543.17 190.033\t\t\ntap\t382.5 552\t\t\ntap\t505.653 405\t\t\n"
        "tap\t967.5 552\t\t\ntap\t472.5 552\t\t\ntap\t863.421 783.333\t\t\ntap\t1057.5 552\t\t\ntap\t597 412\t\t\n"
        "tap\t710.073 476.236\t\t\ntap\t1164 39\t\t\ntap\t597 660\t\t\ntap\t685.807 783.333\t\t\n"
        "tap\t330.579 783.333\t\t\ntap\t552 552\t\t\ntap\t330.579 783.333\t\t\n"
        "pinch\t669.843 470.341 45.5454 55.7171 -0.0476102\t\t\nwheel\t120.065 222.681 2 0 0\t\t\n"
        "tap\t56.1073 407.322\t\t\ntap\t56.1073 4.7489\t\t\ntap\t685.807 783.333\t\t\ntap\t739 710\t\t\n"
        "tap\t597 39\t\t\n" },
    // Patterns placed from the vector tab, then Save: the side opened again
    // fits the zoomed card by setting its frame, its bounds came out off in
    // the last bits and stretched every layer, and the edges of the large
    // pale patterns drew otherwise (680 pixels).
    { "ZoomStretchedTheLayers", "ipad-pro-11",
        "type\t\t\xC3\x89\xC3\x88\xC3\x8A\xC3\x8B \xC3\xA7\xC3\xA0\t\ntap\t427 576\t\t\ntap\t417 764\t\t\nrestart\t\t\t\n"
        "tap\t417 924\t\t\nturn\t0\t\t\ntap\t605.482 1051.89\t\t\ntap\t363.667 249.18\t\t\n"
        "tap\t606.279 1143.33\t\t\ntap\t101.536 1143.33\t\t\ntap\t353.907 1143.33\t\t\ntap\t155.786 648.417\t\t\n"
        "tap\t417 720.992\t\t\ntap\t50 39\t\t\nundoall\t\t\t\ndrag\t561.245 568.425 533.774 530.078\t\t\n"
        "drag\t443.72 553.387 337.874 618.119\t\t\ndrag\t663.073 534.528 615.12 564.295\t\t\npinch\t253.631 511.861 45.6687 38.6488 -0.512619\t\t\nwheel\t578.304 677.512 0 1 1\t\t\n"
        "tap\t305.781 547.687\t\t\ntap\t356.666 655.471\t\t\ntap\t507 912\t\t\ntap\t804 39\t\t\n"
        "tap\t227.721 1143.33\t\t\ntap\t425.262 664.752\t\t\ntap\t227.721 1143.33\t\t\nlongpress\t417 912\t\t\n"
        "tap\t282 912\t\t\ntap\t606.279 1143.33\t\t\ntap\t57 912\t\t\ndrag\t220 1005 149.341 1005\t\t\n"
        "drag\t417 592 417 91.0515\t\t\ntap\t732.464 1143.33\t\t\ntap\t417 637\t\t\ndrag\t151.24 591.733 444.535 470.324\t\t\n"
        "longpress\t646.072 537.463\t\t\npinch\t499.41 477.183 48.7448 35.1478 0.338716\t\t\ndrag\t434.938 633.386 331.374 659.636\t\t\ndrag\t493.785 754.795 204.599 534.156\t\t\n"
        "tap\t606.001 623.388\t\t\nundoall\t\t\t\ndrag\t463.966 679.098 524.979 706.801\t\t\ntap\t417 597\t\t\n"
        "drag\t521.803 527.162 603.352 619.13\t\t\ndrag\t151.233 663.569 385.987 587.696\t\t\nlongpress\t653.236 500.872\t\t\ndrag\t143.36 536.064 417.635 714.427\t\t\n"
        "drag\t417 637 417 120.418\t\t\ntap\t113.07 614.415\t\t\ndrag\t690.408 627.843 525.871 502.891\t\t\ndrag\t439.079 526.337 359.267 760.487\t\t\n"
        "tap\t417 597\t\t\ndrag\t417 637 -171.13 637\t\t\ntap\t786 52\t\t\ndrag\t816.75 912 816.75 912.868\t\t\n"
        "tap\t227.721 1143.33\t\t\ntap\t405.868 420.736\t\t\ntap\t262.829 694.483\t\t\nlongpress\t417 597\t\t\n"
        "tap\t227.721 1143.33\t\t\ndrag\t470.127 579.733 485.625 740.02\t\t\ntap\t687 912\t\t\ntap\t192 912\t\t\n"
        "longpress\t670 1005\t\t\nlongpress\t192 912\t\t\ntap\t220 1005\t\t\ntap\t17.25 912\t\t\n"
        "tap\t606.279 1143.33\t\t\ndrag\t417 592 417 -75.0251\t\t\ntap\t816.75 912\t\t\ntap\t417 385.523\t\t\n"
        "tap\t102 912\t\t\ntap\t57 912\t\t\ntap\t417 912\t\t\ntap\t135.394 697.696\t\t\n"
        "tap\t417 39\t\t\n" },
    // Colours chosen, all undone and redone, a text layer chosen on the card,
    // then an eye in the layer list: the label stood off its layer's centre
    // in the last bits, the eye hid the layer but not the label, and after
    // Save the label opened hidden.
    { "EyeMissedItsLabel", "ipad-pro-11",
        "tap\t427 502\t\t\ntap\t427 693\t\t\ntype\t\tStra\xC3\x9F" "e 12, Malm\xC3\xB6\t\ntap\t417 764\t\t\n"
        "turn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t597 437\t\t\ndrag\t704.523 130.406 619.426 121.1\t\t\n"
        "tap\t872 783.96\t\t\nlongpress\t337.5 552\t\t\ntap\t628.23 137\t\t\ntap\t922.5 552\t\t\n"
        "tap\t202.5 552\t\t\nlongpress\t787.5 552\t\t\ntap\t597 417\t\t\ntap\t22.5 552\t\t\n"
        "tap\t330.579 783.333\t\t\ntap\t597 707\t\t\ntap\t863.421 783.333\t\t\ntap\t1120 645\t\t\n"
        "undoall\t\t\t\ntap\t1137 552\t\t\ntap\t970 645\t\t\ntap\t462 552\t\t\n"
        "tap\t220 645\t\t\ntap\t777 552\t\t\ntap\t1002 552\t\t\ntap\t685.807 783.333\t\t\n"
        "tap\t597 427.881\t\t\ntap\t597 427.881\t\t\ntap\t1089 680\t\t\ntap\t279 680\t\t\n"
        "tap\t489 710\t\t\ntap\t597 39\t\t\n" },
    // On the SE, a tap into the form's email field, then "Digital Card": the
    // pop-up's title was squeezed to 4 points by the short box.
    { "DigitalCardTitleWithFieldEdited", "iphone-se", "tap\t170 181.5\t\t\ntap\t232.5 289.5\t\t\n" },
    // On the SE, a saved card's form reopened and a title typed that just
    // fills its field: the caret at its end stood past the field's edge.
    { "CaretAtTheEndOfAFullField", "iphone-se",
        "tap\t87.5 289.5\t\t\nrestart\t\t\t\ntap\t160 489\t\t\ntap\t170 213.5\t\t\ntap\t170 24\t\t\n"
        "type\t\tCaf\xC3\xA9 \xC3\x98rsted \xF0\x9F\x98\x80\t\ntype\t\tzoe@example.com\t\n" },
    // The same card, its slogan tapped, then Undo to the opening: the card's
    // views, laid out again at the zoom, had grown by a rounding step and the
    // slogan's letters were drawn a shade apart.
    { "LabelTapKeepsTheCardsSize", "ipad-pro-11",
        "tap\t427 794.5\t\t\ntap\t417 764\t\t\nturn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t543.667 98\t\t\ntap\t597 423.798\t\t\nundoall\t\t\t\n" },
    // The wizard's new card opened in the editor and changed there (a text
    // style, "+T", the QR strip), then the walk's end quit and started the
    // program again: the card was removed as unfinished, with its changes.
    { "ChangedNewCardKeptOverARestart", "iphone-x",
        "tap\t197.5 269\t\t\ntap\t197.5 416.5\t\t\ntype\t\t\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xE2\x9C\xA8\t\ntap\t197.5 416.5\t\t\n"
        "type\t\t+46 70 123 45 67\t\ntap\t187.5 476.5\t\t\nwait\t1\t\t\nwait\t1\t\t\n"
        "wait\t1\t\t\nwait\t1\t\t\nwait\t1\t\t\ntap\t186.25 329.286\t\t\n"
        "tap\t134.167 473.5\t\t\ntap\t94.608 449.31\t\t\ntap\t157.571 750.444\t\t\ntap\t127.5 590.5\t\t\n"
        "longpress\t158.919 465.177\t\t\ntap\t349 628\t\t\ntap\t187.5 264.858\t\t\ndrag\t67.5 590.5 53.9718 590.5\t\t\n" },
    // The mockup's "Logo": the editor opened with its designs under the
    // photos, its undo and zoom row placed around the middle of the screen's
    // superview (the editor then waited off the right edge), and over a card
    // not fitted yet.
    { "LogoOpensDesignsBesideTheCard", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t470.333 249.18\t\t\n" },
    // A saved card opened from the gallery's carousel: its editor, made to
    // wait beside the window behind the mockup, was left showing there.
    { "CarouselCardsEditorWaitsHidden", "iphone-x",
        "tap\t187.5 644\t\t\nwait\t1\t\t\ntap\t186.25 329.286\t\t\ntap\t277.286 750.444\t\t\nlongpress\t184.88 498.689\t\t\ndrag\t187.5 436 187.5 494.789\t\t\nrestart\t\t\t\ntap\t187.5 751\t\t\n" },
    // The photos chosen from the editor's picture tab, then the tablet
    // turned: the photos, shown inside the editor, kept the upright shape.
    { "PhotosInTheEditorTakeTheTurn", "ipad-pro-11",
        "tap\t427 443.5\t\t\ntap\t427 342\t\t\ntap\t427 634.5\t\t\ntap\t427 225\t\t\n"
        "tap\t427 576\t\t\ntap\t427 283.5\t\t\ntype\t\t\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89\t\ntap\t417 844\t\t\n"
        "tap\t367 942.5\t\t\ntap\t417 521.422\t\t\ntap\t427 443.5\t\t\ntap\t427 576\t\t\n"
        "type\t\t+46 70 123 45 67\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t417 1124\t\t\ntap\t50 52\t\t\ntap\t363.667 631\t\t\ntap\t227.721 1143.33\t\t\n"
        "tap\t353.907 1143.33\t\t\ntap\t417 592\t\t\ntap\t112.373 765.055\t\t\ntap\t756 1122.36\t\t\n"
        "tap\t227.721 1143.33\t\t\ntap\t508.347 825.926\t\t\ntap\t417 912.5\t\t\ntap\t642 912\t\t\n"
        "longpress\t372 912\t\t\ntap\t417 592\t\t\ntap\t520 1005\t\t\nlongpress\t57 912\t\t\n"
        "drag\t552 912 562.061 912\t\t\ntap\t575.34 441.454\t\t\ntap\t373.402 765.94\t\t\ntap\t752.96 912\t\t\n"
        "tap\t707.96 912\t\t\ntap\t707.96 912\t\t\ndrag\t122.96 912 128.928 912\t\t\ndrag\t488.601 696.639 734.518 530.178\t\t\n"
        "tap\t155.714 743.973\t\t\ndrag\t257.96 912 229.203 912\t\t\ntap\t198.049 912\t\t\ntap\t378.049 912\t\t\n"
        "tap\t288.049 912\t\t\ntap\t243.049 912\t\t\npinch\t676.196 691.469 27.2971 35.9245 0.440696\t\t\ntap\t198.049 912\t\t\n"
        "tap\t603.049 912\t\t\nlongpress\t243.049 912\t\t\nundoall\t\t\t\ntap\t304.953 450.56\t\t\n"
        "tap\t606.279 1143.33\t\t\ntap\t101.536 1143.33\t\t\ntap\t732.464 1143.33\t\t\ndrag\t217.471 586.952 423.053 450.281\t\t\n"
        "drag\t416.118 722.584 499.482 597.575\t\t\ndrag\t437.235 521.826 472.05 729.619\t\t\nturn\t1\t\t\n" },
    // A label added with "+T", held, Escape and a swatch, then Undo to the
    // opening and Redo back: the card's picture before the undos held the
    // caret of the label being edited, the one after Redo did not.
    { "CaretLeftOutOfTheCardsPicture", "iphone-x",
        "tap\t187.5 456\t\t\npinch\t251.206 489.111 38.1124 46.4057 0.343669\t\t\ndrag\t28.3068 426.055 35.9016 487.168\t\t\npinch\t222.651 536.59 28.6336 28.6635 -0.0118265\t\t\n"
        "tap\t184.369 472.881\t\t\ndrag\t207.852 501.718 232.093 529.655\t\t\ndrag\t153 619.65 146.279 622.683\t\t\ntap\t327 72\t\t\n"
        "tap\t150.097 516.765\t\t\ndrag\t264.263 486.131 320.472 371.773\t\t\ntap\t97.7143 750.444\t\t\ntap\t157.571 750.444\t\t\n"
        "tap\t187.5 661\t\t\ntap\t349 628\t\t\nlongpress\t294.652 347.821\t\t\nkey\t\tEscape\t\n"
        "tap\t363.75 590.5\t\t\nundoall\t\t\t\n" },
    // --- undo ---
    // The premade card's name chosen by a tap, a second tap for the caret and
    // Backspace: Undo had no step to give the name its letter back.
    { "BackspaceInANameChosenOnTheCard", "iphone-xr",
        "tap\t207 685.5\t\t\nwait\t1\t\t\ntap\t409.5 358.571\t\t\ntap\t153.667 216.462\t\t\n"
        "tap\t207 450\t\t\ntap\t207 450\t\t\nkey\t\tBackspace\t\nundoall\t\t\t\n" },
    // The card's code added with the QR strip's "+": Undo left it on the card.
    { "QRCodeFromTheStripsPlus", "iphone-xr",
        "tap\t207 685.5\t\t\nwait\t1\t\t\ntap\t409.5 358.571\t\t\ntap\t153.667 515.5\t\t\n"
        "tap\t171.349 523.07\t\t\ntap\t207 344.718\t\t\ntap\t60 824.32\t\t\ntap\t180.333 660.091\t\t\n"
        "tap\t233.667 660.091\t\t\nundoall\t\t\t\n" },
    // A font chosen by a swipe along the text bar's font strip: Undo was not offered.
    { "FontFromTheTextBarsStrip", "iphone-xr",
        "tap\t207 685.5\t\t\nwait\t1\t\t\ntap\t409.5 358.571\t\t\ntap\t153.667 216.462\t\t\n"
        "tap\t207 485.5\t\t\ntap\t50.8147 532.682\t\t\ndrag\t207 769 -111.211 769\t\t\ndrag\t392.046 387.689 125.378 524.847\t\t\n"
        "tap\t90.0759 586.009\t\t\nundoall\t\t\t\n" },
    // --- walker ---
    // A tablet's editor with the text tools open, then turned: the swatches
    // stayed at the upright height below the window, the opacity stepper lay
    // on "S" and "O", and the undo and zoom row on the text tools.
    { "TextToolsOpenOverATurn", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t470.333 249.18\t\t\ntap\t786 52\t\t\ntap\t353.907 1143.33\t\t\nturn\t1\t\t\n" },
    // The same with a label added by "+T": past the turned bar's dark ground
    // the font strip's white samples stood on the light screen.
    { "FontSamplesOverATurn", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t470.333 249.18\t\t\ntap\t786 52\t\t\ntap\t353.907 1143.33\t\t\ntap\t808 957\t\t\n"
        "turn\t1\t\t\n" },
    // The phone's card zoomed in with Ctrl and the wheel: the card and its
    // backdrop reach past the window's edge, which cuts them.
    { "CardZoomedPastTheWindow", "iphone-x",
        "tap\t187.5 644\t\t\nwait\t1\t\t\ntap\t371.25 329.286\t\t\ntap\t134.167 198\t\t\n"
        "wheel\t187.5 420 0 3 1\t\t\nwheel\t187.5 420 0 3 1\t\t\nwheel\t187.5 420 0 3 1\t\t\nwheel\t187.5 420 0 3 1\t\t\n" },
    // --- seed5 ---
    // A label added with "+T" and saved at once: its words lacked the text
    // shadow stored with them, so the reopened side drew their edges darker.
    { "NewLabelSavedAtOnceReopensAlike", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t470.333 249.18\t\t\ntap\t786 52\t\t\ntap\t353.907 1143.33\t\t\ntap\t808 957\t\t\n"
        "tap\t417 39\t\t\n" },
    // --- undo2 ---
    // The slogan chosen by a long press and dragged, then the transform tab
    // closing its frame: Undo left the slogan where the drag put it.
    { "SloganDraggedThenTheTransformTab", "iphone-8",
        "tap\t187.5 525.5\t\t\nwait\t1\t\t\ntap\t371.25 457.857\t\t\ntap\t187.5 636\t\t\n"
        "tap\t50 22\t\t\ntap\t134.167 114.229\t\t\nlongpress\t184.237 338.391\t\t\ndrag\t270.139 364.003 194.941 290.525\t\t\n"
        "tap\t278.571 642.278\t\t\nundoall\t\t\t\n" },
    // --- strip13 ---
    // The form's top animation, playing at 30 frames a second, drawn at the
    // clock's time rather than its last tick's: a frame that repainted only a
    // tap's change left the dots where they were, the whole frame moved them.
    { "TopAnimationDrawnAsItsLastTick", "ipad-pro-11",
        "tap\t417 396.853\t\t\ndrag\t144.349 725.403 328.104 625.513\t\t\n" },
    // Undo back to the opening
    // The card's picture moved in its frame, the text tab, then the eraser
    // switched on and a stroke erased: Undo left the picture where the move
    // put it, the eraser having closed the frame without recording the move.
    { "MoveInTheFrameThenTheEraser", "iphone-xr",
        "tap\t217 271\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t409.5 585.714\t\t\n"
        "tap\t153.667 515.5\t\t\ntap\t87.2858 586.688\t\t\ndrag\t73.7927 519.226 276.786 479.524\t\t\ntap\t174.286 834.444\t\t\n"
        "tap\t384 66\t\t\ndrag\t304.83 482.517 180.74 557.444\t\t\ntap\t394.37 544.385\t\t\nundoall\t\t\t\n" },
    // Screens
    // The smallest phone, a card made and the program started again, then a
    // long press on the carousel's card: the delete prompt's buttons lay over
    // "Create a card".
    { "DeletePromptOverCreateACardOnTheSE", "iphone-se",
        "tap\t87.5 416\t\t\nwait\t1\t\t\ntap\t136.667 250.952\t\t\ntap\t160 498\t\t\nrestart\t\t\t\nlongpress\t299.473 489\t\t\n" },
    // The smallest phone, the card zoomed with Ctrl and the wheel, the colour
    // panel and a tap on its hexadecimal text: the field stood 4 points past
    // the window's left edge.
    { "HexFieldPastTheLeftEdgeOnTheSE", "iphone-se",
        "tap\t87.5 416\t\t\nwait\t1\t\t\ntap\t296.667 402.857\t\t\ntap\t106.667 94\t\t\nwheel\t160 284 0 1 1\t\t\n"
        "tap\t30 540.444\t\t\ntap\t60 440\t\t\n" },
    // Screens, continued
    // The card form on a phone, several fields filled, then one letter typed
    // in an empty field: the letter fills its own ink box and the caret
    // stands beside it, so they were read as the ground the letter is on.
    { "OneLetterBesideTheCaretOnThe8", "iphone-8",
        "tap\t197.5 209.5\t\t\ntap\t197.5 147\t\t\ntap\t197.5 248.25\t\t\ntype\t\tCafé Ørsted 😀\t\n"
        "tap\t197.5 147\t\t\n"
        "type\t\tA very long line of text that does not fit on a business card at all\t\n"
        "type\t\tzoe@example.com\t\ntap\t187.5 395.5\t\t\ntap\t197.5 214.5\t\t\ntap\t197.5 147\t\t\n"
        "tap\t197.5 248.25\t\t\nkey\t\tLeft\t\ntap\t197.5 315.75\t\t\ntype\t\tx\t\n" },
    // --- redo pictures ---
    // A text added over the card's middle, the slogan chosen, moved and
    // turned, the eraser switched on and off, then a vector design added on
    // the middle: the design's add, taken as a move of the slogan still
    // named as edited, redid by dropping the slogan on the design's centre.
    { "DesignAddedWhileAnotherLabelIsEditedOnTheSE", "iphone-se",
        "tap\t87.5 416\t\t\nwait\t1\t\t\ntap\t296.667 402.857\t\t\ntap\t106.667 94\t\t\ntap\t214.486 296.295\t\t\n"
        "tap\t85 418\t\t\ntap\t20 375.5\t\t\ntap\t294 418\t\t\ntap\t227.261 192.63\t\t\n"
        "drag\t93.5868 193.319 115.822 126.361\t\t\npinch\t51.145 152.13 40.3147 60.6948 0.573897\t\t\ntap\t290 42\t\t\n"
        "tap\t160 178\t\t\ndrag\t273.451 140.805 82.5632 217.114\t\t\ntap\t290 42\t\t\ntap\t82 540.444\t\t\ntap\t160 456\t\t\n"
        "pinch\t238.017 172.689 21.6502 33.5708 -0.500725\t\t\nundoall\t\t\t\n" },
    // --- arch: saved pictures ---
    // A vector design hidden with its eye while the eraser is on, then a
    // stroke of the eraser over the card: the erase brought the hidden design
    // back on screen and into the saved picture, and it reopened hidden.
    { "EraserOverALayerHiddenWithItsEye", "iphone-xr",
        "tap\t207 685.5\t\t\nwait\t1\t\t\ntap\t409.5 585.714\t\t\ntap\t153.667 216.462\t\t\n"
        "tap\t343.172 404.387\t\t\nlongpress\t338.656 432.506\t\t\ntap\t108.857 834.444\t\t\ntap\t387 740\t\t\n"
        "tap\t255 684.5\t\t\ntap\t225 684.5\t\t\ntap\t130 740\t\t\ntap\t284.849 456.819\t\t\n"
        "tap\t239.714 834.444\t\t\ntap\t289.667 610\t\t\ndrag\t369 755 314.956 755\t\t\nlongpress\t206.155 534.439\t\t\n"
        "tap\t384 66\t\t\ntap\t51.5 775\t\t\ndrag\t24.9415 568.501 121.923 475.817\t\t\ntap\t108.857 834.444\t\t\n"
        "tap\t207 66\t\t\n" },
    // Two labels added with "+T" on one centre, then the eye of one's layer:
    // both labels went out of sight, the other layer was saved shown and its
    // label reopened on the card.
    { "EyeOfOneOfTwoLabelsOnOneCentre", "iphone-xr",
        "tap\t207 685.5\t\t\nwait\t1\t\t\ntap\t202.5 358.571\t\t\ntap\t153.667 515.5\t\t\n"
        "tap\t82.0193 517.777\t\t\ntap\t388 712\t\t\ntap\t254.142 425.686\t\t\ntap\t254.142 425.686\t\t\n"
        "tap\t314.962 401.959\t\t\nwheel\t209.859 485.197 0 -1 1\t\t\ntap\t366 72\t\t\ndrag\t226.24 459.355 209.303 462.828\t\t\n"
        "wheel\t161.559 409.121 0 -2 0\t\t\ntap\t174.286 834.444\t\t\ntap\t43.4286 834.444\t\t\nlongpress\t130.754 473.196\t\t\n"
        "tap\t388 712\t\t\ntap\t280.119 378.051\t\t\ntap\t207 675\t\t\nwheel\t394.111 369.871 -1 0 0\t\t\n"
        "tap\t239.714 834.444\t\t\ntap\t239.714 834.444\t\t\ntap\t305.143 834.444\t\t\ntap\t239.714 834.444\t\t\n"
        "drag\t132.884 340.071 155.354 390.638\t\t\ntap\t109 775\t\t\ntap\t224.142 354.534\t\t\npinch\t218.384 346.545 34.2093 38.2006 -0.00622569\t\t\n"
        "tap\t207 66\t\t\n" },
    // --- undo5 ---
    // The transform tab framing the name, the layer list, the "Street" line
    // chosen in it, then a drag: the drag moved the line off the card and
    // Undo to the opening left it there, its move never recorded.
    { "TextLayerChosenInTheListThenDragged", "iphone-xr",
        "tap\t217 399\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t409.5 358.571\t\t\n"
        "tap\t153.667 515.5\t\t\ntap\t305.143 834.444\t\t\ntap\t239.714 834.444\t\t\ntap\t299 755\t\t\n"
        "drag\t207 498 207 22.5939\t\t\nundoall\t\t\t\n" },
    // The same frame on the name, the name dragged, then the "Street" line
    // chosen in the list: Undo to the opening left the name where it was
    // dragged.
    { "DraggedNameThenAnotherLayerInTheList", "iphone-xr",
        "tap\t217 399\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t409.5 358.571\t\t\n"
        "tap\t153.667 515.5\t\t\ntap\t305.143 834.444\t\t\ntap\t239.714 834.444\t\t\ndrag\t200 480 260 560\t\t\n"
        "tap\t299 755\t\t\nundoall\t\t\t\n" },
    // A card exported to Photos, reopened, a pattern added, then the card's
    // picture taken from Photos and dragged: Undo to the opening and Redo
    // put the picture back where it was added, not where it was dragged, the
    // drag having no start of its own to become a step from.
    { "PictureFromPhotosDraggedThenRedone", "iphone-xr",
        "tap\t217 309\t\t\ntap\t207 562.5\t\t\ntap\t157 803\t\t\ntap\t207 416.422\t\t\n"
        "tap\t217 361\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t202.5 358.571\t\t\n"
        "tap\t207 826\t\t\ntap\t207 602.6\t\t\ntap\t207 629\t\t\ntap\t207 602.6\t\t\n"
        "tap\t207 629\t\t\ntap\t103.5 721.625\t\t\ntap\t207 729\t\t\nrestart\t\t\t\n"
        "tap\t207 814.5\t\t\ntap\t153.667 515.5\t\t\ntap\t108.857 834.444\t\t\ntap\t387 740\t\t\n"
        "tap\t239.714 834.444\t\t\ntap\t370.571 834.444\t\t\ntap\t207 448\t\t\ntap\t51 255\t\t\n"
        "drag\t205.723 581.583 318.454 431.88\t\t\nundoall\t\t\t\n" },
    // Undo, then the phone line chosen on the card and dragged, then Redo:
    // Redo closed the frame without recording the drag, so Undo to the
    // opening left the line where it was dragged.
    { "LabelDraggedAfterAnUndoThenRedo", "iphone-xr",
        "tap\t30.1552 426.077\t\t\ndrag\t202.586 515.974 30.6281 508.903\t\t\ntap\t111.561 495.331\t\t\ndrag\t207 498 374.31 498\t\t\n"
        "drag\t180.335 516.061 183.21 445.707\t\t\nwheel\t22.4445 377.936 -2 3 0\t\t\nlongpress\t50.5507 580.674\t\t\ndrag\t243.963 510.879 309.474 559.54\t\t\n"
        "tap\t262.053 530.07\t\t\nundoall\t\t\t\ntap\t366 72\t\t\ndrag\t306.662 591.92 181.233 508.754\t\t\n"
        "tap\t239.714 834.444\t\t\ntap\t305.143 834.444\t\t\nlongpress\t216.074 456.477\t\t\nlongpress\t207 674.5\t\t\n"
        "tap\t239.714 834.444\t\t\npinch\t88.7657 418.836 51.1576 56.4642 0.59432\t\t\ntap\t27.8515 412.123\t\t\ntap\t180.333 660.091\t\t\n"
        "tap\t174.286 834.444\t\t\ntap\t207 485.5\t\t\ndrag\t225.033 408.418 227.246 380.189\t\t\ndrag\t323.915 511.794 347.803 566.446\t\t\n"
        "tap\t43.4286 834.444\t\t\ntap\t233.667 625.091\t\t\ntap\t369 755\t\t\ntap\t51.3491 527.316\t\t\n"
        "tap\t74.0987 574.551\t\t\ntap\t132.713 626.96\t\t\nlongpress\t102.318 593.909\t\t\ntap\t305.143 834.444\t\t\n"
        "undoall\t\t\t\n" },
    // --- lead: the list's add button ---
    // On the back, a label chosen in the layer list and dragged in its frame,
    // then the list's "+": the new layer took the active place before the
    // label's move became a step, so Undo to the opening left it moved.
    { "LabelMovedInTheFrameThenTheListsAddButton", "ipad-pro-11",
        "tap\t417 521.422\t\t\ntap\t427 443.5\t\t\ntap\t417 764\t\t\nwait\t1\t\t\n"
        "tap\t605.482 506.378\t\t\ntap\t417 1124\t\t\ntap\t50 52\t\t\ntap\t363.667 631\t\t\n"
        "tap\t480.093 1143.33\t\t\ntap\t459 1040\t\t\ntap\t189 1040\t\t\ndrag\t417 592 417 117.717\t\t\n"
        "tap\t22 1025.25\t\t\nlongpress\t459 1040\t\t\nlongpress\t454.229 690.22\t\t\nundoall\t\t\t\n" },
    // --- presented screens and what they keep ---
    // A tablet turned on the card form, then "Web": the web page kept the
    // upright shape it was made with and stood past the turned window's edge.
    { "WebPageAfterATurnOnThePadPro11", "ipad-pro-11",
        "turn\t1\t\t\ntap\t48 52\t\t\n" },
    // The gallery's card opened again after a restart, the card tapped, then
    // a drag down from it: the chosen layer went down with the finger into
    // the band where the card's scroll view reaches past the screen's bottom
    // edge; the person drags it back as they took it there.
    { "LayerDraggedBelowTheScreenOnTheX", "iphone-x",
        "tap\t197.5 539\t\t\ntap\t197.5 154\t\t\ntap\t187.5 484\t\t\nwait\t1\t\t\n"
        "tap\t371.25 329.286\t\t\ntap\t134.167 198\t\t\ntap\t337.143 750.444\t\t\ntap\t99.9604 513.944\t\t\n"
        "drag\t348.764 538.696 74.9692 418.078\t\t\ntap\t327 72\t\t\ntap\t157.571 750.444\t\t\ntap\t157.571 750.444\t\t\n"
        "tap\t97.7143 750.444\t\t\ntap\t157.571 750.444\t\t\ntap\t345 66\t\t\ntap\t217.429 750.444\t\t\n"
        "tap\t121.807 486.13\t\t\nrestart\t\t\t\ntap\t197.5 404\t\t\ntap\t187.5 484\t\t\n"
        "wait\t1\t\t\ntap\t50 72\t\t\ntap\t187.5 694\t\t\ntap\t137.5 719\t\t\n"
        "tap\t187.5 330.422\t\t\ntap\t187.5 751\t\t\ntap\t134.167 476.781\t\t\ntap\t187.5 443.5\t\t\n"
        "drag\t187.5 436 187.5 899.071\t\t\n" },
    // --- review ---
    // The card's picture moved in its frame, then the frame's delete corner:
    // Undo brought the picture back where the move put it and no step took
    // the move back.
    { "MoveInTheFrameThenTheLayerDeleted", "iphone-xr",
        "tap\t217 271\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t409.5 585.714\t\t\n"
        "tap\t153.667 515.5\t\t\ntap\t87.2858 586.688\t\t\ndrag\t300 480 200 470\t\t\ntap\t297 583\t\t\n"
        "undoall\t\t\t\n" },
    // --- lead: an empty layer ---
    // A card opened from its mockup, the layer list's "+", then Save: an
    // empty layer is no change, so Save closes without writing the side and
    // the reopened side has no empty layer; the round trip takes that as it is.
    { "EmptyLayerAddedThenSavedWithNoOtherChange", "ipad-pro-11",
        "drag\t417 1094.5 362.634 1094.5\t\t\ntap\t427 736\t\t\nkey\t\tLeft\t\ntap\t427 517.5\t\t\n"
        "tap\t417 764\t\t\nwait\t1\t\t\ntap\t223.161 506.378\t\t\ntap\t363.667 249.18\t\t\n"
        "tap\t480.093 1143.33\t\t\ntap\t22 1025.25\t\t\ntap\t417 39\t\t\n" },
    // s6/labels
    // The tablet's back side from a layout: a text layer hidden and shown
    // again with its eye in the layer list (its label framed), then another,
    // hidden text layer chosen there and a drag on the card: the framed label
    // moved with the hidden layer's view, and Save stored it with that layer.
    { "LabelMovedWithAHiddenLayerOnThePro", "ipad-pro-12.9",
        "tap\t522 777.5\t\t\ntap\t522 588.5\t\t\ntap\t512 840\t\t\nwait\t1\t\t\n"
        "tap\t269.727 1184.94\t\t\ntap\t512 1035.17\t\t\ntap\t589.286 1308.67\t\t\ntap\t444 1197\t\t\n"
        "tap\t834 1227\t\t\ntap\t384 1227\t\t\ntap\t743.857 1308.67\t\t\ndrag\t626.623 548.171 498.609 547.155\t\t\n"
        "wheel\t882.699 537.359 0 0 1\t\t\ntap\t384 1227\t\t\nwheel\t681.114 585.254 0 -1 1\t\t\ntap\t804 1197\t\t\n"
        "drag\t454.701 533.724 360.007 564.67\t\t\nlongpress\t351.127 645.262\t\t\ntap\t545.823 661.451\t\t\ntap\t756 1180.04\t\t\n"
        "tap\t434.714 1308.67\t\t\ntap\t512 39\t\t\n" },
    // s6/turn
    // A card edited on the 11-inch tablet, "Effects", "Apply Effect" and
    // "Fade", then the window turned wide: the effects screen kept its
    // upright layout, its picture and filter strip below the window's edge.
    { "EffectsScreenTurnedOnThePro11", "ipad-pro-11",
        "undoall\t\t\t\nrestart\t\t\t\ntap\t427 560.5\t\t\ntap\t417 764\t\t\n"
        "wait\t1\t\t\ntap\t605.482 506.378\t\t\ntap\t470.333 631\t\t\nwheel\t569.897 509.184 -1 -1 0\t\t\n"
        "tap\t313.606 762.872\t\t\npinch\t207.294 522.287 38.519 52.7155 0.457988\t\t\ndrag\t497.153 722.966 131.538 538.771\t\t\ndrag\t417 637 417 1526.51\t\t\n"
        "tap\t621.827 691.762\t\t\ntap\t786 52\t\t\ntap\t446.467 842.245\t\t\ntap\t351.925 749.392\t\t\n"
        "drag\t534.723 624.076 712.391 474.595\t\t\npinch\t587.448 685.453 53.8197 37.1321 0.638045\t\t\ndrag\t251.77 491.942 623.964 489.109\t\t\ntap\t50 39\t\t\n"
        "wheel\t629.961 589.482 -2 -2 0\t\t\ntap\t417 627.5\t\t\ntap\t468.125 1124\t\t\nturn\t1\t\t\n" },
    // s6/undo
    // The QR code moved in its frame, then the import tab's photo picker
    // over the editor: Undo could not be reached, and the walk compared the
    // card with its opening all the same.
    { "MoveInTheFrameThenThePhotoPickerOverUndo", "ipad-pro-11",
        "tap\t427 443.5\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t631.625 507\t\t\ntap\t417 39\t\t\ntap\t417 592\t\t\ndrag\t475.091 588.06 557.608 518.408\t\t\n"
        "tap\t101.536 1143.33\t\t\ntap\t732.464 1143.33\t\t\npinch\t675.659 436.981 43.4234 83.1947 -0.213541\t\t\nundoall\t\t\t\n" },
    // A layer chosen twice in the list opens its settings, whose eye hides
    // it: no step was kept, so Undo to the opening left the logo hidden.
    { "LayerHiddenByTheSettingsEyeOnTheX", "iphone-x",
        "tap\t197.5 449\t\t\ntap\t187.5 484\t\t\nwait\t1\t\t\ntap\t186.25 329.286\t\t\n"
        "tap\t134.167 198\t\t\ntap\t217.429 750.444\t\t\ntap\t209.5 676\t\t\ntap\t209.5 676\t\t\n"
        "tap\t187.5 406\t\t\nundoall\t\t\t\n" },
    // s6/review
    // The slogan dragged in its frame, then its row in the layer list tapped
    // again: the undo check left the settings pop-up open, whose clear button
    // covers Undo, and took the move nobody could undo for a wrong picture.
    { "SloganMovedThenItsLayerSettings", "iphone-x",
        "tap\t187.5 644\t\t\nwait\t1\t\t\ntap\t371.25 329.286\t\t\ntap\t134.167 198\t\t\n"
        "longpress\t187 459\t\t\ndrag\t187 459 230 490\t\t\ntap\t217.429 750.444\t\t\ntap\t174 671\t\t\n"
        "undoall\t\t\t\n" },
    // The crown chosen in the layer list, "COMPANY" hidden by its eye and
    // Undo tapped: the label shown again is left in editing with the crown
    // still the chosen layer. The crown dragged, then the transform tab: its
    // move was taken for the label's, which had not moved, and no step took
    // the crown back.
    { "PictureMovedWhileALabelIsEdited", "ipad-pro-11",
        "tap\t427 385\t\t\ntap\t427 400.5\t\t\ntype\t\t\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89\t\ntap\t427 342\t\t\n"
        "tap\t427 400.5\t\t\ntap\t427 576\t\t\ntap\t417 764\t\t\nwait\t1\t\t\n"
        "tap\t605.482 1051.89\t\t\ntap\t363.667 249.18\t\t\ntap\t480.093 1143.33\t\t\ntap\t528 1040\t\t\n"
        "tap\t373 1070\t\t\ntap\t387 875\t\t\ndrag\t417 530 300 470\t\t\ntap\t606.279 1143.33\t\t\n"
        "undoall\t\t\t\n" },
    // s6/panels
    // The 11-inch tablet's layout picker scrolled up by a drag: its title,
    // card captions and size switch ride above the grid's first row and leave
    // by the window's top with it, as the grid's own content does.
    { "LayoutPickerHeaderScrolledOffOnThePro11", "ipad-pro-11",
        "wait\t1\t\t\ntap\t605.482 506.378\t\t\ntap\t470.333 561\t\t\nwheel\t569.897 509.184 -1 -1 0\t\t\n"
        "tap\t313.606 762.872\t\t\npinch\t207.294 522.287 38.519 52.7155 0.457988\t\t\n"
        "drag\t497.153 722.966 131.538 538.771\t\t\ndrag\t417 637 417 1526.51\t\t\n"
        "drag\t534.723 624.076 712.391 474.595\t\t\npinch\t587.448 685.453 53.8197 37.1321 0.638045\t\t\n"
        "drag\t251.77 491.942 623.964 489.109\t\t\ntap\t50 39\t\t\nwheel\t629.961 589.482 -2 -2 0\t\t\n"
        "tap\t417 627.5\t\t\ntap\t468.125 1124\t\t\nturn\t1\t\t\n" },
    // s6/turn-2
    // The effects screen open over the editor while the window turns wide,
    // then cancelled: the editor, out of the window under it, had laid the
    // turn out in its upright shape, and a round button of its chrome stood
    // below the wide window.
    { "EffectsCancelledInTheTurnedWindow", "ipad-pro-11",
        "tap\t427 560.5\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\n"
        "tap\t387.533 901.451\t\t\ntap\t50 39\t\t\ntap\t417 627.5\t\t\ntap\t468.125 1124\t\t\n"
        "turn\t1\t\t\ntap\t44 46\t\t\n" },
    // s7/lead
    // The eraser tapped while a label is edited in the outline mode: its
    // hint banner lies over the text tools for a few seconds, and the words
    // of the mode buttons under its dark ground were read as unreadable.
    { "EraserHintOverTheTextToolsModes", "iphone-xr",
        "tap\t217 271\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t409.5 358.571\t\t\n"
        "tap\t153.667 515.5\t\t\ntap\t143.544 518.446\t\t\ntap\t202.23 408.081\t\t\ntap\t177 674.5\t\t\n"
        "tap\t118 712\t\t\ntap\t384 66\t\t\n" },
    // s7/undo
    // The phone line chosen on the zoomed card, dragged off to the top left,
    // the drag undone, then the transform tab framing it again: the frame
    // kept the start the drag had left, so the undone drag was recorded anew
    // and Undo to the opening left the line at the top left.
    { "UndoneDragRecordedAgainWhenFramedAgain", "ipad-pro-11",
        "tap\t427 560.5\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t223.161 779.133\t\t\n"
        "tap\t417 1124\t\t\ntap\t625.5 911.278\t\t\nrestart\t\t\t\ntap\t417 1094.5\t\t\n"
        "tap\t552 912\t\t\ntap\t461.545 646.543\t\t\ntap\t327 912\t\t\ntap\t777 912\t\t\n"
        "tap\t520 1005\t\t\ntap\t804 39\t\t\ntap\t804 39\t\t\nwheel\t293.809 751.592 2 -3 0\t\t\n"
        "drag\t235.266 503.243 342.402 598.936\t\t\nlongpress\t462 912\t\t\ntap\t446.467 831.466\t\t\ntap\t473.552 517.501\t\t\n"
        "tap\t642 912\t\t\ntap\t102 912\t\t\ntap\t17.25 912\t\t\ndrag\t511.568 522.331 320.486 329.573\t\t\n"
        "tap\t387.533 755.525\t\t\ntap\t227.721 1143.33\t\t\ntap\t606.279 1143.33\t\t\nundoall\t\t\t\n" },
    // s7/screens
    // The tablet's text tools open, the window turned wide (the turn closes
    // their tab and leaves them showing), then their tab tapped again: the
    // panels' close slid the swatch strip off the right edge and left it
    // shown there, so the tools came back without it and its swatches stood
    // shown beyond the window.
    { "SwatchesParkedShownAfterATurnComeBackWithTheTextTools", "ipad",
        "tap\t384 789\t\t\nwait\t1\t\t\ntap\t206.912 946.185\t\t\ntap\t330.667 541.5\t\t\n"
        "tap\t189.352 579.524\t\t\nturn\t1\t\t\ntap\t431 730.667\t\t\n" },
    // A layer pinched far larger than the card, the side saved and opened
    // again, the layer chosen: its frame reaches past the window's edges as
    // the layer does, which the person made so in the earlier editor.
    { "LayerPinchedPastTheWindowChosenOnTheSideOpenedAgain", "iphone-xr",
        "tap\t207 814.5\t\t\ntap\t207 685.5\t\t\nwait\t1\t\t\ntap\t202.5 585.714\t\t\n"
        "tap\t153.667 515.5\t\t\ntap\t305.143 834.444\t\t\npinch\t207 485 20 80 0\t\t\npinch\t207 485 20 80 0\t\t\n"
        "pinch\t207 485 20 80 0\t\t\ntap\t207 66\t\t\ntap\t207 478\t\t\n" },
    // s7b/arch
    // The back given a QR style from its corner button, the code dragged off
    // the card to the bottom right and the side saved, then the card opened
    // after a restart and mailed: the side's picture shows no code, as the
    // person left it, and the export check asked the mailed back to read.
    { "QRCodeDraggedOffTheCardMailed", "ipad-pro-11",
        "tap\t417 924\t\t\nwait\t1\t\t\ntap\t605.482 506.378\t\t\ntap\t417 1124\t\t\n"
        "tap\t50 52\t\t\ntap\t417 888.82\t\t\ntap\t417 862.638\t\t\ndrag\t417 590 830 1100\t\t\n"
        "tap\t417 39\t\t\nrestart\t\t\t\ntap\t417 1094.5\t\t\ntap\t417 1124\t\t\n"
        "tap\t625.5 911.278\t\t\n" },
    // s7b/undo
    // A picture chosen in the layer list, dragged on the card, then its row
    // tapped again: choosing it again took the move's start anew, so the drag
    // never became a step and Undo to the opening left it where it was put.
    { "PictureDraggedThenChosenAgainInTheList", "ipad-pro-11",
        "tap\t427 560.5\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t223.161 506.378\t\t\n"
        "tap\t363.667 249.18\t\t\ntap\t480.093 1143.33\t\t\ntap\t484 1040\t\t\ndrag\t417 530 520 600\t\t\n"
        "tap\t484 1040\t\t\nundoall\t\t\t\n" },
    // s7/slider
    // The brush picker shown on the smallest phone, where
    // it drops to the window's top edge: its size slider's touch frame,
    // centred on the shorter bar, reaches 2 points past the top, its bar inside.
    { "BrushSliderFrameAtTheTopOfTheSE", "iphone-se",
        "tap\t160 284\t\t\ntap\t133.333 321.27\t\t\ntap\t160 284\t\t\ntap\t122 434\t\t\n"
        "tap\t276 42\t\t\ntap\t159 390.75\t\t\ntap\t186 540.444\t\t\nlongpress\t280.864 34.355\t\t\n" },
    // s8/lead
    // The tablet's layout picker scrolled up: a light card passes beneath
    // the fixed "Back" button, whose white title must still read.
    { "LayoutPickerScrolledUnderItsBackButton", "ipad",
        "tap\t384 789\t\t\nwait\t1\t\t\nturn\t0\t\t\ndrag\t384 512 384 -80.5703\t\t\n" },
    // typed label text undone
    // The transform tab framed the name on the back of a card the wizard
    // made, the e-mail line was chosen in the layer list and held on the
    // card for the caret, and an emoji typed: the chosen line never reported
    // its keys, so the words were no step and Undo to the opening left them.
    { "TextTypedIntoALabelChosenInTheListUndone", "iphone-8",
        "tap\t197.5 310.75\t\t\ntap\t187.5 395.5\t\t\nwait\t1\t\t\ntap\t371.25 249.286\t\t\n"
        "tap\t134.167 385.019\t\t\ntap\t217.857 642.278\t\t\ntap\t278.571 642.278\t\t\ntap\t354.5 567\t\t\n"
        "longpress\t187.5 333.5\t\t\ntype\t\t\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xE2\x9C\xA8\t\nundoall\t\t\t\n" },
    // share sheet in a turned window
    // A new card on a tablet, its first layout taken and Next to the final
    // screen, the window turned wide, then PNG: the share sheet hung below
    // the button's middle and its Cancel row ran 3 points past the window's bottom.
    { "ShareSheetBelowPNGInATurnedWindow", "ipad",
        "tap\t384 789\t\t\nwait\t1\t\t\ntap\t206.912 731.277\t\t\ntap\t384 954\t\t\nturn\t1\t\t\ntap\t512 512\t\t\n" },
    // text tools behind the layer list after a turn
    // The tablet's text tools open, the window turned wide (the turn clears
    // their tab and leaves them showing), then the layer list's tab tapped:
    // the list opened with the text tools' top row showing above it.
    { "TextToolsShowAboveTheLayerListOpenedAfterATurn", "ipad",
        "tap\t384 789\t\t\nwait\t1\t\t\ntap\t206.912 946.185\t\t\ntap\t330.667 541.5\t\t\n"
        "tap\t189.352 579.524\t\t\nturn\t1\t\t\ntap\t592.273 730.667\t\t\n" },
    // redo of a code
    // A card's top layer deleted with the frame's delete button stays the
    // active one, parked; the transform tab framed it again and Undo took
    // back a move from where it stood on the card: the deleted layer came
    // back, and redo to the end deleted it again.
    { "DeletedLayerFramedAgainThenUndone", "iphone-xr",
        "tap\t217 406\t\t\ntap\t207 562.5\t\t\ntap\t257 803\t\t\ntap\t257 803\t\t\n"
        "restart\t\t\t\ntap\t217 579\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\n"
        "tap\t202.5 358.571\t\t\ntap\t153.667 515.5\t\t\ntap\t370.571 834.444\t\t\ntap\t155 151\t\t\n"
        "tap\t51.957 406.912\t\t\ntap\t124.333 625.091\t\t\ntap\t94.9296 445.009\t\t\ntap\t344.402 574.812\t\t\n"
        "tap\t320.7 468.108\t\t\ntap\t43.4286 834.444\t\t\ntap\t304.05 582.55\t\t\ntap\t305.143 834.444\t\t\n"
        "tap\t180.333 604.594\t\t\nundoall\t\t\t\n" },
    // s9/effects
    // A card made from a layout, its background design chosen on the card,
    // "Effects" and "Done", then Save: the result was no edit, so Save
    // closed the editor without writing it and the card reopened unfiltered.
    { "FilteredDesignSavedAndReopened", "ipad-pro-12.9",
        "tap\t522 953\t\t\ntap\t512 840\t\t\nwait\t1\t\t\ntap\t269.727 532.987\t\t\n"
        "tap\t458.667 259.832\t\t\ntap\t146.876 855.251\t\t\ntap\t50 39\t\t\ntap\t980 46\t\t\n"
        "tap\t512 39\t\t\n" },
    // s9/overlap
    // A tablet's card opened, a label tapped and its outline mode chosen,
    // then the window turned wide: the narrower text tools centred their
    // underline buttons, which lay on "S" and "O".
    { "UnderlineButtonsOnTheModeButtonsAfterATurn", "ipad",
        "tap\t384 789\t\t\nwait\t1\t\t\ntap\t206.912 731.277\t\t\ntap\t330.667 183.249\t\t\n"
        "tap\t421.673 565.301\t\t\ntap\t199 832\t\t\nturn\t1\t\t\n" },
    // s9/undo
    // A new card's front edited from its mockup: the colour tab, "Transparent"
    // and Save, then on the reopened side the colour tab again, which turns
    // the clear card white, and Save: the white was never saved (the side
    // counted as unchanged) and the side opened again clear.
    { "ColourTabWhiteOnAClearedCardSaved", "iphone-8",
        "tap\t197.5 315.75\t\t\ntap\t187.5 395.5\t\t\nwait\t1\t\t\ntap\t371.25 457.857\t\t\n"
        "tap\t134.167 114.229\t\t\ntap\t35.7143 642.278\t\t\ntap\t68 591\t\t\ntap\t187.5 42\t\t\n"
        "tap\t35.7143 642.278\t\t\ntap\t187.5 42\t\t\n" },
    // s9/qr
    // An EU card made in the wizard gets the contact's code from the back's
    // add-QR button on the mockup, left where the button put it; the card,
    // opened again from the home screen's carousel, exported as PNG: at a third of the
    // card's shorter side its modules came out near 2.4 pixels and the code
    // did not read.
    { "MockupCodeReadsOnTheEUExport", "iphone-xr",
        "tap\t217 309\t\t\ntap\t207 512.5\t\t\nwait\t1\t\t\ntap\t207 202.77\t\t\n"
        "tap\t202.5 371.65\t\t\ntap\t206 726.152\t\t\ntap\t318.836 597.223\t\t\ntap\t124.333 332.265\t\t\n"
        "tap\t108.857 834.444\t\t\ntap\t237 684.5\t\t\ntap\t370.571 834.444\t\t\ntap\t207 498\t\t\n"
        "tap\t366 72\t\t\ntap\t327.711 407.36\t\t\ndrag\t125.229 477.99 143.342 587.052\t\t\ndrag\t99.2524 475.548 141.638 578.93\t\t\n"
        "longpress\t207 485.5\t\t\ntap\t289.667 690\t\t\ntap\t366 72\t\t\ntap\t108.857 834.444\t\t\n"
        "tap\t207 684.5\t\t\ntap\t180.333 642.368\t\t\ntap\t310 740\t\t\ntap\t39.8742 411.121\t\t\n"
        "tap\t108.857 834.444\t\t\nrestart\t\t\t\ntap\t207 814.5\t\t\ntap\t207 826\t\t\n"
        "tap\t207 602.6\t\t\n" },
    // s9/walkscreens
    // The mockup's cards zoomed in with two fingers and dragged: the back
    // card's add-QR button lay under Next, where the cards scroll and from
    // where they scroll back up.
    { "ZoomedMockupCardUnderNext", "ipad",
        "drag\t700 779.5 715.249 779.5\t\t\ntap\t100 779.5\t\t\ntap\t679 986.667\t\t\npinch\t177.629 351.963 31.1628 42.4013 -0.512282\t\t\n"
        "drag\t383.928 399.575 364.53 586.628\t\t\n" },
    // The mockup's cards zoomed in and flicked to their end: the layout
    // picker behind took it for the end of its list and showed Load more,
    // which the window turned wide left below its bottom edge.
    { "LoadMoreShownByTheMockupsFlickThenTurned", "ipad",
        "wheel\t358.467 343.137 -3 1 0\t\t\ntap\t316.217 639.655\t\t\ntap\t460 779.5\t\t\ntap\t260 779.5\t\t\n"
        "pinch\t54.0507 632.584 43.2734 51.2724 0.494214\t\t\ndrag\t331.73 587.469 213.668 383.575\t\t\nturn\t1\t\t\n" },
    // s9/textturn
    // The tablet's text tools open, the window turned wide and back upright,
    // then the layer list's tab tapped: the list opened with the text tools'
    // top row showing above it.
    { "TextToolsShowAboveTheLayerListOpenedAfterATurnAndBack", "ipad",
        "tap\t384 789\t\t\nwait\t1\t\t\ntap\t206.912 946.185\t\t\ntap\t330.667 541.5\t\t\n"
        "tap\t189.352 579.524\t\t\nturn\t1\t\t\nturn\t0\t\t\ntap\t443 987\t\t\n" },
    // s9/walkload
    // A card saved from the final screen, opened again from the home
    // screen's carousel, and the zoom button tapped before the editor had
    // finished loading, then again over the brush panel: the card grew under
    // the controls, which the walker took for the app's fault.
    { "ZoomedWhileTheEditorLoads", "iphone-8",
        "tap\t197.5 209.5\t\t\ntap\t197.5 147\t\t\ntap\t187.5 395.5\t\t\nwait\t1\t\t\n"
        "tap\t186.25 249.286\t\t\ntap\t134.167 385.019\t\t\nrestart\t\t\t\ntap\t197.5 243.25\t\t\n"
        "type\t\tCaf\xC3\xA9 \xC3\x98rsted \xF0\x9F\x98\x80\t\ntap\t197.5 349.5\t\t\ntap\t197.5 214.5\t\t\ntap\t197.5 180.75\t\t\n"
        "tap\t197.5 214.5\t\t\ntap\t187.5 445.5\t\t\ntap\t137.5 574\t\t\ntap\t187.5 433.922\t\t\n"
        "tap\t187.5 575.5\t\t\ntap\t237.5 574\t\t\ntap\t237.5 574\t\t\ntap\t237.5 574\t\t\n"
        "tap\t237.5 574\t\t\ntap\t137.5 574\t\t\ntap\t197.5 310.75\t\t\ntype\t\tCaf\xC3\xA9 \xC3\x98rsted \xF0\x9F\x98\x80\t\n"
        "tap\t197.5 282\t\t\ntap\t197.5 282\t\t\ntap\t187.5 395.5\t\t\nwait\t1\t\t\n"
        "tap\t186.25 249.286\t\t\ntap\t187.5 636\t\t\ntap\t187.5 515.438\t\t\ntap\t258.5 391.5\t\t\n"
        "tap\t281.25 515.438\t\t\ntap\t187.5 80\t\t\ntype\t\tCaf\xC3\xA9 \xC3\x98rsted \xF0\x9F\x98\x80\t\ntype\t\tZo\xC3\xAB \xC3\x85ngstr\xC3\xB6m\t\n"
        "key\t\tLeft\t\ntap\t187.5 80\t\t\ntype\t\tzoe@example.com\t\ntap\t52 40\t\t\n"
        "tap\t281.25 407.625\t\t\ntap\t187.5 484\t\t\ntap\t93.75 515.438\t\t\ntap\t187.5 634\t\t\n"
        "tap\t93.75 515.438\t\t\ntap\t187.5 584\t\t\ntap\t187.5 515.438\t\t\ntap\t258.5 391.5\t\t\n"
        "tap\t187.5 515.438\t\t\ntap\t116.5 391.5\t\t\ntap\t187.5 515.438\t\t\ntap\t258.5 391.5\t\t\n"
        "tap\t93.75 407.625\t\t\ntap\t187.5 617.75\t\t\ntap\t134.167 385.019\t\t\ntap\t257.767 522\t\t\n"
        "tap\t96.4286 642.278\t\t\ntap\t257.767 198.361\t\t\n" },
    // s10/lead
    // A card made, the program started again, a telephone number too long
    // for a card typed and "Create a card": the message refusing it stood in
    // the overlay's black on the form's dark ground.
    { "TooLongFieldMessageOnTheForm", "iphone-8",
        "tap\t197.5 445.75\t\t\ntap\t187.5 395.5\t\t\ntap\t187.5 104.5\t\t\ntap\t371.25 493.398\t\t\n"
        "tap\t134.167 385.019\t\t\nrestart\t\t\t\ntap\t197.5 344.5\t\t\ntype\t\tA very long line of text that does not fit on a business card at all\t\n"
        "tap\t187.5 395.5\t\t\n" },
    // A layout's card edited on the turned tablet: its background chosen on
    // the card and deleted with the frame's button, another layer chosen,
    // then a tap inside that layer's frame: the frame named the bottom of
    // the list, the deleted background, and went round it where it waits
    // off the card, which the small turned card put inside the window.
    { "TapInsideTheFrameAfterTheBackgroundWasDeleted", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t427 693\t\t\ntype\t\tCaf\xC3\xA9 \xC3\x98rsted \xF0\x9F\x98\x80\t\ntap\t417 764\t\t\n"
        "wait\t1\t\t\ntap\t605.482 779.133\t\t\ntap\t417 1124\t\t\ntap\t417 723.628\t\t\n"
        "tap\t417.5 907.628\t\t\ntap\t417 741\t\t\ntap\t208.5 911.278\t\t\ntap\t417 25\t\t\n"
        "tap\t208.5 911.278\t\t\ntap\t417 125\t\t\ntap\t625.5 723.628\t\t\ntap\t417.5 857.628\t\t\n"
        "tap\t50 52\t\t\ntap\t363.667 249.18\t\t\ntap\t353.907 1143.33\t\t\ntap\t417 592\t\t\n"
        "tap\t102 912\t\t\ntap\t282 912\t\t\ntap\t227.721 1143.33\t\t\ntap\t462 912\t\t\n"
        "tap\t417 1020\t\t\nturn\t1\t\t\ntap\t1057.19 783.333\t\t\nundoall\t\t\t\n"
        "tap\t716.24 234.525\t\t\ntap\t504.637 783.333\t\t\nlongpress\t822 552\t\t\ntap\t768.436 271.798\t\t\n"
        "tap\t544.926 195.234\t\t\ntap\t57 552\t\t\ntap\t583.898 226.702\t\t\n" },
    // s11/lead
    // A layout's card opened from its mockup, a label chosen with a long press
    // and only its alignment changed, then Save: the side counted as
    // unchanged, so the alignment on disk stayed the old one.
    { "AlignmentAloneIsSaved", "iphone-se",
        "tap\t170 213.5\t\t\ntap\t87.5 330.5\t\t\nwait\t1\t\t\ntap\t160 284\t\t\n"
        "tap\t106.667 94\t\t\nlongpress\t161.527 288.317\t\t\ntap\t16 419\t\t\ntap\t160 42\t\t\n" },
    // An EU card's layout edited: after an undo to the opening a tap on a
    // label not chosen put the caret in it while another text layer stayed
    // chosen, and a drag on the card then moved that layer's view along with
    // the label; the next undo gave the label the other layer's turn.
    { "CaretInALabelNotChosenAfterUndo", "iphone-x",
        "tap\t197.5 314\t\t\ntype\t\tx\t\ntap\t187.5 484\t\t\nwait\t1\t\t\ntap\t186.25 329.286\t\t\n"
        "tap\t187.5 742\t\t\ntap\t93.75 542\t\t\ntap\t187.5 644\t\t\nwait\t1\t\t\ntap\t187.5 185.658\t\t\n"
        "tap\t371.25 341.133\t\t\ntap\t187.5 742\t\t\ntap\t93.75 542\t\t\ntap\t197.5 359\t\t\n"
        "tap\t197.5 334\t\t\ntap\t197.5 424\t\t\ntap\t187.5 484\t\t\nwait\t1\t\t\ntap\t186.25 341.133\t\t\n"
        "tap\t134.167 148.824\t\t\nwheel\t348.388 407.331 -2 -3 0\t\t\ntap\t129.505 386.371\t\t\n"
        "tap\t104.833 518.059\t\t\ndrag\t277.5 590.5 255.511 590.5\t\t\ntap\t104.833 518.059\t\t\n"
        "tap\t97.7143 750.444\t\t\ntap\t11.25 600.5\t\t\ntap\t11.25 600.5\t\t\ntap\t307.5 600.5\t\t\n"
        "tap\t367.5 656\t\t\ntap\t97.7143 750.444\t\t\ntap\t160.833 611\t\t\n"
        "drag\t139.5 671 97.4262 671\t\t\ntap\t189.098 506.338\t\t\ntap\t187.5 443.5\t\t\n"
        "tap\t188.471 635\t\t\ntap\t247.5 590.5\t\t\ntap\t217.429 750.444\t\t\n"
        "pinch\t300.202 429.243 51.0181 72.7459 -0.518253\t\t\nundoall\t\t\t\ntap\t189.098 469.698\t\t\n"
        "tap\t37.8571 750.444\t\t\ntap\t37.8571 750.444\t\t\ntap\t187.5 561\t\t\n"
        "drag\t104.609 516.8 102.476 506.318\t\t\nundoall\t\t\t\n" },
    // The tablet's layer list open, the picture picker opened over it, the
    // window turned wide and the picker cancelled, then the designs' tab
    // tapped and a label on the card: the turn had marked the list closed, so
    // the designs opened over it and the text tools showed beside it.
    { "LayerListOpenOverATurnUnderTheTextTools", "ipad-pro-11",
        "tap\t427 560.5\t\t\ntap\t427 693\t\t\ntap\t417 764\t\t\nwait\t1\t\t\ntap\t223.161 1051.89\t\t\n"
        "tap\t363.667 631\t\t\ntap\t480.093 1143.33\t\t\ntap\t732.464 1143.33\t\t\n"
        "drag\t198.832 769.887 483.945 578.275\t\t\nturn\t1\t\t\ntap\t1146 52\t\t\ntap\t320.885 783.333\t\t\n"
        "tap\t688.347 405\t\t\ntap\t482.494 455.439\t\t\n" },
    // A long line typed into a label in a slanted face on the X, whose
    // letters reach past the line's ends, then Save: opened again, the label
    // had its stored size but not the side room its letters were given, and
    // its words stood a few points off.
    { "SlantedLabelReopenedWhereItWasSaved", "iphone-x",
        "tap\t187.5 644\t\t\nwait\t1\t\t\ntap\t50 72\t\t\ntap\t197.5 269\t\t\n"
        "tap\t187.5 484\t\t\nwait\t1\t\t\ntap\t186.25 329.286\t\t\ntap\t134.167 194.719\t\t\n"
        "longpress\t187.5 406\t\t\ndrag\t277.056 424.386 47.7288 474.378\t\t\ntap\t127.5 590.5\t\t\ntap\t160.833 320.958\t\t\n"
        "tap\t157.5 590.5\t\t\ntap\t97.5 590.5\t\t\ntap\t277.286 750.444\t\t\ntap\t349 628\t\t\n"
        "tap\t145.493 445.293\t\t\ntap\t363.75 590.5\t\t\ntap\t345 66\t\t\ntap\t157.5 590.5\t\t\n"
        "tap\t217.429 750.444\t\t\ntype\t\tA very long line of text that does not fit on a business card at all\t\ntap\t277.286 750.444\t\t\ntap\t314.5 671\t\t\n"
        "drag\t111.49 490.365 321.029 539.002\t\t\ntap\t187.5 443.5\t\t\nwheel\t260.008 499.024 0 3 0\t\t\nwheel\t269.04 611.146 -3 -1 0\t\t\n"
        "tap\t177.369 429.027\t\t\ntap\t104.5 671\t\t\ntap\t187.5 406\t\t\ndrag\t-41.3013 532.443 198.186 484.768\t\t\n"
        "wheel\t180.033 465.561 -2 1 0\t\t\ntap\t97.7143 750.444\t\t\npinch\t48.9199 255.853 44.7444 43.6275 0.112186\t\t\ntype\t\t👍🏽✨\t\n"
        "longpress\t127.5 600.5\t\t\ntap\t310 656\t\t\ntap\t187.5 666\t\t\ntap\t277.5 600.5\t\t\n"
        "tap\t187.5 66\t\t\n" },
};

INSTANTIATE_TEST_SUITE_P(Shrunk, WalkCases, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}

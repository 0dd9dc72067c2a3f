// Tests of the engine's colour, and of the XML element writer.
#include "painting/model/PXColor.h"
#include "painting/model/PXXMLElement.h"

#include <gtest/gtest.h>

using namespace px;

TEST(PXColor, ComponentsAreClampedToTheUnitRange)
{
    // A hue of 1.5 is cut to 1 here, not wrapped to 0.5; wrapping belongs to adjustHue, tested
    // next.
    auto color = PXColor::colorWithHue(1.5, -0.2, 0.5, 2);
    EXPECT_EQ(color->hue(), 1);
    EXPECT_EQ(color->saturation(), 0);
    EXPECT_EQ(color->brightness(), 0.5);
    EXPECT_EQ(color->alpha(), 1);
    // Compares pointers: copy() hands back the same object.
    EXPECT_EQ(color->copy().get(), color.get());
}

TEST(PXColor, HueShiftWrapsAroundTheCircle)
{
    auto color = PXColor::colorWithHue(0.1, 0.5, 0.5, 1);
    // 0.1 - 0.25 = -0.15 wraps to 0.85, and 0.1 + 0.95 = 1.05 wraps to 0.05.
    EXPECT_NEAR(color->adjustHue(-0.25f, 0, 0)->hue(), 0.85, 1e-6);
    EXPECT_NEAR(color->adjustHue(0.95f, 0, 0)->hue(), 0.05, 1e-6);
    // Saturation does not wrap: 0.5 - 1 stops at 0.
    EXPECT_EQ(color->adjustHue(0, -1, 0)->saturation(), 0);
}

TEST(PXColor, StoredForms)
{
    // With brightness 0 the hue and saturation no longer matter.
    EXPECT_EQ(PXColor::colorWithHue(0.3, 0.7, 0, 1)->hexValue(), "#000000");
    EXPECT_EQ(PXColor::whiteColor()->hexValue(), "#ffffff");
    EXPECT_EQ(PXColor::redColor()->hexValue(), "#ff0000");
    EXPECT_EQ(PXColor::whiteColor()->colorData(), (PXBytes { 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff }));
    auto color = PXColor::colorWithHue(0.25, 0.5, 0.75, 1);
    auto back = PXColor::colorWithData(color->colorData());
    // The byte form is compared with a tolerance, while the dictionary form must give back an
    // equal colour.
    EXPECT_NEAR(back->saturation(), 0.5, 1e-4);
    EXPECT_EQ(*PXColor::colorWithDictionary(color->dictionary()), *color);
    // An empty dictionary yields a colour with all components zero, not a null pointer.
    EXPECT_EQ(*PXColor::colorWithDictionary({}), PXColor(0, 0, 0, 0));
}

TEST(PXColor, DerivedColoursAndIdentity)
{
    auto color = PXColor::colorWithHue(0.6, 0.4, 0.9, 0.5);
    EXPECT_EQ(*color->inverted(), *color->complement());
    // Fraction 0 keeps the receiver's colour and its alpha of 0.5; fraction 1 arrives at the other
    // colour.
    EXPECT_EQ(*color->blendedColorWithFraction(0, *PXColor::blackColor()), *PXColor::colorWithRed(color->red(), color->green(), color->blue(), 0.5));
    EXPECT_EQ(color->blendedColorWithFraction(1, *PXColor::blackColor())->brightness(), 0);
    auto same = PXColor::colorWithHue(0.6, 0.4, 0.9, 0.5);
    EXPECT_EQ(*same, *color);
    EXPECT_EQ(same->hash(), color->hash());
    // The stock grey has a brightness of 0.25, not one half.
    EXPECT_EQ(PXColor::grayColor()->brightness(), 0.25);
}

TEST(PXXMLElement, WritesElementsValuesAndChildren)
{
    auto layer = PXXMLElement::elementWithName("layer");
    EXPECT_EQ(layer->XMLValue(), "<layer/>\n");

    auto value = PXXMLElement::elementWithName("a");
    value->setValue("x");
    // The value goes into a CDATA section on a new line, and the closing tag follows it directly.
    EXPECT_EQ(value->XMLValue(), "<a>\n<![CDATA[x]]></a>\n");

    auto parent = PXXMLElement::elementWithName("p");
    parent->setAttribute("opacity", 0.5f);
    parent->setAttribute("size", 100.0f);
    parent->addChild(layer);
    parent->addChild(value);
    // Whole numbers lose their decimals, so 100.0f is written as 100, and children are nested
    // without indentation.
    EXPECT_EQ(parent->XMLValue(), "<p opacity=\"0.5\" size=\"100\">\n<layer/>\n<a>\n<![CDATA[x]]></a>\n</p>\n");
    // Setting an attribute to nullopt removes it, which leaves only opacity.
    parent->setAttribute("size", std::nullopt);
    EXPECT_EQ(parent->attributes().size(), 1u);
}

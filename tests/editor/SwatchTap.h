#pragma once

// A finger on one swatch of the editor's colour strip, scrolled into view.
#include "components/SwatchColorPicker.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/HeadlessHost.h"

#include <gtest/gtest.h>

namespace editortest {

// Taps the swatch at an index of the strip; the colour it shows.
inline gfx::Color tapSwatch(ui::HeadlessHost& host, ornivel::SwatchColorPicker& strip, int index)
{
    auto settle = [&host] {
        host.runUntilIdle();
        host.advance(0.3);
    };
    auto& collection = *strip.collectionView();
    collection.scrollToItem({ 0, index }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    settle();
    auto attributes = collection.layoutAttributesForItem({ 0, index });
    EXPECT_TRUE(attributes.has_value());
    if (attributes)
        host.tap(collection.convertPoint(attributes->center(), nullptr));
    settle();
    return strip.colors()[size_t(index)];
}

}

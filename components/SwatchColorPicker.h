#pragma once

#include "platform/ui/CollectionView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class SwatchColorPicker;

// Supplies the strip's colours in place of the material palette.
class SwatchColorPickerDataSource {
public:
    virtual ~SwatchColorPickerDataSource() = default;
    virtual std::vector<gfx::Color> colors() = 0;
};

// Told of every selection the user (or a reporting selectSwatch) makes.
class SwatchColorPickerDelegate {
public:
    virtual ~SwatchColorPickerDelegate() = default;
    virtual void didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color) = 0;
};

// A horizontal, scrolling row of square colour swatches; the selected one
// carries a border. Its own collection view's data source and delegate.
class SwatchColorPicker : public ui::View
    , public ui::CollectionViewDataSource
    , public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<SwatchColorPicker> create(gfx::Rect frame = {});

    std::optional<ui::IndexPath> selectedIndex() const { return m_selectedIndex; }
    // The 256 material colours until written or replaced by the data source.
    const std::vector<gfx::Color>& colors();
    void setColors(std::vector<gfx::Color> colors) { m_colors = std::move(colors); }
    std::shared_ptr<SwatchColorPickerDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<SwatchColorPickerDataSource>);
    std::shared_ptr<SwatchColorPickerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SwatchColorPickerDelegate> delegate) { m_delegate = std::move(delegate); }
    bool shuffleColors() const { return m_shuffleColors; }
    // True shuffles the colours once, in place; nothing is redrawn until the next reload.
    void setShuffleColors(bool);
    gfx::Color selectionColor() const { return m_selectionColor; }
    void setSelectionColor(gfx::Color color) { m_selectionColor = color; }
    double selectedBorderWidth() const { return m_selectedBorderWidth; }
    void setSelectedBorderWidth(double width) { m_selectedBorderWidth = width; }
    double cellSpacing() const { return m_cellSpacing; }
    void setCellSpacing(double spacing) { m_cellSpacing = spacing; }
    const std::shared_ptr<ui::CollectionView>& collectionView();

    // Selects a swatch from code and scrolls it to the centre; -1 clears the
    // selection. A reporting selection tells the delegate once; a silent one
    // (for showing a colour that is already in use) tells nobody.
    // Indices outside the colours are ignored.
    void selectSwatch(int64_t index, bool silent = false);
    // Redraws the borders; tells the delegate unless silent. Nothing happens
    // while the selected swatch is off screen.
    void animateSelectedSwatch(bool silent);

    // Collection view answers.
    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<gfx::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacing(ui::CollectionView&, int section) override;

    void layoutSubviews() override;

protected:
    explicit SwatchColorPicker(gfx::Rect frame);

private:
    std::optional<ui::IndexPath> m_selectedIndex;
    std::optional<std::vector<gfx::Color>> m_colors;
    std::weak_ptr<SwatchColorPickerDataSource> m_dataSource;
    std::weak_ptr<SwatchColorPickerDelegate> m_delegate;
    bool m_shuffleColors { false };
    gfx::Color m_selectionColor { gfx::Color::black() };
    double m_selectedBorderWidth { 2 };
    double m_cellSpacing { 2 };
    std::shared_ptr<ui::CollectionView> m_collectionView;
};

} // namespace ornivel

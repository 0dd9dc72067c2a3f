// A picker of endless columns (the font strip is built on it).
#pragma once

#include "components/FPPickerDrum.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ornivel {

// Puts one view between a set of drums and an outside data source and delegate. A drum's questions
// about row counts, heights, titles and views arrive through the FPPickerDrum interfaces, and the
// outward interfaces ask the same by component index. Drum callbacks carry a drum and no column
// number, so forwarding has to translate one into the other. The drums are held by shared
// pointers, the outside objects only by weak ones.
class FPPickerView;

// Both questions are pure virtual, so an implementer must answer them, unlike those of the
// delegate, which have defaults.
class FPPickerViewDataSource {
public:
    virtual ~FPPickerViewDataSource() = default;
    virtual int64_t numberOfComponentsInPickerView(FPPickerView&) = 0;
    virtual int64_t pickerViewNumberOfRowsInComponent(FPPickerView&, int64_t component) = 0;
};

// Optional answers: nullopt or null means "not answered".
class FPPickerViewDelegate {
public:
    virtual ~FPPickerViewDelegate() = default;
    virtual std::optional<double> pickerViewWidthForComponent(FPPickerView&, int64_t) { return std::nullopt; }
    virtual std::optional<std::string> pickerViewTitleForRow(FPPickerView&, int64_t /*row*/, int64_t /*component*/) { return std::nullopt; }
    virtual std::shared_ptr<ui::View> pickerViewViewForRow(FPPickerView&, int64_t /*row*/, int64_t /*component*/, std::shared_ptr<ui::View>) { return nullptr; }
    virtual std::optional<double> pickerViewRowHeightForComponent(FPPickerView&, int64_t) { return std::nullopt; }
    // The notification below has an empty default body, so this flag is how a delegate says it
    // really listens. A subclass that overrides one should override the other.
    virtual bool respondsToDidSelectRow() const { return false; }
    virtual void pickerViewDidSelectRow(FPPickerView&, int64_t /*row*/, int64_t /*component*/) { }
};

// A picker of columns, each an endless drum; forwards between the drums and
// its own data source and delegate, and emphasises the rows around a new
// selection.
class FPPickerView
    : public ui::View
    , public FPPickerDrumDataSource
    , public FPPickerDrumDelegate {
public:
    static std::shared_ptr<FPPickerView> create(gfx::Rect frame = {});

    gfx::AffineTransform defaultTransform;
    gfx::AffineTransform defaultTransformView;
    bool defaultTransformBool { false };

    // Held weakly: the caller has to keep the object alive for as long as the picker should use
    // it.
    void setDataSource(std::weak_ptr<FPPickerViewDataSource>);
    void setDelegate(std::weak_ptr<FPPickerViewDelegate>);
    gfx::Color foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(gfx::Color color) { m_foregroundColor = color; }

    void reloadComponent(int64_t component);
    void selectRow(int64_t row, int64_t component, bool animated);
    int64_t selectedRowInComponent(int64_t component) const;
    double widthForComponent(int64_t component);
    const std::vector<std::shared_ptr<FPPickerDrum>>& drums() const { return m_drums; }

    void layoutSubviews() override;

    // FPPickerDrumDataSource / FPPickerDrumDelegate
    int64_t numberOfRowsInPickerDrum(FPPickerDrum&) override;
    std::optional<double> rowHeightInPickerDrum(FPPickerDrum&) override;
    std::shared_ptr<ui::View> pickerDrumViewForRow(FPPickerDrum&, int64_t row, std::shared_ptr<ui::View> reusing) override;
    std::optional<std::string> pickerDrumTitleForRow(FPPickerDrum&, int64_t row) override;
    // This answers the drums, not the outside: they are told yes whether or not the picker has a
    // delegate of its own.
    bool respondsToDidSelectRow() const override { return true; }
    void pickerDrumDidSelectRow(FPPickerDrum&, int64_t row) override;

protected:
    explicit FPPickerView(gfx::Rect frame);

private:
    void buildColumns();

    std::vector<std::shared_ptr<FPPickerDrum>> m_drums;
    bool m_didLoad { false };
    std::weak_ptr<FPPickerViewDataSource> m_dataSource;
    std::weak_ptr<FPPickerViewDelegate> m_delegate;
    gfx::Color m_foregroundColor { gfx::Color::clear() };
};

} // namespace ornivel

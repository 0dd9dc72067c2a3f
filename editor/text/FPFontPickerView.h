#pragma once

#include "components/FPPickerView.h"
#include "platform/gfx/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace ornivel {

class FPFontPickerView;

class FPFontPickerViewDelegate {
public:
    virtual ~FPFontPickerViewDelegate() = default;
    virtual bool respondsToDidSelectFont() const { return true; }
    virtual void fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font&) { }
};

// The text tool bar's font strip: every installed font as a two-line
// sample, in a picker turned a quarter so that it runs across the screen;
// the sample in the middle is the choice, reported on every change.
class FPFontPickerView
    : public ui::View
    , public FPPickerViewDataSource
    , public FPPickerViewDelegate {
public:
    // The frame is replaced: a screen-wide band 40 (phone) or 50 (pad) points thick.
    static std::shared_ptr<FPFontPickerView> create(gfx::Rect frame = {});

    static std::vector<gfx::Font> allFontList();
    static std::vector<double> defaultSizes();
    static gfx::Font defaultFont();

    std::weak_ptr<FPFontPickerViewDelegate> delegate;
    std::string text;
    gfx::Color textColor { gfx::Color::white() };

    const std::shared_ptr<FPPickerView>& pickerView() const { return m_pickerView; }
    const std::vector<gfx::Font>& fontList() const { return m_fontList; }
    void setFontList(std::vector<gfx::Font>);
    const std::vector<double>& fontSizes() const { return m_fontSizes; }
    void setFontSizes(std::vector<double>);
    gfx::Font font() const;
    void setFont(const gfx::Font&);
    bool sizeComponentHidden() const { return m_sizeComponentHidden; }
    void setSizeComponentHidden(bool);
    // Touches and the samples' look follow this: a strip that takes no
    // choice shows its samples as inactive text.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool);
    gfx::Color foregroundColor() const { return m_pickerView->foregroundColor(); }
    void setForegroundColor(gfx::Color color) { m_pickerView->setForegroundColor(color); }

    // FPPickerViewDataSource / FPPickerViewDelegate
    int64_t numberOfComponentsInPickerView(FPPickerView&) override { return 1; }
    int64_t pickerViewNumberOfRowsInComponent(FPPickerView&, int64_t component) override;
    std::optional<double> pickerViewRowHeightForComponent(FPPickerView&, int64_t) override;
    std::optional<double> pickerViewWidthForComponent(FPPickerView&, int64_t component) override;
    std::shared_ptr<ui::View> pickerViewViewForRow(FPPickerView&, int64_t row, int64_t component, std::shared_ptr<ui::View> reusing) override;
    bool respondsToDidSelectRow() const override { return true; }
    void pickerViewDidSelectRow(FPPickerView&, int64_t row, int64_t component) override;

protected:
    explicit FPFontPickerView(gfx::Rect frame);

private:
    void build();
    static double listPointSize();

    std::shared_ptr<FPPickerView> m_pickerView;
    bool m_sizeComponentHidden { false };
    bool m_enabled { true };
    std::vector<gfx::Font> m_fontList;
    std::vector<double> m_fontSizes;
};

} // namespace ornivel

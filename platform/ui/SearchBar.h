#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

class SearchBar;

// Told as the user searches; every method is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarSearchButtonClicked(SearchBar&) { }
    virtual void searchBarTextDidBeginEditing(SearchBar&) { }
    virtual void searchBarTextDidEndEditing(SearchBar&) { }
};

// A bar holding one search field (a direct subview) with a magnifier in a
// rounded box; the return key, shown as "Search", asks the delegate to search.
class SearchBar : public View, public TextFieldDelegate {
public:
    static constexpr double barHeight = 44;

    static std::shared_ptr<SearchBar> create(gfx::Rect frame = {});

    std::string text() const { return m_field->text(); }
    void setText(std::string text) { m_field->setText(std::move(text)); }
    std::string placeholder() const { return m_field->placeholder(); }
    void setPlaceholder(std::string text) { m_field->setPlaceholder(std::move(text)); }
    const std::shared_ptr<TextField>& searchTextField() const { return m_field; }

    std::shared_ptr<SearchBarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { m_delegate = std::move(delegate); }

    void layoutSubviews() override;
    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, barHeight }; }

    // TextFieldDelegate, for the bar's own field.
    bool textFieldShouldReturn(TextField&) override;
    void textFieldDidBeginEditing(TextField&) override;
    void textFieldDidEndEditing(TextField&) override;

protected:
    explicit SearchBar(gfx::Rect frame);

private:
    gfx::Rect fieldBox() const;

    std::shared_ptr<TextField> m_field;
    std::weak_ptr<SearchBarDelegate> m_delegate;
};

}

/*
 * Declares the reusable cell that shows one item. A layout's attributes reach it through apply,
 * which sets geometry and visibility, while setSelected puts the selected background in or out of
 * the view tree. Before a cell serves another item, prepareForReuse drops its selected and
 * highlighted states.
 */
#pragma once

#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

// One item of a collection view: a content view over an optional
// background, with a selected background while selected.
class CollectionViewCell : public View {
public:
    static std::shared_ptr<CollectionViewCell> create(std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    std::shared_ptr<View> backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View>);
    std::shared_ptr<View> selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<View>);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool);
    bool isHighlighted() const { return m_highlighted; }
    // Stores the flag and changes nothing on screen; a subclass that wants a visible highlight
    // overrides this.
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    // Clears states but not what the content view shows. An override should call this one, or a
    // selected background could stay in the reused cell.
    virtual void prepareForReuse() { setSelected(false); setHighlighted(false); }
    virtual void apply(const CollectionViewLayoutAttributes&);

    void layoutSubviews() override;

protected:
    explicit CollectionViewCell(std::string reuseIdentifier);

private:
    void assemble();

    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<View> m_backgroundView;
    std::shared_ptr<View> m_selectedBackgroundView;
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_assembled { false };
};

}

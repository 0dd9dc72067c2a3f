#pragma once

#include "platform/gfx/Color.h"

#include <optional>

// The screen that opens the card editor answers this (the home gallery and
// the card creation wizard). The editor reads the card side's size in pixels
// from it at start-up and tells it when it closes and when a side built from
// a template has been saved.
namespace ornivel {

class QVDrawingViewControllerDelegate {
public:
    virtual ~QVDrawingViewControllerDelegate() = default;

    virtual double projectWidthValue() const = 0;
    virtual void setProjectWidthValue(double) = 0;
    virtual double projectHeightValue() const = 0;
    virtual void setProjectHeightValue(double) = 0;
    virtual bool isProjectCustomSized() const = 0;
    virtual void setIsProjectCustomSized(bool) = 0;
    virtual bool isProjectWhiteBackground() const = 0;
    virtual void setIsProjectWhiteBackground(bool) = 0;
    // No colour clears the card background of a new project's side.
    virtual std::optional<gfx::Color> projectBackgroundColor() const = 0;
    virtual void setProjectBackgroundColor(std::optional<gfx::Color>) = 0;

    virtual void closeEditView() = 0;
    virtual void updateMockupImage() = 0;
    virtual void continueProjectCreating() = 0;
    virtual void finishProjectCreating() = 0;
    // The person's changes to a side were written by a save.
    virtual void cardSideSaved() { }
};

} // namespace ornivel

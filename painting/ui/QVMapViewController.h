#pragma once

#include "painting/ui/MapGeometry.h"
#include "platform/gfx/Image.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ornivel {
class CurrentDeviceCheck;
}
class MapGeocoder;
class MapView;
class QVMapViewController;

namespace ui {
class NavigationBar;
class SegmentedControl;
class Toolbar;
}

// Told which button ended the map picker: Done (true) or Cancel (false).
class QVMapViewControllerDelegate {
public:
    virtual ~QVMapViewControllerDelegate() = default;
    virtual void viewController(QVMapViewController&, bool wasDismissed) = 0;
};

// A modal screen for picking a place: Cancel and Done on a navigation bar, a
// search bar whose address is looked up and pinned, the map, and a bottom bar
// with the standard / satellite / hybrid switch. The delegate hears which
// button ended it before the screen goes, and may take a picture of the map
// with imageOfMap() then.
class QVMapViewController : public ui::ViewController, public ui::SearchBarDelegate {
public:
    static std::shared_ptr<QVMapViewController> create();

    std::weak_ptr<QVMapViewControllerDelegate> delegate;
    std::shared_ptr<ui::NavigationBar> navigationBar;
    std::weak_ptr<MapView> mapView;
    std::weak_ptr<ui::SearchBar> searchBar;
    std::weak_ptr<ui::Toolbar> bottomToolbar;
    std::weak_ptr<ui::SegmentedControl> segmentPicker;
    std::shared_ptr<ornivel::CurrentDeviceCheck> currentDeviceCheck;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload();

    void searchBarSearchButtonClicked(ui::SearchBar&) override;
    void showCoordinateOnMapView(MapCoordinate, const std::string& address);
    void mapStyleSegmentChanged(ui::SegmentedControl&);
    void cancelTapped();
    void doneTapped();
    gfx::Image imageOfMap();
    void showErrorHUD(const std::string& message);
    void dismissKeyboard();
    bool disablesAutomaticKeyboardDismissal() const { return false; }

    static constexpr double pinSpanDegrees = 0.2;

protected:
    QVMapViewController();

private:
    void adjustLayoutForDevice();
    void raiseSegmentPickerOnNextTurn();

    std::shared_ptr<MapGeocoder> m_geocoder;
    // Counts the searches: only the newest one's answer moves the pin.
    uint64_t m_searchNumber { 0 };
};

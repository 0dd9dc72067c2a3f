// The colour picker control: hue-saturation map, brightness slider and colour panel kept in step.
#include "editor/paint/CPColorPickerView.h"

#include "components/DeviceClass.h"
#include "editor/paint/CPBrightnessSlider.h"
#include "editor/paint/CPColorInfoView.h"
#include "editor/paint/CPColorMapView.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/Layer.h"

#include <algorithm>

namespace ornivel {
namespace {

// Names the delayed send on the main run loop. Together with the picker's address it identifies
// one scheduled call, so scheduling and cancelling must use this same key.
constexpr const char* kPendingSelector = "sendPendingActions";

// Where the colour panel sits by device, and how the map sits beside it.
struct PickerLayout {
    // dw and dh are added to the map's size in layoutSubviews, so their negative values act as
    // margins. top is the map's y, and gap separates it from the panel's right edge.
    gfx::Rect panel;
    double gap;
    double top;
    double dw;
    double dh;
};

PickerLayout pickerLayout(bool wallpaper, double panelHeight)
{
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    PickerLayout layout;
    if (pad) {
        auto padClass = CurrentDeviceCheck::getIPadDeviceName();
        bool pro = padClass == IPadDeviceType::iPadProDevice || padClass == IPadDeviceType::iPadProDevice11;
        layout = pro ? PickerLayout { { 0, 43, 119, 146 }, 10, 20, -40, -40 } : PickerLayout { { 0, 30, 83, 110 }, 10, 15, -40, -30 };
    } else {
        auto phone = CurrentDeviceCheck::getDeviceName();
        bool tall = phone == DeviceType::iPhoneX || phone == DeviceType::iPhoneXMax;
        layout = { tall ? gfx::Rect { -3, 38, 50, 73 } : gfx::Rect { -3, 25, 50, 73 }, 7, 13, -25, -25 };
    }
    // Wallpaper mode replaces only the panel box; gap, top, dw and dh stay those of the device.
    // The box starts at 20 and ends 11 above the clear button: a button at 177 leaves 177 - 11 -
    // 20 = 146, while a view 170 high puts the button at 134 and leaves 103.
    if (wallpaper)
        layout.panel = { 0, 20, 119, std::min(146.0, CPColorPickerView::wallpaperClearButtonY(panelHeight) - 11 - 20) };
    return layout;
}

}

double CPColorPickerView::wallpaperClearButtonY(double panelHeight)
{
    // The button's 30 points of height plus 6 points kept free below it. A panel 170 high gives y
    // 134, so the button ends at 164.
    constexpr double kButtonRoom = 30 + 6;
    return std::min(177.0, panelHeight - kButtonRoom);
}

double CPColorPickerView::wallpaperClearButtonWidth()
{
    constexpr double kButtonLeft = 10;
    constexpr double kButtonWidth = 119;
    // The grid's left edge does not depend on the panel's height.
    auto layout = pickerLayout(true, 0);
    // The panel ends at 119 in wallpaper mode. With the phone's gap of 7 the result is 119 + 7 -
    // 10 = 116; with the pad's gap of 10 it is the full 119.
    return std::min(kButtonWidth, layout.panel.maxX() + layout.gap - kButtonLeft);
}

std::shared_ptr<CPColorPickerView> CPColorPickerView::create(gfx::Rect frame)
{
    // The constructor is protected, so make_shared cannot call it directly; this local subclass
    // gives it a public one.
    struct Made : CPColorPickerView {
        explicit Made(gfx::Rect f) : CPColorPickerView(f) { }
    };
    return std::make_shared<Made>(frame);
}

// The throttle's clock starts at construction, so a change within the first 0.066666 seconds is
// delayed instead of being sent at once.
CPColorPickerView::CPColorPickerView(gfx::Rect frame)
    : ui::Control(frame)
    , m_lastDrawTime(base::Clock::current().now())
{
    setBackgroundColor(gfx::Color::white());
}

CPColorPickerView::~CPColorPickerView()
{
    // The scheduled call is keyed by this address, so it is withdrawn before the address can
    // belong to another object. Its weak pointer alone would only stop it from reaching a dead
    // picker.
    base::RunLoop::main().cancelPerform(this, kPendingSelector);
}

gfx::Color CPColorPickerView::color() const
{
    // The hue, saturation and brightness values are the picker's only record of the colour, so the
    // result has an alpha of 1 whatever was passed to setColor.
    return gfx::Color::hsb(m_currentHsvColor.h, m_currentHsvColor.s, m_currentHsvColor.v, 1);
}

void CPColorPickerView::setColor(const gfx::Color& color)
{
    colorHSBAComponents(color, m_currentHsvColor);
    // The parts get the colour rebuilt from the stored values, not the argument, so they agree
    // with color(). A colour without components has become zeros by now and shows as opaque black.
    auto shown = this->color();
    if (m_brightnessSlider)
        m_brightnessSlider->setColor(shown);
    if (m_colorInfoView)
        m_colorInfoView->setColor(shown);
    if (m_colorMapView) {
        m_colorMapView->setColor(shown);
        m_colorMapView->setBrightness(m_currentHsvColor.v);
    }
}

std::shared_ptr<CPBrightnessSlider> CPColorPickerView::brightnessSlider()
{
    if (!m_brightnessSlider) {
        m_brightnessSlider = CPBrightnessSlider::create();
        m_brightnessSlider->setBrightnessLowerLimit(0.4);
        m_brightnessSlider->setColor(color());
        // The picker owns the slider and the slider keeps this handler, so a strong pointer here
        // would form a cycle and neither would be freed.
        std::weak_ptr<CPColorPickerView> weak = std::static_pointer_cast<CPColorPickerView>(sharedView());
        m_brightnessSlider->addTarget(sharedView(), ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->brightnessChanged(static_cast<CPBrightnessSlider&>(sender));
        });
        addSubview(m_brightnessSlider);
    }
    return m_brightnessSlider;
}

std::shared_ptr<CPColorMapView> CPColorPickerView::colorMapView()
{
    if (!m_colorMapView) {
        m_colorMapView = CPColorMapView::colorMapWithFrame({}, 0.9);
        m_colorMapView->setTileSize(16);
        m_colorMapView->setBrightness(m_currentHsvColor.v);
        m_colorMapView->setColor(color());
        std::weak_ptr<CPColorPickerView> weak = std::static_pointer_cast<CPColorPickerView>(sharedView());
        m_colorMapView->addTarget(sharedView(), ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->colorMapColorChanged(static_cast<CPColorMapView&>(sender));
        });
        // The strips past the last whole tile show the picker's own white.
        m_colorMapView->setBackgroundColor(gfx::Color::clear());
        addSubview(m_colorMapView);
    }
    return m_colorMapView;
}

std::shared_ptr<CPColorInfoView> CPColorPickerView::colorInfoView()
{
    if (!m_colorInfoView) {
        m_colorInfoView = CPColorInfoView::create();
        m_colorInfoView->setColor(color());
        addSubview(m_colorInfoView);
    }
    return m_colorInfoView;
}

void CPColorPickerView::brightnessChanged(CPBrightnessSlider& slider)
{
    // Only the brightness is replaced, and a slider without a value leaves it as it was. Hue and
    // saturation stay put, so darkening and brightening again returns to the same hue.
    m_currentHsvColor.v = static_cast<float>(slider.brightness().value_or(m_currentHsvColor.v));
    auto shown = color();
    if (m_colorMapView) {
        m_colorMapView->setBrightness(m_currentHsvColor.v);
        m_colorMapView->setColor(shown);
    }
    if (m_colorInfoView)
        m_colorInfoView->setColor(shown);
    sendActions();
}

void CPColorPickerView::colorMapColorChanged(CPColorMapView& map)
{
    // Takes all three values from the map's colour, brightness included. The map is the sender and
    // gets nothing written back; only the slider and the panel are brought into step.
    colorHSBAComponents(map.color(), m_currentHsvColor);
    if (m_brightnessSlider)
        m_brightnessSlider->setColor(map.color());
    if (m_colorInfoView)
        m_colorInfoView->setColor(color());
    sendActions();
}

void CPColorPickerView::sendActions()
{
    double now = base::Clock::current().now();
    double since = now - m_lastDrawTime;
    // With the last send at 10.000, a change at 10.100 goes out right away. Any call still waiting
    // is cancelled along with its flag, or the targets would hear of the same colour twice.
    if (since > kWaitTimeDuration) {
        m_lastDrawTime = now;
        m_pendingActions = false;
        base::RunLoop::main().cancelPerform(this, kPendingSelector);
        sendActions(ui::ControlEvent::ValueChanged);
        return;
    }
    // Inside the window: the change is sent when the window ends, with the
    // colour as it is then, so a quick drag never ends on an unsent colour.
    if (m_pendingActions)
        return;
    m_pendingActions = true;
    std::weak_ptr<CPColorPickerView> weak = std::static_pointer_cast<CPColorPickerView>(sharedView());
    // A change 0.02 seconds after the last send waits 0.046667 more. The extra microsecond puts
    // the call just past the end of the window, and further changes until then return at the flag
    // above.
    base::RunLoop::main().perform(this, kPendingSelector, kWaitTimeDuration - since + 1e-6, [weak] {
        if (auto self = weak.lock())
            self->sendPendingActions();
    });
}

void CPColorPickerView::sendPendingActions()
{
    if (!m_pendingActions)
        return;
    // The flag and the time are updated before the targets run, so a change made by a target
    // starts a new window instead of being dropped as already pending.
    m_pendingActions = false;
    m_lastDrawTime = base::Clock::current().now();
    sendActions(ui::ControlEvent::ValueChanged);
}

void CPColorPickerView::layoutSubviews()
{
    ui::Control::layoutSubviews();
    auto f = frame();
    double width = f.width();
    double height = f.height();
    auto map = colorMapView();
    // A provisional frame across the picker's full width. The intrinsic size is read while it is
    // in force, and that width goes into the final frame below, so the order of these steps
    // matters.
    map->setFrame({ 0, 104, width, std::max(width, height - 104) });
    auto intrinsic = map->intrinsicContentSize();
    auto panel = colorInfoView();
    panel->layer()->setBorderWidth(0.5);
    panel->layer()->setBorderColor(gfx::Color::darkGray());
    base::log(CurrentDeviceCheck().getIPadDeviceNameText());
    // The map's height follows the superview rather than the picker's own frame, which serves only
    // when there is no superview.
    double superHeight = superview() ? superview()->bounds().height() : height;
    auto layout = pickerLayout(m_isWallpaperView, superHeight);
    panel->setFrame(layout.panel);
    double x = layout.panel.maxX() + layout.gap;
    // The right edge lands at the intrinsic width plus dw. On a tall phone the panel ends at 47
    // and x is 54, so an intrinsic width of 375 gives a map 296 wide, ending at 350. A superview
    // 170 high makes it 145 high, from 13 to 158.
    map->setFrame({ x, layout.top, intrinsic.width - x + layout.dw, superHeight + layout.dh });
}

} // namespace ornivel

/*
 * Spares headers the full component definitions, as long as they use these types only through
 * pointers, references or function signatures; a by-value member, a base class or a member access
 * still needs the defining header.
 */
#pragma once

// Declarations of the reusable components, for headers that only name them.

// Swatch strip and palette.
namespace ornivel {

class SwatchColorPicker;
class SwatchColorPickerDataSource;
class SwatchColorPickerDelegate;
struct SWColor;
struct SWPalette;
// An enum class declared without an underlying type uses int and is already complete here, so it
// can be stored by value. Its definition must keep int too, or the two declarations conflict.
enum class SWColorFamily;
enum class SWShade;

// Value stepper.
class ValueStepper;

// Toasts.
class Toast;
class ToastCenter;
class ToastView;
class ToastWindow;
namespace components { struct Delay; }

// Carousel.
class CarouselFlowLayout;
struct CarouselFlowLayoutSpacingMode;

// Settings table.
class SettingsTableViewController;
namespace components { class Section; }
class RadioSection;
namespace components { class Row; }
class RowStyle;
class Switchable;
class OptionSelectable;
class Tappable;
class SwitchRow;
class OptionRow;
class TapActionRow;
class NavigationRow;
class SwitchCell;
class SwitchCellDelegate;
class TapActionCell;
class Configurable;
struct Subtitle;
namespace components { struct Icon; }
struct Reusable;

// Custom alert.
class CustomAlert;
class BaseCustomAlertViewController;
class CustomAlertView;
class CustomAlertAction;
class CustomAlertButtonView;
class CustomAlertActionCallbackProtocol;
class CustomAlertPresentationManager;
class CustomAlertInteractiveTransition;
class BaseTransitioning;
class CustomAlertPresentTransitioning;
class CustomAlertDismissTransitioning;
enum class CustomAlertAnimationType;
enum class CustomAlertButtonType;

// Animated labels.
class LAAnimatedLabel;
class LAHollowLabel;
class LAAnimator;
enum class LAAnimationType;

} // namespace ornivel

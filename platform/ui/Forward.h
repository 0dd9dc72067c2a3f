/*
 * Lets a header refer to ui classes through pointers and references without including their
 * definitions; code that calls their members or holds one by value still needs the full header.
 */
#pragma once

#include <memory>
#include <vector>

// Declarations of the ui types, for headers that only name them.
namespace ui {

class ActivityIndicatorView;
class AlertController;
class Animation;
class Application;
class ApplicationDelegate;
class BarButtonItem;
class Button;
class DisplayLink;
class Event;
class GestureRecognizer;
class GradientLayer;
class HeadlessHost;
class ImageView;
class Label;
class Layer;
class MotionEffectGroup;
class NavigationController;
class NavigationItem;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class Responder;
class Screen;
class ScrollView;
class ShapeLayer;
class Storyboard;
class TextField;
class TextView;
// Must come before TouchSet, whose shared pointers accept an incomplete type.
class Touch;
class View;
class ViewController;
class Window;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

}

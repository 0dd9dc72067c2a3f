#pragma once

#include <memory>
#include <vector>

// Declarations of the ui types, for headers that only name them.
namespace ui {

class Animation;
class Application;
class ApplicationDelegate;
class BarButtonItem;
class DisplayLink;
class Event;
class GestureRecognizer;
class GradientLayer;
class HeadlessHost;
class Layer;
class NavigationController;
class NavigationItem;
class Responder;
class Screen;
class ShapeLayer;
class Storyboard;
class Touch;
class View;
class ViewController;
class Window;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

}

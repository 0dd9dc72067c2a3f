#pragma once

#include <memory>

namespace px {

// What the shared state needs of a painting tool. The freehand and eraser
// tools derive from it; the state keeps the list and knows the active one.
class PXTool {
public:
    enum class Kind { Freehand, Eraser };

    explicit PXTool(Kind kind)
        : m_kind(kind)
    {
    }
    virtual ~PXTool() = default;

    Kind kind() const { return m_kind; }
    bool isEraser() const { return m_kind == Kind::Eraser; }
    virtual void activated() { }
    virtual void deactivated() { }

private:
    Kind m_kind;
};

}

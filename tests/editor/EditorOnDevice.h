#pragma once

// The editor open on a US card in a window the size of the device profile
// the test is given: for tests that measure its controls against the window
// on each phone and tablet.
#include "EditorTouchSteps.h"
#include "tests/support/DeviceTestName.h"

#include <sstream>
#include <string>

class EditorOnDevice : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
    static gfx::Rect inWindow(const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); }
    static std::string text(const gfx::Rect& r)
    {
        std::ostringstream out;
        out << "(" << r.minX() << ", " << r.minY() << ", " << r.width() << " x " << r.height() << ")";
        return out.str();
    }
};

// A test name from a profile's name: "ipad-pro-12.9" reads "ipad_pro_12_9".
inline std::string deviceTestName(const ::testing::TestParamInfo<const char*>& info)
{
    return testsupport::deviceTestName(info.param);
}

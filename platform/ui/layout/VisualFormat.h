#pragma once

#include "platform/ui/layout/LayoutConstraint.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Reads the visual format language:
//   (H:|V:)? (|connection)? [view(predicates)] (connection [view…])* (connection|)?
// where a connection is nothing (flush), "-" (standard space), "-n-" or
// "-(>=n@priority,…)-", and numbers, metrics and priorities may be names
// looked up in the metrics. "|" is the superview of the views.
class VisualFormat {
public:
    // Standard spaces of "-": between siblings, and between a view and its superview's edge.
    static constexpr double siblingSpacing = 8;
    static constexpr double superviewSpacing = 20;

    // The constraints, or an explanation of the first fault in the format.
    struct Result {
        LayoutConstraints constraints;
        std::optional<std::string> error;
    };
    static Result parse(std::string_view format, LayoutFormatOptions,
        const std::map<std::string, double>& metrics, const std::map<std::string, std::shared_ptr<View>>& views);
};

}

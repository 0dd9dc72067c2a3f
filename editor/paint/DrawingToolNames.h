#pragma once

// The names the editor gives its active drawing tool (activeDrawingToolName).
// "Tool4" is the pen the editor starts with; the values are kept as they are
// because tests and the tool settings compare them as text.
namespace ornivel {
namespace drawingtool {
inline constexpr const char* kPen = "Tool4";
inline constexpr const char* kText = "ToolText";
inline constexpr const char* kEraser = "Eraser";
}

} // namespace ornivel

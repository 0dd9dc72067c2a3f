#pragma once

#include "platform/gfx/Point.h"

#include <memory>
#include <vector>

namespace ornivel {

class QVDrawingLayer;
class QVStickerLabelView;

// Which label shows which "Text" layer. A label and its layer's view stand
// on one centre; several labels may share a centre (two added with "+T" and
// not moved), and then the front-most label belongs to the front-most of
// those layers, the next to the next, so saving and reopening keep their
// stacking order.
namespace labelpairing {

// A label and its layer's view are placed from the same stored centre, but
// through different arithmetic (a loaded label goes through its transform),
// so their centres can differ in the last bits.
bool sameCentre(gfx::Point, gfx::Point);

// For each record, in the records' order (index 0 on top), its label, or
// null for a record that is no text layer or has none. Labels parked off the
// card are left out; each label goes to one record at most.
std::vector<std::shared_ptr<QVStickerLabelView>> labelsOfRecords(const std::vector<std::shared_ptr<QVDrawingLayer>>& records,
    const std::vector<std::shared_ptr<QVStickerLabelView>>& labels);

} // namespace labelpairing

} // namespace ornivel

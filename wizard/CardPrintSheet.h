#pragma once

#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"
#include "platform/sys/PrintJob.h"

#include <array>

// An A4 page at 300 dpi holding ten copies of a card, two columns by five
// rows, centred: the side margins are 9.5 horizontal gaps and the space
// between the columns 2; the top and bottom margins are 4 vertical gaps.
namespace ornivel {

inline constexpr double kPrintSheetWidth = 2480;
inline constexpr double kPrintSheetHeight = 3508;
inline constexpr size_t kCardsPerPrintSheet = 10;

// Where each card goes on the sheet, row by row from the top, left column
// before right; each rectangle has the card's own size.
std::array<gfx::Rect, kCardsPerPrintSheet> printSheetCardRects(gfx::Size card);

// The sheet drawn at one pixel a unit (the units are already 300 dpi, so a
// screen scale would only multiply the memory); transparent between cards.
gfx::Image printSheetImage(const gfx::Image& card);

// The job settings of a card print: a photo job named "Business Card Print",
// one-sided, at the sheet's 300 dpi.
sys::PrintInfo cardPrintInfo();

} // namespace ornivel

#pragma once

// How the alert body comes and goes: sliding from below, the left or the right, or fading in place.
namespace ornivel {

enum class CustomAlertAnimationType { modalBottom, modalLeft, modalRight, fadeIn };

} // namespace ornivel

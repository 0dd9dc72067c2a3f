#pragma once

// Kinds of alert buttons; the alert treats every kind alike.
namespace ornivel {

enum class CustomAlertButtonType { normal, cancel };

} // namespace ornivel

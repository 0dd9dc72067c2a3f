#pragma once

// Kinds of alert buttons; the alert treats every kind alike.
enum class CustomAlertButtonType { normal, cancel };

#pragma once

// Registers the app's storyboards: "Main", whose first screen is the home
// gallery inside a navigation controller, and "QVInklore_iPadPRO", the same
// for the large tablets. Safe to call more than once.
namespace ornivel {

void registerAppStoryboards();

} // namespace ornivel

#pragma once

#include "platform/gfx/FontStyleClass.h"

#include <memory>
#include <mutex>
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

namespace gfx {

// Metrics of a face for a one-point font; a Font scales them by its size.
struct FontFaceMetrics {
    double ascender { 0 };
    double descender { 0 };  // negative
    double leading { 0 };
    double capHeight { 0 };
    double xHeight { 0 };
    double underlinePosition { 0 };  // negative below the baseline
    double underlineThickness { 0 };
};

// A resolved face: the app's name for it and the installed face that draws
// it. Immutable once made, shared by every Font of the face.
class FontFace {
public:
    // `pattern` is a fontconfig pattern ("Lato:weight=medium"), parsed here.
    FontFace(std::string name, std::string familyName, FontStyleClass, const std::string& pattern, bool resolved);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& familyName() const { return m_familyName; }
    FontStyleClass styleClass() const { return m_styleClass; }
    // False for the default face standing in for an unknown name.
    bool isResolved() const { return m_resolved; }

    // The installed face fontconfig picks for the pattern: its family,
    // PostScript name, fontconfig weight and slant, and whether it is
    // made bold by emboldening (a family without a bold face).
    struct Match {
        std::string family;
        std::string postScriptName;
        std::string file;
        int weight { 0 };
        int slant { 0 };
        bool embolden { false };
    };
    const Match& match() const;
    const std::string& pattern() const { return m_pattern; }
    // The family asked for in the pattern.
    const std::string& requestedFamily() const { return m_requestedFamily; }
    // The face fontconfig picks belongs to the requested family.
    bool isInstalled() const { return match().family == m_requestedFamily; }

    const PangoFontDescription* pangoDescription() const { return m_description; }
    const FontFaceMetrics& metrics() const;

private:
    std::string m_name;
    std::string m_familyName;
    FontStyleClass m_styleClass;
    bool m_resolved;
    std::string m_requestedFamily;
    std::string m_pattern;
    PangoFontDescription* m_description { nullptr };

    mutable std::once_flag m_matchOnce;
    mutable Match m_match;
    mutable std::once_flag m_metricsOnce;
    mutable FontFaceMetrics m_metrics;
};

}

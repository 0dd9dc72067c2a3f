#pragma once

#include <memory>
#include <string>

namespace px {

// One file transfer with its progress, as the engine's activity list shows it.
class PXActivity {
public:
    enum Type : int32_t { Download = 0, Upload = 1, Import = 2, Export = 3 };

    static std::shared_ptr<PXActivity> activityWithFilePath(std::string filePath, int32_t type);
    PXActivity(std::string filePath, int32_t type);

    float progress() const { return m_progress; }
    void setProgress(float progress) { m_progress = progress; }
    int32_t type() const { return m_type; }
    void setType(int32_t type) { m_type = type; }
    const std::string& filePath() const { return m_filePath; }
    void setFilePath(std::string path) { m_filePath = std::move(path); }

    // "Importing “a.pennix”" and the like, localized.
    std::string title() const;
    // "<PXActivity: 0x…>: IMPORT; /path/a.pennix; 0%"
    std::string description() const;

private:
    float m_progress { 0 };
    int32_t m_type { Download };
    std::string m_filePath;
};

}

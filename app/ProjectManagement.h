#pragma once
// The home screen's project management: deleting, copying and duplicating
// card projects, and the custom project size box.

#include "app/HomePart.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class ProjectManagement : public HomePart {
public:
    using HomePart::HomePart;

    void deleteProjectAction();
    void deleteEmoji();
    void removeFileIfExists(const std::string& atPath);
    gfx::Image snapshotImage(const std::shared_ptr<ui::View>& of);
    void duplicateProject(const std::optional<std::string>& sourcePath);
    void copyPremadeProject(const std::string& name);
    void widthTextFieldDidChange();
    void heighTextFieldDidChange();
    void validateCustomSize(int64_t n);
    void openNewProjectBox();
    void openNewProjectFlyerPortrait();
    void openNewProjectFlyerLandscape();
};

} // namespace ornivel

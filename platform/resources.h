#pragma once
// The resources compiled into the build (the assets folder): texts by name and pictures by
// folder and name.
#include <QPixmap>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The text of a resource named without its extension: "config/localization" is
// ":/config/localization.csv". Empty when there is none.
std::string ResourceText(const std::string& name);
bool HasResourceText(const std::string& name);

// A picture by folder and name: Picture("icon/", "12") is ":/pictures/icon/12.png". A null
// pixmap when there is none. Needs a QGuiApplication.
QPixmap Picture(const std::string& folder, const std::string& name);
bool HasPicture(const std::string& folder, const std::string& name);

// Every picture of a folder with its name (the file name without ".png"), in name order.
std::vector<std::pair<std::string, QPixmap>> Pictures(const std::string& folder);
std::vector<std::string> PictureNames(const std::string& folder);

}  // namespace platform

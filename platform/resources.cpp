/*
 * Resolves texts and PNG pictures in Qt's ":/" resource tree. Loading and the matching Has...
 * check share one path builder, so both always mean the same file, and pictures pass through the
 * application-wide QPixmapCache on their way out.
 */
#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmapCache>

#include "platform/debug_log.h"

namespace platform {
namespace {

// Order is priority: with both "a.csv" and "a.txt" present, the .csv wins. The empty entry lets a
// name that already carries its extension match, after "a.txt.csv", "a.txt.txt" and "a.txt.json"
// have failed.
const char* const kTextExtensions[] = {".csv", ".txt", ".json", ""};

QString TextPath(const std::string& name) {
    for (const char* extension : kTextExtensions) {
        const QString path = QStringLiteral(":/") + QString::fromStdString(name + extension);
        // A folder does not count, which matters for the empty extension, where the bare name may
        // be one.
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

// "icon/" and "icon" name the same folder.
QString FolderPath(const std::string& folder) {
    QString path = QStringLiteral(":/pictures/") + QString::fromStdString(folder);
    if (!path.endsWith('/')) path += '/';
    return path;
}

QString PicturePath(const std::string& folder, const std::string& name) {
    return FolderPath(folder) + QString::fromStdString(name) + QStringLiteral(".png");
}

}  // namespace

std::string ResourceText(const std::string& name) {
    QFile file(TextPath(name));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        core::Log("Resources: no text resource " + name);
        return {};
    }
    return file.readAll().toStdString();
}

bool HasResourceText(const std::string& name) { return !TextPath(name).isEmpty(); }

QPixmap Picture(const std::string& folder, const std::string& name) {
    const QString path = PicturePath(folder, name);
    QPixmap picture;
    // The key is the full path, so "icon" and "icon/" share one entry.
    if (QPixmapCache::find(path, &picture)) return picture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return picture;
    // Every picture is a PNG: read with the built-in reader, told so, since a reader left to
    // find the format first loads every image plugin of the system to ask it.
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    // A null picture is not cached, so a missing or undecodable one is tried again at each call.
    if (!picture.isNull()) QPixmapCache::insert(path, picture);
    return picture;
}

bool HasPicture(const std::string& folder, const std::string& name) {
    return QFileInfo(PicturePath(folder, name)).isFile();
}

std::vector<std::string> PictureNames(const std::string& folder) {
    std::vector<std::string> names;
    const QStringList files =
        QDir(FolderPath(folder)).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // The filter guarantees the four characters of ".png" that are cut here.
    for (const QString& file : files) names.push_back(file.chopped(4).toStdString());
    return names;
}

std::vector<std::pair<std::string, QPixmap>> Pictures(const std::string& folder) {
    std::vector<std::pair<std::string, QPixmap>> pictures;
    for (const std::string& name : PictureNames(folder)) {
        pictures.emplace_back(name, Picture(folder, name));
    }
    return pictures;
}

}  // namespace platform

/*
 * Keeps the list of recent files in QSettings, where each change reads the stored list, alters the
 * copy and writes it back.
 */
#include "ui/recent_files.hpp"

#include <QSettings>

namespace rastrix::ui {

namespace {
constexpr const char* kRecentFiles = "dateien/zuletzt_geoeffnet";

void keep(const QStringList& files) { QSettings().setValue(kRecentFiles, files); }
}  // namespace

QStringList withFileFirst(QStringList files, const QString& path) {
    // Removing path before trimming means that reopening a listed file pushes none out: eight
    // files stay eight.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFilesKept) files.removeLast();
    return files;
}

QStringList recentFiles() {
    QStringList files = QSettings().value(kRecentFiles).toStringList();
    files.removeAll(QString());
    while (files.size() > kRecentFilesKept) files.removeLast();
    return files;
}

void noteFileOpened(const QString& path) { keep(withFileFirst(recentFiles(), path)); }

void forgetRecentFile(const QString& path) {
    QStringList files = recentFiles();
    // Nothing is written when path was not listed.
    if (files.removeAll(path) > 0) keep(files);
}

}  // namespace rastrix::ui

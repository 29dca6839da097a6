#pragma once
// "Zuletzt geöffnet": the files last opened, the most recent first, kept with QSettings.

#include <QString>
#include <QStringList>

namespace rastrix::ui {

// How many files the list keeps: what fits a menu at a glance.
constexpr int kRecentFilesKept = 8;

// files with path put first, once, and no more than kRecentFilesKept.
QStringList withFileFirst(QStringList files, const QString& path);

QStringList recentFiles();
void noteFileOpened(const QString& path);
// A file that could not be opened leaves the list.
void forgetRecentFile(const QString& path);

}  // namespace rastrix::ui

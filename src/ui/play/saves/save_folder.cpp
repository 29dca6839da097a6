/*
 * Keeps games as JSON files, one per puzzle, and leaves their content to SaveFormat. load() and
 * unfinished() both go through read() and then compare the puzzle inside the file with the file's
 * name. On a mismatch or an unreadable file load() renames the file aside, while unfinished()
 * skips it and changes nothing. The path is the only state, so each call sees the folder as it is
 * on disk.
 */
#include "ui/play/saves/save_folder.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace rastrix::ui {

namespace {

// A name set aside goes on after ".json", so the "*.json" filter in unfinished() passes over it.
const QString kSuffix = QStringLiteral(".json");
// Far above any game's save (a 25 x 25 game with thousands of steps takes a few hundred KiB);
// a larger file is not read.
constexpr qint64 kLargestSave = qint64{64} << 20;

}  // namespace

// Qt builds AppDataLocation from the organisation and application names, so these must be set
// before this is called.
QString SaveFolder::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/spiele");
}

SaveFolder::SaveFolder(QString path) : path_(std::move(path)) {}

QString SaveFolder::filePath(const PuzzleKey& puzzle) const { return path_ + QLatin1Char('/') + puzzle.fileStem() + kSuffix; }

// A file too large or impossible to open gives an untouched SaveReading, just as decode() does for
// text that is not JSON.
SaveReading SaveFolder::read(const QString& path) {
    QFile file(path);
    if (file.size() > kLargestSave || !file.open(QIODevice::ReadOnly)) return {};
    return SaveFormat::decode(file.readAll());
}

SaveFolder::Loaded SaveFolder::load(const PuzzleKey& puzzle) {
    Loaded loaded;
    const QString path = filePath(puzzle);
    if (!QFileInfo::exists(path)) return loaded;
    SaveReading reading = read(path);
    // The puzzles are compared only after a full reading, because otherwise the game may be half
    // filled.
    if (reading.outcome == SaveReading::Outcome::Read && !(reading.game.puzzle == puzzle))
        reading.outcome = SaveReading::Outcome::Foreign;
    if (reading.outcome == SaveReading::Outcome::Read) {
        loaded.game = std::move(reading.game);
        return loaded;
    }
    loaded.problem = reading.outcome;
    loaded.setAsideAs = setAside(puzzle);
    return loaded;
}

QString SaveFolder::setAside(const PuzzleKey& puzzle) {
    const QString path = filePath(puzzle);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".beiseite-") + stamp;
    // QFile::rename does not overwrite, so a second file set aside within the same second gets
    // "-2" at its end, a third "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = path + QStringLiteral(".beiseite-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path, aside)) return {};
    return QFileInfo(aside).fileName();
}

bool SaveFolder::write(const SavedGame& game, QString& error) {
    if (!QDir().mkpath(path_)) {
        error = QStringLiteral("Ordner %1 lässt sich nicht anlegen").arg(QDir::toNativeSeparators(path_));
        return false;
    }
    QSaveFile file(filePath(game.puzzle));
    // Without a successful commit() QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(SaveFormat::encode(game)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void SaveFolder::remove(const PuzzleKey& puzzle) { QFile::remove(filePath(puzzle)); }

std::vector<SavedGame> SaveFolder::unfinished() const {
    std::vector<SavedGame> games;
    const QDir folder(path_);
    for (const QString& name : folder.entryList({QLatin1Char('*') + kSuffix}, QDir::Files)) {
        SaveReading reading = read(folder.filePath(name));
        // A copy under another puzzle's name is not that puzzle's save.
        if (reading.outcome != SaveReading::Outcome::Read || reading.game.solved ||
            name != reading.game.puzzle.fileStem() + kSuffix)
            continue;
        games.push_back(std::move(reading.game));
    }
    // Games with equal times keep the folder's name order.
    std::stable_sort(games.begin(), games.end(),
                     [](const SavedGame& a, const SavedGame& b) { return a.lastPlayed > b.lastPlayed; });
    return games;
}

}  // namespace rastrix::ui

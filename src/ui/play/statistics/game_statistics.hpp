#pragma once
// The player's statistics: per kind and grade, the games started and solved, the times of the
// games solved without "Feld aufdecken" (for the best and the median time) and the hints used.
// Kept in one JSON file in the user's data folder (statistik.json in the program's
// AppDataLocation), written whole under a temporary name and renamed into place. A file that
// cannot be read as statistics is renamed aside, never overwritten, and the count starts anew.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "board/kinds.hpp"
#include "solver/ladder/grade.hpp"

namespace rastrix::ui {

struct StatisticsRow {
    Kind kind = Kind::Sudoku;
    ladder::Grade grade = ladder::Grade::Easy;
    int started = 0;
    int solved = 0;                     // with or without "Feld aufdecken"
    int hintsUsed = 0;                  // over every game started
    std::vector<qint64> clearTimesMs;   // games solved without "Feld aufdecken", in the order solved

    std::optional<qint64> bestMs() const;
    std::optional<qint64> medianMs() const;
    bool operator==(const StatisticsRow&) const = default;
};

class GameStatistics {
public:
    static QString standardPath();
    explicit GameStatistics(QString path = standardPath());

    // Reads the file. False when a file was there but held no statistics: it is then renamed
    // aside (setAsideAs names it, empty when it could not be renamed) and the count starts anew.
    bool load();
    const QString& setAsideAs() const { return setAsideAs_; }

    // A game of the kind and grade began.
    void gameStarted(Kind kind, ladder::Grade grade);
    // A game of the kind and grade was solved after playedMs with hints hints; revealed: with
    // "Feld aufdecken" (then it counts as solved, never for the times). True when it beats the
    // best time its kind and grade had (the first time of all is no news).
    bool gameSolved(Kind kind, ladder::Grade grade, qint64 playedMs, int hints, bool revealed);

    // Every kind and grade with a game, in the order of the kinds' and the grades' tables.
    std::vector<StatisticsRow> rows() const;

    // False with error set when the file could not be written; the old file then stays.
    bool save(QString& error) const;

    static QByteArray encode(const std::vector<StatisticsRow>& rows);
    // Nothing when the text is no statistics of this format or a value is out of range.
    static std::optional<std::vector<StatisticsRow>> decode(const QByteArray& text);

private:
    StatisticsRow& row(Kind kind, ladder::Grade grade);

    QString path_;
    QString setAsideAs_;
    std::vector<StatisticsRow> rows_;
};

}  // namespace rastrix::ui

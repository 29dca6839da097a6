#pragma once
// Boards for the board window, the window itself on a clock the test moves by hand, and a data
// folder of the test's own for the games it saves.

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <tuple>

#include "files/puzzle_format.hpp"
#include "ui/play/board_view.hpp"
#include "ui/play/play_window.hpp"

namespace rastrix::test {

inline constexpr int kSolutionWaitMs = 20000;

inline Board boardOf(Kind kind, const QString& line, bool diagonal = false) {
    Board b;
    b.ClrArray(kind);
    b.Diagonale = diagonal;
    placePuzzleLine(b, line.toStdString());
    return b;
}

inline int edgeOf(Kind kind) { return facts(kind).edge; }

inline QString emptyLine(Kind kind) { return QString(edgeOf(kind) * edgeOf(kind), QLatin1Char('|')); }

// A line with value character c at (x, y) on an otherwise empty board of the kind.
inline QString lineWith(Kind kind, std::initializer_list<std::tuple<int, int, char>> cells) {
    QString line = emptyLine(kind);
    for (const auto& [x, y, c] : cells) line[y * edgeOf(kind) + x] = QLatin1Char(c);
    return line;
}

// The solved 9 x 9 grid of the canonical pattern and one puzzle of it: row 0 keeps all but its
// first three cells, the other rows are given in full.
inline const QString kPatternSolution = QStringLiteral(
    "123456789456789123789123456234567891567891234891234567345678912678912345912345678");
inline QString patternPuzzle() {
    QString line = kPatternSolution;
    for (int x = 0; x < 3; ++x) line[x] = QLatin1Char('|');
    return line;
}

// The board window on a clock that moves only when the test says so, saving where the user's
// data folder is (see UserDataFolder).
struct Played {
    qint64 nowMs = 0;
    ui::PlayWindow window{nullptr, ui::SaveFolder(), [this] { return nowMs; }};
    bool active = false;  // shortcuts reach an active window only

    explicit Played(const Board& board, bool waitForSolution = true) {
        window.start(board);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        if (waitForSolution) window.waitForSolution(kSolutionWaitMs);
    }

    void type(int x, int y, const QString& keys) {
        window.select(x, y);
        QTest::keyClicks(window.board, keys);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window.board, k, modifiers); }
    void pass(qint64 seconds) { nowMs += seconds * 1000; }
    int entry(int x, int y) const { return window.game().cell(x, y).entry; }
    unsigned highlights(int x, int y) const { return window.board->picture().at(x, y).highlights; }
    QString status() const { return window.statusText(); }
    QString clock() const { return window.clockLabel->text(); }
};

// A data folder of its own (XDG_DATA_HOME) while it lives, so that the saved games of one test
// neither reach the user's folder nor another test.
class UserDataFolder {
public:
    UserDataFolder() : before_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path())); }
    ~UserDataFolder() { qputenv("XDG_DATA_HOME", before_); }
    UserDataFolder(const UserDataFolder&) = delete;
    UserDataFolder& operator=(const UserDataFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
    QByteArray before_;
};

}  // namespace rastrix::test

#pragma once
// A main window and an about window as the program creates them, with the file dialogs and
// the error box answered by the test.

#include <QFile>
#include <QTest>
#include <QtWidgets>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <memory>

#include "scripted_prompts.hpp"
#include "ui/about_window.hpp"
#include "ui/main_window.hpp"

namespace rastrix::test {

struct Window {
    ScriptedFileChooser chooser;
    RecordingErrorReporter errors;
    ui::TForm1 form{chooser, errors};
    ui::TForm2 about;

    Window() { form.setAboutWindow(&about); }

    QStringList memo() const { return form.Memo1->toPlainText().split(QLatin1Char('\n')); }

    QStringList debug() const {
        QStringList lines;
        for (int i = 0; i < form.ListBox1->count(); ++i) lines.append(form.ListBox1->item(i)->text());
        return lines;
    }

    // Opens path through "&Laden" and waits until the file, read in the background, is open.
    void open(const QString& path) {
        chooser.answer(path);
        form.MenuDateiLaden->trigger();
        waitUntilIdle();
    }

    // Waits until the run in the background has ended and the window shows its outcome.
    bool waitUntilIdle() { return QTest::qWaitFor([this] { return !form.isBusy(); }, 60000); }
};

// The controls that a run in the background disables, all but the memo, whose state is the
// user's.
inline QList<QWidget*> commandControls(const ui::TForm1& form) {
    return {form.btn_Autosolve, form.btn_Block,    form.btn_RowCol,    form.btn_Twin,          form.btn_ShowArray,
            form.btn_ShowCand,  form.btn_clrDebuglist, form.SpEd_PuzzleNr, form.RB_logic,        form.RB_backtrack,
            form.ChB_SolveList, form.ChB_autoSave, form.ChB_SaveProtection, form.ListBox1};
}

inline QString example(const char* name) { return QStringLiteral(RASTRIX_EXAMPLES "/") + QLatin1String(name); }

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline QStringList fileLines(const QString& path) {
    QStringList lines = QString::fromUtf8(readAll(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

inline bool writeFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines) file.write((line + QStringLiteral("\r\n")).toUtf8());
    return true;
}

// The board view of a 9 x 9 puzzle line: its rows with "|" between blocks and the separator
// between bands, an empty cell as a blank.
inline QStringList view9(const QString& puzzleLine) {
    QStringList rows;
    for (int y = 0; y < 9; ++y) {
        if (y == 3 || y == 6) rows.append(QStringLiteral("---x---x---"));
        QString row;
        for (int x = 0; x < 9; ++x) {
            if (x == 3 || x == 6) row += QLatin1Char('|');
            const QChar c = puzzleLine.at(y * 9 + x);
            row += (c >= QLatin1Char('1') && c <= QLatin1Char('9')) ? c : QLatin1Char(' ');
        }
        rows.append(row);
    }
    return rows;
}

inline const QStringList& emptyView9() {
    static const QStringList view = view9(QString(81, QLatin1Char('|')));
    return view;
}

}  // namespace rastrix::test

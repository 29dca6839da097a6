#pragma once
// Answers to the main window's file dialogs and error box, given in advance by a test.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "ui/user_prompts.hpp"

namespace rastrix::test {

class ScriptedFileChooser : public ui::FileChooser {
public:
    // The next dialog, open or save, returns path; nothing means the user cancels.
    void answer(const std::optional<QString>& path) { answers_.push_back(path.value_or(QString())); }

    std::optional<QString> chooseFileToOpen(QWidget*, const QString& folder) override {
        return next(QStringLiteral("open"), folder);
    }
    std::optional<QString> chooseFileToSave(QWidget*, const QString& folder) override {
        return next(QStringLiteral("save"), folder);
    }

    // The dialogs shown so far, "open" or "save", in order, and the folder each started in.
    QStringList asked;
    QStringList folders;
    bool allAnswered() const { return answers_.empty(); }

private:
    std::optional<QString> next(const QString& kind, const QString& folder) {
        asked.append(kind);
        folders.append(folder);
        if (answers_.empty()) return std::nullopt;
        const QString path = answers_.front();
        answers_.pop_front();
        if (path.isNull()) return std::nullopt;
        return path;
    }

    std::deque<QString> answers_;  // a null string stands for a cancelled dialog
};

class RecordingErrorReporter : public ui::ErrorReporter {
public:
    void reportFileError(QWidget*, const QString& message) override { messages.append(message); }
    QStringList messages;
};

}  // namespace rastrix::test

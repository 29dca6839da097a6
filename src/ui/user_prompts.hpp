#pragma once
// What the main window asks of the user outside its own controls: a file name to open or save,
// and the error box for a file that cannot be read or written. Behind an interface so that
// tests can answer in place of the modal dialogs.

#include <QString>
#include <optional>

class QWidget;

namespace rastrix::ui {

// Each dialog starts in the folder it is given.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& folder) = 0;
    virtual std::optional<QString> chooseFileToSave(QWidget* parent, const QString& folder) = 0;
    // A PDF file to write; by default the same question as for saving.
    virtual std::optional<QString> chooseFileToSavePdf(QWidget* parent, const QString& folder) {
        return chooseFileToSave(parent, folder);
    }
};

// The folder a file dialog starts in: that of the file on hand, else the last folder a dialog
// was used in, else the home folder. A folder that is gone is passed over; an empty path stands
// for none.
QString dialogStartFolder(const QString& fileOnHand, const QString& lastFolderUsed);

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void reportFileError(QWidget* parent, const QString& message) = 0;
};

// The toolkit's file dialogs: text files first, all files second. The save dialog asks before
// it replaces an existing file and adds no extension.
class DialogFileChooser : public FileChooser {
public:
    std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& folder) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QString& folder) override;
    // PDF files first; asks before replacing a file.
    std::optional<QString> chooseFileToSavePdf(QWidget* parent, const QString& folder) override;
};

// The toolkit's modal error box.
class MessageBoxErrorReporter : public ErrorReporter {
public:
    void reportFileError(QWidget* parent, const QString& message) override;
};

}  // namespace rastrix::ui

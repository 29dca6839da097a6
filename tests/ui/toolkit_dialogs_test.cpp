// What the toolkit shows on the program's behalf: German names of keys and German dialogs
// whatever the desktop's language, and a save dialog that asks before it replaces a file.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/toolkit_language.hpp"
#include "ui/user_prompts.hpp"
#include "ui_tests.hpp"
#include "window_fixture.hpp"

namespace rastrix::test {

class ToolkitDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ui::installGermanToolkitTexts(*QCoreApplication::instance())); }

    void shortcutsAndToolkitTextsAreGerman() {
        Window w;
        QCOMPARE(w.form.MenuDateiLaden->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+O"));
        QCOMPARE(w.form.MenuDateiSpeichern->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    // The dialog starts in the folder it is given. The user picks an existing file, is asked in
    // German whether to replace it, says no and then cancels: nothing is chosen.
    void saveDialogAsksBeforeReplacingAFile() {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("liste.txt"));
        QVERIFY(writeFile(existing, {QStringLiteral("[Matrix=9x9]")}));

        bool confirmOverwrite = false;
        QString question;
        QString startFolder;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            startFolder = dialog->directory().absolutePath();
            confirmOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
                QTimer::singleShot(0, dialog, &QFileDialog::reject);
            });
            dialog->selectFile(existing);
            static_cast<QDialog*>(dialog)->accept();
        });

        ui::DialogFileChooser chooser;
        const std::optional<QString> chosen = chooser.chooseFileToSave(nullptr, dir.path());
        QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
        QVERIFY(confirmOverwrite);
        QVERIFY2(question.contains(QStringLiteral("liste.txt")) && question.contains(QStringLiteral("existiert")), qPrintable(question));
        QVERIFY(!chosen);
        QCOMPARE(fileLines(existing), QStringList{QStringLiteral("[Matrix=9x9]")});
    }
};

}  // namespace rastrix::test

RASTRIX_UI_TEST(ToolkitDialogsTest)
#include "toolkit_dialogs_test.moc"

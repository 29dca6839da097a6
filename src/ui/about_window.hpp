#pragma once
// The about window: a few lines on the program and its build, and "OK" to hide it again.
// It is created hidden at start and shown, without blocking the main window, by "&Über".

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace rastrix::ui {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;

public slots:
    void BitBtn1Click();

protected:
    // "OK" has the keyboard focus each time the window opens.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void matchMemoToButtons();
};

}  // namespace rastrix::ui

/*
 * Builds the about dialog once, with fixed sizes and positions, and from then on only shows and
 * hides it. The constructor fills a read-only memo with the text and lays the button over it.
 * Palette changes recolour the memo, and each showing resets the focus.
 */
#include "ui/about_window.hpp"

#include <QEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QPushButton>
#include <QStringList>
#include <QtGlobal>

#include "ui/captions.hpp"
#include "ui/pictures.hpp"

namespace rastrix::ui {

namespace {

// The empty string gives a blank line. qVersion() names the Qt library loaded at run time, which
// may differ from the one compiled against.
QString aboutText() {
    const QStringList lines = {
        QStringLiteral("Der Rastrix ist ein freies Tool zum Lösen von Sudokus und "),
        QStringLiteral("damit verwandten Rätseln und unterstützt folgende Kantenlängen:"),
        QStringLiteral("  - 9 (Dezimalzahlen)"),
        QStringLiteral("  - 16 (Hexadezimalzahlen)"),
        QStringLiteral("  - 25 (Buchstaben)."),
        QString(),
        QStringLiteral("Version %1, erstellt am %2").arg(versionText(), QStringLiteral(RASTRIX_BUILD_DATE)),
        QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
        QStringLiteral("Lizenz: MIT"),
    };
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(aboutCaption());
    setFixedSize(384, 209);
    move(256, 177);
    setModal(false);
    // Closing the program's main window ends the program even while this window is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 368, 194);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With both bars off, text longer than the memo gives no sign that more follows, so added
    // lines have to fit its height.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    matchMemoToButtons();
    Memo1->setPlainText(aboutText());

    BitBtn1 = new QPushButton(greenCheckMark(), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(304, 160, 59, 30);
    BitBtn1->setIconSize(QSize(16, 16));
    BitBtn1->setDefault(true);
    // The button lies inside the memo's area (x 304 to 363 within 8 to 376, y 160 to 190 within 8
    // to 202), so it must be stacked above it.
    BitBtn1->raise();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    // Without this, Tab would follow the order of creation, memo first.
    setTabOrder(BitBtn1, Memo1);
}

void TForm2::BitBtn1Click() { hide(); }

// The text lies on the buttons' colour, of the palette in use (the colour scheme may change it).
void TForm2::matchMemoToButtons() {
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, this->palette().color(QPalette::Button));
    Memo1->setPalette(palette);
}

void TForm2::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Sets the palette of the memo only, not of the dialog, so handling the change does not
    // trigger it again here.
    if (event->type() == QEvent::PaletteChange) matchMemoToButtons();
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Hiding keeps the widgets and their last focus, which may have moved to the memo.
    BitBtn1->setFocus();
}

}  // namespace rastrix::ui

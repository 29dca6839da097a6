/*
 * Reads the manual from the program's built-in resources and shows it as rendered Markdown, with
 * the window title taken from the same text.
 */
#include "ui/help_window.hpp"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace rastrix::ui {

QString manualText() {
    QFile file(QStringLiteral(":/handbuch/handbuch.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The manual's first line, its level-one heading.
QString manualTitle() {
    const QString first = manualText().section(QLatin1Char('\n'), 0, 0);
    // "# Hilfe" gives "Hilfe": mid(2) drops the marker. An unreadable manual yields empty text and
    // so the fixed title.
    return first.startsWith(QStringLiteral("# ")) ? first.mid(2).trimmed() : QStringLiteral("Rastrix – Hilfe");
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_QuitOnClose, false);
    text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("helpText"));
    // Web links open in the desktop's browser instead of replacing the manual here.
    text->setOpenExternalLinks(true);
    text->setMarkdown(manualText());
    setWindowTitle(manualTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    resize(640, 600);
}

}  // namespace rastrix::ui

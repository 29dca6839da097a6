#pragma once
// "Hilfe": the program's manual (docs/handbuch.md, built into the program) in a window of its
// own, shown beside the others without blocking them.

#include <QWidget>

class QTextBrowser;

namespace rastrix::ui {

// The manual's text, Markdown.
QString manualText();
// Its title, the heading of its first line.
QString manualTitle();

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* text;
};

}  // namespace rastrix::ui

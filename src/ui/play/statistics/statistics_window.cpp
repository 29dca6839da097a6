/*
 * Shows the statistics as a read-only table, one row per kind and grade. The constructor sets up
 * the columns and the Close button, and `showStatistics` fills in the cells. The table holds text
 * made from a copy of the rows, so later games appear only after another call.
 */
#include "ui/play/statistics/statistics_window.hpp"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/play/play_clock.hpp"
#include "ui/play/statistics/game_statistics.hpp"

namespace rastrix::ui {

namespace {

// A row may have no times, for instance when its games were started but not solved, or solved with
// cells revealed.
QString timeOrDash(const std::optional<qint64>& ms) { return ms ? playedTimeText(*ms) : QStringLiteral("–"); }

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent) : QDialog(parent), table_(new QTableWidget(this)) {
    setWindowTitle(QStringLiteral("Statistik"));
    setObjectName(QStringLiteral("statisticsWindow"));
    // The column count has to be set before the labels, which are applied to existing columns. The
    // order of the labels must match that of `cells` in `showStatistics`.
    table_->setColumnCount(7);
    table_->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Stufe"), QStringLiteral("Begonnen"),
                                       QStringLiteral("Gelöst"), QStringLiteral("Bestzeit"), QStringLiteral("Median"),
                                       QStringLiteral("Tipps")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setToolTip(QStringLiteral("Bestzeit und Median zählen nur Spiele, die ohne „Feld aufdecken“ gelöst wurden."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so it is `rejected` that closes the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(620, 320);
}

void StatisticsWindow::showStatistics(const GameStatistics& statistics) {
    const std::vector<StatisticsRow> rows = statistics.rows();
    // Sets the row count first, since `setItem` needs an existing cell; surplus rows from an
    // earlier call are removed here.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const StatisticsRow& r = rows[static_cast<std::size_t>(i)];
        const QStringList cells = {fromView(facts(r.kind).title),
                                   fromView(ladder::facts(r.grade).name),
                                   QString::number(r.started),
                                   QString::number(r.solved),
                                   timeOrDash(r.bestMs()),
                                   timeOrDash(r.medianMs()),
                                   QString::number(r.hintsUsed)};
        // The table takes ownership of the new item and deletes the one it replaces, so repeated
        // calls do not pile up items.
        for (int column = 0; column < cells.size(); ++column) table_->setItem(i, column, new QTableWidgetItem(cells[column]));
    }
}

}  // namespace rastrix::ui

/*
 * Lets the player choose a puzzle to be searched for and runs the search through NewGameRun.
 * create() turns the controls into a request and starts the run; the run's signals come back to
 * showAttempts() and searchEnded(), which closes the dialog on a find or at the time limit and
 * leaves it open after a cancel. puzzle_ and notFound_ carry the outcome to the caller.
 */
#include "ui/play/new_game_dialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "generator/generator_random.hpp"
#include "ui/play/new_game_run.hpp"

namespace rastrix::ui {

namespace {

// The kinds a new game may have, as the dialog names them.
constexpr struct {
    Kind kind;
    const char* caption;
} kNewGameKinds[] = {
    {Kind::Sudoku, "Sudoku (9 × 9)"},
    {Kind::Tetradoku, "Tetradoku (16 × 16)"},
    {Kind::Pentadoku, "Pentadoku (25 × 25)"},
};

}  // namespace

// The run is a child of the dialog and is deleted with it, which cancels a search and waits for
// it.
NewGameDialog::NewGameDialog(QWidget* parent) : QDialog(parent), run_(new NewGameRun(this)) {
    setObjectName(QStringLiteral("NewGameDialog"));
    setWindowTitle(QStringLiteral("Neues Spiel"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CB_Kind = new QComboBox(this);
    CB_Kind->setObjectName(QStringLiteral("CB_Kind"));
    // The kind travels as item data, so request() does not depend on the order or wording of the
    // entries.
    for (const auto& k : kNewGameKinds) CB_Kind->addItem(QString::fromUtf8(k.caption), static_cast<int>(k.kind));
    ChB_Diagonal = new QCheckBox(QStringLiteral("Diagonalregel"), this);
    ChB_Diagonal->setObjectName(QStringLiteral("ChB_Diagonal"));
    CB_Level = new QComboBox(this);
    CB_Level->setObjectName(QStringLiteral("CB_Level"));
    // Grades without a level name are not offered.
    for (const ladder::GradeFacts& g : ladder::kGrades)
        if (!g.levelName.empty()) CB_Level->addItem(QString::fromUtf8(g.name.data(), static_cast<qsizetype>(g.name.size())), static_cast<int>(g.grade));
    form->addRow(QStringLiteral("Art:"), CB_Kind);
    form->addRow(QString(), ChB_Diagonal);
    form->addRow(QStringLiteral("Stufe:"), CB_Level);
    layout->addLayout(form);
    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // Minimum and maximum both 0 make the bar a busy indicator, as the number of attempts needed
    // is not known.
    progressBar->setRange(0, 0);
    progressBar->setVisible(false);
    layout->addWidget(progressLabel);
    layout->addWidget(progressBar);
    auto* buttons = new QHBoxLayout;
    btn_Create = new QPushButton(QStringLiteral("Erstellen"), this);
    btn_Create->setObjectName(QStringLiteral("btn_Create"));
    btn_Create->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    buttons->addStretch();
    buttons->addWidget(btn_Create);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    connect(btn_Create, &QPushButton::clicked, this, &NewGameDialog::create);
    connect(btn_Cancel, &QPushButton::clicked, this, &NewGameDialog::cancelOrClose);
    connect(run_, &NewGameRun::attempted, this, &NewGameDialog::showAttempts);
    connect(run_, &NewGameRun::finished, this, &NewGameDialog::searchEnded);
}

GradedRequest NewGameDialog::request() const {
    GradedRequest request;
    request.kind = static_cast<Kind>(CB_Kind->currentData().toInt());
    request.diagonal = ChB_Diagonal->isChecked();
    request.grade = static_cast<ladder::Grade>(CB_Level->currentData().toInt());
    request.seed = clockSeed();
    request.timeLimit = searchLimit_;
    return request;
}

bool NewGameDialog::searching() const { return run_->running(); }

// The last outcome is cleared first, so that puzzle() and notFound() do not report an earlier
// search.
void NewGameDialog::create() {
    puzzle_.reset();
    notFound_ = false;
    setSearching(true);
    progressLabel->setText(QStringLiteral("Suche läuft …"));
    run_->start(request());
}

// During a search this only asks it to stop; searchEnded() unlocks the controls later, and a
// further press then closes the dialog.
void NewGameDialog::cancelOrClose() {
    if (run_->running()) {
        run_->cancel();
        return;
    }
    reject();
}

void NewGameDialog::showAttempts(int attempts) { progressLabel->setText(QStringLiteral("Versuche: %1").arg(attempts)); }

void NewGameDialog::searchEnded(const GradedResult& result) {
    setSearching(false);
    // A puzzle counts even if a cancel came in as well. It is stored before accept(), whose
    // signals may lead receivers to read it.
    if (result.puzzle) {
        puzzle_ = result.puzzle;
        accept();
        return;
    }
    if (result.cancelled) {
        progressLabel->setText(QStringLiteral("Abgebrochen."));
        return;
    }
    // With neither a puzzle nor a cancel, the time limit has passed.
    notFound_ = true;
    reject();
}

// btn_Cancel stays enabled, because it is what stops the search.
void NewGameDialog::setSearching(bool searching) {
    progressBar->setVisible(searching);
    btn_Create->setEnabled(!searching);
    CB_Kind->setEnabled(!searching);
    ChB_Diagonal->setEnabled(!searching);
    CB_Level->setEnabled(!searching);
}

}  // namespace rastrix::ui

/*
 * Shows the player's settings in a dialog and, on "OK", carries them to the store and the running
 * program. editPlaySettings loads the saved values into the dialog; on acceptance it reads the
 * widgets back, saves them and calls applyPlaySettings. That sets the palette and then emits the
 * shared notifier's signal, to which windows can connect. On "Abbrechen" none of these steps runs,
 * so nothing needs to be undone.
 */
#include "ui/settings/settings_dialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/settings/colour_scheme.hpp"

namespace rastrix::ui {

namespace {

// The schemes in the order the box offers them.
constexpr ColourScheme kSchemes[] = {ColourScheme::Light, ColourScheme::Dark, ColourScheme::System};

QString schemeCaption(ColourScheme scheme) {
    switch (scheme) {
        case ColourScheme::Light: return QStringLiteral("Hell");
        case ColourScheme::Dark: return QStringLiteral("Dunkel");
        case ColourScheme::System: break;
    }
    return QStringLiteral("System");
}

// The box belongs to parent, which deletes it; the caller only keeps the pointer.
QCheckBox* settingBox(QWidget* parent, const char* name, const QString& caption, const QString& tip, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    box->setChecked(checked);
    return box;
}

}  // namespace

SettingsDialog::SettingsDialog(const PlaySettings& settings, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setWindowModality(Qt::WindowModal);

    auto* board = new QGroupBox(QStringLiteral("Spielbrett"), this);
    ChB_HighlightHouses = settingBox(board, "ChB_HighlightHouses", QStringLiteral("Zeile, Spalte und Block der Auswahl hervorheben"),
                                     QStringLiteral("Tönt Zeile, Spalte und Block (und Diagonale) des gewählten Felds"),
                                     settings.highlightHouses);
    ChB_HighlightSameValue = settingBox(board, "ChB_HighlightSameValue", QStringLiteral("Gleiche Werte hervorheben"),
                                        QStringLiteral("Hebt jedes Feld und jede Notiz mit dem Wert des gewählten Felds hervor"),
                                        settings.highlightSameValue);
    ChB_RemoveMarks = settingBox(board, "ChB_RemoveMarks", QStringLiteral("Notizen beim Eintragen eines Werts entfernen"),
                                 QStringLiteral("Ein eingetragener Wert streicht sich aus den Notizen seiner Zeile, Spalte und seines Blocks"),
                                 settings.removeMarksOnPlacement);
    auto* boardLayout = new QVBoxLayout(board);
    for (QCheckBox* box : {ChB_HighlightHouses, ChB_HighlightSameValue, ChB_RemoveMarks}) boardLayout->addWidget(box);

    auto* looks = new QGroupBox(QStringLiteral("Darstellung"), this);
    CB_ColourScheme = new QComboBox(looks);
    CB_ColourScheme->setObjectName(QStringLiteral("CB_ColourScheme"));
    CB_ColourScheme->setToolTip(QStringLiteral("Hell, dunkel oder wie der Desktop"));
    // Each entry carries its enum value as data, so the order of kSchemes can change without
    // affecting which scheme is read back.
    for (ColourScheme scheme : kSchemes) CB_ColourScheme->addItem(schemeCaption(scheme), static_cast<int>(scheme));
    // findData gives -1 for a value not in the list and the box would then show no choice, so
    // kSchemes has to name every scheme.
    CB_ColourScheme->setCurrentIndex(CB_ColourScheme->findData(static_cast<int>(settings.colourScheme)));
    auto* looksLayout = new QFormLayout(looks);
    looksLayout->addRow(QStringLiteral("&Farbschema:"), CB_ColourScheme);

    auto* buttons = new QDialogButtonBox(this);
    btn_Ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setToolTip(QStringLiteral("Einstellungen übernehmen und speichern"));
    // Enter in the dialog presses this button.
    btn_Ok->setDefault(true);
    btn_Cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Cancel->setToolTip(QStringLiteral("Nichts ändern"));
    // The button box emits accepted or rejected by the role each button was added with, so the
    // buttons need no connections of their own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(board);
    layout->addWidget(looks);
    layout->addWidget(buttons);
}

// Starts from the defaults and overwrites each field from its widget. A field added to
// PlaySettings must be read here too, or "OK" would save its default over the stored value.
PlaySettings SettingsDialog::settings() const {
    PlaySettings s;
    s.highlightHouses = ChB_HighlightHouses->isChecked();
    s.highlightSameValue = ChB_HighlightSameValue->isChecked();
    s.removeMarksOnPlacement = ChB_RemoveMarks->isChecked();
    s.colourScheme = static_cast<ColourScheme>(CB_ColourScheme->currentData().toInt());
    return s;
}

// One notifier for the whole program, created on the first call. Sender and receivers must both
// get it from here to be connected.
PlaySettingsNotifier& playSettingsNotifier() {
    static PlaySettingsNotifier notifier;
    return notifier;
}

void applyPlaySettings(const PlaySettings& settings) {
    // The palette is set before the signal goes out, so directly connected receivers already find
    // the new colours when they redraw.
    applyColourScheme(settings.colourScheme);
    emit playSettingsNotifier().changed(settings);
}

SettingsDialog* editPlaySettings(QWidget* parent) {
    auto* dialog = new SettingsDialog(PlaySettings::load(), parent);
    // The returned pointer is valid only until the dialog closes; a caller that keeps it longer
    // needs a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With the dialog as context object, the connection ends when the dialog is destroyed.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog] {
        const PlaySettings settings = dialog->settings();
        settings.save();
        applyPlaySettings(settings);
    });
    // open returns at once, so the handler above has to be connected before it and does its work
    // later, from the event loop.
    dialog->open();
    return dialog;
}

}  // namespace rastrix::ui

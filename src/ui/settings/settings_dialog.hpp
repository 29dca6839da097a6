#pragma once
// "Einstellungen": the player's settings, reachable from the main window ("&Extras") and from the
// board window. "OK" keeps them (PlaySettings::save), applies the colour scheme to the whole
// program and tells the windows (playSettingsChanged); "Abbrechen" leaves everything as it was.

#include <QDialog>

#include "ui/settings/play_settings.hpp"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace rastrix::ui {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Shows settings; the dialog is modal to its window.
    explicit SettingsDialog(const PlaySettings& settings, QWidget* parent = nullptr);

    // The settings as the dialog shows them now.
    PlaySettings settings() const;

    QCheckBox* ChB_HighlightHouses;
    QCheckBox* ChB_HighlightSameValue;
    QCheckBox* ChB_RemoveMarks;
    QComboBox* CB_ColourScheme;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;
};

// Tells the windows that the player's settings changed.
class PlaySettingsNotifier : public QObject {
    Q_OBJECT
signals:
    void changed(const rastrix::ui::PlaySettings& settings);
};

PlaySettingsNotifier& playSettingsNotifier();

// Opens the dialog over parent with the saved settings, without waiting for it; on "OK" the
// settings are saved and applied. Returns the dialog, which deletes itself when closed.
SettingsDialog* editPlaySettings(QWidget* parent);

// Applies settings to the whole program: the colour scheme, and the windows are told.
void applyPlaySettings(const PlaySettings& settings);

}  // namespace rastrix::ui

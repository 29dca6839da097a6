/*
 * Loads Qt's own German texts and installs them in the application.
 */
#include "ui/toolkit_language.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace rastrix::ui {

bool installGermanToolkitTexts(QCoreApplication& app) {
    // app owns the translator, which must live as long as its texts are used.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace rastrix::ui

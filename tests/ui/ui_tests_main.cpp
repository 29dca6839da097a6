#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <vector>

#include "ui_tests.hpp"

int main(int argc, char* argv[]) {
    // The board window saves its games in the user's data folder and the settings in the user's
    // configuration folder: here folders of the run's own.
    const QTemporaryDir userData;
    const QTemporaryDir userConfig;
    if (!userData.isValid() || !userConfig.isValid()) return 2;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
    QApplication app(argc, argv);
    const auto& registry = rastrix::test::uiTestRegistry();
    if (argc < 2 || registry.count(argv[1]) == 0) {
        std::fprintf(stderr, "Aufruf: ui_tests CLASS [QTest options]; CLASS:");
        for (const auto& [name, factory] : registry) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::unique_ptr<QObject> test = registry.at(argv[1])();
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    return QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
}

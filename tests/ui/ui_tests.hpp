#pragma once
// The window tests share one program; each test class registers itself by name and CTest runs
// one class per test: `ui_tests CLASS [QTest options]`.

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rastrix::test {

using UiTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::map<std::string, UiTestFactory>& uiTestRegistry() {
    static std::map<std::string, UiTestFactory> registry;
    return registry;
}

struct UiTestRegistration {
    UiTestRegistration(const char* name, UiTestFactory factory) { uiTestRegistry().emplace(name, std::move(factory)); }
};

}  // namespace rastrix::test

#define RASTRIX_UI_TEST(Class)                                                       \
    static const rastrix::test::UiTestRegistration registration##Class(             \
        #Class, [] { return std::unique_ptr<QObject>(new rastrix::test::Class()); });

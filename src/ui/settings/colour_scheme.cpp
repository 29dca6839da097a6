/*
 * Turns the chosen colour scheme into the application's palette. applyColourScheme first secures
 * the desktop's palette, asks the portal over D-Bus only for "System", lets schemeIsDark decide
 * between light and dark, and then sets either the desktop's palette or one of the two built here.
 * The desktop's palette is shared state, taken once and kept for the life of the program.
 */
#include "ui/settings/colour_scheme.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "sheet/board_colours.hpp"

namespace rastrix::ui {

namespace {

// How long "System" waits for the desktop portal at most: it is asked at start and when the
// settings change, and a missing portal must not hold up the window.
constexpr int kPortalTimeoutMs = 300;

// One colour per role or group of related roles; paletteOf spreads them over the palette. The
// initialisers below name the fields, so they must keep the order of declaration.
struct PaletteColours {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, link,
        toolTipBase, toolTipText, placeholder, disabledText, light, mid, dark, shadow;
};

QPalette paletteOf(const PaletteColours& c) {
    // This constructor derives a full palette from one colour, so roles not set below still get a
    // matching value.
    QPalette p(c.window);
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.buttonText);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::Link, c.link);
    p.setColor(QPalette::LinkVisited, c.link);
    p.setColor(QPalette::ToolTipBase, c.toolTipBase);
    p.setColor(QPalette::ToolTipText, c.toolTipText);
    p.setColor(QPalette::PlaceholderText, c.placeholder);
    p.setColor(QPalette::Light, c.light);
    p.setColor(QPalette::Midlight, c.light);
    p.setColor(QPalette::Mid, c.mid);
    p.setColor(QPalette::Dark, c.dark);
    p.setColor(QPalette::Shadow, c.shadow);
    // setColor without a group sets the role for all groups, the disabled one included. The
    // disabled text colours must therefore come after the calls above, or they would be
    // overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    return p;
}

// The static is filled on the first call, which has to happen before the program sets a palette of
// its own. Otherwise a later change back to "System" would restore the program's colours instead
// of the desktop's.
QPalette& desktopPalette() {
    static QPalette palette = QApplication::palette();
    return palette;
}

}  // namespace

QPalette lightPalette() {
    return paletteOf({.window = QColor(239, 239, 239), .windowText = QColor(0, 0, 0), .base = QColor(255, 255, 255),
                      .alternateBase = QColor(247, 247, 247), .text = QColor(0, 0, 0), .button = QColor(239, 239, 239),
                      .buttonText = QColor(0, 0, 0), .highlight = QColor(48, 140, 198),
                      .highlightedText = QColor(255, 255, 255), .link = QColor(0, 80, 170),
                      .toolTipBase = QColor(255, 255, 220), .toolTipText = QColor(0, 0, 0),
                      .placeholder = QColor(110, 110, 110), .disabledText = QColor(120, 120, 120),
                      .light = QColor(255, 255, 255), .mid = QColor(184, 184, 184), .dark = QColor(160, 160, 160),
                      .shadow = QColor(118, 118, 118)});
}

QPalette darkPalette() {
    return paletteOf({.window = QColor(45, 45, 45), .windowText = QColor(230, 230, 230), .base = QColor(30, 30, 30),
                      .alternateBase = QColor(40, 40, 40), .text = QColor(230, 230, 230), .button = QColor(55, 55, 55),
                      .buttonText = QColor(230, 230, 230), .highlight = QColor(42, 110, 190),
                      .highlightedText = QColor(255, 255, 255), .link = QColor(120, 180, 255),
                      .toolTipBase = QColor(60, 60, 60), .toolTipText = QColor(230, 230, 230),
                      .placeholder = QColor(150, 150, 150), .disabledText = QColor(140, 140, 140),
                      .light = QColor(80, 80, 80), .mid = QColor(40, 40, 40), .dark = QColor(25, 25, 25),
                      .shadow = QColor(10, 10, 10)});
}

bool isDarkPalette(const QPalette& palette) { return sheet::isDarkColour(palette.color(QPalette::Window)); }

bool schemeIsDark(ColourScheme scheme, std::optional<bool> portalSaysDark, const QPalette& desktop) {
    switch (scheme) {
        case ColourScheme::Light: return false;
        case ColourScheme::Dark: return true;
        case ColourScheme::System: break;
    }
    // Only an empty answer falls back to the palette; a portal that says false makes the scheme
    // light even on a dark desktop palette.
    return portalSaysDark.value_or(isDarkPalette(desktop));
}

// org.freedesktop.appearance color-scheme: 0 no preference, 1 dark, 2 light.
std::optional<bool> portalPrefersDark() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // The call blocks the calling thread until the reply or the timeout. An error or a timeout
    // gives a message of another type, which counts as no answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    QVariant value = reply.arguments().front();
    // The answer comes wrapped in a variant, in some portal versions twice.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint preference = value.toUInt(&ok);
    // "No preference" and unknown numbers are treated like a missing portal, so the desktop
    // palette decides. Only 1 and 2 get past this line, giving true and false.
    if (!ok || preference == 0 || preference > 2) return std::nullopt;
    return preference == 1;
}

// Must run after the QApplication exists, as it reads and sets its palette.
void applyColourScheme(ColourScheme scheme) {
    const QPalette& desktop = desktopPalette();
    const std::optional<bool> portal = scheme == ColourScheme::System ? portalPrefersDark() : std::nullopt;
    const bool dark = schemeIsDark(scheme, portal, desktop);
    // Only "System" can end with the desktop's palette. If the portal says dark while the desktop
    // palette's window is light, the program's dark palette is used; "Light" and "Dark" take the
    // program's own in either case.
    if (scheme == ColourScheme::System && isDarkPalette(desktop) == dark)
        QApplication::setPalette(desktop);
    else
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
}

}  // namespace rastrix::ui

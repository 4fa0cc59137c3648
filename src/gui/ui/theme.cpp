/*
 * Turns a Theme into a palette and installs it together with the Fusion style. The dark and
 * high-contrast palettes come from a set of fourteen colours, which paletteOf spreads over Qt's
 * colour roles, with several roles sharing one colour. The light theme uses Fusion's own standard
 * palette. themeNamed maps lower-case names to themes and gives nullopt for anything else.
 */
#include "gui/ui/theme.hpp"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace mirov::ui {

namespace {

struct Colours {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText,
        link, disabledText, light, mid, dark;
};

QPalette paletteOf(const Colours& c)
{
    QPalette p;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, c.window},          {QPalette::WindowText, c.windowText},
        {QPalette::Base, c.base},              {QPalette::AlternateBase, c.alternateBase},
        {QPalette::Text, c.text},              {QPalette::Button, c.button},
        {QPalette::ButtonText, c.buttonText},  {QPalette::BrightText, c.link},
        {QPalette::Highlight, c.highlight},    {QPalette::HighlightedText, c.highlightedText},
        {QPalette::Link, c.link},              {QPalette::LinkVisited, c.link},
        {QPalette::ToolTipBase, c.base},       {QPalette::ToolTipText, c.text},
        {QPalette::PlaceholderText, c.disabledText},
        {QPalette::Light, c.light},            {QPalette::Midlight, c.light},
        {QPalette::Mid, c.mid},                {QPalette::Dark, c.dark},
        {QPalette::Shadow, c.dark},
    };
    // setColor without a group sets the colour in all groups. The loop below then overrides the
    // Disabled group for the text roles, so these two steps must stay in this order.
    for (auto [role, colour] : roles)
        p.setColor(role, colour);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    // A disabled selection is shown in the mid colour rather than the highlight colour.
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.mid);
    return p;
}

} // namespace

QPalette themePalette(Theme theme)
{
    switch (theme) {
    // Light leaves the switch and falls through to Fusion's standard palette below, as does any
    // value that matches no case.
    case Theme::Light:
        break;
    case Theme::Dark:
        // A window light enough that Fusion's frames, a shade darker, show on the boxes.
        return paletteOf({.window = QColor(66, 66, 70),
                          .windowText = QColor(228, 228, 228),
                          .base = QColor(30, 30, 32),
                          .alternateBase = QColor(40, 40, 44),
                          .text = QColor(228, 228, 228),
                          .button = QColor(74, 74, 78),
                          .buttonText = QColor(228, 228, 228),
                          .highlight = QColor(38, 110, 190),
                          .highlightedText = Qt::white,
                          .link = QColor(110, 170, 255),
                          .disabledText = QColor(120, 120, 124),
                          .light = QColor(96, 96, 102),
                          .mid = QColor(40, 40, 42),
                          .dark = QColor(20, 20, 22)});
    case Theme::HighContrast:
        // Light, Dark and Shadow are all white here, so edges drawn in those roles stand out
        // against the black surfaces.
        return paletteOf({.window = Qt::black,
                          .windowText = Qt::white,
                          .base = Qt::black,
                          .alternateBase = QColor(24, 24, 24),
                          .text = Qt::white,
                          .button = Qt::black,
                          .buttonText = Qt::white,
                          .highlight = QColor(26, 235, 255),
                          .highlightedText = Qt::black,
                          .link = QColor(255, 255, 0),
                          .disabledText = QColor(63, 242, 63),
                          .light = Qt::white,
                          .mid = QColor(160, 160, 160),
                          .dark = Qt::white});
    }
    // A Fusion style is made only to read its standard palette and is then deleted; the palette is
    // kept by value.
    QStyle* fusion = QStyleFactory::create("Fusion");
    const QPalette light = fusion->standardPalette();
    delete fusion;
    return light;
}

void applyTheme(Theme theme)
{
    // The application takes ownership of the new style. The palette is set after the style because
    // switching styles can reset the application palette.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(themePalette(theme));
}

// Names must match exactly and are case-sensitive, so "Dark" gives nullopt.
std::optional<Theme> themeNamed(const QString& name)
{
    if (name == "light")
        return Theme::Light;
    if (name == "dark")
        return Theme::Dark;
    if (name == "high-contrast")
        return Theme::HighContrast;
    return std::nullopt;
}

} // namespace mirov::ui

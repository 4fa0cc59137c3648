#pragma once
// Desktop colour themes: the light one of Qt's Fusion style, a dark one and a
// high-contrast one, so every window can be looked at and tested under each.

#include <QPalette>
#include <QString>

#include <optional>

namespace mirov::ui {

enum class Theme { Light, Dark, HighContrast };

QPalette themePalette(Theme theme);
// The Fusion style with the theme's palette, for the whole application.
void applyTheme(Theme theme);
// "light", "dark" or "high-contrast".
std::optional<Theme> themeNamed(const QString& name);

} // namespace mirov::ui

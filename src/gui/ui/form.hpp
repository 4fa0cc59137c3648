#pragma once
// The small pieces every window's form is built from, so that a caption, a value or a
// button looks the same in every window. Each control gets its name as objectName.

#include "gui/ui/textbox.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace mirov::ui {

// The window's central widget, painted white.
QWidget* whitePage(QWidget* window);

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent);

// Right-aligned, to stand against the box on its right.
QLabel* caption(const QString& text, QWidget* parent);
// A caption in red for an input, in black for a result; both pale when disabled.
QLabel* inputCaption(const QString& text, QWidget* parent);
QLabel* resultCaption(const QString& text, QWidget* parent);

// A value the program writes: framed on a light background, pale when disabled.
QLabel* resultLabel(const QString& name, QWidget* parent, int minimumWidth = 76,
                    int verticalPadding = 2);
// A value the program writes, on a grey background without a frame.
QLabel* shadedLabel(const QString& name, QWidget* parent, int minimumWidth);

TextBox* textBox(const QString& name, QWidget* parent, int width);

QPushButton* pushButton(const QString& name, const QString& text, QWidget* parent);
QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent);
QRadioButton* radioButton(const QString& name, const QString& text, QWidget* parent);
QToolButton* arrowButton(const QString& name, Qt::ArrowType arrow, QWidget* parent);

// A sunken horizontal line between groups of controls.
QFrame* separator(QWidget* parent);

} // namespace mirov::ui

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

// The window's central widget, painted in the palette's colour of boxes and lists
// (white in a light theme); its texts take the palette's text colour.
QWidget* whitePage(QWidget* window);

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent);

// Right-aligned, to stand against the box on its right.
QLabel* caption(const QString& text, QWidget* parent);
// A caption in red for an input, in the text colour for a result; both pale when
// disabled. The red is lighter on a dark background, so it reads in every theme.
QLabel* inputCaption(const QString& text, QWidget* parent);
QLabel* resultCaption(const QString& text, QWidget* parent);
// The red of the input captions for the text of a check box or option button.
void showAsInput(QWidget* control);

// A value the program writes: framed on a light shade of the page, pale when disabled.
QLabel* resultLabel(const QString& name, QWidget* parent, int minimumWidth = 76,
                    int verticalPadding = 2);
// A value the program writes, on a deeper shade of the page without a frame.
QLabel* shadedLabel(const QString& name, QWidget* parent, int minimumWidth);

TextBox* textBox(const QString& name, QWidget* parent, int width);
// A box the program writes: read-only, on the shade of the result labels.
TextBox* resultBox(const QString& name, QWidget* parent, int width);

QPushButton* pushButton(const QString& name, const QString& text, QWidget* parent);
QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent);
QRadioButton* radioButton(const QString& name, const QString& text, QWidget* parent);
QToolButton* arrowButton(const QString& name, Qt::ArrowType arrow, QWidget* parent);

// A sunken horizontal line between groups of controls.
QFrame* separator(QWidget* parent);

} // namespace mirov::ui

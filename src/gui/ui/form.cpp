#include "gui/ui/form.hpp"

namespace mirov::ui {

QWidget* whitePage(QWidget* window)
{
    auto* page = new QWidget(window);
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    return page;
}

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* inputCaption(const QString& text, QWidget* parent)
{
    QLabel* label = caption(text, parent);
    label->setStyleSheet("QLabel { color: rgb(255,0,0); } QLabel:disabled { color: rgb(235,160,160); }");
    return label;
}

QLabel* resultCaption(const QString& text, QWidget* parent)
{
    QLabel* label = caption(text, parent);
    label->setStyleSheet("QLabel { color: black; } QLabel:disabled { color: rgb(160,160,160); }");
    return label;
}

QLabel* resultLabel(const QString& name, QWidget* parent, int minimumWidth, int verticalPadding)
{
    QLabel* label = namedLabel(name, {}, parent);
    label->setMinimumWidth(minimumWidth);
    label->setStyleSheet(QString("QLabel { border: 1px solid rgb(200,200,200); background: rgb(248,248,248);"
                                 " padding: %1px 4px; }"
                                 "QLabel:disabled { color: rgb(160,160,160); background: rgb(240,240,240); }")
                             .arg(verticalPadding));
    return label;
}

QLabel* shadedLabel(const QString& name, QWidget* parent, int minimumWidth)
{
    QLabel* label = namedLabel(name, {}, parent);
    label->setMinimumWidth(minimumWidth);
    label->setStyleSheet("QLabel { background: rgb(224,224,224); padding: 2px 4px; }");
    return label;
}

TextBox* textBox(const QString& name, QWidget* parent, int width)
{
    auto* box = new TextBox(name, parent);
    box->setFixedWidth(width);
    return box;
}

QPushButton* pushButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter belongs to the text boxes' rules, never to a default button.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* radioButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

QToolButton* arrowButton(const QString& name, Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRaise(false);
    return button;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace mirov::ui

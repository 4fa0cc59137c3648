#include "gui/ui/form.hpp"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <cmath>
#include <functional>

namespace mirov::ui {

namespace {

// t of the way from a to b.
QColor mixed(QColor a, QColor b, double t)
{
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

bool isDark(QColor c)
{
    return c.lightnessF() < 0.5;
}

// Shades of the page towards its text: a result label's, its frame's, a shaded label's.
constexpr double ResultShade = 0.03;
constexpr double FrameShade = 0.22;
constexpr double DeepShade = 0.12;

// Keeps colours that a widget's palette takes from the palette around it in step with
// that palette: set now, and again whenever it changes (a theme switch).
class Tone : public QObject {
public:
    using Paint = std::function<void(const QWidget&, QPalette&)>;

    Tone(QWidget* widget, Paint paint) : QObject(widget), paint_(std::move(paint))
    {
        widget->installEventFilter(this);
        apply(*widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            apply(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    void apply(QWidget& widget)
    {
        QPalette p = widget.palette();
        paint_(widget, p);
        // The same colours again end the round of palette changes.
        if (!(p == widget.palette()))
            widget.setPalette(p);
    }

    Paint paint_;
};

// The colour the widget is seen on.
QColor background(const QWidget& w)
{
    return w.palette().color(w.backgroundRole());
}

void paintInput(const QWidget& w, QPalette& p)
{
    const QColor back = background(w);
    // Pure red on white reads at only 4:1; these two reach 6:1 on white and on black.
    const QColor red = isDark(back) ? QColor(255, 125, 125) : QColor(200, 0, 0);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        p.setColor(QPalette::Active, role, red);
        p.setColor(QPalette::Inactive, role, red);
        p.setColor(QPalette::Disabled, role, mixed(red, back, 0.55));
    }
}

// A read-only box on the shade of a result label: the page's colours, not its own.
void paintResultBox(const QWidget& w, QPalette& p)
{
    const QPalette around = w.parentWidget() ? w.parentWidget()->palette() : QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base,
                   mixed(around.color(group, QPalette::Base), around.color(group, QPalette::Text), ResultShade));
}

// A value on a shade of the page; the text in the page's text colour.
class ShadedLabel : public QLabel {
public:
    ShadedLabel(const QString& name, QWidget* parent, double shade, bool framed)
        : QLabel(parent), shade_(shade), framed_(framed)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            const QColor back = background(*this);
            const QColor text = palette().color(foregroundRole());
            painter.fillRect(rect(), mixed(back, text, shade_));
            if (framed_) {
                painter.setPen(mixed(back, text, FrameShade));
                painter.drawRect(rect().adjusted(0, 0, -1, -1));
            }
        }
        QLabel::paintEvent(event);
    }

private:
    double shade_;
    bool framed_;
};

} // namespace

QWidget* whitePage(QWidget* window)
{
    auto* page = new QWidget(window);
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Base);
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
    showAsInput(label);
    return label;
}

QLabel* resultCaption(const QString& text, QWidget* parent)
{
    return caption(text, parent);
}

void showAsInput(QWidget* control)
{
    new Tone(control, paintInput);
}

QLabel* resultLabel(const QString& name, QWidget* parent, int minimumWidth, int verticalPadding)
{
    auto* label = new ShadedLabel(name, parent, ResultShade, true);
    label->setMinimumWidth(minimumWidth);
    label->setContentsMargins(5, verticalPadding + 1, 5, verticalPadding + 1); // frame and padding
    return label;
}

QLabel* shadedLabel(const QString& name, QWidget* parent, int minimumWidth)
{
    auto* label = new ShadedLabel(name, parent, DeepShade, false);
    label->setMinimumWidth(minimumWidth);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

TextBox* textBox(const QString& name, QWidget* parent, int width)
{
    auto* box = new TextBox(name, parent);
    box->setFixedWidth(width);
    return box;
}

TextBox* resultBox(const QString& name, QWidget* parent, int width)
{
    TextBox* box = textBox(name, parent, width);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus); // a click still selects the text for copying; Tab passes by
    new Tone(box, paintResultBox);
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

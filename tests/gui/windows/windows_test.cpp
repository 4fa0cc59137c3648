// Every window on today's screens: its form fits a laptop and a 150 % desktop, and its
// texts stand out from their backgrounds in the light, dark and high-contrast themes.

#include "contrast.hpp"
#include "gui/ui/theme.hpp"
#include "gui/ui/window.hpp"
#include "samplesession.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace mirov;
using mirov::test::renderedContrast;

namespace mirov::ui {

void PrintTo(Theme theme, std::ostream* os)
{
    const char* names[] = {"light", "dark", "high-contrast"};
    *os << names[int(theme)];
}

} // namespace mirov::ui

namespace {

// The desktops in device-independent pixels, less a 48-pixel task bar: a 1366 x 768
// laptop and a 1920 x 1080 screen at 150 %.
const QSize Desktops[] = {{1366, 768 - 48}, {1280, 720 - 48}};

const std::string WindowNames[] = {"Main", "Pattern", "Zaxis", "Diffimage", "Param", "Profile", "Utility"};

// The windows as the sample session leaves them, made once for all the tests.
class Session {
public:
    static ui::Window& window(const std::string& name)
    {
        if (!main_) {
            main_ = std::make_unique<shell::MainWindow>();
            sample::setUpSession(*main_, MIROV_EXAMPLES);
        }
        for (ui::Window* w : sample::everyWindow(*main_))
            if (w->objectName().toStdString() == name)
                return *w;
        throw std::logic_error("no window " + name);
    }
    static void end() { main_.reset(); }

private:
    static inline std::unique_ptr<shell::MainWindow> main_;
};

// The smallest size at which the window shows all of its form: its scroll areas as
// large as their contents need at least.
QSize formMinimum(QMainWindow& w)
{
    std::vector<std::pair<QScrollArea*, QSize>> kept;
    for (QScrollArea* a : w.findChildren<QScrollArea*>())
        if (a->widget() && a->window() == &w) {
            kept.emplace_back(a, a->minimumSize());
            const int frame = 2 * a->frameWidth();
            a->setMinimumSize(a->widget()->minimumSizeHint().expandedTo(a->widget()->minimumSize()) + QSize(frame, frame));
        }
    const QSize m = w.minimumSizeHint().expandedTo(w.minimumSize());
    for (auto [a, size] : kept)
        a->setMinimumSize(size);
    return m;
}

class WindowFitTest : public ::testing::TestWithParam<std::string> {
protected:
    static void TearDownTestSuite() { Session::end(); }
};

TEST_P(WindowFitTest, formFitsTheDesktops)
{
    ui::Window& w = Session::window(GetParam());
    const QSize needed = formMinimum(w).grownBy(ui::FrameAllowance);
    std::cout << "[ minimum  ] " << GetParam() << " " << formMinimum(w).width() << " x "
              << formMinimum(w).height() << "\n";
    for (QSize desktop : Desktops) {
        const bool fits = needed.width() <= desktop.width() && needed.height() <= desktop.height();
        EXPECT_TRUE(fits) << needed.width() << " x " << needed.height() << " with its frame on "
                          << desktop.width() << " x " << desktop.height();
    }
    // Shown on this laptop screen, it lies on it whole and shows its whole form.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(w.frameGeometry()));
    const QSize withFrame = w.size().grownBy(ui::FrameAllowance);
    EXPECT_TRUE(withFrame.width() <= available.width() && withFrame.height() <= available.height());
    EXPECT_GE(w.width(), formMinimum(w).width());
    EXPECT_GE(w.height(), formMinimum(w).height());
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowFitTest, ::testing::ValuesIn(WindowNames),
                         [](const auto& info) { return info.param; });

// ---- contrast

// The widgets of the window that show a text, each with the part of it that holds the
// text (empty: all of it).
std::vector<std::pair<QWidget*, QRect>> texts(ui::Window& window)
{
    std::vector<std::pair<QWidget*, QRect>> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Scrolled out of sight, a control shows nothing to measure.
        if (w->window() != &window || !w->isVisibleTo(&window) || !w->isEnabled() || w->size().isEmpty()
            || w->visibleRegion().isEmpty())
            continue;
        bool shows = false;
        QRect area;
        if (auto* l = qobject_cast<QLabel*>(w))
            shows = !l->text().isEmpty();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            shows = !e->text().isEmpty();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            shows = !b->text().isEmpty();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            shows = !c->currentText().isEmpty();
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            shows = v->model() && v->model()->rowCount() > 0;
        else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            shows = !g->title().trimmed().isEmpty();
            area = QRect(0, 0, g->width(), g->fontMetrics().height() + 2);
        } else if (auto* s = qobject_cast<QStatusBar*>(w))
            shows = !s->currentMessage().isEmpty();
        else if (qobject_cast<QMenuBar*>(w))
            shows = true;
        if (shows)
            found.emplace_back(w, area);
    }
    return found;
}

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (auto* l = qobject_cast<const QLabel*>(w); l && name.isEmpty())
        name = '"' + l->text().left(30) + '"';
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && name.isEmpty())
        name = '"' + b->text() + '"';
    return QString(w->metaObject()->className()) + " " + name;
}

using ThemeAndWindow = std::tuple<ui::Theme, std::string>;

class WindowContrastTest : public ::testing::TestWithParam<ThemeAndWindow> {
protected:
    static void TearDownTestSuite()
    {
        ui::applyTheme(ui::Theme::Light);
        Session::end();
    }
};

// WCAG AA for normal text; disabled controls are exempt.
TEST_P(WindowContrastTest, everyTextReads)
{
    const auto [theme, name] = GetParam();
    ui::applyTheme(theme); // while the windows are open: they follow the theme
    ui::Window& w = Session::window(name);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto shown = texts(w);
    EXPECT_GT(shown.size(), 1u);
    for (auto [widget, area] : shown)
        EXPECT_GE(renderedContrast(*widget, area), 4.5) << nameOf(widget).toStdString();
    w.hide();
}

std::string themeAndWindowName(const ::testing::TestParamInfo<ThemeAndWindow>& info)
{
    const char* themes[] = {"Light", "Dark", "HighContrast"};
    return std::string(themes[int(std::get<0>(info.param))]) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryThemeAndWindow, WindowContrastTest,
                         ::testing::Combine(::testing::Values(ui::Theme::Light, ui::Theme::Dark,
                                                              ui::Theme::HighContrast),
                                            ::testing::ValuesIn(WindowNames)),
                         themeAndWindowName);

// The measure itself, on plain colours and on drawn text.
TEST(ContrastTest, ratioOfKnownColours)
{
    using mirov::test::contrastRatio;
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(120, 120, 120), QColor(120, 120, 120)), 1);
    EXPECT_NEAR(contrastRatio(QColor(255, 0, 0), Qt::white), 4.0, 0.01);   // pure red fails AA
    EXPECT_NEAR(contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01); // the lightest grey that passes

    QLabel dark("Angle(deg.)= 45.000"), pale("Angle(deg.)= 45.000");
    for (auto [label, colour] : {std::pair{&dark, QColor(Qt::black)}, std::pair{&pale, QColor(200, 200, 200)}}) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        label->setAutoFillBackground(true);
        label->adjustSize();
    }
    EXPECT_NEAR(renderedContrast(dark), 21, 0.5);
    EXPECT_LT(renderedContrast(pale), 2);
}

} // namespace

// Renders every window, set up on the aluminium example, into PNG files for a look at
// the layout, each at the size it opens at on the given desktop:
//
//   mirov_screenshots <folder> [examples folder] [--screen WxH] [--scale F] [--theme T]
//
//   --screen WxH  the desktop in device pixels, less a 48-pixel task bar (offscreen
//                 platform only; default 1366x768)
//   --scale F     the desktop's scale factor, as QT_SCALE_FACTOR (default 1)
//   --theme T     light, dark or high-contrast (default light)
//
// Example: mirov_screenshots shots/1080p150-dark examples --screen 1920x1080 --scale 1.5 --theme dark

#include "core/common/filestore.hpp"
#include "gui/ui/theme.hpp"
#include "samplesession.hpp"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

using namespace mirov;

namespace {

constexpr int TaskBar = 48;

struct Options {
    QString out, examples;
    QSize screen{1366, 768};
    QByteArray scale = "1";
    ui::Theme theme = ui::Theme::Light;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options o;
    QStringList plain;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool valued = arg == "--screen" || arg == "--scale" || arg == "--theme";
        if (valued && i + 1 == argc)
            return std::nullopt;
        const QString value = valued ? QString::fromLocal8Bit(argv[++i]) : QString();
        if (arg == "--screen") {
            const QStringList wh = value.split('x');
            if (wh.size() != 2 || wh[0].toInt() < 320 || wh[1].toInt() < 240)
                return std::nullopt;
            o.screen = {wh[0].toInt(), wh[1].toInt()};
        } else if (arg == "--scale") {
            if (!(value.toDouble() >= 0.5 && value.toDouble() <= 4))
                return std::nullopt;
            o.scale = value.toLatin1();
        } else if (arg == "--theme") {
            const std::optional<ui::Theme> theme = ui::themeNamed(value);
            if (!theme)
                return std::nullopt;
            o.theme = *theme;
        } else if (arg.startsWith("--")) {
            return std::nullopt;
        } else {
            plain << arg;
        }
    }
    if (plain.isEmpty() || plain.size() > 2)
        return std::nullopt;
    o.out = plain[0];
    o.examples = plain.value(1);
    return o;
}

// The offscreen platform's desktop, written into the folder.
void useScreen(QSize screen, const QTemporaryDir& folder)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString path = folder.filePath("screens.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QString(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(screen.width())
                   .arg(screen.height() - TaskBar)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> o = parse(argc, argv);
    if (!o) {
        std::fputs("usage: mirov_screenshots <folder> [examples folder] [--screen WxH] [--scale F]"
                   " [--theme light|dark|high-contrast]\n",
                   stderr);
        return 2;
    }
    QTemporaryDir folder;
    useScreen(o->screen, folder);
    qputenv("QT_SCALE_FACTOR", o->scale);
    QApplication app(argc, argv);
    ui::applyTheme(o->theme);
    // Neither the user's parameter files nor the window places they remember.
    setParameterFolder(folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
    QDir().mkpath(o->out);

    shell::MainWindow main;
    sample::setUpSession(main, o->examples);
    bool saved = true;
    for (ui::Window* w : sample::everyWindow(main)) {
        w->show();
        QApplication::processEvents();
        saved = w->grab().save(o->out + "/" + w->objectName().toLower() + ".png") && saved;
    }
    return saved ? 0 : 1;
}

#include "cli/picture.hpp"

#include "cli/output.hpp"

#include <QBuffer>
#include <QGuiApplication>

namespace mirov::cli {

void writePicture(const Arguments& args, int defaultSize, const std::function<void(render::Canvas&)>& paint)
{
    const int size = args.has("--size") ? args.integer("--size") : defaultSize;
    if (size < 16 || size > 8000)
        throw UsageError("--size takes a width in pixels from 16 to 8000.");
    // Texts need the font database, which needs an application, here without a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "mirov-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    render::Canvas canvas(size, size);
    paint(canvas);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.image().save(&buffer, "PNG"))
        throw FileError("The picture could not be encoded.");
    writeFile(args.text("--png"), bytes);
}

} // namespace mirov::cli

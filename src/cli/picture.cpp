/*
 * OffscreenApplication starts a QGuiApplication and picks the offscreen platform unless
 * QT_QPA_PLATFORM is already set, so images and fonts work without a display. writePicture checks
 * --size, paints a square canvas through the callback, encodes it as PNG in memory, and writes the
 * --png file whole.
 */
#include "cli/picture.hpp"

#include "cli/output.hpp"

#include <QBuffer>

namespace mirov::cli {

OffscreenApplication::OffscreenApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

OffscreenApplication::~OffscreenApplication() = default;

void writePicture(const Arguments& args, int defaultSize, const std::function<void(render::Canvas&)>& paint)
{
    const int size = args.has("--size") ? args.integer("--size") : defaultSize;
    if (size < 16 || size > 8000)
        throw UsageError("--size takes a width in pixels from 16 to 8000.");
    const OffscreenApplication app; // texts need the font database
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

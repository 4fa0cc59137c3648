/*
 * Recognises a camera image by its contents and hands it to the matching decoder. cameraFormatOf
 * tests for TIFF, then DigitalMicrograph, then MRC, and takes the first that matches;
 * readCameraImage dispatches on that answer. readCameraImageFile opens the file and maps it where
 * possible. It returns nothing for contents none of the three tests accept, so that another reader
 * can try them.
 */
#include "core/image/camerafiles.hpp"

#include "core/image/dmfile.hpp"
#include "core/image/mrcfile.hpp"
#include "core/image/tifffile.hpp"

#include <QFile>

namespace mirov::image {

CameraFormat cameraFormatOf(std::string_view bytes)
{
    // The order settles contents that more than one test would accept: the earlier format wins.
    if (looksLikeTiff(bytes))
        return CameraFormat::Tiff;
    if (looksLikeDigitalMicrograph(bytes))
        return CameraFormat::DigitalMicrograph;
    if (looksLikeMrc(bytes))
        return CameraFormat::Mrc;
    return CameraFormat::None;
}

ImageRead readCameraImage(std::string_view bytes, int page, const std::string& name)
{
    switch (cameraFormatOf(bytes)) {
    case CameraFormat::Tiff:
        return readTiff(bytes, page, name);
    case CameraFormat::DigitalMicrograph:
        return readDigitalMicrograph(bytes, page, name);
    case CameraFormat::Mrc:
        return readMrc(bytes, page, name);
    default:
        return {std::nullopt, name + " is not a TIFF, MRC or DigitalMicrograph image.", 1};
    }
}

std::optional<ImageRead> readCameraImageFile(const QString& path, int page)
{
    const std::string name = path.toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ImageRead{std::nullopt, "Cannot read " + name + ": " + file.errorString().toStdString() + ".", 1};
    auto read = [&](std::string_view bytes) -> std::optional<ImageRead> {
        // The format is tested here as well, so that unknown contents give nothing instead of
        // readCameraImage's refusal sentence.
        if (cameraFormatOf(bytes) == CameraFormat::None)
            return std::nullopt;
        return readCameraImage(bytes, page, name);
    };
    // Mapped, so the file's bytes are read once, as the decoder takes them.
    const qint64 size = file.size();
    // An empty file returns nothing, as if it were in no format, before mapping is tried.
    if (size == 0)
        return std::nullopt;
    // map returns null when the file cannot be mapped, and the fallback then reads it into memory.
    // The mapped view stays valid while file is open, which lasts until this function returns
    // after decoding.
    if (const uchar* mapped = file.map(0, size))
        return read(std::string_view(reinterpret_cast<const char*>(mapped), std::size_t(size)));
    const QByteArray bytes = file.readAll();
    return read(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace mirov::image

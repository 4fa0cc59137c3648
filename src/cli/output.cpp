#include "cli/output.hpp"

#include "cli/arguments.hpp"
#include "core/common/filestore.hpp"

#include <QJsonDocument>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace mirov::cli {

QJsonValue jsonNumber(float v)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

QJsonArray jsonIndices(std::initializer_list<double> values)
{
    QJsonArray a;
    for (double v : values)
        a.append(v);
    return a;
}

void printLine(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
}

void printJson(const QJsonObject& document)
{
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void writeFile(const std::string& path, const QByteArray& bytes)
{
    const FileWrite w = writeFileAtomically(QString::fromStdString(path), bytes);
    if (!w)
        throw FileError("Could not write " + path + " (" + w.problem.toStdString() + "); nothing was written.");
}

} // namespace mirov::cli

/*
 * Formats results for standard output: floats in their shortest round-trip decimal form, JSON
 * documents indented, and each text line ended with a newline. jsonNumber parses that shortest
 * text back as a double, so 10.72f is written as 10.72 rather than its widened value. Files go
 * through writeFileAtomically, whose failure becomes a FileError.
 */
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
    return std::strtod(shortest(v).c_str(), nullptr);
}

std::string shortest(float v)
{
    // Thirty-two characters are enough for the shortest form of any float, including sign and
    // exponent.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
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

#pragma once
// Writing results: text lines and JSON documents on standard output, files written whole
// or not at all.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <string>

namespace mirov::cli {

// A single as JSON with its shortest decimal form (10.72, not 10.720000267028809).
QJsonValue jsonNumber(float v);
QJsonArray jsonIndices(std::initializer_list<double> values);
// The same shortest form as text, for CSV.
std::string shortest(float v);

void printLine(const std::string& line);
void printJson(const QJsonObject& document);

// Writes the file atomically; FileError with the reason when it cannot.
void writeFile(const std::string& path, const QByteArray& bytes);

} // namespace mirov::cli

/*
 * Turns an event into one replayable text line and reads such a line back. describe writes "#index
 * window[/control] verb", then for type and paste a quoted text and an optional "enter", then the
 * numbers, then "answers" and each answer quoted. parseEvent splits the line with tokens, which
 * undoes the escaping that quoted applies, so every text survives the round trip as one line.
 */
#include "event.hpp"

#include <QRegularExpression>

namespace mirov::test {

namespace {

QString quoted(const QString& s)
{
    QString q = "\"";
    for (QChar c : s) {
        // A quote or backslash gets a backslash before it; control characters and DEL become \x
        // and two hex digits, so a newline in a text cannot break the line.
        if (c == '"' || c == '\\')
            q += QString("\\") + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            q += QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else
            q += c;
    }
    return q + "\"";
}

// Splits a line into words and quoted texts (unquoted).
QStringList tokens(const QString& line)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        QString token;
        // A bare word runs to the next space, with any quotes inside it kept.
        if (line[i] != '"') {
            while (i < n && line[i] != ' ')
                token += line[i++];
            out << token;
            continue;
        }
        for (++i; i < n && line[i] != '"'; ++i) {
            // A backslash that is the last character of the line is kept as it is.
            if (line[i] != '\\' || i + 1 >= n) {
                token += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < n) {
                // For \x1f, i points at the backslash; i += 3 lands on the second hex digit and
                // the loop's ++i steps past it.
                token += QChar(line.mid(i + 2, 2).toUShort(nullptr, 16));
                i += 3;
            } else {
                token += line[++i];
            }
        }
        // With no closing quote, i passes n and the outer loop ends.
        ++i; // the closing quote
        out << token;
    }
    return out;
}

} // namespace

QString describe(int index, const Event& e)
{
    QString line = QString("#%1 %2").arg(index).arg(e.window);
    if (!e.control.isEmpty())
        line += "/" + e.control;
    line += " " + e.verb;
    if (e.verb == "type" || e.verb == "paste")
        line += " " + quoted(e.text) + (e.enter ? " enter" : "");
    // Ten significant digits in 'g' form, so 0.25 prints as "0.25".
    for (double v : e.numbers)
        line += " " + QString::number(v, 'g', 10);
    if (!e.answers.isEmpty()) {
        line += " answers";
        for (const QString& a : e.answers)
            line += " " + quoted(a);
    }
    return line;
}

std::optional<Event> parseEvent(const QString& line)
{
    // Only lines starting with "#digits " count, so summaries and other output in the same file
    // are skipped.
    static const QRegularExpression start(R"(^\s*#\d+ )");
    if (!start.match(line).hasMatch())
        return std::nullopt;
    // t[0] is the "#index" token; the index is not read back.
    QStringList t = tokens(line.trimmed());
    if (t.size() < 3)
        return std::nullopt;
    Event e;
    const qsizetype slash = t[1].indexOf('/');
    e.window = slash < 0 ? t[1] : t[1].left(slash);
    e.control = slash < 0 ? QString() : t[1].mid(slash + 1);
    e.verb = t[2];
    qsizetype i = 3;
    if (e.verb == "type" || e.verb == "paste") {
        if (i >= t.size())
            return std::nullopt;
        e.text = t[i++];
        if (i < t.size() && t[i] == "enter") {
            e.enter = true;
            ++i;
        }
    }
    // Every token before "answers" must be a number; a single bad one rejects the whole line.
    for (; i < t.size() && t[i] != "answers"; ++i) {
        bool ok = false;
        e.numbers.push_back(t[i].toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (i < t.size())
        e.answers = t.mid(i + 1);
    return e;
}

} // namespace mirov::test

#pragma once
// Runs mirov-cli as a user would and keeps what it said.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace mirov::test {

struct CliRun {
    int status = -1;
    QString out, err;
    QStringList lines() const { return out.split('\n', Qt::SkipEmptyParts); }
};

inline CliRun runCli(const QStringList& args)
{
    QProcess p;
    p.start(MIROV_CLI, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The worked aluminium example's options.
inline QStringList aluminium()
{
    return {"--cell", "4.05", "4.05", "4.05", "90", "90", "90", "--sg", "225", "--camera-length", "1000"};
}

} // namespace mirov::test

#pragma once
// The files the monkey's dialogs answer with, in a folder of their own: good ones (a cell
// parameter file, bitmaps, raw data, parameter files) and bad ones (garbage, empty, a
// picture header of absurd size, cells the program cannot take, missing paths, a folder).
// A parameter folder beside it starts the program with sound parameter files.

#include "dice.hpp"

#include <QString>
#include <QTemporaryDir>

namespace mirov::test {

class TestFiles {
public:
    TestFiles(); // writes every file
    bool ok() const { return ok_; }

    QString parameterFolder() const { return root_.filePath("params"); }
    // The path of an answer's name ("." is the files folder itself).
    QString path(const QString& name) const;

    // Names, relative to the files folder, for a file dialog's answer.
    QString openName(Dice& dice, const QString& filter) const;
    QString saveName(Dice& dice) const;

private:
    QTemporaryDir root_;
    bool ok_ = true;
    QStringList good_, bad_; // for opening
};

} // namespace mirov::test

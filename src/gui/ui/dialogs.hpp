#pragma once
// File dialogs and input boxes behind one interface: the program uses the Qt dialogs,
// tests install ScriptedDialogs. Every call returns an empty text when cancelled.

#include <QString>
#include <memory>

class QWidget;

namespace mirov::ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // filter as in Qt ("BMP (*.bmp)"); empty lists all files.
    virtual QString openFile(QWidget* parent, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& filter) = 0;
    // A modal prompt with a title and one line of text.
    virtual QString inputBox(QWidget* parent, const QString& prompt, const QString& title) = 0;
};

class QtDialogs : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& filter) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title) override;
};

// The dialogs in force; QtDialogs unless replaced.
Dialogs& dialogs();
// Installs other dialogs (tests); returns the previous ones. nullptr restores QtDialogs.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement);

} // namespace mirov::ui

#pragma once
// A Main window started on a fresh parameter folder, and typing helpers.

#include "core/common/filestore.hpp"
#include "core/crystal/symbolmarkup.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/shell/mainwindow.hpp"

#include <QAbstractItemModel>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace mirov::test {

class MainFixture : public ::testing::Test {
protected:
    void SetUp() override { setParameterFolder(folder.path()); }
    void TearDown() override { setParameterFolder({}); }

    // Starts the program; a start-up parameter file may be put in place before.
    shell::MainWindow& start()
    {
        main = std::make_unique<shell::MainWindow>();
        return *main;
    }

    void writeStartupFile(const QByteArray& bytes)
    {
        QFile f(parameterFilePath("Parameter_for_MIROV"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    template <class T = QWidget> T* find(const char* name, QWidget* in = nullptr)
    {
        T* w = (in ? in : main.get())->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ui::TextBox* box(const char* name) { return find<ui::TextBox>(name); }
    QString text(const char* name) { return box(name)->text(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    // Label40 for a symbol and crystal system given as "Fm3m CUBIC": the symbol as rich text.
    static QString shownSpaceGroup(const QString& plain)
    {
        const QString symbol = plain.section(' ', 0, 0);
        return QString::fromStdString(crystal::symbolMarkup(symbol.toStdString()).value()) + " "
            + plain.section(' ', 1);
    }
    // Every line of a result list.
    QStringList lines(const char* list)
    {
        QStringList out;
        QAbstractItemModel* m = find<QListView>(list)->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString();
        return out;
    }

    // Replaces the box's text by typing, as the user would.
    void type(const char* name, const QString& text)
    {
        ui::TextBox* b = box(name);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }

    SharedState& state() { return main->state(); }

    // Starts the program and types the aluminium example: camera constant 25.07,
    // d1 = {111}, d2 = {200}, tolerances 0.2 mm and 5 %.
    void typeAluminium()
    {
        start();
        type("Text1", "4.05");
        box("Text7")->setText("225");
        type("Text16", "1000");
        type("Text17", "10.7");
        type("Text18", "12.4");
        type("Text19", "10.7");
        type("Text20", "0.2");
        type("Text30", "5");
    }

    void clickCalc() { QTest::mouseClick(find<QPushButton>("Calcstart"), Qt::LeftButton); }

    QTemporaryDir folder;
    std::unique_ptr<shell::MainWindow> main;
};

} // namespace mirov::test

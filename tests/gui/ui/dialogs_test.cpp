/*
 * Tests the replaceable dialog service. ui::dialogs() returns the implementation in force, and
 * ui::setDialogs installs a new one and hands back the previous one; passing null restores the
 * standard QtDialogs. ScopedScriptedDialogs installs a ScriptedDialogs that answers from its queue
 * and records each question as "kind:text", and it puts back whatever was in force when it goes
 * out of scope, so scopes nest. The QtDialogs tests answer real modal Qt dialogs from a zero-delay
 * timer that runs inside the dialog's own event loop.
 */
#include "gui/ui/dialogs.hpp"
#include "support/scripteddialogs.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace mirov;

namespace {

bool standardInForce()
{
    // The standard implementation is recognised by its dynamic type alone.
    return dynamic_cast<ui::QtDialogs*>(&ui::dialogs()) != nullptr;
}

TEST(DialogsTest, SetDialogsSwapsAndNullRestoresStandard)
{
    ASSERT_TRUE(standardInForce());
    auto scripted = std::make_unique<test::ScriptedDialogs>();
    auto* raw = scripted.get();

    // setDialogs takes ownership of the new implementation and returns the old one, so `previous`
    // keeps the standard dialogs alive until they are put back.
    auto previous = ui::setDialogs(std::move(scripted));
    EXPECT_EQ(&ui::dialogs(), raw);

    auto back = ui::setDialogs(std::move(previous));
    EXPECT_EQ(back.get(), raw);
    EXPECT_TRUE(standardInForce());

    ui::setDialogs(std::move(back));
    // Passing null returns the scripted dialogs, and the standard ones are in force again
    // afterwards.
    EXPECT_EQ(ui::setDialogs(nullptr).get(), raw);
    EXPECT_TRUE(standardInForce());
}

TEST(DialogsTest, ScriptedAnswersInOrderRecordsAndRestores)
{
    {
        test::ScopedScriptedDialogs outer;
        {
            test::ScopedScriptedDialogs script;
            script->answers = {"a.cel", "b.cel", "12"};
            EXPECT_EQ(ui::dialogs().openFile(nullptr, "Cell (*.cel)"), "a.cel");
            EXPECT_EQ(ui::dialogs().saveFile(nullptr, ""), "b.cel");
            EXPECT_EQ(ui::dialogs().inputBox(nullptr, "Value?", "Title"), "12");
            // When the queue is empty, the call returns an empty string, as a cancel would, and
            // the question is still recorded.
            EXPECT_EQ(ui::dialogs().inputBox(nullptr, "Again?", "T"), ""); // queue empty: cancel
            EXPECT_EQ(script->asked,
                      QStringList({"open:Cell (*.cel)", "save:", "input:Title|Value?", "input:T|Again?"}));
        }
        // Leaving the inner scope restores the outer scripted dialogs, not the standard ones.
        EXPECT_EQ(&ui::dialogs(), &*outer);
    }
    EXPECT_TRUE(standardInForce());
}

// Runs `answer` on the modal dialog once it is open.
template <typename Dialog>
void whenOpen(std::function<void(Dialog*)> answer)
{
    // The zero-delay timer runs only once control reaches an event loop. Here that is the loop of
    // the modal dialog that the following call opens, so activeModalWidget() is that dialog.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

TEST(QtDialogsTest, InputBoxShowsTitleAndPromptAndReturnsText)
{
    ui::QtDialogs qt;
    QString title, prompt;
    whenOpen<QInputDialog>([&](QInputDialog* d) {
        title = d->windowTitle();
        prompt = d->labelText();
        d->setTextValue("1.5");
        d->accept();
    });
    EXPECT_EQ(qt.inputBox(nullptr, "Camera length", "MIROV"), "1.5");
    EXPECT_EQ(title, "MIROV");
    EXPECT_EQ(prompt, "Camera length");
}

TEST(QtDialogsTest, CancelGivesEmptyText)
{
    ui::QtDialogs qt;
    whenOpen<QInputDialog>([](QInputDialog* d) {
        d->setTextValue("typed");
        d->reject();
    });
    EXPECT_EQ(qt.inputBox(nullptr, "p", "t"), "");
    whenOpen<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(qt.openFile(nullptr, ""), "");
}

TEST(QtDialogsTest, FileDialogsPassFilterAndReturnChosenName)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("pattern.bmp");
    // The open dialog is given an empty file that exists, so the name can be selected and
    // accepted.
    QFile(existing).open(QIODevice::WriteOnly);
    ui::QtDialogs qt;
    using Call = QString (ui::QtDialogs::*)(QWidget*, const QString&);
    // Save picks a new name: an existing one would ask before replacing it.
    const std::pair<Call, QString> cases[] = {{&ui::QtDialogs::openFile, existing},
                                              {&ui::QtDialogs::saveFile, dir.filePath("new.bmp")}};
    for (const auto& [call, path] : cases) {
        QStringList filters;
        // `path = path` copies the structured binding into the lambda, because C++17 lambdas
        // cannot capture structured bindings directly.
        whenOpen<QFileDialog>([&, path = path](QFileDialog* d) {
            filters = d->nameFilters();
            d->setDirectory(dir.path());
            d->selectFile(path);
            static_cast<QDialog*>(d)->accept(); // protected in QFileDialog, public in QDialog

        });
        // Calling through the member pointer runs the same test against openFile and saveFile. The
        // filter string has to reach the dialog unchanged.
        EXPECT_EQ((qt.*call)(nullptr, "BMP (*.bmp)"), path);
        EXPECT_EQ(filters, QStringList{"BMP (*.bmp)"});
    }
}

} // namespace

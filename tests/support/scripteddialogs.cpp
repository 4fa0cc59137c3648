/*
 * Each dialog call becomes a tagged question string handed to one shared answer routine. The
 * scoped helper swaps this double in through ui::setDialogs and puts the previous dialogs back
 * when it is destroyed.
 */
#include "scripteddialogs.hpp"

namespace mirov::test {

QString ScriptedDialogs::answer(const QString& question)
{
    // The question is recorded before it is answered, so asked also lists calls that were
    // cancelled.
    asked << question;
    if (answers.empty())
        return answerWhenEmpty ? answerWhenEmpty(question) : QString();
    QString next = answers.front();
    answers.pop_front();
    return next;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& filter)
{
    return answer("open:" + filter);
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& filter)
{
    return answer("save:" + filter);
}

QString ScriptedDialogs::inputBox(QWidget*, const QString& prompt, const QString& title)
{
    return answer("input:" + title + "|" + prompt);
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
{
    auto owned = std::make_unique<ScriptedDialogs>();
    dialogs_ = owned.get();
    previous_ = ui::setDialogs(std::move(owned));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    ui::setDialogs(std::move(previous_));
}

} // namespace mirov::test

#include "scripteddialogs.hpp"

namespace mirov::test {

QString ScriptedDialogs::next()
{
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& filter)
{
    asked << "open:" + filter;
    return next();
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& filter)
{
    asked << "save:" + filter;
    return next();
}

QString ScriptedDialogs::inputBox(QWidget*, const QString& prompt, const QString& title)
{
    asked << "input:" + title + "|" + prompt;
    return next();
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

/*
 * Finds a window's widgets and actions by searching all its descendants and keeping those whose
 * nearest Window ancestor is that window, so the controls of a window nested below it are left to
 * that window. Printable names come from numbering repeats in findChildren order, widgets before
 * actions. controlName and findControl rebuild that list on each call, so the name one gives is
 * the name the other resolves while the tree is unchanged.
 */
#include "windowtree.hpp"

#include <QHash>

namespace mirov::test {

ui::Window* ownerWindow(const QObject* o)
{
    // Starts at the parent, so a window is never its own owner; gives nullptr when no Window lies
    // above.
    for (QObject* p = o->parent(); p; p = p->parent())
        if (auto* w = qobject_cast<ui::Window*>(p))
            return w;
    return nullptr;
}

namespace {

template <class T> std::vector<T*> ownedBy(ui::Window& window)
{
    std::vector<T*> owned;
    for (T* o : window.findChildren<T*>())
        if (ownerWindow(o) == &window)
            owned.push_back(o);
    return owned;
}

// Every control and action with its name, in one pass.
std::vector<std::pair<QObject*, QString>> names(ui::Window& window)
{
    std::vector<QObject*> all;
    for (QWidget* w : ownedBy<QWidget>(window))
        all.push_back(w);
    for (QAction* a : ownedBy<QAction>(window))
        all.push_back(a);
    std::vector<std::pair<QObject*, QString>> named;
    QHash<QString, int> seen;
    for (QObject* o : all) {
        const bool unnamed = o->objectName().isEmpty();
        const QString key = unnamed ? QString(o->metaObject()->className()) + "@" : o->objectName();
        const int n = ++seen[key];
        // Unnamed objects always get a count, as "QLabel@1" and "QLabel@2". A named one is bare
        // the first time and gets "#2" the second, so when a widget and an action share a name the
        // action gets the "#2".
        named.emplace_back(o, unnamed ? key + QString::number(n)
                              : n == 1 ? key
                                       : QString("%1#%2").arg(key).arg(n));
    }
    return named;
}

} // namespace

std::vector<QWidget*> controlsOf(ui::Window& window)
{
    return ownedBy<QWidget>(window);
}

std::vector<QAction*> actionsOf(ui::Window& window)
{
    std::vector<QAction*> named;
    for (QAction* a : ownedBy<QAction>(window))
        if (!a->objectName().isEmpty())
            named.push_back(a);
    return named;
}

QString controlName(ui::Window& window, const QObject* o)
{
    for (const auto& [control, name] : names(window))
        if (control == o)
            return window.objectName() + "/" + name;
    return window.objectName() + "/?";
}

QObject* findControl(ui::Window& window, const QString& name)
{
    for (const auto& [control, n] : names(window))
        if (n == name)
            return control;
    return nullptr;
}

} // namespace mirov::test

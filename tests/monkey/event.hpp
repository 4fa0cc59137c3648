#pragma once
// One user event of the monkey, and the one-line text that replays it:
//   #12 Main/Text17 type "1e39" enter
//   #13 Diffimage/Image_Load trigger answers "file:spots.bmp"
//   #14 Diffimage/Picture2 drag 1 0.25 0.3 1.2 -0.1
//   #15 Pattern close

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mirov::test {

struct Event {
    QString window;  // objectName of the window
    QString control; // its name within the window (see windowtree.hpp); empty for the window
    // type, paste, enter (text boxes); click, toggle (buttons); choose (combo box);
    // line (list); trigger (menu command); drag, hover (picture); show, close, resize (window)
    QString verb;
    QString text;                // type, paste
    bool enter = false;          // type, paste: Enter afterwards
    std::vector<double> numbers; // choose, line: index; drag: button x1 y1 x2 y2 (fractions of
                                 // the picture); hover: x y; resize: width height
    // The dialogs' answers during the event: "file:<name in the files folder>",
    // "text:<typed>", or "" for a cancel.
    QStringList answers;
};

// "#<index> " and the event.
QString describe(int index, const Event& e);
// The event of a line that describe() wrote; nullopt for any other line.
std::optional<Event> parseEvent(const QString& line);

} // namespace mirov::test

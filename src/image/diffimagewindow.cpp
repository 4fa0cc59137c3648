/*
 * Builds the Diffraction Image window as a white grid of four captioned boxes and ties the
 * magnification box to SharedState. Each edit of Text30 writes ImageMag at once. Enter records
 * that value in the magnification table for the current camera length and, once it is recorded,
 * rewrites the start-up parameter file. A full table, an out-of-range camera length or a failed
 * write ends with one status sentence.
 */
#include "image/diffimagewindow.hpp"

#include "common/filestore.hpp"
#include "state/startupfile.hpp"

#include <QGridLayout>
#include <QLabel>

namespace mirov::image {

namespace {

// The right alignment sets each caption against the box to its right.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

DiffimageWindow::DiffimageWindow(SharedState& state, QWidget* parent)
    : ui::Window("Diffimage", "Diffraction Image", parent), s_(state)
{
    auto* w = new QWidget(this);
    // The white palette is painted only with autoFillBackground switched on.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    auto* g = new QGridLayout(w);

    Text15 = new ui::TextBox("Text15", w);
    Text16 = new ui::TextBox("Text16", w);
    Text36 = new ui::TextBox("Text36", w);
    Text30 = new ui::TextBox("Text30", w);
    g->addWidget(caption("wave length=", w), 0, 0);
    g->addWidget(Text15, 0, 1);
    g->addWidget(new QLabel("A", w), 0, 2);
    g->addWidget(caption("camera length=", w), 1, 0);
    g->addWidget(Text16, 1, 1);
    g->addWidget(new QLabel("mm", w), 1, 2);
    g->addWidget(caption("C.C=", w), 2, 0);
    g->addWidget(Text36, 2, 1);
    g->addWidget(caption("Image_Mag=", w), 3, 0);
    g->addWidget(Text30, 3, 1);
    g->addWidget(new QLabel("ENT->SAVE", w), 3, 2);
    // Stretch in the row and the column past the boxes keeps the grid at the top left.
    g->setRowStretch(4, 1);
    g->setColumnStretch(3, 1);
    setCentralWidget(w);
    resize(984, 703);

    connect(Text30, &QLineEdit::textChanged, this, &DiffimageWindow::Text30_Change);
    Text30->setEnterRule([this] { Text30_Enter(); });
}

void DiffimageWindow::Text30_Change()
{
    // ImageMag follows the box on every edit, even if Enter is never pressed.
    s_.ImageMag = static_cast<float>(Text30->value());
}

// Records the magnification for the camera length in force and rewrites the start-up
// parameter file.
void DiffimageWindow::Text30_Enter()
{
    // Full and OutOfRange return before the file is written; any other result goes on to writing
    // it.
    switch (s_.magnifications.record(s_.CLength, s_.ImageMag)) {
    case MagnificationTable::Record::Full:
        showStatus(QString("The magnification table is full (%1 camera lengths); nothing was added.")
                       .arg(MagnificationTable::Capacity));
        return;
    case MagnificationTable::Record::OutOfRange:
        showStatus("The camera length is out of range for the magnification table.");
        return;
    default:
        break;
    }
    const QString path = parameterFilePath(StartupFileName);
    if (writeStartupFile(path, s_.ImageMagO, s_.magnifications))
        showStatus("Magnification saved in " + path + ".");
    else
        showStatus("Could not write " + path + "; the magnification is kept for this session.");
}

} // namespace mirov::image

// Renders every window, set up on the aluminium example, into PNG files for a look at
// the layout:  mirov_screenshots <folder> [examples folder]

#include "core/common/filestore.hpp"
#include "gui/calc/utilitywindow.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/pattern/patternwindow.hpp"
#include "gui/shell/mainwindow.hpp"
#include "gui/zaxis/zaxiswindow.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTemporaryDir>

using namespace mirov;

namespace {

void shoot(QWidget& w, const QString& path)
{
    w.show();
    QApplication::processEvents();
    w.grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir folder;
    setParameterFolder(folder.path());

    shell::MainWindow main;
    const shell::MainForm& f = main.form();
    f.Text1->setText("4.05");
    f.Text7->setText("225");
    f.Text16->setText("1000");
    f.Text17->setText("10.7");
    f.Text18->setText("12.4");
    f.Text19->setText("10.7");
    f.Text20->setText("0.2");
    f.Calcstart->click();
    shoot(main, out + "/main.png");

    pattern::PatternWindow& p = main.pattern();
    p.Check3->setChecked(true);
    p.Check1->setChecked(true);
    const QModelIndex first = f.List1->model()->index(0, 0);
    f.List1->setCurrentIndex(first);
    emit f.List1->clicked(first);
    shoot(p, out + "/pattern.png");
    shoot(main.zaxis(), out + "/zaxis.png");
    shoot(main.utility(), out + "/utility.png");

    image::DiffimageWindow& d = main.diffimage();
    if (argc > 2) {
        d.Picture1.load(QString::fromLocal8Bit(argv[2]) + "/al_0-11.bmp");
        d.Picture1 = d.Picture1.convertToFormat(QImage::Format_RGB32);
        d.ImageDisp();
        d.Text30->setText("0.1");
        d.Check3->setChecked(false); // the sample has no elliptical distortion
        // The centre, 1 1 1 and 2 0 0 of the sample, then the whole lattice.
        const QRect boxes[] = {{501, 488, 21, 21}, {535, 386, 21, 21}, {619, 451, 21, 21}};
        for (const QRect& b : boxes) {
            d.Picture2->setDrawMode(ui::PictureBox::DrawMode::Xor);
            d.Dragging = true;
            d.BoxX1 = static_cast<int16_t>(b.left());
            d.BoxY1 = static_cast<int16_t>(b.top());
            d.pictureReleased(b.right(), b.bottom());
        }
        d.Command15->click();
    }
    shoot(d, out + "/diffimage.png");
    shoot(d.param(), out + "/param.png");
    return 0;
}

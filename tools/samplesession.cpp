/*
 * Drives the real windows as a user would, by typing into boxes, clicking buttons and dragging on
 * the picture. setUpSession works through the main form, the pattern window and the calculators in
 * turn. It passes the image window to markSample only when an examples folder is given.
 */
#include "samplesession.hpp"

#include "gui/calc/utilitywindow.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/pattern/patternwindow.hpp"
#include "gui/ui/dialogs.hpp"
#include "gui/zaxis/zaxiswindow.hpp"
#include "samplepattern.hpp"

#include <QAbstractItemModel>
#include <QTest>

#include <cmath>

namespace mirov::sample {

namespace {

// Answers the file dialog with the sample bitmap.
class SampleFile : public ui::Dialogs {
public:
    explicit SampleFile(QString path) : path_(std::move(path)) {}
    // Only the open dialog is answered; save and input get an empty answer, which cancels them.
    QString openFile(QWidget*, const QString&) override { return path_; }
    QString saveFile(QWidget*, const QString&) override { return {}; }
    QString inputBox(QWidget*, const QString&, const QString&) override { return {}; }

private:
    QString path_;
};

void typeMain(const shell::MainForm& f)
{
    const std::pair<ui::TextBox*, const char*> typed[] = {
        {f.Text1, "4.05"}, {f.Text7, "225"},  {f.Text16, "1000"}, {f.Text17, "10.7"},
        {f.Text18, "12.4"}, {f.Text19, "10.7"}, {f.Text20, "0.2"}, {f.Text21, "1"},
        {f.Text22, "1"},   {f.Text23, "1"},   {f.Text46, "1"},   {f.Text47, "0"},
        {f.Text48, "0"},   {f.Text49, "1"},   {f.Text50, "1"},   {f.Text51, "0"},
    };
    for (auto [box, text] : typed)
        box->setText(text);
    f.Option1->click();
}

// Drags a box of ±10 image pixels around the image position p, wherever the view shows it.
void mark(image::DiffimageWindow& d, QPointF p)
{
    // Image positions go through the current view and are rounded to widget pixels, so the drag
    // lands on the spot at any zoom or scroll; for the centre, the corners are (501.3, 487.6) and
    // (521.3, 507.6) before conversion.
    const image::ImageView view = d.imageView();
    auto shown = [&view](double x, double y) {
        return QPoint(int(std::lround(view.toShownX(x))), int(std::lround(view.toShownY(y))));
    };
    const QPoint a = shown(p.x() - 10, p.y() - 10), b = shown(p.x() + 10, p.y() + 10);
    QTest::mousePress(d.Picture2, Qt::LeftButton, {}, a);
    QTest::mouseMove(d.Picture2, b);
    QTest::mouseRelease(d.Picture2, Qt::LeftButton, {}, b);
}

void markSample(image::DiffimageWindow& d, const QString& examples)
{
    // The file dialog is replaced only around the load and then restored, so later dialogs are not
    // answered with the bitmap.
    auto previous = ui::setDialogs(std::make_unique<SampleFile>(examples + "/al_0-11.bmp"));
    d.Image_Load->trigger();
    ui::setDialogs(std::move(previous));
    d.Text30->setText(QString::number(ImageMag));
    d.Check3->setChecked(false); // the sample has no elliptical distortion
    d.Check5->setChecked(true);  // the profiles of each marked spot
    // The centre, then 1 1 1 and 2 0 0.
    d.Option1->click();
    mark(d, Centre);
    d.Option2->click();
    mark(d, spot(1, 1));
    d.Option3->click();
    mark(d, spot(2, 0));
    d.Command15->click(); // EXPAND
}

} // namespace

void setUpSession(shell::MainWindow& main, const QString& examples)
{
    const shell::MainForm& f = main.form();
    typeMain(f);
    f.Calcstart->click();
    // setCurrentIndex does not emit clicked, so the signal is emitted by hand to make the window
    // react as to a click; this relies on the search listing at least one solution.
    const QModelIndex first = f.List1->model()->index(0, 0);
    f.List1->setCurrentIndex(first);
    emit f.List1->clicked(first);
    pattern::PatternWindow& p = main.pattern();
    p.Check1->setChecked(true); // grid
    p.Check3->setChecked(true); // indices
    p.Command8->click();        // DRAW

    calc::UtilityWindow& u = main.utility();
    u.Text1->setText("0");
    u.Text2->setText("90");
    u.Text3->setText("45");
    u.Text4->setText("60");
    u.Text5->setText("200000");
    u.Text6->setText("0.02507");

    // Without an examples folder, the image window is left as it opens.
    if (!examples.isEmpty())
        markSample(main.diffimage(), examples);
}

std::vector<ui::Window*> everyWindow(shell::MainWindow& main)
{
    return {&main, &main.pattern(), &main.zaxis(), &main.diffimage(), &main.diffimage().param(),
            &main.diffimage().profile(), &main.utility()};
}

} // namespace mirov::sample

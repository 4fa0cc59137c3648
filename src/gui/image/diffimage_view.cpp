// What the image window shows and how: the View menu and bar, the loaded data shown in
// place of the bitmap, the display contrast and the scale bars. The measured values are
// never touched: the picture is drawn from them through a table of colours.

#include "gui/image/diffimagewindow.hpp"

#include "core/image/scalebar.hpp"
#include "gui/ui/form.hpp"
#include "gui/image/paramwindow.hpp"
#include "render/viewdrawing.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

namespace mirov::image {

namespace {

// Wraps the bitmap's own memory without copying, one 32-bit word per pixel; the stride is
// bytesPerLine / 4 because a row may hold padding beyond its width, and the QImage must stay alive
// and unchanged while the raster is read.
Raster<uint32_t> bitmapRaster(const QImage& picture)
{
    return {reinterpret_cast<const uint32_t*>(picture.constBits()), picture.bytesPerLine() / 4, picture.width(),
            picture.height()};
}

// Up to 10 significant digits, so 1234.5 reads "1234.5" and 1e12 reads "1e+12".
QString number(double v) { return QString::number(v, 'g', 10); }

// Tones of 4-byte data: this many steps between the two ends of the colour map.
constexpr int DataSteps = 65536;

ToneTable dataTones(const DisplayCurve& curve, ColourMap colours)
{
    // When high is not above low (equal, reversed or NaN) the table has two entries starting at
    // high − 1 with step 1, so values below high take the first tone and values from high on take
    // the second.
    if (!(curve.high > curve.low)) // a step: below high, and from high on
        return toneTable(curve, colours, curve.high - 1, 1, 2);
    // Otherwise the range is cut into 65535 even steps; for example low 0 and high 65535 gives a
    // step of exactly 1.
    return toneTable(curve, colours, curve.low, (curve.high - curve.low) / (DataSteps - 1), DataSteps);
}

} // namespace

void DiffimageWindow::buildView()
{
    auto action = [this](const char* name, const QString& caption, const QString& tip) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setToolTip(tip);
        return a;
    };
    FitToWindow = action("FitToWindow", "Fit to Window", "Show the whole image");
    FitToWindow->setShortcut(QKeySequence("Ctrl+0"));
    ActualPixels = action("ActualPixels", "Actual Pixels", "One image pixel to a screen pixel, about the middle");
    ActualPixels->setShortcut(QKeySequence("Ctrl+1"));
    ShowData = action("ShowData", "Show Data", "Draw the loaded data file, which is what is measured, instead of the bitmap");
    ShowData->setCheckable(true);
    // Stays disabled until sourceChanged enables it, which it does only when ImageKind is 1.
    ShowData->setEnabled(false);

    ViewBar = addToolBar("View Bar");
    ViewBar->setObjectName("ViewBar");
    ViewBar->setFloatable(false);
    ViewBar->addAction(FitToWindow);
    ViewBar->addAction(ActualPixels);
    ViewBar->addAction(ShowData);
    ViewBar->addSeparator();

    ContrastRange = new QComboBox(ViewBar);
    ContrastRange->setObjectName("ContrastRange");
    ContrastRange->addItems({"Full range", "Auto 0.5–99.5 %", "Manual"});
    ContrastRange->setToolTip("Values at the dark and bright ends: a bitmap's 0 to 255 or the data's smallest to "
                              "largest, the 0.5 and 99.5 percentiles, or the two typed on the right");
    ContrastMin = ui::textBox("ContrastMin", ViewBar, 64);
    ContrastMax = ui::textBox("ContrastMax", ViewBar, 64);
    ContrastMin->setToolTip("Value shown darkest (Enter: manual range)");
    ContrastMax->setToolTip("Value shown brightest (Enter: manual range)");
    ContrastGamma = new QDoubleSpinBox(ViewBar);
    ContrastGamma->setObjectName("ContrastGamma");
    ContrastGamma->setRange(0.1, 10);
    ContrastGamma->setSingleStep(0.1);
    ContrastGamma->setValue(1);
    ContrastGamma->setPrefix("γ ");
    ContrastGamma->setToolTip("Levels are raised to this power: below 1 brings out faint spots");
    ContrastLog = new QCheckBox("log", ViewBar);
    ContrastLog->setObjectName("ContrastLog");
    ContrastLog->setToolTip("Logarithmic levels between the two ends");
    Colours = new QComboBox(ViewBar);
    Colours->setObjectName("Colours");
    Colours->addItems({"Grey", "Inverted grey", "Viridis"});
    ViewBar->addWidget(ContrastRange);
    ViewBar->addWidget(ContrastMin);
    ViewBar->addWidget(new QLabel(" – ", ViewBar));
    ViewBar->addWidget(ContrastMax);
    ViewBar->addSeparator();
    ViewBar->addWidget(ContrastGamma);
    ViewBar->addWidget(ContrastLog);
    ViewBar->addWidget(Colours);

    QMenu* view = new QMenu("View", this);
    view->setObjectName("View");
    view->addAction(FitToWindow);
    view->addAction(ActualPixels);
    view->addSeparator();
    view->addAction(ShowData);
    view->addAction(ViewBar->toggleViewAction());
    menuBar()->insertMenu(Magnification, view);

    Readout = ui::namedLabel("Readout", "", this);
    // Sized for the widest expected readout, so the status bar does not shift as the pointer
    // moves.
    Readout->setMinimumWidth(Readout->fontMetrics().horizontalAdvance("x 00000  y 00000  value -0000000000"));
    statusBar()->addPermanentWidget(Readout);
    // The picture asks for its bars through this callback each time it paints, so they follow the
    // current zoom.
    Picture2->setScaleBars([this] { return scaleBars(); });
    showContrastRange();
}

void DiffimageWindow::connectView()
{
    connect(FitToWindow, &QAction::triggered, this, &DiffimageWindow::fitToWindow);
    connect(ActualPixels, &QAction::triggered, this, &DiffimageWindow::actualPixels);
    connect(ShowData, &QAction::toggled, this, [this] {
        sourceChanged();
        ImageDisp();
    });
    connect(ContrastRange, &QComboBox::currentIndexChanged, this, &DiffimageWindow::contrastChanged);
    for (ui::TextBox* end : {ContrastMin, ContrastMax})
        connect(end, &QLineEdit::editingFinished, this, [this] {
            // editingFinished also fires when a box merely loses the focus; without typing in
            // either box the manual range is not forced.
            if (!ContrastMin->isModified() && !ContrastMax->isModified())
                return;
            // Blocking the combo box keeps setCurrentIndex from emitting currentIndexChanged, so
            // contrastChanged runs once, here, rather than twice.
            const QSignalBlocker quiet(ContrastRange);
            ContrastRange->setCurrentIndex(static_cast<int>(image::ContrastRange::Manual));
            contrastChanged();
        });
    connect(ContrastGamma, &QDoubleSpinBox::valueChanged, this, &DiffimageWindow::contrastChanged);
    connect(ContrastLog, &QCheckBox::toggled, this, &DiffimageWindow::contrastChanged);
    connect(Colours, &QComboBox::currentIndexChanged, this, &DiffimageWindow::contrastChanged);

    connect(Picture2, &ImagePicture::areaChanged, this, &DiffimageWindow::areaChanged);
    connect(Picture2, &ImagePicture::wheelTurned, this, &DiffimageWindow::wheelTurned);
    // panMoved works from this snapshot of zoom and shift taken when the pan starts.
    connect(Picture2, &ImagePicture::panStarted, this, [this] { panStart_ = {ZoomRatio, ShiftX, ShiftY}; });
    connect(Picture2, &ImagePicture::panMoved, this, &DiffimageWindow::panMoved);
    // The scale bars follow the magnification and the camera constant.
    for (ui::TextBox* box : {Text30, Text36})
        connect(box, &QLineEdit::textChanged, Picture2, qOverload<>(&QWidget::update));
}

// What is measured is what is shown: the data only when they are measured and asked for.
DiffimageWindow::Source DiffimageWindow::shownSource() const
{
    // Data are shown only for ImageKind 1 with Show Data ticked and a store of the chosen byte
    // width that holds a nonzero width; otherwise the bitmap is shown if one is loaded.
    if (ImageKind == 1 && ShowData->isChecked()) {
        const bool four = fourBytes();
        if (store_.extent(four).width > 0)
            return four ? Source::Data4 : Source::Data2;
    }
    return Picture1.isNull() ? Source::None : Source::Bitmap;
}

QSize DiffimageWindow::shownSize() const
{
    switch (shownSource()) {
    case Source::Bitmap:
        return Picture1.size();
    case Source::Data2:
    case Source::Data4: {
        const ImageStore::Extent& e = store_.extent(shownSource() == Source::Data4);
        return {e.width, e.height};
    }
    default:
        return {};
    }
}

const DiffimageWindow::Shading& DiffimageWindow::shading()
{
    const Source source = shownSource();
    const qint64 bitmap = source == Source::Bitmap ? Picture1.cacheKey() : 0;
    // Two cache levels: the histogram is rebuilt only when the source or the bitmap's cache key
    // changes, while the curve and tones are rebuilt whenever ready is false, which
    // contrastChanged sets. Data sources all compare with key 0, so new data need sourceChanged to
    // drop the cache.
    if (!shading_ || shading_->source != source || shading_->bitmap != bitmap) {
        shading_ = std::make_unique<Shading>();
        shading_->source = source;
        shading_->bitmap = bitmap;
        if (source == Source::Bitmap)
            shading_->values = ValueHistogram::ofBlue(bitmapRaster(Picture1));
        else if (source == Source::Data2)
            shading_->values = ValueHistogram::of(store_.rasterI());
        else if (source == Source::Data4)
            shading_->values = ValueHistogram::of(store_.rasterL());
    }
    Shading& s = *shading_;
    if (!s.ready) {
        const bool bitmap = source == Source::Bitmap;
        // The full range spans 0 to 255 for a bitmap and the smallest to the largest value for
        // data.
        s.curve = contrast_.curve(s.values, bitmap ? 0 : s.values.minimum(), bitmap ? 255 : s.values.maximum());
        s.tones.reset();
        // A bitmap under plain contrast gets no table and is drawn in its own colours.
        if (bitmap && !contrast_.plain())
            s.tones = toneTable(s.curve, contrast_.colours, 0, 1, 256);
        else if (source == Source::Data2)
            s.tones = toneTable(s.curve, contrast_.colours, -32768, 1, 65536);
        else if (source == Source::Data4)
            s.tones = dataTones(s.curve, contrast_.colours);
        s.ready = true;
    }
    return s;
}

void DiffimageWindow::drawShown(QImage& into, QRect part)
{
    const Shading& s = shading();
    const render::ViewTarget target{into, part, Picture2->pixelRatio(), Picture2->backColor().rgb()};
    const ImageView view = imageView();
    // When the area is too small for even one image pixel at this zoom, only the background is
    // painted.
    const bool shows = ImageView::sourceSize(Picture2->area().width(), ZoomRatio) > 0
                       && ImageView::sourceSize(Picture2->area().height(), ZoomRatio) > 0;
    if (s.source == Source::None || !shows) {
        // part counts device pixels and the painter counts logical ones; at ratio 2 a part at
        // (100, 0) of 50 × 40 becomes (50, 0) of 25 × 20.
        const double r = into.devicePixelRatio(); // the painter counts logical pixels
        QPainter(&into).fillRect(QRectF(QPointF(part.topLeft()) / r, QSizeF(part.size()) / r), Picture2->backColor());
        return;
    }
    switch (s.source) {
    case Source::Bitmap:
        render::drawView(bitmapRaster(Picture1), s.tones ? &*s.tones : nullptr, view, target);
        break;
    case Source::Data2:
        render::drawView(store_.rasterI(), *s.tones, view, target);
        break;
    // Only Data4 reaches here, since None returned above.
    default:
        render::drawView(store_.rasterL(), *s.tones, view, target);
        break;
    }
}

// A larger picture shows more of the image beside what was drawn, which stays; at a new
// pixel ratio everything is drawn again.
void DiffimageWindow::areaChanged(QRect kept)
{
    // An empty kept rectangle, as at a new pixel ratio, means nothing is reused.
    if (kept.isEmpty()) {
        ImageDisp();
        return;
    }
    QImage& shown = Picture2->image();
    // Two strips that do not overlap: right of the kept part at full height, then below it at its
    // width. Kept 400 × 300 in 500 × 350 draws x 400 to 499 by 350 rows, then y 300 to 349 by 400
    // columns.
    drawShown(shown, QRect(kept.right() + 1, 0, shown.width() - kept.width(), shown.height()));
    drawShown(shown, QRect(0, kept.bottom() + 1, kept.width(), shown.height() - kept.height()));
    Picture2->update();
}

void DiffimageWindow::sourceChanged()
{
    // The next shading() rebuilds the histogram, the curve and the tones.
    shading_.reset();
    ShowData->setEnabled(ImageKind == 1);
    showContrastRange();
}

// The picture takes the new colours where it still shows the old ones, so the marks stay.
void DiffimageWindow::contrastChanged()
{
    DisplayContrast c = contrast_;
    c.range = static_cast<image::ContrastRange>(ContrastRange->currentIndex());
    if (c.range == image::ContrastRange::Manual) {
        c.minimum = ContrastMin->value();
        c.maximum = ContrastMax->value();
        // Non-finite bounds keep the previous manual bounds, and the status says so.
        if (!std::isfinite(c.minimum) || !std::isfinite(c.maximum)) {
            showStatus("The contrast range \"" + ContrastMin->text() + "\" to \"" + ContrastMax->text()
                       + "\" is out of range and was not taken.");
            c.minimum = contrast_.minimum;
            c.maximum = contrast_.maximum;
        }
    }
    c.gamma = ContrastGamma->value();
    c.logarithmic = ContrastLog->isChecked();
    c.colours = static_cast<ColourMap>(Colours->currentIndex());

    QImage& shown = Picture2->image();
    QImage before(shown.size(), QImage::Format_RGB32), after(shown.size(), QImage::Format_RGB32);
    // before is drawn with the old contrast and after with the new, so contrast_ must change
    // between the two draws and ready must be cleared for the curve and tones to follow it.
    // replaceUnmarked uses the pair to recolour the picture without redrawing the marks on it.
    drawShown(before, before.rect());
    contrast_ = c;
    if (shading_)
        shading_->ready = false;
    drawShown(after, after.rect());
    render::replaceUnmarked(shown, before, after);
    Picture2->update();
    showContrastRange();
}

void DiffimageWindow::showContrastRange()
{
    // Called for its effect: it makes sure shading_ exists and its curve is current.
    shading();
    Shading& s = *shading_;
    s.inBoxes = true;
    for (auto [box, value] : {std::pair{ContrastMin, s.curve.low}, std::pair{ContrastMax, s.curve.high}}) {
        box->setText(s.source == Source::None ? QString() : number(value));
        // Cleared so that leaving a box untouched does not count as a typed range.
        box->setModified(false);
    }
}

std::vector<ImagePicture::ScaleBar> DiffimageWindow::scaleBars() const
{
    if (shownSource() == Source::None)
        return {};
    constexpr double Longest = 160; // logical pixels
    // image::scaleBars may leave out either bar; each present bar is at most 160 logical pixels
    // long.
    const ScaleBars bars = image::scaleBars(s_.ImageMag, imageView().kx, s_.Cconst, Longest);
    std::vector<ImagePicture::ScaleBar> out;
    if (bars.mm)
        out.push_back({bars.mm->pixels, number(bars.mm->length) + " mm"});
    if (bars.inverseAngstrom)
        out.push_back({bars.inverseAngstrom->pixels, number(bars.inverseAngstrom->length) + " Å⁻¹"});
    return out;
}

} // namespace mirov::image

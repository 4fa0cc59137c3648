// The calculated pattern and the zone-axis map, driven from the Main window: the zone-axis
// boxes, the "Pattern" button and the choice of a solution.

#include "gui/shell/mainwindow.hpp"

#include "core/common/numtext.hpp"
#include "core/indexing/rotation.hpp"
#include "gui/pattern/patternwindow.hpp"
#include "gui/ui/dialogs.hpp"
#include "gui/zaxis/zaxiswindow.hpp"

namespace mirov::shell {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

void MainWindow::connectPattern()
{
    TextBox* boxes[] = {f_.Text26, f_.Text27, f_.Text28};
    for (int i = 0; i < 3; ++i)
        connect(boxes[i], &QLineEdit::textChanged, this, [this, i] { zoneAxisChanged(i); });
    connect(f_.Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
    connect(f_.List1, &QListView::clicked, this, &MainWindow::List1_Click);
}

pattern::PatternWindow& MainWindow::pattern()
{
    if (pattern_)
        return *pattern_;
    pattern_ = new pattern::PatternWindow(s_, this);
    pattern_->setWindowFlag(Qt::Window);
    connect(pattern_, &pattern::PatternWindow::mapNeedsUpdate, this, [this] { zaxis().Calc(); });
    connect(pattern_, &pattern::PatternWindow::mapVisibility, this, [this](bool shown) {
        if (!shown) {
            zaxis().hide();
            return;
        }
        zaxis().Calc();
        zaxis().show();
        zaxis().raise();
    });
    connect(pattern_, &pattern::PatternWindow::zoneAxisTextChanged, this,
            [this](int index, const QString& t) {
                TextBox* boxes[] = {f_.Text26, f_.Text27, f_.Text28};
                boxes[index]->setText(t);
            });
    return *pattern_;
}

zaxis::ZaxisWindow& MainWindow::zaxis()
{
    if (!zaxis_) {
        zaxis_ = new zaxis::ZaxisWindow(s_, this);
        zaxis_->setWindowFlag(Qt::Window);
        connect(zaxis_, &zaxis::ZaxisWindow::utilityRequested, this, &MainWindow::showUtilityWindow);
    }
    return *zaxis_;
}

void MainWindow::PatternDisp()
{
    pattern().PatternDisp();
}

// u, v, w of the pattern; the pattern window's boxes copy the text and copy theirs back.
void MainWindow::zoneAxisChanged(int index)
{
    TextBox* boxes[] = {f_.Text26, f_.Text27, f_.Text28};
    float SharedState::*axis[] = {&SharedState::U, &SharedState::V, &SharedState::W};
    const std::optional<float> v = singleOf(boxes[index], "zone-axis index");
    if (!v)
        return;
    s_.*axis[index] = *v;
    ui::TextBox* mirrors[] = {pattern().Text3, pattern().Text4, pattern().Text5};
    mirrors[index]->setText(boxes[index]->text());
}

// Asks for a camera constant below 1 and a wavelength of 0; false when the camera
// constant is still too small to draw.
bool MainWindow::askMissingCamera()
{
    // An answer beyond single precision is refused like a typed one.
    auto answered = [this](const QString& answer, const char* what) -> std::optional<float> {
        const std::optional<float> v = toSingle(valueOf(answer.toStdString()));
        if (!v)
            showStatus(QString("The %1 \"%2\" is out of range and was not taken.").arg(what, answer));
        return v;
    };
    if (s_.Cconst < 1) {
        const QString answer = ui::dialogs().inputBox(this, "Input Camera Constant (Larger than 2)",
                                                      "Camera Constant");
        if (const std::optional<float> v = answered(answer, "camera constant")) {
            s_.Cconst = *v;
            f_.Text36->setText(text(plainText(s_.Cconst)));
        }
    }
    if (s_.Ramda == 0) {
        const QString answer = ui::dialogs().inputBox(this, "Input wavelength (Å)", "wavelength");
        if (const std::optional<float> v = answered(answer, "wavelength")) {
            s_.Ramda = *v;
            f_.Text15->setText(text(plainText(s_.Ramda)));
        }
    }
    return s_.Cconst > 1;
}

// The pattern window's boxes show (and, through their change handling, take) the values
// in force; the convergence box uses three decimals after a chosen solution, two after
// the "Pattern" button.
void MainWindow::fillPatternBoxes(const char* alphaPattern)
{
    pattern::PatternWindow& p = pattern();
    p.Text1->setText(text(formatProduct(s_.DispMax, 2, "##0.###")));
    p.Text2->setText(text(formatPattern(s_.Smax, "0.####")));
    p.Text3->setText(text(formatPattern(s_.U, "#0.##")));
    p.Text4->setText(text(formatPattern(s_.V, "#0.##")));
    p.Text5->setText(text(formatPattern(s_.W, "#0.##")));
    p.Text7->setText(text(formatProduct(s_.Iangle, 1000, alphaPattern)));
}

void MainWindow::Command2_Click()
{
    pattern().show();
    pattern().raise();
    if (askMissingCamera()) {
        s_.IPatternDisp = 0;
        if (s_.DispMax == 0)
            s_.DispMax = s_.Cconst;
        // A zone axis with a zero index is drawn from the pattern window's DRAW.
        if (s_.U != 0 && s_.V != 0 && s_.W != 0) {
            PatternDisp();
            zaxis().Calc();
        }
    }
    fillPatternBoxes("#0.##");
}

// Takes the clicked solution as the crystal's orientation and draws it.
void MainWindow::List1_Click(const QModelIndex& line)
{
    if (!line.isValid() || static_cast<size_t>(line.row()) >= search_.solutions.size())
        return;
    const indexing::Solution& solution = search_.solutions[static_cast<size_t>(line.row())];
    const indexing::Candidate& c1 = search_.cand1[static_cast<size_t>(solution.cand1)];
    const indexing::Candidate& c2 = search_.cand2[static_cast<size_t>(solution.cand2)];
    const indexing::ZoneAxis z = indexing::ZoneAxisOf(c1, c2);
    // Along g1 × g2 the pattern shows g2 counter-clockwise of g1. A recording with d2
    // clockwise of d1 is the view from the other side: the beam runs along -(g1 × g2).
    const float sense = s_.ImageUsed == 1 && s_.D2Side < 0 ? -1.0f : 1.0f;
    s_.U = sense * static_cast<float>(z.u);
    s_.V = sense * static_cast<float>(z.v);
    s_.W = sense * static_cast<float>(z.w);
    pattern().setSelected(std::array<int16_t, 6>{c1.h, c1.k, c1.l, c2.h, c2.k, c2.l});

    pattern().show();
    pattern().raise();
    if (askMissingCamera()) {
        s_.IPatternDisp = 1;
        if (s_.DispMax == 0)
            s_.DispMax = s_.Cconst;
        // Typed distances without the distortion correction carry no direction.
        if (s_.ImageUsed == 0 && !f_.Check1->isChecked())
            s_.AngleObserved = 0;
        if (const auto r = indexing::RotationCalc(s_.cell, s_.rec, s_.U, s_.V, s_.W, c1.h, c1.k,
                                                  c1.l, s_.Cconst, s_.AngleObserved)) {
            s_.H0 = r->H0;
            s_.K0 = r->K0;
            s_.L0 = r->L0;
            s_.Rangle = r->Rangle;
        }
        PatternDisp();
        zaxis().Calc();
    }
    fillPatternBoxes("#0.###");
    f_.Text26->setText(text(formatPattern(s_.U, "#0.#")));
    f_.Text27->setText(text(formatPattern(s_.V, "#0.#")));
    f_.Text28->setText(text(formatPattern(s_.W, "#0.#")));
}

} // namespace mirov::shell

/*
 * Builds the Utility window and wires up its boxes. Each of the four polar boxes stores its angle
 * through a member pointer, then recomputes the angle from all four stored values, so boxes not
 * yet typed count as 0. The voltage and wavelength boxes work independently, each converting its
 * own value into its own shaded label. A value that cannot be used only produces a status message
 * and leaves earlier results on show.
 */
#include "gui/calc/utilitywindow.hpp"

#include "core/calc/calculators.hpp"
#include "gui/calc/utilitytips.hpp"
#include "gui/ui/form.hpp"
#include "gui/ui/help.hpp"

#include <QGridLayout>
#include <QVBoxLayout>

namespace mirov::calc {

namespace {

// A caption that also carries an object name, as the boxes do.
QLabel* caption(const char* name, const QString& text, QWidget* parent)
{
    QLabel* l = ui::caption(text, parent);
    l->setObjectName(name);
    return l;
}

QString qt(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

UtilityWindow::UtilityWindow(QWidget* parent) : ui::Window("Utility", "Utility", parent)
{
    ui::addStandardMenus(this); // first, so the window's size counts the menu bar
    buildForm();
    ui::applyToolTips(centralWidget(), utilityToolTips());

    // Pairs each box with the member it feeds, so a single handler serves all four.
    const std::pair<ui::TextBox*, float UtilityWindow::*> polar[] = {
        {Text1, &UtilityWindow::Phi1},
        {Text2, &UtilityWindow::Theta1},
        {Text3, &UtilityWindow::Phi2},
        {Text4, &UtilityWindow::Theta2},
    };
    // Copies of the bindings are captured so that each lambda keeps its own box and member.
    for (auto [b, angle] : polar)
        connect(b, &QLineEdit::textChanged, this, [this, b = b, angle = angle] { polarChanged(angle, b); });
    // Enter leads from Text1 on to Text4; no next box is set here for Text4.
    Text1->setEnterMovesTo(Text2);
    Text2->setEnterMovesTo(Text3);
    Text3->setEnterMovesTo(Text4);

    connect(Text5, &QLineEdit::textChanged, this, &UtilityWindow::Text5_Change);
    connect(Text6, &QLineEdit::textChanged, this, &UtilityWindow::Text6_Change);
}

// Upper part the polar-angle calculator, a line, lower part the voltage and wavelength.
void UtilityWindow::buildForm()
{
    QWidget* w = ui::whitePage(this);
    auto* v = new QVBoxLayout(w);

    auto* upper = new QGridLayout;
    Label1 = ui::namedLabel("Label1", "Angle between two directions expressed by polar coordinates", w);
    Label2 = caption("Label2", "phi1=", w);
    Label3 = caption("Label3", "theta1=", w);
    Label4 = caption("Label4", "phi2=", w);
    Label5 = caption("Label5", "theta2=", w);
    Text1 = ui::textBox("Text1", w, 70);
    Text2 = ui::textBox("Text2", w, 70);
    Text3 = ui::textBox("Text3", w, 70);
    Text4 = ui::textBox("Text4", w, 70);
    Label6 = ui::namedLabel("Label6", "angle (°) =", w);
    QFont big = Label6->font();
    big.setPointSize(12);
    Label6->setFont(big);
    Label6->setMinimumWidth(200); // room for the result, so the form does not jump
    upper->addWidget(Label1, 0, 0, 1, 5);
    upper->addWidget(Label2, 1, 0);
    upper->addWidget(Text1, 1, 1);
    upper->addWidget(Label3, 1, 2);
    upper->addWidget(Text2, 1, 3);
    upper->addWidget(Label4, 2, 0);
    upper->addWidget(Text3, 2, 1);
    upper->addWidget(Label5, 2, 2);
    upper->addWidget(Text4, 2, 3);
    // The result spans both rows in column 4, which stretches, to the right of the four boxes.
    upper->addWidget(Label6, 1, 4, 2, 1);
    upper->setColumnStretch(4, 1);
    v->addLayout(upper);

    v->addWidget(ui::separator(w));

    auto* lower = new QGridLayout;
    Label7 = ui::namedLabel("Label7", "Acceleration voltage vs. wavelength for electron ", w);
    Label8 = caption("Label8", "Vacc(V)=", w);
    Label13 = caption("Label13", "lambda(Å)=", w);
    Label9 = caption("Label9", "lambda(Å)=", w);
    Label12 = caption("Label12", "Vacc(V)=", w);
    Text5 = ui::textBox("Text5", w, 70);
    Text6 = ui::textBox("Text6", w, 70);
    Label10 = ui::shadedLabel("Label10", w, 110);
    Label11 = ui::shadedLabel("Label11", w, 110);
    lower->addWidget(Label7, 0, 0, 1, 5);
    lower->addWidget(Label8, 1, 0);
    lower->addWidget(Text5, 1, 1);
    lower->addWidget(Label13, 1, 2);
    lower->addWidget(Label10, 1, 3);
    lower->addWidget(Label9, 2, 0);
    lower->addWidget(Text6, 2, 1);
    lower->addWidget(Label12, 2, 2);
    lower->addWidget(Label11, 2, 3);
    lower->setColumnStretch(4, 1);
    v->addLayout(lower);
    v->addStretch(1);

    setCentralWidget(w);
    resize(520, 250);
}

void UtilityWindow::polarChanged(float UtilityWindow::*angle, const ui::TextBox* b)
{
    // polarRadians gives nothing for an unusable value, and then the stored angle and the shown
    // result stay as they were.
    const std::optional<float> radians = polarRadians(b->value());
    if (!radians) {
        showStatus(QString("The angle \"%1\" is out of range and was not taken.").arg(b->text()));
        return;
    }
    // Writes the member that this box was paired with in the constructor.
    this->*angle = *radians;
    // All four stored angles go in as radians, and PolarAngle comes back in degrees.
    PolarAngle = PolarCalc(Phi1, Theta1, Phi2, Theta2);
    Label6->setText(qt(polarAngleText(PolarAngle)));
}

void UtilityWindow::Text5_Change()
{
    const ConversionText lambda = wavelengthOfVoltage(Text5->value());
    // An out-of-range voltage leaves Label10 as it was, and so does a value that gives no text to
    // show.
    if (lambda.outOfRange)
        showStatus(QString("The voltage \"%1\" is out of range; no wavelength was computed.")
                       .arg(Text5->text()));
    else if (lambda.text)
        Label10->setText(qt(*lambda.text));
}

void UtilityWindow::Text6_Change()
{
    // Mirrors Text5_Change in the other direction: the result goes to Label11, and an out-of-range
    // wavelength leaves it unchanged.
    const ConversionText volts = voltageOfWavelength(Text6->value());
    if (volts.outOfRange)
        showStatus(QString("The wavelength \"%1\" is out of range; no voltage was computed.")
                       .arg(Text6->text()));
    else if (volts.text)
        Label11->setText(qt(*volts.text));
}

} // namespace mirov::calc

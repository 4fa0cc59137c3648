// The zone-axis search of the Main window.

#include "gui/shell/mainwindow.hpp"

#include "core/common/numtext.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace mirov::shell {

void MainWindow::Calcstart_Click()
{
    Calcbegin();
}

indexing::SearchRequest MainWindow::searchRequest()
{
    if (f_.Check1->isChecked()) {
        Distortion();
    } else {
        s_.D1 = s_.D1o;
        s_.D2 = s_.D2o;
        s_.D1D2 = s_.D1D2o;
    }
    indexing::SearchRequest q;
    q.D1 = s_.D1;
    q.D2 = s_.D2;
    q.D1D2 = s_.D1D2;
    q.Cconst = s_.Cconst;
    q.Derror = s_.Derror;
    q.RError = s_.RError;
    q.HKLMax = s_.HKLMax;
    q.LatticeType = s_.LatticeType;
    q.rec = s_.rec;
    return q;
}

void MainWindow::Calcbegin()
{
    const indexing::SearchRequest q = searchRequest();
    if (const std::optional<std::string> problem = indexing::SearchProblem(q)) {
        // No earlier result stays on screen to be chosen as if it answered this input.
        search_ = {};
        showSearchResult();
        showStatus(QString::fromStdString(*problem));
        return;
    }

    // Large index ranges take a while: a progress dialog appears after a second and
    // its Cancel ends the search. It blocks every window, since a second search must not
    // start inside the first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog progress("Searching reflection pairs…", "Cancel", 0, 1000, this);
    progress.setWindowTitle("CALC");
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(1000);
    QElapsedTimer clock;
    clock.start();
    indexing::SearchResult result = indexing::Calcbegin(q, [&progress, &clock](double fraction) {
        progress.setValue(static_cast<int>(fraction * 1000));
        // The dialog shows itself and answers events only when its value changes, which
        // a search over billions of index triples does for hours.
        if (!progress.isVisible() && clock.elapsed() >= progress.minimumDuration())
            progress.show();
        if (progress.isVisible())
            QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.reset();
    QApplication::restoreOverrideCursor();

    if (result.cancelled) {
        showStatus("Search cancelled; the lists keep the previous result.");
        return;
    }
    searched_ = q;
    search_ = std::move(result);
    showSearchResult();
}

void MainWindow::showSearchResult()
{
    const auto& c1 = search_.cand1;
    const auto& c2 = search_.cand2;
    f_.lines2->setLines(static_cast<int>(c1.size()), [this](int row) {
        return QString::fromStdString(indexing::CandidateLine(search_.cand1[static_cast<size_t>(row)]));
    });
    f_.lines3->setLines(static_cast<int>(c2.size()), [this](int row) {
        return QString::fromStdString(indexing::CandidateLine(search_.cand2[static_cast<size_t>(row)]));
    });
    f_.lines1->setLines(static_cast<int>(search_.solutions.size()), [this](int row) {
        return QString::fromStdString(
            indexing::SolutionLine(searched_, search_, search_.solutions[static_cast<size_t>(row)]));
    });
    f_.Label26->setText(QString::fromStdString(spacedText(static_cast<int>(c1.size()))));
    f_.Label28->setText(QString::fromStdString(spacedText(static_cast<int>(c2.size()))));
    if (search_.listCut)
        showStatus(QString("The search stopped when a list reached %1 lines: narrow the d-error or the "
                           "ratio limit.")
                       .arg(indexing::MaxListLength));
    else
        showStatus(QString("%1 solutions.").arg(search_.solutions.size()));
}

} // namespace mirov::shell

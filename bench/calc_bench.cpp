// The "CALC" click of the Main window on the large orthorhombic cell, with the three
// lists filled and the first page of solutions made. Target: under 300 ms.

#include "gui/shell/mainwindow.hpp"

#include <QAbstractItemModel>
#include <benchmark/benchmark.h>

using namespace mirov;
using mirov::shell::MainForm;

namespace {

void BM_CalcLargeCellWithLists(benchmark::State& state)
{
    shell::MainWindow main;
    const MainForm& f = main.form();
    f.Text1->setText("25");
    f.Text2->setText("30");
    f.Text3->setText("40");
    f.Text4->setText("90");
    f.Text5->setText("90");
    f.Text6->setText("90");
    f.Text16->setText("1000"); // camera constant 25.07
    f.Text17->setText("20");
    f.Text18->setText("22");
    f.Text19->setText("25");
    f.Text20->setText("0.2");
    f.Text30->setText("5");

    QAbstractItemModel* solutions = f.List1->model();
    for (auto _ : state) {
        f.Calcstart->click();
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(solutions->index(row, 0).data());
    }
    state.counters["solutions"] = solutions->rowCount();
    state.counters["cand1"] = f.List2->model()->rowCount();
    state.counters["cand2"] = f.List3->model()->rowCount();
}
BENCHMARK(BM_CalcLargeCellWithLists)->Unit(benchmark::kMillisecond);

} // namespace

#pragma once
// The Main window: the crystal, the camera, the measurement to index and the
// calculators. It owns the state that every window shares.

#include "core/indexing/search.hpp"
#include "core/state/sharedstate.hpp"
#include "gui/shell/mainform.hpp"
#include "gui/ui/window.hpp"

#include <optional>

namespace mirov::image {
class DiffimageWindow;
}
namespace mirov::calc {
class UtilityWindow;
}
namespace mirov::pattern {
class PatternWindow;
}
namespace mirov::zaxis {
class ZaxisWindow;
}

namespace mirov::shell {

class MainWindow : public ui::Window {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    SharedState& state() { return s_; }
    const MainForm& form() const { return f_; }

    // Created hidden when first needed (the start-up already needs it).
    image::DiffimageWindow& diffimage();
    calc::UtilityWindow& utility(); // created on first use
    pattern::PatternWindow& pattern(); // created on first use
    zaxis::ZaxisWindow& zaxis();       // created on first use

    // Public procedures the other windows call.
    void Cellcalc();
    void Distortion();
    void Calcstart_Click();
    void Calcbegin();
    void PatternDisp();
    void Magnification_Click();

    // The last search: line m of List1 is solution m, whose candidates are the entries
    // cand1 and cand2 of the candidate lists.
    const indexing::SearchResult& searchResult() const { return search_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startUp();
    void readStartupFile();
    void connectEnterRules();
    void connectCommands();

    // Cell and space group (mainwindow_cell.cpp).
    void connectCell();
    void cellBoxChanged(int box);
    void Text7_Change();
    void List5_Click();
    void Combo1_Change();
    void Combo2_Click();
    void showLatticeOfSpaceGroup();
    void CellConstrain();

    // Camera and observed distances (mainwindow_camera.cpp).
    void connectCamera();
    void Text15_Change();
    void Text16_Change();
    void Text36_Change();
    bool refusedByCameraConstant(float Ramda, float CLength, const char* what, TextBox* box);
    void distanceChanged(float SharedState::*distance, TextBox* box);
    void Text31_Change();
    void Check1_Click();
    bool distortionReady() const;

    // Cell parameter file (mainwindow_cellfile.cpp).
    void DATA_SAVE_Click();
    void DATA_LOAD_Click();

    // Search (mainwindow_search.cpp).
    indexing::SearchRequest searchRequest();
    void showSearchResult();

    // Calculated pattern and choice of a solution (mainwindow_pattern.cpp).
    void connectPattern();
    void zoneAxisChanged(int index);
    void Command2_Click();
    void List1_Click(const QModelIndex& line);
    bool askMissingCamera();
    void fillPatternBoxes(const char* alphaPattern);

    void showImageWindow();
    void showUtilityWindow();

    // The box's value as a 32-bit float, or nullopt (and a status message) when it is
    // beyond the 32-bit range.
    std::optional<float> singleOf(const TextBox* box, const QString& what);

    SharedState s_;
    MainForm f_;
    indexing::SearchRequest searched_; // the request behind search_
    indexing::SearchResult search_;
    image::DiffimageWindow* diffimage_ = nullptr;
    calc::UtilityWindow* utility_ = nullptr;
    pattern::PatternWindow* pattern_ = nullptr;
    zaxis::ZaxisWindow* zaxis_ = nullptr;
};

} // namespace mirov::shell

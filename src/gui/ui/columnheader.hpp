#pragma once
// A header over a fixed-pitch list: its text keeps its own words and spacing, but each
// word is painted right-aligned at the end of its column of the list, so the header
// lines up with the lines below whatever the spacing of the text.

#include <QLabel>
#include <vector>

namespace mirov::ui {

class ColumnHeader : public QLabel {
    Q_OBJECT
public:
    // columnEnds: for each word of the text, the character column at which it ends.
    ColumnHeader(const QString& name, const QString& text, std::vector<int> columnEnds,
                 QWidget* parent = nullptr);

    // As wide as the columns, not as the text with its spacing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where each word starts, in characters.
    std::vector<int> starts() const;

    std::vector<int> ends_;
};

} // namespace mirov::ui

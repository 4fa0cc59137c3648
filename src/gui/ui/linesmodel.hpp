#pragma once
// A list of text lines made on demand: the view asks only for the lines it shows, so a
// list of hundreds of thousands of results fills at once and scrolls freely.

#include <QAbstractListModel>
#include <functional>

namespace mirov::ui {

class LinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using LineOf = std::function<QString(int row)>;

    explicit LinesModel(QObject* parent = nullptr);

    // Replaces the whole list: count lines, line i made by lineOf(i).
    void setLines(int count, LineOf lineOf);
    void clear() { setLines(0, {}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int count_ = 0;
    LineOf lineOf_;
};

} // namespace mirov::ui

/*
 * Serves rows from a count and a callback: setLines swaps both inside a model reset, and data
 * calls the callback only for display requests on valid rows within the count.
 */
#include "gui/ui/linesmodel.hpp"

namespace mirov::ui {

LinesModel::LinesModel(QObject* parent) : QAbstractListModel(parent) {}

void LinesModel::setLines(int count, LineOf lineOf)
{
    beginResetModel();
    count_ = count;
    lineOf_ = std::move(lineOf);
    endResetModel();
}

int LinesModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent index has no child rows.
    return parent.isValid() ? 0 : count_;
}

QVariant LinesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_)
        return {};
    return lineOf_(index.row());
}

} // namespace mirov::ui

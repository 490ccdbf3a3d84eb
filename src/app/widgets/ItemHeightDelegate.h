// An item delegate that gives every item of a list the same designed height.
#pragma once

#include <QStyledItemDelegate>

namespace vembra::app {

/// Draws items as usual, each one height pixels high.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

} // namespace vembra::app

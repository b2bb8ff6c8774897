/*
 * Builds the widgets the screens share and keeps grids and tab order in shape once they are built.
 * Grid creates every cell item up front, and ShadeHeadings and SetCell rely on this when they use
 * items without a null check. WrapLastColumn marks a grid with a dynamic property that FitColumns
 * reads so that it leaves the last column's width alone. FitRows grows the rows to their wrapped
 * text. OrderTabsByPosition works from on-screen positions, so it depends on the layout having
 * placed the controls.
 */
#include "ui/common/Widgets.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Widgets {

QPushButton* Button(const char* name, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    return b;
}

QWidget* Background(QWidget* screen) {
    auto* background = new QWidget(screen);
    background->setObjectName("pnFundo");
    // ClickFocus lets a click on the empty background take the focus from an edit box, and the
    // zero-margin layout makes the panel fill the screen.
    background->setFocusPolicy(Qt::ClickFocus);
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    return background;
}

QWidget* DialogBackground(QWidget* dialog) {
    QWidget* background = Background(dialog);
    background->setObjectName("pnBack");
    // SetFixedSize keeps the dialog at its layout's size hint, so it follows its contents and the
    // user cannot resize it.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return background;
}

QLabel* Panel(const char* name, QWidget* parent) {
    auto* p = new QLabel(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAlignment(Qt::AlignCenter);
    p->setMinimumHeight(26);
    return p;
}

// `widths` needs at least `columns` entries. With widths {50, 80, 80} and 5 rows the grid is fixed
// at 214 by 124: the sum of the widths plus 4, and 24 per row plus 4.
QTableWidget* Grid(const char* name, int rows, int columns, const std::vector<int>& widths, QWidget* parent) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < rows; ++r) {
        grid->setRowHeight(r, 24);
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            // Heading cells take the button colour until ShadeHeadings repaints them.
            if (r == 0 || c == 0)
                item->setBackground(grid->palette().button());
            grid->setItem(r, c, item);
        }
    }
    int width = 4;
    for (int w : widths)
        width += w;
    grid->setFixedSize(width, rows * 24 + 4);
    return grid;
}

void ShadeHeadings(QTableWidget* grid) {
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Every cell must have an item, as Grid creates them.
            QTableWidgetItem* item = grid->item(r, c);
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(Qt::black);
            const bool heading = r == 0 || c == 0;
            QFont font = item->font();
            font.setBold(heading);
            item->setFont(font);
            item->setBackground(heading ? QBrush(QColor(0xC0, 0xC0, 0xC0)) : grid->palette().base());
        }
    }
}

namespace {

constexpr const char* kWrapsLast = "qelWrapsLast";

} // namespace

void WrapLastColumn(QTableWidget* grid) {
    grid->setProperty(kWrapsLast, true);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
}

void FitRows(QTableWidget* grid) {
    // Rows are sized to their contents but never below 24, and the grid's fixed height becomes
    // their sum plus 4.
    grid->resizeRowsToContents();
    int height = 4;
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setRowHeight(r, std::max(24, grid->rowHeight(r)));
        height += grid->rowHeight(r);
    }
    grid->setFixedHeight(height);
}

void FitColumns(QTableWidget* grid) {
    // -1 matches no column, so without the property every column may widen.
    const int wrapped = grid->property(kWrapsLast).toBool() ? grid->columnCount() - 1 : -1;
    int width = 4;
    for (int c = 0; c < grid->columnCount(); ++c) {
        int wanted = 0;
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (const QTableWidgetItem* item = grid->item(r, c))
                wanted = std::max(wanted, QFontMetrics(item->font()).horizontalAdvance(item->text()) + 12);
        }
        if (wanted > grid->columnWidth(c) && c != wrapped)
            grid->setColumnWidth(c, wanted);
        width += grid->columnWidth(c);
    }
    grid->setFixedWidth(width);
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    // Setting only a changed text avoids needless updates on each refill; the cell must exist.
    if (grid->item(row, column)->text() != text)
        grid->item(row, column)->setText(text);
}

void OrderTabsByPosition(QWidget* root) {
    struct TPlace {
        QWidget* widget;
        QRect rect;
    };
    std::vector<TPlace> places;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Candidates take tab focus, are visible within root and have no focus proxy; each
        // rectangle is mapped into root's coordinates.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && !w->focusProxy())
            places.push_back({w, QRect(w->mapTo(root, QPoint(0, 0)), w->size())});
    }
    // The stable sort by top keeps findChildren's order among controls that start at the same
    // height.
    std::stable_sort(places.begin(), places.end(),
                     [](const TPlace& a, const TPlace& b) { return a.rect.top() < b.rect.top(); });
    // A row: the controls that start above the bottom of its shortest member, so that a tall control
    // (a list beside several rows) stays in the row where it starts.
    std::vector<QWidget*> order;
    // Example: A spans tops 0 to bottom 20, B 5 to 100, and C starts at 30. B starts above 20 and
    // joins A's row, whose bottom stays min(20, 100) = 20; C starts at 30, not above 20, so it
    // opens the next row.
    for (std::size_t first = 0; first < places.size();) {
        std::size_t end = first + 1;
        int bottom = places[first].rect.bottom();
        while (end < places.size() && places[end].rect.top() < bottom) {
            bottom = std::min(bottom, places[end].rect.bottom());
            ++end;
        }
        // Within a row, controls are ordered by left edge.
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(first),
                         places.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const TPlace& a, const TPlace& b) { return a.rect.left() < b.rect.left(); });
        for (std::size_t i = first; i < end; ++i)
            order.push_back(places[i].widget);
        first = end;
    }
    // Chaining each pair of neighbours sets the whole order.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SetStyle(QWidget* widget, const QString& style) {
    // Comparing first skips the repolish that an identical style sheet would trigger.
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

} // namespace Widgets

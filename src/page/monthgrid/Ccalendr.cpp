// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ccalendr.h"

#include "FocusedGridWheel.h"
#include "MonthGridAccessible.h"
#include "WeekdayNames.h"
#include "page/ElementStyle.h"
#include "page/Failure.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace {

constexpr int firstWeekRow = 1;
constexpr int lastWeekRow = TCCalendar::RowCount - 1;
constexpr int lastColumn = TCCalendar::ColumnCount - 1;
constexpr int wheelStep = 120;
constexpr int trackingStepMilliseconds = 60;

// The lowest row allowed is the first week row, so the header cannot become a target.
QPoint limitedToWeekCells(QPoint cell)
{
    return {std::clamp(cell.x(), 0, lastColumn), std::clamp(cell.y(), firstWeekRow, lastWeekRow)};
}

// A clip that cuts nothing is left out: a PDF page writes the whole clip stack again
// at every restore, and the grids' cells made three quarters of the page's content.
// The text's bounding rectangle covers at least every pixel it draws.
bool inkWithin(const QFontMetrics &metrics, QPoint baseline, const QString &text, const QRect &rect)
{
    return rect.contains(metrics.boundingRect(text).translated(baseline));
}

} // namespace

TCCalendar::TCCalendar(QWidget *parent)
    : QWidget(parent), m_calendarDate(QDate::currentDate())
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the widget before a repaint, so paint() has to cover the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ElementStyle::setColour(*this, clWindow);
    FocusedGridWheel::ensureInstalled();
    m_trackingStep.setInterval(trackingStepMilliseconds);
    connect(&m_trackingStep, &QTimer::timeout, this, &TCCalendar::stepTowardsPointer);
    // Gives the cells a size and the selection a place before any resize event arrives.
    WMSize(width() - 2 * EdgeWidth, height() - 2 * EdgeWidth);
    UpdateCalendar();
}

int TCCalendar::GetDateElement(int index) const
{
    switch (index) {
    case 1: return m_calendarDate.year();
    case 2: return m_calendarDate.month();
    case 3: return m_calendarDate.day();
    default: return -1;
    }
}

void TCCalendar::SetDateElement(int index, int value)
{
    if (value <= 0)
        return;
    int year = m_calendarDate.year();
    int month = m_calendarDate.month();
    int day = m_calendarDate.day();
    switch (index) {
    case 1:
        if (value == year)
            return;
        year = value;
        break;
    case 2:
        if (value > 12 || value == month)
            return;
        month = value;
        break;
    case 3:
        if (value > DaysThisMonth() || value == day)
            return;
        day = value;
        break;
    default:
        return;
    }
    // A year beyond the 16-bit range is refused like any other year past 9999 rather
    // than wrapped round to a small one.
    if (year > 9999 || !QDate::isValid(year, month, day))
        throw Failure(QStringLiteral("Invalid argument to date encode"));
    m_calendarDate = QDate(year, month, day);
    m_useCurrentDate = false;
    UpdateCalendar();
    if (index != 3)
        MonthGridAccessible::nameChanged(*this);
    Change();
}

void TCCalendar::UpdateCalendar()
{
    // Lets SelectCell() accept the move in a read-only grid too, where the selection must still
    // follow the date.
    m_recalculating = true;
    const QDate first(m_calendarDate.year(), m_calendarDate.month(), 1);
    const int weekdayOfFirst = first.dayOfWeek() % 7 + 1; // 1 Sunday … 7 Saturday
    // The shift is the 1st's column plus one, with 0 standing for the last column. For weeks
    // starting on Monday (1) and a 1st on Wednesday (4), it is 3.
    const int shift = (weekdayOfFirst - m_startOfWeek + 7) % 7;
    // A month never starts in a row of its own: with no shift the 1st takes the last
    // column of the first week row.
    m_firstCellDay = shift == 0 ? -5 : 2 - shift;
    // The inverse of dayAt(). With a first cell day of -1, the 10th has position 11, which is
    // column 4 of the second week row.
    const int position = m_calendarDate.day() - m_firstCellDay;
    moveSelection(QPoint(position % ColumnCount, position / ColumnCount + firstWeekRow));
    update();
    m_recalculating = false;
}

// The month must be 1 to 12; at() throws for anything else.
int TCCalendar::DaysPerMonth(int year, int month) const
{
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths.at(month - 1) + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int TCCalendar::DaysThisMonth() const
{
    return DaysPerMonth(m_calendarDate.year(), m_calendarDate.month());
}

bool TCCalendar::IsLeapYear(int year) const
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

QString TCCalendar::GetCellText(int column, int row) const
{
    if (row == 0)
        return WeekdayNames::name((column + m_startOfWeek) % 7);
    const int day = dayAt(column, row);
    if (day == 0)
        return {};
    return QString::number(day);
}

// Counts on from the first cell's day, which may be zero or negative, and returns 0 for a cell
// outside the month. With a first cell day of -1, column 2 of the first week row is -1 + 2 = 1.
int TCCalendar::dayAt(int column, int row) const
{
    const int day = m_firstCellDay + column + ColumnCount * (row - firstWeekRow);
    return day >= 1 && day <= DaysThisMonth() ? day : 0;
}

bool TCCalendar::isHoliday(int column, int row) const
{
    const int day = dayAt(column, row);
    return day != 0 && m_holidays.contains(QDate(m_calendarDate.year(), m_calendarDate.month(), day));
}

void TCCalendar::SetStartOfWeek(int value)
{
    // Out of range means Monday; the days are placed anew whenever the first column's
    // weekday changes, so they always stand under the right header.
    const qint16 startOfWeek = value >= 1 && value <= 7 ? qint16(value) : qint16(1);
    if (startOfWeek == m_startOfWeek)
        return;
    m_startOfWeek = startOfWeek;
    UpdateCalendar();
}

void TCCalendar::SetHolidays(const HolidayCalendar &holidays, TColor colour)
{
    m_holidays = holidays;
    m_holidayColour = colour;
    update();
}

// Affects drawing only: the selected cell is kept and still moves while hidden.
void TCCalendar::SetSelectionShown(bool value)
{
    m_selectionShown = value;
    update();
}

void TCCalendar::SetUseCurrentDate(bool value)
{
    if (value == m_useCurrentDate)
        return;
    m_useCurrentDate = value;
    if (value) {
        // Going back to today lays the month out again but emits no OnChange, unlike
        // SetDateElement().
        m_calendarDate = QDate::currentDate();
        UpdateCalendar();
    }
}

// Refuses cells without text, which are those before the 1st and after the last day. The header
// row does have text, so callers must keep to the week rows themselves.
bool TCCalendar::SelectCell(int column, int row) const
{
    if (m_readOnly && !m_recalculating)
        return false;
    return !GetCellText(column, row).isEmpty();
}

// Makes the selected cell's day the date. If it already is, SetDateElement() returns early and no
// OnChange is emitted.
void TCCalendar::Click()
{
    const QString text = GetCellText(m_selected.x(), m_selected.y());
    if (!text.isEmpty())
        SetDateElement(3, text.toInt());
}

void TCCalendar::Change()
{
    Q_EMIT OnChange();
}

void TCCalendar::WMSize(int clientWidth, int clientHeight)
{
    // Six lines, not seven: the trailing line of the last column and of the last row
    // may lie outside, so every cell stays fully visible and nothing ever scrolls.
    m_columnWidth = std::max(0, (clientWidth - 6 * GridLineWidth) / ColumnCount);
    m_rowHeight = std::max(0, (clientHeight - 6 * GridLineWidth) / RowCount);
    update();
}

void TCCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void TCCalendar::resizeEvent(QResizeEvent *)
{
    WMSize(width() - 2 * EdgeWidth, height() - 2 * EdgeWidth);
}

void TCCalendar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        // The names are reloaded before the repaint is requested, so the header is drawn with the
        // new ones.
        WeekdayNames::reload();
        update();
    }
}

// Client coordinates and cells

QPoint TCCalendar::clientPoint(QPointF widgetPoint)
{
    return widgetPoint.toPoint() - QPoint(EdgeWidth, EdgeWidth);
}

QRect TCCalendar::cellRect(int column, int row) const
{
    return {column * (m_columnWidth + GridLineWidth), row * (m_rowHeight + GridLineWidth),
            m_columnWidth, m_rowHeight};
}

// Returns (-1, -1) for a point outside the cells. Its row lies below firstWeekRow, so one
// comparison in the mouse handlers rejects both the header and the outside.
QPoint TCCalendar::cellAt(QPoint point) const
{
    // The line after a column or row belongs to that cell.
    if (point.x() < 0 || point.y() < 0)
        return {-1, -1};
    const int column = point.x() / (m_columnWidth + GridLineWidth);
    const int row = point.y() / (m_rowHeight + GridLineWidth);
    if (column >= ColumnCount || row >= RowCount)
        return {-1, -1};
    return {column, row};
}

QRect TCCalendar::cellGeometry(QPoint cell) const
{
    return cellRect(cell.x(), cell.y()).translated(EdgeWidth, EdgeWidth);
}

QPoint TCCalendar::cellAtPoint(QPoint widgetPoint) const
{
    return cellAt(widgetPoint - QPoint(EdgeWidth, EdgeWidth));
}

bool TCCalendar::isActiveControl() const
{
    // The window remembers its focus widget while it is inactive, so this stays true where
    // hasFocus() would turn false.
    return window()->focusWidget() == this;
}

// Selection

void TCCalendar::moveSelection(QPoint cell)
{
    if (!SelectCell(cell.x(), cell.y()))
        return;
    const QPoint from = m_selected;
    m_selected = cell;
    update();
    if (cell != from)
        MonthGridAccessible::selectionMoved(*this, from, cell);
}

// Moves and commits in one go, for keys and wheel. If the move is refused, m_selected stays as it
// was and Click() acts on that cell.
void TCCalendar::moveSelectionAndClick(QPoint cell)
{
    if (cell == m_selected)
        return;
    moveSelection(cell);
    Click();
}

void TCCalendar::followPointer(QPoint point)
{
    // Stored even when the pointer is off the week cells, because stepTowardsPointer() needs to
    // know on which side it lies.
    m_pointer = point;
    const QPoint cell = cellAt(point);
    if (cell.y() >= firstWeekRow && cell != m_selected)
        moveSelection(cell);
}

// Runs on each timer tick of a drag and moves the selection one cell towards a pointer outside the
// week cells, diagonally if it is outside in both directions. With the pointer left of the grid,
// column 3 becomes column 2. Over the week cells nothing changes here, since followPointer() does
// that work.
void TCCalendar::stepTowardsPointer()
{
    const int columnsEnd = ColumnCount * (m_columnWidth + GridLineWidth);
    const int rowsEnd = RowCount * (m_rowHeight + GridLineWidth);
    // The header counts as above the weeks, so holding the pointer there steps upwards.
    const int weekRowsTop = m_rowHeight + GridLineWidth;
    QPoint target = m_selected;
    if (m_pointer.x() < 0)
        target.rx() -= 1;
    else if (m_pointer.x() > columnsEnd)
        target.rx() += 1;
    if (m_pointer.y() < weekRowsTop)
        target.ry() -= 1;
    else if (m_pointer.y() > rowsEnd)
        target.ry() += 1;
    // At the border the target falls back to the selected cell and the step does nothing. A target
    // without a day is refused by moveSelection().
    target = limitedToWeekCells(target);
    if (target != m_selected)
        moveSelection(target);
}

// Mouse, keyboard and wheel. Qt gives the grid the focus on a press of any button.

void TCCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = clientPoint(event->position());
    const QPoint cell = cellAt(point);
    if (cell.y() < firstWeekRow)
        return;
    m_tracking = true;
    m_pointer = point;
    m_trackingStep.start();
    // The press moves only the selection; the date waits for the release, so a drag across several
    // days changes it once.
    moveSelection(cell);
}

// QWidget's own handler would call mousePressEvent() and start another drag. Without that, the
// release that follows finds no tracking and is ignored.
void TCCalendar::mouseDoubleClickEvent(QMouseEvent *)
{
    // The first press of the double click has already acted.
}

void TCCalendar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking)
        followPointer(clientPoint(event->position()));
}

void TCCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tracking)
        return;
    followPointer(clientPoint(event->position()));
    // The drag is over before Click(), which can run OnChange handlers.
    endTracking();
    Click();
}

// Qt announces the grid itself once this returns; the selected cell is announced after it.
void TCCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (QAccessible::isActive())
        QTimer::singleShot(0, this, [this] { MonthGridAccessible::selectedCellFocused(*this); });
}

// A popup menu (a right-click during the drag) or another window takes the pointer with
// the focus, and the release will never come here: the tracking ends without a click.
void TCCalendar::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        endTracking();
    QWidget::focusOutEvent(event);
}

void TCCalendar::endTracking()
{
    m_trackingStep.stop();
    m_tracking = false;
}

// Works out the wanted cell without looking at the days; moveSelection() decides whether it can be
// taken. The result is clamped, not wrapped to another row: Ctrl+Left from column 4 gives -2 and
// so column 0, and Page Up from row 4 gives -1 and so the first week row.
QPoint TCCalendar::keyTarget(QPoint from, int key, bool control)
{
    QPoint target = from;
    switch (key) {
    case Qt::Key_Left: target.rx() -= control ? 6 : 1; break;
    case Qt::Key_Right: target.rx() += control ? 6 : 1; break;
    // Ctrl+Up and Ctrl+Down only scroll, and the grid never scrolls.
    case Qt::Key_Up: target.ry() -= control ? 0 : 1; break;
    case Qt::Key_Down: target.ry() += control ? 0 : 1; break;
    case Qt::Key_Home: target = control ? QPoint(0, firstWeekRow) : QPoint(0, from.y()); break;
    case Qt::Key_End: target = control ? QPoint(lastColumn, lastWeekRow) : QPoint(lastColumn, from.y()); break;
    case Qt::Key_PageUp: target.setY(control ? firstWeekRow : from.y() - 5); break;
    case Qt::Key_PageDown: target.setY(control ? lastWeekRow : from.y() + 5); break;
    default: break;
    }
    return limitedToWeekCells(target);
}

void TCCalendar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        moveSelectionAndClick(keyTarget(m_selected, event->key(),
                                        event->modifiers().testFlag(Qt::ControlModifier)));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Doing nothing leaves the event accepted, so these keys are not passed on to the parent
        // widget.
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TCCalendar::wheelEvent(QWheelEvent *event)
{
    if (!isActiveControl()) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    // Towards the user is a negative rotation and means the next week.
    m_wheelRotation += event->angleDelta().y();
    // Devices may report a notch in small parts, so the rotation is summed and a week is taken for
    // every 120. Three events of -50 make -150: one week down, with -30 left for the next event.
    // Rotation at the last week row is used up without a move.
    for (; m_wheelRotation <= -wheelStep; m_wheelRotation += wheelStep) {
        if (m_selected.y() < lastWeekRow)
            moveSelectionAndClick(m_selected + QPoint(0, 1));
    }
    for (; m_wheelRotation >= wheelStep; m_wheelRotation -= wheelStep) {
        if (m_selected.y() > firstWeekRow)
            moveSelectionAndClick(m_selected - QPoint(0, 1));
    }
}

// Drawing

QColor TCCalendar::colour(QPalette::ColorRole role) const
{
    // Always the active group: an inactive window must draw, and capture, the same page.
    return palette().color(QPalette::Active, role);
}

QColor TCCalendar::cellBackground(CellState state) const
{
    if (state & FixedCell)
        return colour(QPalette::Button);
    return colour(state & SelectedCell ? QPalette::Highlight : QPalette::Window);
}

QColor TCCalendar::cellTextColour(CellState state) const
{
    // Selection wins over holiday, so the text stays readable on the highlight colour.
    if (state & SelectedCell)
        return colour(QPalette::HighlightedText);
    return state & HolidayCell ? m_holidayColour.resolve() : colour(QPalette::WindowText);
}

// Draws into any painter, on screen or elsewhere, and puts its state back afterwards. The order
// matters: background and lines first, then for each cell its fill, its text and lastly its edge
// or focus outline, which must lie on top.
void TCCalendar::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawSunkenEdge(painter);

    const QRect client(EdgeWidth, EdgeWidth, width() - 2 * EdgeWidth, height() - 2 * EdgeWidth);
    // Intersecting keeps a clip the caller has set, and cuts off grid lines that reach beyond the
    // client area.
    painter.setClipRect(client, Qt::IntersectClip);
    // From here on coordinates are those of cellRect() and cellAt(), with (0, 0) inside the edge.
    painter.translate(client.topLeft());
    // The background also fills the strips right of and below the cells, if any.
    painter.fillRect(QRect(QPoint(0, 0), client.size()), colour(QPalette::Window));
    drawGridLines(painter);

    const bool focused = isActiveControl();
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            CellState state;
            if (row == 0)
                state = FixedCell;
            else if (m_selectionShown && QPoint(column, row) == m_selected)
                state = focused ? CellState(SelectedCell | FocusedCell) : CellState(SelectedCell);
            if (row > 0 && isHoliday(column, row))
                state |= HolidayCell;
            const QRect cell = cellRect(column, row);
            // Filled here because DrawCell() returns at once for a cell without text.
            painter.fillRect(cell, cellBackground(state));
            DrawCell(painter, column, row, cell, state);
            if (state & FixedCell)
                drawRaisedEdge(painter, cell);
            if (state & FocusedCell)
                drawFocusRect(painter, cell, cellBackground(state));
        }
    }
    painter.restore();
}

// Two one-pixel rings, dark at the top and left, light at the bottom and right. The shorter top
// and left strips leave the shared corners to the light sides: at width 100 the outer top runs
// from 0 to 98 and the right side takes 99.
void TCCalendar::drawSunkenEdge(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w - 1, 1, colour(QPalette::Dark));
    painter.fillRect(0, 0, 1, h - 1, colour(QPalette::Dark));
    painter.fillRect(0, h - 1, w, 1, colour(QPalette::Light));
    painter.fillRect(w - 1, 0, 1, h, colour(QPalette::Light));
    painter.fillRect(1, 1, w - 3, 1, colour(QPalette::Shadow));
    painter.fillRect(1, 1, 1, h - 3, colour(QPalette::Shadow));
    painter.fillRect(1, h - 2, w - 2, 1, colour(QPalette::Midlight));
    painter.fillRect(w - 2, 1, 1, h - 2, colour(QPalette::Midlight));
}

void TCCalendar::drawGridLines(QPainter &painter) const
{
    const int pitchX = m_columnWidth + GridLineWidth;
    const int pitchY = m_rowHeight + GridLineWidth;
    const int columnsEnd = ColumnCount * pitchX;
    const int rowsEnd = RowCount * pitchY;
    const int headerBandEnd = pitchY; // the header row and the line below it
    const QColor headerLine = clBlack.resolve();
    // Silver lines would vanish on a silver background, so gray replaces them there.
    const QColor weekLine = TColor::fromRgb(colour(QPalette::Window)) == clSilver ? clGray.resolve()
                                                                                  : clSilver.resolve();
    for (int column = 0; column < ColumnCount; ++column) {
        const int x = column * pitchX + m_columnWidth;
        // Each vertical line is black beside the header and takes the week colour below it.
        painter.fillRect(x, 0, GridLineWidth, headerBandEnd, headerLine);
        painter.fillRect(x, headerBandEnd, GridLineWidth, rowsEnd - headerBandEnd, weekLine);
    }
    for (int row = 0; row < RowCount; ++row) {
        const int y = row * pitchY + m_rowHeight;
        painter.fillRect(0, y, columnsEnd, GridLineWidth, row == 0 ? headerLine : weekLine);
    }
}

void TCCalendar::drawRaisedEdge(QPainter &painter, const QRect &cell) const
{
    const QColor shadow = colour(QPalette::Dark);
    const QColor highlight = colour(QPalette::Light);
    painter.fillRect(cell.right(), cell.top(), 1, cell.height(), shadow);
    painter.fillRect(cell.left(), cell.bottom(), cell.width(), 1, shadow);
    // Drawn after the shadow, so the highlight owns the top-right and bottom-left corners.
    painter.fillRect(cell.left(), cell.top(), 1, cell.height(), highlight);
    painter.fillRect(cell.left(), cell.top(), cell.width(), 1, highlight);
}

void TCCalendar::drawFocusRect(QPainter &painter, const QRect &cell, const QColor &background)
{
    // Every other pixel of the outline, starting at the top-left corner, is inverted;
    // each pixel is visited once so that none is inverted back at the corners. Only the
    // raster engine inverts (the PDF engine claims to but ignores it); any other target
    // gets the inverse of the cell's background, which is what the outline lies on.
    painter.save();
    const bool inverts = painter.paintEngine()->type() == QPaintEngine::Raster;
    // The raster operation ignores the ink and flips what is already painted. Elsewhere the
    // exclusive or flips the three colour bytes and keeps alpha: 0x308cc6 becomes 0xcf7339.
    const QColor ink = inverts ? QColor(Qt::white) : QColor(background.rgb() ^ 0x00FFFFFFu);
    if (inverts)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    const auto invert = [&](int x, int y) {
        // Counting both offsets carries the dots round the corners. In a cell 20 wide the
        // top-right pixel has offset 19 and is skipped, and the one below it has 20 and is drawn.
        if ((x - cell.left() + y - cell.top()) % 2 == 0)
            painter.fillRect(x, y, 1, 1, ink);
    };
    for (int x = cell.left(); x <= cell.right(); ++x) {
        invert(x, cell.top());
        // In a cell one pixel high, top and bottom are the same row, and a second pass would undo
        // the first.
        if (cell.bottom() > cell.top())
            invert(x, cell.bottom());
    }
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        invert(cell.left(), y);
        if (cell.right() > cell.left())
            invert(cell.right(), y);
    }
    painter.restore();
}

void TCCalendar::DrawCell(QPainter &painter, int column, int row, const QRect &rect,
                          CellState state) const
{
    const QString text = GetCellText(column, row);
    if (text.isEmpty())
        return;
    painter.setFont(font());
    const QFontMetrics metrics = painter.fontMetrics();
    // Centred with divisions that truncate toward zero, also for text larger than the cell.
    const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = rect.top() + (rect.height() - metrics.height()) / 2;
    const QPoint baseline(x, y + metrics.ascent());
    painter.setPen(cellTextColour(state));
    if (inkWithin(metrics, baseline, text, rect)) {
        painter.drawText(baseline, text);
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(baseline, text);
    painter.restore();
}

#pragma once

#include "PageLayout.h"
#include "PageState.h"

#include <QWidget>
#include <array>

class PagePanel;
class PageLabel;
class PictureBox;
class TCCalendar;

// The client area of a page window: the whole calendar page with its elements, built
// from a layout. What it draws is what is saved and printed.
class Page : public QWidget
{
    Q_OBJECT

public:
    explicit Page(const PageLayout &layout, QWidget *parent = nullptr);

    const PageLayout &layout() const { return m_layout; }
    PageState &state() { return m_state; }
    const PageState &state() const { return m_state; }

    // month 1 … 12
    PageLabel &monthName(int month) const { return *m_monthNames.at(month - 1); }
    TCCalendar &grid(int month) const { return *m_grids.at(month - 1); }

    void forceTitleWidth();
    void forceMonthNameWidths();

    // The extent of the elements: the size the page needs to show whole.
    QSize extent() const;

    void paint(QPainter &painter) const;

    // The elements a reader meets, in order: the title, each month's name and grid,
    // the frame; those not made yet are left out.
    QList<QWidget *> readingOrder() const;

    // The elements, by their designer names.
    PagePanel &Panel1() const { return *m_panel1; }
    PageLabel &Label1() const { return *m_label1; }
    PagePanel &Panel2() const { return *m_panel2; }
    PictureBox &Image1() const { return *m_image1; }
    PictureBox &Image2() const { return *m_image2; }

Q_SIGNALS:
    void pictureMenuRequested(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createElements();
    void construct();

    const PageLayout &m_layout;
    PageState m_state;
    PagePanel *m_panel1 = nullptr;
    PageLabel *m_label1 = nullptr;
    PagePanel *m_panel2 = nullptr;
    PictureBox *m_image1 = nullptr;
    PictureBox *m_image2 = nullptr;
    std::array<PageLabel *, 12> m_monthNames{};
    std::array<TCCalendar *, 12> m_grids{};
};

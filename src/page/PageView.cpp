// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageView.h"

#include "Failure.h"
#include "Page.h"

#include <QPainter>

// Hosts the page in a frameless scroll area and renders what its viewport currently shows into an
// image, at any resolution.
PageView::PageView(const PageLayout &layout, QWidget *parent)
    : QScrollArea(parent), m_page(new Page(layout))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    const Qt::ScrollBarPolicy policy = layout.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    // A resizable page follows the viewport but never shrinks below its minimum size, and it is
    // this minimum that makes the scroll bars appear.
    if (layout.scrolls)
        m_page->setMinimumSize(m_page->extent());
    setWidgetResizable(true);
    setWidget(m_page);
}

QImage PageView::CapturePagePicture(int dotsPerInch) const
{
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return QImage();
    const qreal scale = dotsPerInch / 96.0;
    QImage picture(QSize(qRound(size.width() * scale), qRound(size.height() * scale)), QImage::Format_RGB32);
    if (picture.isNull())
        throw Failure(QStringLiteral("Out of system resources"));
    // DrawChildren alone leaves out the viewport's own background, so any area the page does not
    // cover keeps this fill.
    picture.fill(m_page->palette().color(QPalette::Window));
    if (dotsPerInch == 96) {
        viewport()->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        return picture;
    }
    // An image stores its resolution per metre: 300 dpi becomes 11811.
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    viewport()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

#include "PageView.h"

#include "Failure.h"
#include "Page.h"

PageView::PageView(const PageLayout &layout, QWidget *parent)
    : QScrollArea(parent), m_page(new Page(layout))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    const Qt::ScrollBarPolicy policy = layout.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    if (layout.scrolls)
        m_page->setMinimumSize(m_page->extent());
    setWidgetResizable(true);
    setWidget(m_page);
}

QImage PageView::CapturePagePicture() const
{
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return QImage();
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        throw Failure(QStringLiteral("Out of system resources"));
    picture.fill(m_page->palette().color(QPalette::Window));
    viewport()->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

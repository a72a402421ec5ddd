#include "PictureBox.h"

#include <QPaintEngine>
#include <QPainter>
#include <vector>

namespace {

struct Span
{
    int first;
    int last;
};

// The source rows (or columns) that make up each destination row when a length is
// stretched. Each source row lands in exactly one destination row, the one its centre
// falls in; when enlarging, each destination row takes the one source row its centre
// falls in, so that a source row is repeated rather than shared with its neighbour.
std::vector<Span> mergedSpans(int source, int destination)
{
    std::vector<Span> spans(destination);
    if (source <= destination) {
        for (int d = 0; d < destination; ++d) {
            const int s = int((2 * qint64(d) + 1) * source / (2 * qint64(destination)));
            spans[d] = {s, s};
        }
        return spans;
    }
    int d = -1;
    for (int s = 0; s < source; ++s) {
        const int landing = int((2 * qint64(s) + 1) * destination / (2 * qint64(source)));
        if (landing != d)
            spans[d = landing].first = s;
        spans[d].last = s;
    }
    return spans;
}

// A two-colour picture is stretched the way the window system stretches monochrome
// bitmaps: rows and columns merged into one come out black wherever one of them is black.
QImage stretchTwoColour(const QImage &picture, QSize size)
{
    const QImage source = picture.convertToFormat(QImage::Format_Indexed8);
    const int black = source.colorTable().indexOf(qRgb(0, 0, 0));
    QImage result(size, QImage::Format_Indexed8);
    result.setColorTable(source.colorTable());
    const std::vector<Span> rows = mergedSpans(source.height(), size.height());
    const std::vector<Span> columns = mergedSpans(source.width(), size.width());
    for (int y = 0; y < size.height(); ++y) {
        const auto [top, bottom] = rows[y];
        uchar *line = result.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const auto [left, right] = columns[x];
            uchar index = source.constScanLine(top)[left];
            for (int sy = top; sy <= bottom && index != black; ++sy)
                for (int sx = left; sx <= right && index != black; ++sx)
                    if (source.constScanLine(sy)[sx] == black)
                        index = uchar(black);
            line[x] = index;
        }
    }
    return result;
}

bool isTwoColour(const QImage &picture)
{
    return picture.depth() == 1 || (picture.format() == QImage::Format_Indexed8 && picture.colorCount() == 2);
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    prepareShownPixels();
}

void PictureBox::clearPicture()
{
    setPicture(QImage());
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    prepareShownPixels();
}

QRect PictureBox::destination() const
{
    if (m_stretch)
        return rect();
    const QSize own = m_picture.size();
    return QRect(QPoint((width() - own.width()) / 2, (height() - own.height()) / 2), own);
}

void PictureBox::prepareShownPixels()
{
    m_shown = QImage();
    if (!m_picture.isNull() && !size().isEmpty()) {
        const QRect target = destination();
        if (m_stretch) {
            m_shown = isTwoColour(m_picture)
                ? stretchTwoColour(m_picture, target.size())
                : m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            m_shownAt = target.topLeft();
        } else {
            const QRect visible = target.intersected(rect());
            m_shown = m_picture.copy(visible.translated(-target.topLeft()));
            m_shownAt = visible.topLeft();
        }
        m_shown.convertTo(m_picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
    update();
}

void PictureBox::paint(QPainter &painter) const
{
    if (m_shown.isNull())
        return;
    painter.save();
    // A picture with transparency shows the frame's colour, which its parent has just
    // drawn, through it: on the screen, in the page picture and on paper alike.
    if (!m_picture.hasAlphaChannel())
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A high-density screen's own scale keeps the screen's pixels, as any screen does.
    // The scale is the target's: while a widget is rendered into a picture, the painter's
    // device() is the widget on its screen, and only the engine knows the picture.
    const QTransform toDevice = painter.deviceTransform();
    const qreal screenScale = painter.paintEngine()->paintDevice()->devicePixelRatio();
    const bool onePixelPerPixel = painter.paintEngine()->type() == QPaintEngine::Raster
        && toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), screenScale)
        && qFuzzyCompare(toDevice.m22(), screenScale);
    if (onePixelPerPixel)
        painter.drawImage(m_shownAt, m_shown);
    else
        paintFullResolution(painter);
    painter.restore();
}

// A page drawn larger than on the screen, or onto paper, takes the picture's own pixels
// rather than the few the box keeps for the screen. A raster target gets the visible
// part scaled to its device pixels with smoothing (an enlargement of the screen's
// pixels would be no sharper); any other target, such as a PDF, gets the whole picture
// once, at its own size, clipped to the box.
void PictureBox::paintFullResolution(QPainter &painter) const
{
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        paintWhole(painter, m_picture);
        return;
    }
    const QRect target = destination();
    painter.setClipRect(rect(), Qt::IntersectClip);
    const QRectF visible = QRectF(target).intersected(QRectF(rect()));
    const QRectF device = painter.deviceTransform().mapRect(visible);
    const QSize deviceSize(qMax(1, qRound(device.width())), qMax(1, qRound(device.height())));
    const qreal perBoxX = m_picture.width() / qreal(target.width());
    const qreal perBoxY = m_picture.height() / qreal(target.height());
    const QRect source = QRectF((visible.left() - target.left()) * perBoxX, (visible.top() - target.top()) * perBoxY,
                                visible.width() * perBoxX, visible.height() * perBoxY)
                             .toAlignedRect()
                             .intersected(m_picture.rect());
    const QImage part = source == m_picture.rect() ? m_picture : m_picture.copy(source);
    const QImage scaled = part.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(visible, scaled);
}

void PictureBox::paintStandIn(QPainter &painter, const QImage &standIn) const
{
    if (m_picture.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    paintWhole(painter, standIn);
    painter.restore();
}

void PictureBox::paintWhole(QPainter &painter, const QImage &picture) const
{
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.drawImage(destination(), picture);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    prepareShownPixels();
}

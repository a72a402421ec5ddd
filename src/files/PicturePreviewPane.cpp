#include "PicturePreviewPane.h"

#include "PictureFitView.h"
#include "PictureFormatList.h"
#include "PicturePreviewWindow.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// A file is read by the reader its extension names, never by its content; for bitmaps
// and JPEG that is the reader inserting the file uses, so the pane shows exactly what
// insertion accepts. Whatever the reader refuses shows nothing.
PictureFile::Preview readPreview(PictureFormat::Reader reader, const QString &path, QSize atLeast)
{
    try {
        return reader(path, atLeast);
    } catch (const std::exception &) {
        return {};
    }
}

PictureFormat::Reader readerFor(const PictureFormatList &formats, const QString &path)
{
    const PictureFormat *format = formats.formatOf(path);
    return format && format->reader && QFileInfo(path).isFile() ? format->reader : nullptr;
}

// One read at a time, beside the user interface; one the pane no longer waits for ends
// there unseen.
QThreadPool &previewReads()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

} // namespace

PicturePreviewPane::PicturePreviewPane(const PictureFormatList &formats, QWidget *parent)
    : QWidget(parent),
      m_formats(formats),
      m_caption(new QLabel(this)),
      m_previewButton(new QToolButton(this)),
      m_view(new PictureFitView(this))
{
    m_previewButton->setToolTip(QStringLiteral("Preview"));
    m_previewButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(m_previewButton, &QToolButton::clicked, this, &PicturePreviewPane::openPreviewWindow);

    auto *header = new QHBoxLayout;
    header->addWidget(m_caption, 1);
    header->addWidget(m_previewButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_view, 1);
    setFixedWidth(180);
    m_view->setMinimumHeight(150);

    // A file replaced by renaming another over it leaves the watch with the old one:
    // showing the name again watches the new.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { showFile(m_path); });
    connect(&m_reading, &QFutureWatcher<PictureFile::Preview>::finished, this, &PicturePreviewPane::showRead);
    // Decided here, on the user interface's thread, before any read needs it.
    PictureFile::eightBitDisplay();

    showFile(QString());
}

void PicturePreviewPane::watch(const QString &path)
{
    if (const QStringList watched = m_watcher.files(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path;
    if (!path.isEmpty() && QFileInfo(path).isFile())
        m_watcher.addPath(path);
}

void PicturePreviewPane::showFile(const QString &path)
{
    watch(path);
    ++m_shownCount;
    m_view->setPicture(QImage(), QSize());
    m_caption->setText(QStringLiteral("Picture:"));
    m_previewButton->setEnabled(false);
    if (!m_waiting)
        startReading();
}

void PicturePreviewPane::startReading()
{
    m_readCount = m_shownCount;
    const PictureFormat::Reader reader = readerFor(m_formats, m_path);
    m_waiting = reader != nullptr;
    if (!reader)
        return;
    // Sharp in the pane at the screen's own pixels.
    const QSize atLeast = m_view->contentsRect().size().expandedTo(m_view->minimumSize()) * devicePixelRatio();
    m_reading.setFuture(QtConcurrent::run(&previewReads(), readPreview, reader, m_path, atLeast));
}

void PicturePreviewPane::showRead()
{
    if (m_readCount != m_shownCount) {
        startReading();
        return;
    }
    m_waiting = false;
    const PictureFile::Preview preview = m_reading.result();
    m_view->setPicture(preview.picture, preview.size);
    if (!preview.picture.isNull())
        m_caption->setText(QString::asprintf(" (%dx%d)", preview.size.width(), preview.size.height()));
    m_previewButton->setEnabled(!preview.picture.isNull());
}

QString PicturePreviewPane::caption() const
{
    return m_caption->text();
}

bool PicturePreviewPane::showsPicture() const
{
    return !m_view->picture().isNull();
}

bool PicturePreviewPane::isReading() const
{
    return m_waiting;
}

void PicturePreviewPane::openPreviewWindow()
{
    // The window shows the whole picture, read again at its own size.
    const PictureFormat::Reader reader = readerFor(m_formats, m_path);
    const QImage picture = reader ? readPreview(reader, m_path, QSize()).picture : QImage();
    if (picture.isNull())
        return;
    PicturePreviewWindow window(picture, this);
    window.exec();
}

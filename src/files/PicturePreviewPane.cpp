// SPDX-License-Identifier: GPL-3.0-or-later
#include "PicturePreviewPane.h"

#include "PictureFitView.h"
#include "PictureFormatList.h"
#include "PicturePreviewWindow.h"

#include <QFileInfo>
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
QImage readPreview(const PictureFormatList &formats, const QString &path)
{
    const PictureFormat *format = formats.formatOf(path);
    if (!format || !format->reader || !QFileInfo(path).isFile())
        return {};
    try {
        return format->reader(path);
    } catch (const std::exception &) {
        return {};
    }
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
    const QImage picture = readPreview(m_formats, path);
    m_view->setPicture(picture);
    m_caption->setText(picture.isNull()
        ? QStringLiteral("Picture:")
        : QString::asprintf(" (%dx%d)", picture.width(), picture.height()));
    m_previewButton->setEnabled(!picture.isNull());
}

QString PicturePreviewPane::caption() const
{
    return m_caption->text();
}

bool PicturePreviewPane::showsPicture() const
{
    return !m_view->picture().isNull();
}

void PicturePreviewPane::openPreviewWindow()
{
    PicturePreviewWindow window(m_view->picture(), this);
    window.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QWidget>

class PictureFitView;
class PictureFormatList;
class QLabel;
class QToolButton;

// The preview pane beside a picture dialog's file list. For an existing file of a
// type the format list can draw it shows the picture and " (WxH)"; for anything else
// "Picture:" over an empty area. Its "Preview" button opens the picture in a window.
// The file shown is watched, and read again whenever it is written or replaced, so
// the pane shows what inserting it would read now.
class PicturePreviewPane : public QWidget
{
    Q_OBJECT

public:
    PicturePreviewPane(const PictureFormatList &formats, QWidget *parent = nullptr);

    void showFile(const QString &path);

    QString caption() const;
    bool showsPicture() const;

private:
    void openPreviewWindow();
    void watch(const QString &path);

    const PictureFormatList &m_formats;
    QFileSystemWatcher m_watcher;
    QString m_path;
    QLabel *m_caption;
    QToolButton *m_previewButton;
    PictureFitView *m_view;
};

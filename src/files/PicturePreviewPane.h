#pragma once

#include "pictures/PictureFile.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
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
//
// The picture is read beside the user interface, reduced as far as the pane still
// shows it sharp, so that choosing or typing a name never waits for a photo's decoding;
// until it is read the pane shows "Picture:". Files chosen while one is read wait, and
// only the last is read next.
class PicturePreviewPane : public QWidget
{
    Q_OBJECT

public:
    PicturePreviewPane(const PictureFormatList &formats, QWidget *parent = nullptr);

    void showFile(const QString &path);

    QString caption() const;
    bool showsPicture() const;
    // Whether the file shown is still being read.
    bool isReading() const;

private:
    void openPreviewWindow();
    void watch(const QString &path);
    void startReading();
    void showRead();

    const PictureFormatList &m_formats;
    QFileSystemWatcher m_watcher;
    QString m_path;
    // Each file shown counts one up; the picture read is shown only if it is the last's.
    quint64 m_shownCount = 0;
    quint64 m_readCount = 0;
    // Whether a read is under way, its picture not yet shown.
    bool m_waiting = false;
    QFutureWatcher<PictureFile::Preview> m_reading;
    QLabel *m_caption;
    QToolButton *m_previewButton;
    PictureFitView *m_view;
};

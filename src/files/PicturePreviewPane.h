#pragma once

#include <QWidget>

class PictureFitView;
class PictureFormatList;
class QLabel;
class QToolButton;

// The preview pane beside a picture dialog's file list. For an existing file of a
// type the format list can draw it shows the picture and " (WxH)"; for anything else
// "Picture:" over an empty area. Its "Preview" button opens the picture in a window.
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

    const PictureFormatList &m_formats;
    QLabel *m_caption;
    QToolButton *m_previewButton;
    PictureFitView *m_view;
};

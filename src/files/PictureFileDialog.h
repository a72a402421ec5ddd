#pragma once

#include "pictures/PictureFileChoice.h"
#include "PictureFileType.h"

#include <QList>
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

// A page window's open-picture or save-picture dialog, kept for the whole run: Qt's
// own file dialog with a preview pane, which remembers the last confirmed file and
// file type. A name typed without an extension is completed with the extension of the
// selected type's first pattern; whether the result is BMP or JPEG follows from its
// extension alone.
class PictureFileDialog
{
public:
    enum class Purpose { Open, Save };

    static constexpr const char *DefaultExt = "bmp";

    // filterIndex is 1-based; one that names no type opens the dialog on the first.
    PictureFileDialog(Purpose purpose, QList<PictureFileType> fileTypes, int filterIndex,
                      QWidget *window);

    // OpenPictureDialog1: the picture format list's types, "All" selected.
    static PictureFileDialog forOpening(QWidget *window);
    // SavePictureDialog1: "Bitmaps (*.bmp)" and "JPEG Image File (*.jpg)", index 4.
    static PictureFileDialog forSaving(QWidget *window);

    // Runs the dialog modally; empty when cancelled.
    std::optional<PictureFileChoice> run();

    const QList<PictureFileType> &fileTypes() const { return m_fileTypes; }
    const QString &fileName() const { return m_fileName; }
    int filterIndex() const { return m_filterIndex; }

private:
    void prepare(QFileDialog &dialog) const;
    QString completedName(const QString &typed, const PictureFileType *selectedType) const;

    Purpose m_purpose;
    QList<PictureFileType> m_fileTypes;
    int m_filterIndex;
    QString m_fileName = QStringLiteral("mesario");
    QWidget *m_window;
};

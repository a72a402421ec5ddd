#pragma once

#include <QColorDialog>
#include <QList>

class QPushButton;

// The colour dialog of a page window: Qt's colour dialog opened in its basic form,
// the basic and the custom colours only, with "Define Custom Colors >>" to unfold the
// full editor (the colour field, the value fields and "Add to Custom Colors").
class BasicColourDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit BasicColourDialog(const QColor &start, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What "Define Custom Colors >>" does; the form stays full until the dialog closes.
    void showEditor();

    QList<QWidget *> m_editor;
    QPushButton *m_defineButton = nullptr;
};

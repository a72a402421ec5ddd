#pragma once

#include <QMessageBox>

// A message box that only its buttons answer: Esc and the close request (the title
// bar's button, Alt+F4) leave it open, so that no key counts as an answer the user did
// not give.
class ButtonAnsweredBox : public QMessageBox
{
    Q_OBJECT

public:
    ButtonAnsweredBox(const QString &title, const QString &text, StandardButtons buttons, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

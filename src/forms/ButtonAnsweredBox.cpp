#include "ButtonAnsweredBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

ButtonAnsweredBox::ButtonAnsweredBox(const QString &title, const QString &text, StandardButtons buttons,
                                     QWidget *parent)
    : QMessageBox(QMessageBox::NoIcon, title, text, buttons, parent)
{
}

void ButtonAnsweredBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

// A button's answer closes the box without a close event (QDialog eats its own), so
// every close event that comes is a request from outside.
void ButtonAnsweredBox::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

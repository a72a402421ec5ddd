// SPDX-License-Identifier: GPL-3.0-or-later
#include "TopLevelErrorDisplay.h"

#include "desktop/FixedDialogFrame.h"

#include <QApplication>
#include <QMessageBox>

QString TopLevelErrorDisplay::withClosingPeriod(const QString &message)
{
    // The empty test comes first because back() needs a character; 'e' (0x65) sorts after '.'
    // (0x2E), '!' (0x21) does not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TopLevelErrorDisplay::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), withClosingPeriod(message),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // The close request answers OK; a message box is neither minimised nor maximised.
    FixedDialogFrame::apply(box, FixedDialogFrame::CloseButton::Offered);
    box.exec();
}

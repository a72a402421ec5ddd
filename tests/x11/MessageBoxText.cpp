// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxText.h"

#include "Desktop.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

QString MessageBoxText::mismatch(WId window, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons)
{
    QImage expectedText;
    QRect textArea;
    QSize expectedSize;
    {
        // The inner block ends the local box before the screen is read; only its image, label
        // rectangle and size are kept.
        QMessageBox expected(icon, QString(), text, buttons);
        // Out of the way of the box on the screen, which is centred on it.
        expected.move(0, 0);
        expected.show();
        if (!QTest::qWaitForWindowExposed(&expected))
            return QStringLiteral("the expected box does not show");
        const auto *label = expected.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        textArea = QRect(label->mapTo(&expected, QPoint(0, 0)), label->size());
        // Both sides are converted to one format, as QImage's comparison also fails on differing
        // formats.
        expectedText = expected.grab(textArea).toImage().convertToFormat(QImage::Format_RGB32);
        expectedSize = expected.size();
    }

    const QRect onScreen = Desktop::geometry(window);
    // A different size already means other text, icon or buttons, and the label offset would then
    // point at the wrong place.
    if (onScreen.size() != expectedSize)
        return QStringLiteral("box of %1x%2, expected %3x%4")
            .arg(onScreen.width()).arg(onScreen.height()).arg(expectedSize.width()).arg(expectedSize.height());
    // The box may be on the screen before it has been painted.
    const QRect shownText = textArea.translated(onScreen.topLeft());
    const bool same = QTest::qWaitFor(
        [&] {
            return QGuiApplication::primaryScreen()
                       ->grabWindow(0, shownText.x(), shownText.y(), shownText.width(), shownText.height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32)
                == expectedText;
        },
        Desktop::Timeout);
    return same ? QString() : QStringLiteral("the text shown is not \"%1\"").arg(text);
}

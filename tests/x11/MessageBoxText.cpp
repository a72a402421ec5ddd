#include "MessageBoxText.h"

#include "Desktop.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

QString MessageBoxText::mismatch(WId window, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons)
{
    const QRect onScreen = Desktop::geometry(window);
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);

    QMessageBox expected(icon, QString(), text, buttons);
    expected.show();
    if (!QTest::qWaitForWindowExposed(&expected))
        return QStringLiteral("the expected box does not show");
    if (expected.size() != onScreen.size())
        return QStringLiteral("box of %1x%2, expected %3x%4")
            .arg(onScreen.width()).arg(onScreen.height()).arg(expected.width()).arg(expected.height());
    const auto *label = expected.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QRect textArea(label->mapTo(&expected, QPoint(0, 0)), label->size());
    const QImage expectedText = expected.grab(textArea).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.copy(textArea) != expectedText)
        return QStringLiteral("the text shown is not \"%1\"").arg(text);
    return QString();
}

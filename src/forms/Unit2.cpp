// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"

#include "desktop/FixedDialogFrame.h"
#include "page/ElementStyle.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(217, 153);
    move(307, 185);
    setAutoFillBackground(true);
    ElementStyle::setColour(*this, clBtnFace);
    ElementStyle::setFont(*this, TFont::windowFont());

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 201, 87);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(QPixmap(QStringLiteral(":/forms/almavera-32.png")));
    icon->setGeometry(16, 16, 32, 32);

    addLabel(this, "Label1", QStringLiteral("       Almavera 1.20"), QPoint(56, 16));
    TFont contact = TFont::windowFont();
    contact.colour = clBlack;
    contact.style = TFont::Bold | TFont::Underline;
    ElementStyle::setFont(*addLabel(this, "Label2", QStringLiteral("posta@almavera.example"), QPoint(70, 48)), contact);
    ElementStyle::setFont(*addLabel(this, "Label4", QStringLiteral("www.almavera.example"), QPoint(71, 64)), contact);
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();

    auto *ok = new QPushButton(QIcon(QStringLiteral(":/forms/tick-16.png")), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(72, 112, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // No title-bar buttons; a manager that shows a close button all the same (openbox)
    // gets one that works.
    FixedDialogFrame::apply(*this, FixedDialogFrame::CloseButton::None);
}

void TForm2::showFor(QWidget &page)
{
    // The page that shows the dialog is its parent for the window manager, which keeps
    // the dialog with it; the dialog itself stays one object for every page.
    winId(); // the dialog's window, made on X11 already, elsewhere now
    windowHandle()->setTransientParent(page.window()->windowHandle());
    exec();
}

void TForm2::reject()
{
    // There is no cancel button: Esc leaves the dialog open.
}

void TForm2::closeEvent(QCloseEvent *event)
{
    // The window manager's close request closes it as OK does; the result is not read.
    event->accept();
    done(Accepted);
}

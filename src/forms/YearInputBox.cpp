#include "YearInputBox.h"

#include "desktop/FixedDialogFrame.h"
#include "desktop/FramedPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

YearInputBox::YearInputBox(QWidget *parent)
    : QDialog(parent),
      m_edit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Scegli l'anno"));
    m_edit->setMaxLength(MaxLength);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    // The prompt labels the field, which a screen reader then names by it.
    auto *prompt = new QLabel(QStringLiteral("Anno?"), this);
    prompt->setBuddy(m_edit);
    layout->addWidget(prompt);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edit->setMinimumWidth(fontMetrics().averageCharWidth() * 40);

    // Cancel and the close request do the same; nothing else belongs on the title bar.
    FixedDialogFrame::apply(*this, FixedDialogFrame::CloseButton::Offered);
    // Centred on the screen with its frame.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    new FramedPlacement(this, FramedPlacement::centredOn(screen));
}

std::optional<QString> YearInputBox::ask(QWidget *parent)
{
    // An accepted empty field gives an empty string, which callers must tell apart from the empty
    // optional of a cancelled box.
    YearInputBox box(parent);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.text();
}

QString YearInputBox::text() const
{
    return m_edit->text();
}

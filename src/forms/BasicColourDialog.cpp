#include "BasicColourDialog.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

void collectWidgets(QLayout *layout, QList<QWidget *> &widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            widgets.append(item->widget());
        else if (item->layout())
            collectWidgets(item->layout(), widgets);
    }
}

} // namespace

// Qt's dialog lays out a row of two columns above its buttons: on the left the basic
// colours, "Pick Screen Color", the custom colours and "Add to Custom Colors"; on the
// right the editor. The basic form keeps of it only the two colour wells, each with its
// caption (the label that has the well as its buddy).
BasicColourDialog::BasicColourDialog(const QColor &start, QWidget *parent) : QColorDialog(start, parent)
{
    setOptions(QColorDialog::DontUseNativeDialog);
    auto *main = qobject_cast<QBoxLayout *>(layout());
    auto *columns = main && main->count() > 0 ? qobject_cast<QBoxLayout *>(main->itemAt(0)->layout()) : nullptr;
    if (!columns || columns->count() < 2)
        return;
    auto *left = qobject_cast<QBoxLayout *>(columns->itemAt(0)->layout());
    QLayout *right = columns->itemAt(1)->layout();
    if (!left || !right)
        return;

    QList<QWidget *> basicForm;
    for (QLabel *caption : findChildren<QLabel *>()) {
        if (caption->buddy())
            basicForm << caption << caption->buddy();
    }
    collectWidgets(right, m_editor);
    int lastKept = -1;
    for (int i = 0; i < left->count(); ++i) {
        QWidget *widget = left->itemAt(i)->widget();
        if (!widget)
            continue;
        if (basicForm.contains(widget))
            lastKept = i;
        else
            m_editor.append(widget);
    }
    for (QWidget *widget : m_editor)
        widget->hide();

    m_defineButton = new QPushButton(
        QCoreApplication::translate("BasicColourDialog", "&Define Custom Colors >>"), this);
    m_defineButton->setAutoDefault(false);
    left->insertWidget(lastKept + 1, m_defineButton);
    connect(m_defineButton, &QPushButton::clicked, this, &BasicColourDialog::showEditor);
    m_defineButton->installEventFilter(this);
}

// Return on the button that is not the default would confirm the dialog; on this one it
// does what Space does.
bool BasicColourDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_defineButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_defineButton->click();
            return true;
        }
    }
    return QColorDialog::eventFilter(watched, event);
}

void BasicColourDialog::showEditor()
{
    for (QWidget *widget : m_editor)
        widget->show();
    m_defineButton->setEnabled(false);
}

#include "FontEffectsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct NamedColour
{
    const char *name;
    TColor colour;
};

constexpr NamedColour basicColours[] = {
    {"Black", TColor(std::int32_t(0x000000))},   {"Maroon", TColor(std::int32_t(0x000080))},
    {"Green", TColor(std::int32_t(0x008000))},   {"Olive", TColor(std::int32_t(0x008080))},
    {"Navy", TColor(std::int32_t(0x800000))},    {"Purple", TColor(std::int32_t(0x800080))},
    {"Teal", TColor(std::int32_t(0x808000))},    {"Gray", TColor(std::int32_t(0x808080))},
    {"Silver", TColor(std::int32_t(0xC0C0C0))},  {"Red", TColor(std::int32_t(0x0000FF))},
    {"Lime", TColor(std::int32_t(0x00FF00))},    {"Yellow", TColor(std::int32_t(0x00FFFF))},
    {"Blue", TColor(std::int32_t(0xFF0000))},    {"Fuchsia", TColor(std::int32_t(0xFF00FF))},
    {"Aqua", TColor(std::int32_t(0xFFFF00))},    {"White", TColor(std::int32_t(0xFFFFFF))},
};

QPixmap swatch(TColor colour)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(colour.resolve());
    return pixmap;
}

} // namespace

FontEffectsDialog::FontEffectsDialog(const TFont &start, QWidget *parent)
    : QDialog(parent),
      m_fontDialog(new QFontDialog(this)),
      m_colours(new QComboBox(this))
{
    m_fontDialog->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    m_fontDialog->setWindowFlags(Qt::Widget);
    m_fontDialog->setSizeGripEnabled(false);
    m_fontDialog->setCurrentFont(start.toQFont());
    setWindowTitle(m_fontDialog->windowTitle());
    fillColours(start.colour);

    // The embedded font dialog takes Esc, and Enter in its lists, for itself; they
    // answer for this one. Enter in its fields it would swallow: it confirms here.
    connect(m_fontDialog, &QDialog::rejected, this, &QDialog::reject);
    connect(m_fontDialog, &QDialog::accepted, this, &QDialog::accept);
    m_fontDialog->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The embedded dialog's hidden OK would count as the default: Enter in the colour
    // list must reach this one.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *colourRow = new QFormLayout;
    colourRow->addRow(QStringLiteral("Color:"), m_colours);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontDialog);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

void FontEffectsDialog::fillColours(TColor start)
{
    bool startIsBasic = false;
    for (const NamedColour &basic : basicColours)
        startIsBasic = startIsBasic || basic.colour == start;
    if (!startIsBasic)
        m_colours->addItem(swatch(start), QStringLiteral("Custom"), start.value());
    for (const NamedColour &basic : basicColours)
        m_colours->addItem(swatch(basic.colour), QLatin1String(basic.name), basic.colour.value());
    m_colours->setCurrentIndex(m_colours->findData(start.value()));
}

bool FontEffectsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fontDialog && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TFont FontEffectsDialog::chosenFont() const
{
    return TFont::fromQFont(m_fontDialog->currentFont(), TColor(std::int32_t(m_colours->currentData().toInt())));
}

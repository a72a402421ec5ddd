#include "FontEffectsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct NamedColour
{
    const char *name;
    TColor colour;
};

// Their names are translated in the dialog's context.
constexpr NamedColour basicColours[] = {
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Black"), TColor(std::int32_t(0x000000))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Maroon"), TColor(std::int32_t(0x000080))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Green"), TColor(std::int32_t(0x008000))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Olive"), TColor(std::int32_t(0x008080))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Navy"), TColor(std::int32_t(0x800000))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Purple"), TColor(std::int32_t(0x800080))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Teal"), TColor(std::int32_t(0x808000))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Gray"), TColor(std::int32_t(0x808080))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Silver"), TColor(std::int32_t(0xC0C0C0))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Red"), TColor(std::int32_t(0x0000FF))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Lime"), TColor(std::int32_t(0x00FF00))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Yellow"), TColor(std::int32_t(0x00FFFF))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Blue"), TColor(std::int32_t(0xFF0000))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Fuchsia"), TColor(std::int32_t(0xFF00FF))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "Aqua"), TColor(std::int32_t(0xFFFF00))},
    {QT_TRANSLATE_NOOP("FontEffectsDialog", "White"), TColor(std::int32_t(0xFFFFFF))},
};

// Qt's dialog finds the style to preselect by a font's style name, and without one by
// the name QFontDatabase gives its weight and slant: a translated "Normale" or
// "Grassetto", which the face's own untranslated names ("Regular", "Bold") never match,
// so the dialog fell back on its first style. The font is named by the style of the
// face that draws it, which is one of the names in the dialog's list.
QFont withFaceStyleName(QFont font)
{
    font.setStyleName(QFontInfo(font).styleName());
    return font;
}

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
    m_fontDialog->setCurrentFont(withFaceStyleName(start.toQFont()));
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
    colourRow->addRow(tr("Color:"), m_colours);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontDialog);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    // Embedded, Qt's dialog no longer opens on its first list, the families, as it does
    // on its own: the focus would start in the last field, the colour list.
    if (auto *families = m_fontDialog->findChild<QListView *>())
        families->setFocus();
}

void FontEffectsDialog::fillColours(TColor start)
{
    bool startIsBasic = false;
    for (const NamedColour &basic : basicColours)
        startIsBasic = startIsBasic || basic.colour == start;
    if (!startIsBasic)
        m_colours->addItem(swatch(start), tr("Custom"), start.value());
    for (const NamedColour &basic : basicColours)
        m_colours->addItem(swatch(basic.colour), tr(basic.name), basic.colour.value());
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

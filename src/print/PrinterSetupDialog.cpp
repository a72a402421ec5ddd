// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterSetupDialog.h"

#include "CupsOptions.h"
#include "PaperSources.h"
#include "SpoolerTimeout.h"
#include "desktop/FixedDialogFrame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The job option that picks the paper source.
const QString mediaSource = QStringLiteral("media-source");

// Texts that Qt's own print dialogs show, in the user's language as Qt has them.
QString qtText(const char *context, const char *text)
{
    // The context and text must match Qt's own entries exactly; where no translation is found, the
    // given text itself is shown.
    return QCoreApplication::translate(context, text);
}

} // namespace

// Builds the widgets, fills them from the given printer and only then connects the signals.
// Choices gather in m_layout and in the widgets; accept() alone writes them to the printer.
PrinterSetupDialog::PrinterSetupDialog(QPrinter &printer, QWidget *parent)
    : QDialog(parent),
      m_printer(printer),
      m_layout(printer.pageLayout()),
      m_printers(new QComboBox(this)),
      m_type(new QLabel(this)),
      m_location(new QLabel(this)),
      m_pageSizes(new QComboBox(this)),
      m_sources(new QComboBox(this)),
      m_portrait(new QRadioButton(qtText("QPageSetupWidget", "Portrait"), this)),
      m_landscape(new QRadioButton(qtText("QPageSetupWidget", "Landscape"), this))
{
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QCoreApplication::translate("PrinterSetupDialog", "Print Setup"));
    m_printers->setObjectName(QStringLiteral("printers"));
    m_pageSizes->setObjectName(QStringLiteral("pageSizes"));
    m_sources->setObjectName(QStringLiteral("paperSources"));
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));

    auto *printerBox = new QGroupBox(qtText("QPrintWidget", "Printer"), this);
    auto *printerGrid = new QGridLayout(printerBox);
    auto *nameLabel = new QLabel(qtText("QPrintWidget", "&Name:"), printerBox);
    nameLabel->setBuddy(m_printers);
    auto *properties = new QPushButton(qtText("QPrintWidget", "P&roperties"), printerBox);
    properties->setObjectName(QStringLiteral("properties"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open the properties
    // instead of confirming.
    properties->setAutoDefault(false);
    printerGrid->addWidget(nameLabel, 0, 0);
    printerGrid->addWidget(m_printers, 0, 1);
    printerGrid->addWidget(properties, 0, 2);
    printerGrid->addWidget(new QLabel(qtText("QPrintWidget", "Type:"), printerBox), 1, 0);
    printerGrid->addWidget(m_type, 1, 1, 1, 2);
    printerGrid->addWidget(new QLabel(qtText("QPrintWidget", "Location:"), printerBox), 2, 0);
    printerGrid->addWidget(m_location, 2, 1, 1, 2);
    printerGrid->setColumnStretch(1, 1);

    auto *paperBox = new QGroupBox(qtText("QPageSetupWidget", "Paper"), this);
    auto *paperForm = new QFormLayout(paperBox);
    paperForm->addRow(qtText("QPageSetupWidget", "Page size:"), m_pageSizes);
    paperForm->addRow(qtText("QPageSetupWidget", "Paper source:"), m_sources);
    auto *orientationBox = new QGroupBox(qtText("QPageSetupWidget", "Orientation"), this);
    auto *orientationColumn = new QVBoxLayout(orientationBox);
    orientationColumn->addWidget(m_portrait);
    orientationColumn->addWidget(m_landscape);
    orientationColumn->addStretch();
    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(paperBox, 1);
    pageRow->addWidget(orientationBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(pageRow);
    layout->addWidget(buttons);
    // Holds the dialog at its size hint, so that it adapts when another printer brings a longer
    // type or location text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Of a fixed size: neither minimised on its own nor maximised.
    FixedDialogFrame::apply(*this, FixedDialogFrame::CloseButton::Offered);

    m_printers->addItems(QPrinterInfo::availablePrinterNames());
    // A name that is not in the list leaves the first entry selected, so the next line reads the
    // name back from the box instead of using the printer's.
    m_printers->setCurrentText(printer.printerName());
    showPrinter(m_printers->currentText());
    // Read after showPrinter(), which refills the sources and selects the queue's preset; the
    // source already set on the printer then takes precedence, if the queue offers it.
    const QString chosenSource = CupsOptions::value(printer, mediaSource);
    if (const int index = m_sources->findData(chosenSource.toUtf8()); !chosenSource.isEmpty() && index >= 0)
        m_sources->setCurrentIndex(index);

    // Connected after filling: the first entry added becomes current at once, and showPrinter()
    // for that printer could replace the given page size in m_layout.
    connect(m_printers, &QComboBox::currentTextChanged, this, &PrinterSetupDialog::showPrinter);
    // activated comes only from the user's choice, so clearing and refilling the list in
    // showPrinter() does not write back into m_layout.
    connect(m_pageSizes, &QComboBox::activated, this, [this] {
        // The minimum margins are passed on because setPageSize() would otherwise reset them to
        // zero.
        m_layout.setPageSize(m_pageSizes->currentData().value<QPageSize>(), m_layout.minimumMargins());
    });
    // One connection serves both buttons: they exclude each other, so choosing landscape switches
    // portrait off and arrives here as false.
    connect(m_portrait, &QRadioButton::toggled, this, [this](bool portrait) {
        m_layout.setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    });
    connect(properties, &QPushButton::clicked, this, &PrinterSetupDialog::openProperties);
    // accept() is virtual, so OK reaches the override below, which stores the choice before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Runs once while the dialog is built and again at each change of printer. It settles the page
// size in m_layout first, then refills both lists, and showLayout() finally selects the matching
// entries.
void PrinterSetupDialog::showPrinter(const QString &name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    m_type->setText(info.makeAndModel());
    m_location->setText(info.location());

    // The size chosen so far stays if this printer has it; else the printer's own.
    QList<QPageSize> sizes = info.supportedPageSizes();
    QPageSize size = m_layout.pageSize();
    // Holds size by reference, so the second search below tests the replacement size, not the one
    // first looked for.
    const auto same = [&size](const QPageSize &offered) { return offered.isEquivalentTo(size); };
    if (std::none_of(sizes.cbegin(), sizes.cend(), same)) {
        // The given printer keeps a size that it does not list, such as a custom one. Another
        // printer falls back to its default: with A4 chosen, one offering just Letter and Legal,
        // default Letter, gets Letter.
        if (name != m_printer.printerName() || sizes.isEmpty())
            size = info.defaultPageSize();
        // A size missing from the list is put in front, so that the box has an entry to show for
        // it.
        if (std::none_of(sizes.cbegin(), sizes.cend(), same))
            sizes.prepend(size);
    }
    m_layout.setPageSize(size, m_layout.minimumMargins());
    m_pageSizes->clear();
    for (const QPageSize &offered : sizes)
        m_pageSizes->addItem(offered.name(), QVariant::fromValue(offered));

    const PaperSources offer = PaperSources::of(name);
    m_sources->clear();
    for (const PaperSources::Source &source : offer.sources())
        m_sources->addItem(source.name, source.keyword);
    // A queue that names no sources gets a single entry with an empty keyword, so the box is not
    // blank and accept() has data to read.
    if (m_sources->count() == 0)
        m_sources->addItem(qtText("QPrintDialog", "Automatic"), QByteArray());
    // findData() gives -1 when the preset is not among the sources; the first entry is taken then.
    m_sources->setCurrentIndex(std::max(0, m_sources->findData(offer.preset())));
    m_sources->setEnabled(m_sources->count() > 1);
    // Needed after the refill, which left the first page size selected whatever m_layout holds.
    showLayout();
}

// Brings the widgets into line with m_layout after a change that did not come from them.
void PrinterSetupDialog::showLayout()
{
    const QPageSize size = m_layout.pageSize();
    for (int i = 0; i < m_pageSizes->count(); ++i) {
        // Compares the sizes themselves, not their names, since the same paper may be named
        // differently by the printer and by the layout.
        if (m_pageSizes->itemData(i).value<QPageSize>().isEquivalentTo(size))
            m_pageSizes->setCurrentIndex(i);
    }
    (m_layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
}

void PrinterSetupDialog::openProperties()
{
    // On a printer of its own, so that a cancelled set-up leaves the given one alone.
    QPrinter scratch(QPrinter::HighResolution);
    // The name goes first, because choosing a device resets the layout that the next line sets.
    scratch.setPrinterName(m_printers->currentText());
    scratch.setPageLayout(m_layout);
    QPageSetupDialog properties(&scratch, this);
    if (properties.exec() != QDialog::Accepted)
        return;
    // The layout replaces m_layout as a whole, margins included; the given printer still waits for
    // accept().
    m_layout = scratch.pageLayout();
    showLayout();
}

void PrinterSetupDialog::accept()
{
    // The dialog may have stayed open long enough for the spooler to close the idle
    // connection; taking over the choice asks the spooler again.
    SpoolerTimeout::boundDefaultConnection();
    // Choosing the device resets the page layout to the device's, so it comes first.
    if (m_printers->currentText() != m_printer.printerName())
        m_printer.setPrinterName(m_printers->currentText());
    // When the printer refuses the layout as a whole, size and orientation are tried on their own,
    // so that they are not lost along with the margins.
    if (!m_printer.setPageLayout(m_layout)) {
        m_printer.setPageSize(m_layout.pageSize());
        m_printer.setPageOrientation(m_layout.orientation());
    }
    // The entry's data is the source's keyword; its visible text is just a name for the user.
    CupsOptions::setValue(m_printer, mediaSource, QString::fromUtf8(m_sources->currentData().toByteArray()));
    // Closes the dialog with the Accepted result, which QtPrinterDialogs::runModal() turns into
    // true.
    QDialog::accept();
}

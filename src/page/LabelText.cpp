#include "LabelText.h"

#include "FontLineHeight.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <limits>

namespace {

struct Mnemonics
{
    QString text;
    QList<QTextLayout::FormatRange> underlines;
};

Mnemonics stripMnemonics(const QString &caption)
{
    Mnemonics result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
            c = caption.at(i);
            if (c != QLatin1Char('&')) {
                QTextCharFormat underlined;
                underlined.setFontUnderline(true);
                result.underlines.append({int(result.text.size()), 1, underlined});
            }
        }
        if (c == QLatin1Char('\r') && i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('\n'))
            continue;
        result.text.append(c == QLatin1Char('\n') || c == QLatin1Char('\r') ? QChar(QChar::LineSeparator) : c);
    }
    return result;
}

int lineWidth(const QTextLine &line)
{
    return int(std::ceil(line.naturalTextWidth()));
}

} // namespace

LabelText::LabelText(const QString &caption, const QFont &font, int width, bool wordWrap)
{
    const QFontMetrics metrics(font);
    m_lineHeight = fontLineHeight(font);
    const Mnemonics mnemonics = stripMnemonics(caption);
    m_layout = std::make_unique<QTextLayout>(mnemonics.text, font);
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTabStopDistance(8 * metrics.averageCharWidth());
    m_layout->setTextOption(option);
    m_layout->setFormats(mnemonics.underlines);
    const qreal available = wordWrap ? qreal(width) : qreal(std::numeric_limits<int>::max() / 4);
    m_layout->beginLayout();
    for (int y = 0;; y += m_lineHeight) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(available);
        line.setPosition(QPointF(0, y));
    }
    m_layout->endLayout();
}

int LabelText::widestLine() const
{
    int widest = 0;
    for (int i = 0; i < m_layout->lineCount(); ++i)
        widest = std::max(widest, lineWidth(m_layout->lineAt(i)));
    return widest;
}

void LabelText::draw(QPainter &painter, int width, int top) const
{
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        line.draw(&painter, QPointF((width - lineWidth(line)) / 2, top));
    }
}

/*
 * Looks a paper name up in a short table of Qt page sizes and throws with a quoted excerpt when no
 * name matches.
 */
#include "PaperSheet.h"
#include "QuotedExcerpt.h"

#include "page/Failure.h"

QPageSize PaperSheet::parseSize(const QString &text)
{
    const std::pair<const char *, QPageSize::PageSizeId> known[] = {
        {"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}};
    // The whole text must match: "a4" is found, "A4 " is not.
    for (const auto &[name, id] : known)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    throw Failure(QStringLiteral("'%1' is not a paper size (A4, A3, A5 or Letter)").arg(QuotedExcerpt::of(text)));
}

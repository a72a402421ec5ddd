// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperSources.h"

#include <cups/cups.h>
#include <memory>

namespace {

struct DestDeleter
{
    // The count of 1 matches the single destination that cupsGetNamedDest returns.
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoDeleter
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

} // namespace

PaperSources PaperSources::of(const QString &printerName)
{
    PaperSources offer;
    const QByteArray name = printerName.toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest)
        return offer;
    // Declared after dest, so it is released first. Attributes found through info belong to it,
    // which is why keywords are copied into the result rather than kept as pointers.
    const std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return offer;
    if (ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE)) {
        for (int i = 0; i < ippGetCount(supported); ++i) {
            const char *keyword = ippGetString(supported, i, nullptr);
            if (!keyword)
                continue;
            // The localized text is for display only; without one the keyword itself is shown, so
            // a source never has a null name.
            const char *shown = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, keyword);
            offer.m_sources.push_back({QByteArray(keyword), QString::fromUtf8(shown ? shown : keyword)});
        }
    }
    // Looked up independently of the list above: either may be empty without the other, and
    // nothing checks that the preset is among the sources.
    if (ipp_attribute_t *preset = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE)) {
        if (const char *keyword = ippGetString(preset, 0, nullptr))
            offer.m_preset = keyword;
    }
    return offer;
}

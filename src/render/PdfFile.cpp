// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfFile.h"
#include "QuotedExcerpt.h"

#include "print/PdfJpegPicture.h"
#include "print/QpdfRewrite.h"
#include "RenderFailure.h"

#include <QDateTime>
#include <QTimeZone>

#include <qpdf/QPDF.hh>

#include <optional>

namespace PdfFile {

namespace {

std::optional<QDateTime> sourceDate()
{
    if (!qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH"))
        return std::nullopt;
    const QString text = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    bool number = false;
    const qint64 seconds = text.toLongLong(&number);
    // Up to the end of the year 9999, the last a PDF date can hold.
    if (!number || seconds < 0 || seconds > 253402300799)
        throw RenderFailure(RenderFailure::BadOption,
                            QStringLiteral("SOURCE_DATE_EPOCH: '%1' is not a number of seconds since 1970").arg(QuotedExcerpt::of(text)));
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

void setDate(QPDF &pdf, const QDateTime &date)
{
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        pdf.getTrailer().replaceKey("/Info", info);
    }
    const QByteArray text = "D:" + date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z";
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(text.toStdString()));
    info.removeKey("/ModDate");
}

} // namespace

QByteArray finish(const QByteArray &qtPdf, const PdfJpegPicture *picture)
{
    const std::optional<QDateTime> date = sourceDate();
    return QpdfRewrite::rewritten(
        qtPdf,
        [&](QPDF &pdf) {
            if (picture)
                picture->putInto(pdf);
            if (date)
                setDate(pdf, *date);
            // Qt from 6.8 on adds an XMP stream with the clock's time and a random document
            // UUID: it would make each run's bytes differ and contradict the dates set here.
            pdf.getRoot().removeKey("/Metadata");
            // The writer derives the identifier from the content; Qt's own is not.
            pdf.getTrailer().removeKey("/ID");
        },
        true, QStringLiteral("the PDF page"));
}

} // namespace PdfFile

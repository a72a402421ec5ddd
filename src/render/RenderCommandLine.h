// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RenderOptions.h"

#include <QCommandLineParser>
#include <QStringList>

// The renderer's command line: its options, their help text, and the settings they
// give. Every mistake in it fails with a RenderFailure of status BadOption.
class RenderCommandLine
{
public:
    enum class Request { Render, Help, Version };

    RenderCommandLine();

    // arguments holds the program name first, as QCoreApplication::arguments() does.
    Request parse(const QStringList &arguments);
    const RenderOptions &options() const { return m_options; }
    QString helpText() const;

private:
    void readOptions();
    void readPicture();
    void readHolidays();
    void readOutputOptions();
    void readFormat();
    void refuseInputsAsOutput() const;
    static int parseDotsPerInch(const QString &text);
    std::optional<QString> single(const QString &name) const;
    template <typename T, typename Parse>
    std::optional<T> parsed(const QString &name, Parse parse) const;

    QCommandLineParser m_parser;
    RenderOptions m_options;
};

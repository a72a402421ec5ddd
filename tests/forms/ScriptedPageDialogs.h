// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/ErrorDisplay.h"
#include "forms/PageDialogs.h"
#include "print/PrinterDialogs.h"

#include <QStringList>
#include <deque>

// Answers a page window's questions from a script, and records what was asked. A
// question with no scripted answer is answered as if cancelled.
class ScriptedPageDialogs : public PageDialogs
{
public:
    // Each queue is read from the front, one entry per question. An entry may itself be
    // std::nullopt, which cancels that one question and leaves the later answers in place.
    std::deque<std::optional<QString>> years;
    std::deque<std::optional<TFont>> fonts;
    std::deque<std::optional<TColor>> colours;
    std::deque<std::optional<PictureFileChoice>> picturesToInsert;
    std::deque<std::optional<PictureFileChoice>> pageFileNames;
    std::deque<bool> saveAnswers;
    // Labels in the order of asking, with the load-failure message among them, so a test can
    // compare the whole sequence.
    QStringList asked;

    std::optional<QString> askYear() override { return next("year", years); }
    std::optional<TFont> askFont() override { return next("font", fonts); }
    std::optional<TColor> askColour() override { return next("colour", colours); }
    std::optional<PictureFileChoice> askPictureToInsert() override { return next("insert", picturesToInsert); }
    std::optional<PictureFileChoice> askPageFileName() override { return next("save as", pageFileNames); }
    void showLoadFailure() override { asked << QStringLiteral("load failure"); }
    bool askSaveChanges() override
    {
        asked << QStringLiteral("save changes");
        // An unscripted prompt counts as No, since a bool has no value for a cancel.
        if (saveAnswers.empty())
            return false;
        const bool answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

private:
    // Records the question before looking for an answer, so a cancelled question is listed too.
    // With only "2009" queued, the first call returns 2009 and the second std::nullopt.
    template <typename T>
    std::optional<T> next(const char *question, std::deque<std::optional<T>> &answers)
    {
        asked << QLatin1String(question);
        std::optional<T> answer;
        if (!answers.empty()) {
            // The swap leaves an empty optional at the front, which pop_front() then discards.
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }
};

class CancelledPrinterDialogs : public PrinterDialogs
{
public:
    bool runPrintDialog(QPrinter &) override { return false; }
    bool runPrinterSetupDialog(QPrinter &) override { return false; }
};

class RecordingErrorDisplay : public ErrorDisplay
{
public:
    void showError(const QString &message) override { shown << message; }
    QStringList shown;
};

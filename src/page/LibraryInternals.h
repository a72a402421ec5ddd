// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

// The pieces of other libraries that the program relies on although they are no public
// interface: the names of the controls inside Qt's own dialogs, a private property key,
// a function that a library exports but does not declare, the form that a writer gives
// to what it writes. An upgrade may rename or drop any of them, and the feature built on
// it then goes missing; the program says so once, on standard error, naming the piece,
// rather than losing the feature unnoticed.
class LibraryInternals
{
public:
    // The category of the warnings, which a program that keeps Qt's own notes off
    // standard error lets through.
    static const QLoggingCategory &category();

    // Warns that `piece` was not found, once per piece for the whole run.
    static void reportMissing(const QString &piece);

    // The child of `parent` of type T named `name`, or of any name when `name` is empty;
    // null, and reported missing, when there is none.
    template <typename T>
    static T *child(const QObject &parent, const char *name = "")
    {
        // A null name matches any; an empty one only the unnamed.
        T *found = parent.findChild<T *>(*name ? QString::fromLatin1(name) : QString());
        if (!found)
            reportMissing(childName(parent, T::staticMetaObject, name));
        return found;
    }

private:
    static QString childName(const QObject &parent, const QMetaObject &type, const char *name);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <sys/types.h>

// What a name stands for on the file system, as stat() sees it through every symbolic
// link: the device and inode that make a file itself whatever name or link reaches it,
// and whether it is a regular file. Asking never opens the file, so never blocks.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool regular = false;
    qint64 size = 0;

    // None when nothing of that name exists (or it cannot be looked at).
    static std::optional<FileIdentity> of(const QString &fileName);

    bool sameFileAs(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
};

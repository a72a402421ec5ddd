#pragma once

class QByteArray;
class QString;

// Writes a file's whole content so that a failure never loses the file it replaces.
// Usually the content goes into a new file beside the old one, which takes the old
// one's place only once complete. Where that would fail or change the file for
// others (a folder the user cannot write, a file with more than one link, a file owned
// by someone else) the file is written in place instead, once the space for the
// content is reserved, so a full disk still leaves the old content as it was; a crash
// part-way through such a write can leave the file part old, part new. An existing
// file that is not a regular file (a named pipe, a device, /dev/stdout) is never
// replaced: the content is written into it as a stream.
class SafeFileWriter
{
public:
    // Throws Failure "Cannot create file %s" (full path) when the file cannot be
    // created or opened, a read-only existing file or a folder of that name included;
    // "Stream write error" when there is no room for the content or writing fails.
    static void write(const QString &fileName, const QByteArray &content);

    // Writes the whole content to standard output; "Stream write error" when that fails.
    static void writeStandardOutput(const QByteArray &content);
};

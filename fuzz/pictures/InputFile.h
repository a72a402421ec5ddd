#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// A file in a folder of its own, rewritten with each input, so that a target reaches a
// reader through the file name users give it. Each fuzzing process has its own folder,
// removed when the process ends.
class InputFile
{
public:
    explicit InputFile(const char *name)
    {
        QByteArray folder = QDir::tempPath().toLocal8Bit() + "/almavera-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr)
            std::abort();
        m_folder = QString::fromLocal8Bit(folder);
        m_path = m_folder + u'/' + QString::fromLatin1(name);
    }
    ~InputFile()
    {
        QFile::remove(m_path);
        QDir().rmdir(m_folder);
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // The file's path, now holding exactly the given bytes.
    const QString &holding(const uint8_t *data, size_t size)
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
        return m_path;
    }

    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    QString m_path;
};

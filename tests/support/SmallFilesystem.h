#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/mount.h>

// A file system of its own, a few KiB of memory (tmpfs), for as long as the object lives:
// a full disk that a test can make without filling the machine's. Mounting needs root;
// mounted() says whether it worked.
class SmallFilesystem
{
public:
    explicit SmallFilesystem(int kibibytes)
    {
        // Other users may pass through to it, for tests that act as "nobody".
        QFile::setPermissions(m_parent.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                  | QFile::ExeGroup | QFile::ExeOther);
        if (!m_parent.isValid() || !QDir(m_parent.path()).mkdir(QStringLiteral("fs")))
            return;
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0777";
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData())
            == 0;
    }

    ~SmallFilesystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }

    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_parent.filePath(QStringLiteral("fs")); }
    QString filePath(const QString &name) const { return QDir(path()).filePath(name); }

    // Takes all the room that is left but `spare` bytes, in a file of its own.
    void fillLeaving(qint64 spare) const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) { }
        filler.resize(std::max<qint64>(0, filler.size() - spare));
    }

private:
    QTemporaryDir m_parent;
    bool m_mounted = false;
};

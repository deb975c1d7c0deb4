#pragma once

#include "MessageBoxRecorder.h"
#include "Unit1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A window made in a folder of its own: programFolder stands for the folder of the
// executable (where the marker file goes) and workFolder is the current working
// directory while the test runs (where the table files go). Boxes are recorded.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        ASSERT_TRUE(m_workDir.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_workDir.path()));
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(m_previousFolder);
    }

    QString programFolder() const { return m_programDir.path(); }
    QString workFolder() const { return m_workDir.path(); }

    void putMarker() { writeFile(QDir(programFolder()).filePath(QStringLiteral("qvz")), {}); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void makeForm(TForm1::PortLister ports = [] { return QStringLiteral("COM1,COM2"); })
    {
        form = std::make_unique<TForm1>(programFolder(), std::move(ports));
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_workDir;
    QString m_previousFolder;
};

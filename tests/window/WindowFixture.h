#pragma once

#include "MessageBoxRecorder.h"
#include "ServiceFolders.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A window made in a folder of its own: programFolder stands for the folder of the
// executable (where the marker file goes) and workFolder is the current working
// directory while the test runs (where the table files go). Boxes are recorded.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_inWorkFolder.emplace(m_folders.workFolder()); }

    void TearDown() override
    {
        form.reset();
        m_inWorkFolder.reset();
    }

    QString programFolder() const { return m_folders.programFolder(); }
    QString workFolder() const { return m_folders.workFolder(); }

    void putMarker() { m_folders.putMarker(); }

    // The window in its service view, where "Сохранить" and "Стереть" are offered.
    void makeServiceForm()
    {
        putMarker();
        makeForm();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        ServiceFolders::writeFile(path, bytes);
    }

    static QByteArray readFile(const QString &path) { return ServiceFolders::readFile(path); }

    void makeForm(TForm1::PortLister ports = [] { return QStringList{"COM1", "COM2"}; })
    {
        form = std::make_unique<TForm1>(programFolder(), std::move(ports));
    }

    MessageBoxRecorder boxes;
    std::unique_ptr<TForm1> form;

private:
    ServiceFolders m_folders;
    std::optional<CurrentFolderScope> m_inWorkFolder;
};

// Pictures of the window as an engineer sees it, for the documents: each page of the
// service view, the view without the marker file, a Write's identity read (green bar) and
// its write (red bar), and the boxes the commands show. Run on a real platform (Windows,
// or Wine on a virtual display) so that the system's style, fonts and scaling draw them:
//   window-screenshots TABLES_FOLDER OUTPUT_FOLDER NAME_PREFIX
// The window reads its tables from a copy of TABLES_FOLDER; the progress and the boxes are
// drawn through the calls a Write itself makes.
#include "MessageBoxes.h"
#include "ProgramStyle.h"
#include "QtTranslation.h"
#include "Unit1.h"
#include "UserTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

QString g_outputFolder;
QString g_prefix;
bool g_failed = false;

void save(QWidget *widget, const QString &name)
{
    QApplication::processEvents();
    const QString path = QDir(g_outputFolder).filePath(g_prefix + QLatin1Char('-') + name + ".png");
    const QPixmap picture = widget->grab();
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        g_failed = true;
        return;
    }
    std::printf("%s: %dx%d pixels, device pixel ratio %.2f\n",
                qPrintable(path),
                picture.width(),
                picture.height(),
                picture.devicePixelRatio());
}

// The window of one view, made in a folder of its own with a copy of the tables.
struct WindowInFolder
{
    WindowInFolder(const QString &tables, bool serviceView)
    {
        QDir().mkpath(program.filePath("program"));
        if (serviceView)
            QFile(program.filePath("program/qvz")).open(QIODevice::WriteOnly);
        for (const QString &name : QDir(tables).entryList(QDir::Files))
            QFile::copy(QDir(tables).filePath(name), work.filePath(name));
        QDir::setCurrent(work.path());
        form = std::make_unique<TForm1>(program.filePath("program"), [] {
            return QStringList{"COM3", "COM5"};
        });
        form->show();
        QApplication::processEvents();
    }

    ~WindowInFolder()
    {
        form.reset();
        // Windows removes no folder that is a process's current one.
        QDir::setCurrent(QDir::tempPath());
    }

    QTemporaryDir program;
    QTemporaryDir work;
    std::unique_ptr<TForm1> form;
};

// A box as the commands show it, shown and drawn without waiting for an answer.
void saveBox(QWidget *over, const QString &name, const std::function<void()> &ask)
{
    setMessageBoxPresenter([&](const MessageBoxRequest &request) {
        QMessageBox box(request.icon, request.title, request.text, request.buttons, over);
        box.show();
        save(&box, name);
        return QMessageBox::NoButton;
    });
    ask();
    setMessageBoxPresenter({});
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: window-screenshots TABLES_FOLDER OUTPUT_FOLDER NAME_PREFIX\n");
        return 2;
    }
    const QString tables = QString::fromLocal8Bit(argv[1]);
    g_outputFolder = QString::fromLocal8Bit(argv[2]);
    g_prefix = QString::fromLocal8Bit(argv[3]);
    UseProgramStyle();
    const auto qtTexts = InstallQtTranslation(QLocale());
    std::printf("style %s, locale %s, Qt's texts %s, screen %g dpi, device pixel ratio %.2f\n",
                qPrintable(QApplication::style()->name()),
                qPrintable(QLocale().name()),
                qtTexts ? "translated" : "in English",
                QGuiApplication::primaryScreen()->logicalDotsPerInch(),
                QGuiApplication::primaryScreen()->devicePixelRatio());

    {
        WindowInFolder restricted(tables, false);
        save(restricted.form.get(), "restricted-view");
    }

    WindowInFolder service(tables, true);
    TForm1 *form = service.form.get();
    auto *pages = form->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    const QStringList pageNames = {"main", "coefficients", "constants", "template"};
    for (int page = 0; page < pages->count() && page < pageNames.size(); ++page) {
        pages->setCurrentIndex(page);
        save(form, QStringLiteral("page-") + pageNames[page]);
    }
    pages->setCurrentIndex(0);

    // What a Write draws, with its ranges: the identity read part-way (20 ticks for 20
    // bytes), then the write part-way (125 ticks for 326 bytes).
    ServiceCommandUser &user = *form;
    user.setWriteCaption(UserTexts::stopCaption());
    user.setProgressRange(0, 20);
    user.showProgress(TransferKind::IdentityRead, 20);
    for (int tick = 0; tick < 12; ++tick)
        user.stepProgress();
    save(form, "write-identity-read");
    user.setProgressRange(0, 125);
    user.showProgress(TransferKind::Write, 326);
    for (int tick = 0; tick < 47; ++tick)
        user.stepProgress();
    save(form, "write-in-progress");
    user.hideProgress();
    user.setWriteCaption(UserTexts::writeCaption());

    saveBox(form, "box-confirm", [] { Confirm(UserTexts::writeConfirmation()); });
    saveBox(form, "box-error", [] { ShowError(UserTexts::writeError()); });
    return g_failed ? 1 : 0;
}

// Memory of the whole program (it and its web helper processes, PSS) after
// ten pages, with every window of the program open: the viewed words, the
// transliteration and the sample works windows, and the About box over them.
// Prints one line per process and "total PSS: N MiB"; exits by itself.
//   memory_every_window   (under a display; bench/memory.sh runs it)
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/grid/GridView.h"
#include "platform/htmlview/HtmlView.h"
#include "render/ContentPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

namespace {

// Kibibytes of PSS of one process; 0 when it is gone.
long pssOf(int pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').first().toLong();
    return 0;
}

int parentOf(int pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // After the name in parentheses: state, then the parent's id.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toInt() : -1;
}

QByteArray nameOf(int pid) {
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    return cmdline.readAll().replace('\0', ' ').left(70);
}

void reportMemory() {
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->windowTitle().isEmpty())
            shown << w->windowTitle();
    std::printf("windows open: %s\n", qPrintable(shown.join(QStringLiteral(" / "))));
    QList<int> tree{int(::getpid())};
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (qsizetype i = 0; i < tree.size(); ++i)
        for (const QString& entry : all) {
            bool number = false;
            const int pid = entry.toInt(&number);
            if (number && parentOf(pid) == tree[i])
                tree << pid;
        }
    long total = 0;
    for (int pid : tree) {
        const long kb = pssOf(pid);
        total += kb;
        std::printf("%s: %ld MiB\n", nameOf(pid).constData(), kb / 1024);
    }
    std::printf("total PSS: %ld MiB\n", total / 1024);
    // Where each process's share lies, mapping by mapping: MEMORY_MAPS.<pid>.
    if (qEnvironmentVariableIsSet("MEMORY_MAPS"))
        for (int pid : tree) {
            QFile maps(QStringLiteral("/proc/%1/smaps").arg(pid));
            QFile copy(qEnvironmentVariable("MEMORY_MAPS") + u'.' + QString::number(pid));
            if (maps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
                copy.write(maps.readAll());
        }
}

} // namespace

int main(int argc, char* argv[]) {
    return runZentavo(argc, argv, [](TfrmMain& window) {
        QTimer::singleShot(1500, &window, [&window] {
            window.activateWindow(); // no window manager gives it focus
            platform::GridView* list = window.gtvWords;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(60, 20));
            for (int i = 0; i < 10; ++i) {
                QTest::keyClick(list, Qt::Key_Down);
                QTest::qWait(800);
            }
            for (QToolButton* button : {window.bHistory, window.bPhienAm, window.bSamples}) {
                if (button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
                QTest::qWait(2000);
            }
            // The About box is modal: memory is read while it is open.
            QTimer::singleShot(3000, [] {
                reportMemory();
                QCoreApplication::exit(0);
            });
            window.acAbout->trigger();
        });
    });
}

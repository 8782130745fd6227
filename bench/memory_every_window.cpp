// Memory of the whole program (its process tree) after ten pages, with every
// window of the program open: the viewed words, the transliteration and the
// sample works windows, and the About box over them. Prints one line per
// process, "total PSS: N MiB" and "distinct resident: N MiB" (every resident
// page of the tree once, whether or not other processes share it); exits by
// itself.
//   memory_every_window   (under a display; bench/memory.sh runs it)
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/grid/GridView.h"
#include "platform/htmlview/HtmlView.h"
#include "render/ContentPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstring>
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

// The physical pages resident in a process, from its page map (root sees
// their frame numbers; otherwise they read as zero and the count is empty).
void addResidentFrames(int pid, QSet<quint64>& frames) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QFile pagemap(QStringLiteral("/proc/%1/pagemap").arg(pid));
    if (!maps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly))
        return;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> range = line.split(' ').value(0).split('-');
        if (range.size() != 2)
            continue;
        const quint64 start = range[0].toULongLong(nullptr, 16) / pageSize;
        const quint64 end = range[1].toULongLong(nullptr, 16) / pageSize;
        if (!pagemap.seek(qint64(start * 8)))
            continue;
        const QByteArray entries = pagemap.read(qint64((end - start) * 8));
        for (qsizetype i = 0; i + 8 <= entries.size(); i += 8) {
            quint64 entry;
            std::memcpy(&entry, entries.constData() + i, 8);
            const quint64 frame = entry & ((quint64(1) << 55) - 1);
            if ((entry >> 63) & 1 && frame != 0)
                frames.insert(frame);
        }
    }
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
    QSet<quint64> frames;
    for (int pid : tree) {
        const long kb = pssOf(pid);
        total += kb;
        addResidentFrames(pid, frames);
        std::printf("%s: %ld MiB\n", nameOf(pid).constData(), kb / 1024);
    }
    std::printf("total PSS: %ld MiB\n", total / 1024);
    std::printf("distinct resident: %lld MiB\n",
                (long long)frames.size() * ::sysconf(_SC_PAGESIZE) / (1024 * 1024));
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

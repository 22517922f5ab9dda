// Start-up, memory and scrolling measurements of the map view, on any Qt platform. Modes:
//   program [FILE]      the program's own start-up (run in a folder with mapo/); exits after
//                       the map's first frame; given FILE, it shows that JPEG instead of the
//                       map built into it
//   map FILE            the map view in a minimal window; exits after the first frame
//   label FILE          the same JPEG read by QImageReader into a QLabel; exits after the first frame
//   empty               an empty window; exits after the first frame
//   text                a window with one line of text in the default font: the empty window
//                       plus what any text costs (the font configuration and the first face)
//   timeline            as program, and prints to standard error when each step of the
//                       start-up began, in ms since TIMELINE_T0 (CLOCK_MONOTONIC ns, set by
//                       the launcher just before it started this process)
//   scroll FILE WxH     microseconds per line and per page step, view of WxH pixels
// The first-frame modes print "hwm_kb rss_kb anon_kb" from /proc/self/status (anon_kb: the part
// of rss_kb that is the process's own, not pages of its files and libraries) and end at once,
// so that tearing down the process is not measured; with MAPFRAME_SMAPS set they first copy
// /proc/self/smaps to that file, to see where the memory went.

#include "app/Unit1.h"
#include "app/application.h"
#include "app/startup.h"
#include "mapdecoder/jpegpicture.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <ctime>
#include <unistd.h>

namespace {

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// A /proc file has no size, so it is read to its end rather than copied.
void copyProcFile(const char *name, const QString &to)
{
    QFile in(QStringLiteral("/proc/self/") + QLatin1String(name)), out(to);
    if (!to.isEmpty() && in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(in.readAll());
}

// Ends the process after the event being handled (the paint and the flush that contain
// the watched widget's first paint) has finished. A map view's paints count from the one that
// decoded its picture: the window holds the decoding until it has become active.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *watched, std::function<void()> atEnd = {})
        : m_map(qobject_cast<ImageControl *>(watched)), m_atEnd(std::move(atEnd))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(qApp, [this] {
                if (m_map && !m_map->isDecoded()) {
                    m_seen = false;
                    return;
                }
                if (m_atEnd)
                    m_atEnd();
                copyProcFile("smaps", qEnvironmentVariable("MAPFRAME_SMAPS"));
                std::printf("%ld %ld %ld\n", statusKb("VmHWM"), statusKb("VmRSS"), statusKb("RssAnon"));
                std::fflush(stdout);
                _exit(0);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    ImageControl *m_map;
    std::function<void()> m_atEnd;
    bool m_seen = false;
};

double monotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The first time each step of the start-up is reached, and when the event that holds it ends.
class Timeline : public QObject
{
public:
    Timeline() : m_t0(qEnvironmentVariable("TIMELINE_T0").toDouble() / 1e6) { }

    void mark(const char *step) { std::fprintf(stderr, "%8.1f  %s\n", monotonicMs() - m_t0, step); }

    void watch(TForm1 &form)
    {
        qApp->installEventFilter(this);
        m_form = &form;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto once = [&](QEvent::Type type, const QObject *target, const char *step) {
            if (event->type() != type || watched != target || m_seen.contains(step))
                return;
            m_seen.insert(step);
            mark(step);
            const QByteArray end = QByteArray(step) + " ended";
            QMetaObject::invokeMethod(this, [this, end] { mark(end.constData()); }, Qt::QueuedConnection);
        };
        if (!m_form)
            return false;
        once(QEvent::Expose, m_form->windowHandle(), "window exposed");
        once(QEvent::Paint, m_form, "window's first paint");
        once(QEvent::WindowActivate, m_form, "activation (FormActivate)");
        once(QEvent::Paint, m_form->Image1, "map's first paint (held)");
        if (!m_form->Image1->isDecodingHeld() && !m_form->Image1->isDecoded())
            once(QEvent::Paint, m_form->Image1, "map's paint that decodes");
        return false;
    }

private:
    double m_t0;
    TForm1 *m_form = nullptr;
    QSet<QByteArray> m_seen;
};

class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *watched, int *count, qint64 *pixels) : m_count(count), m_pixels(pixels)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++*m_count;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                *m_pixels += qint64(r.width()) * r.height();
        }
        return false;
    }

private:
    int *m_count;
    qint64 *m_pixels;
};

std::optional<JpegPicture> loadPicture(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return JpegPicture::fromData(file.readAll());
}

struct Step
{
    double wallMicros;
    double cpuMicros;
    double pixels;
};

double threadCpuMicros()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

int scrollBench(QWidget &form, ScrollBox *box, QSize viewSize)
{
    box->resize(viewSize);
    form.resize(viewSize + QSize(23, 256));
    form.show();
    while (!box->content()->isDecoded())
        QCoreApplication::processEvents();
    box->resize(viewSize);
    QCoreApplication::processEvents();
    QScrollBar *bar = box->horizontalScrollBar();
    int paints = 0;
    qint64 pixels = 0;
    PaintCounter counter(box->content(), &paints, &pixels);
    // Every step moves the view (forward, then back the same way), so every step repaints.
    const auto perStep = [&](QAbstractSlider::SliderAction forward, QAbstractSlider::SliderAction back, int run, int steps) {
        box->setPositions(0, 0);
        QCoreApplication::processEvents();
        paints = 0;
        pixels = 0;
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMicros();
        for (int i = 0; i < steps; ++i) {
            bar->triggerAction((i / run) % 2 == 0 ? forward : back);
            QCoreApplication::processEvents();
        }
        const Step step { double(timer.nsecsElapsed()) / 1000.0 / steps, (threadCpuMicros() - cpuStart) / steps,
                          double(pixels) / steps };
        if (paints < steps)
            std::fprintf(stderr, "mapframe: only %d paints for %d steps\n", paints, steps);
        return step;
    };
    const Step line = perStep(QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub, 100, 400);
    const Step page = perStep(QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub, 1, 100);
    std::printf("%dx%d line %.1f %.1f %.0f page %.1f %.1f %.0f\n", box->viewport()->width(), box->viewport()->height(),
                line.wallMicros, line.cpuMicros, line.pixels, page.wallMicros, page.cpuMicros, page.pixels);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "program") {
        prepareApplicationEnvironment();
        Application app(argc, argv);
        const auto shown = [](TForm1 &form) { (new FirstFrame(form.Image1))->setParent(&form); };
        if (argc > 2) {
            QFile file(QString::fromLocal8Bit(argv[2]));
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            return runTalvira(app, file.readAll(), shown);
        }
        return runTalvira(app, shown);
    }
    if (argc > 1 && QByteArray(argv[1]) == "timeline") {
        static Timeline timeline;
        timeline.mark("main");
        prepareApplicationEnvironment();
        Application app(argc, argv);
        timeline.mark("application object");
        QFontMetrics(QApplication::font()).height();
        timeline.mark("fonts");
        return runTalvira(app, [](TForm1 &form) {
            timeline.mark("window created and shown");
            timeline.watch(form);
            (new FirstFrame(form.Image1, [] { timeline.mark("first complete frame"); }))->setParent(&form);
        });
    }
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    QWidget form;
    form.resize(808, 569);

    if (mode == "empty") {
        FirstFrame frame(&form);
        form.show();
        return app.exec();
    }
    if (mode == "text") {
        auto *label = new QLabel(QStringLiteral("Введите номера маршрута"), &form);
        FirstFrame frame(label);
        form.show();
        return app.exec();
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapframe map|label|scroll FILE [WxH] | mapframe empty\n");
        return 2;
    }
    if (mode == "label") {
        QImageReader reader(QString::fromLocal8Bit(argv[2]));
        auto *label = new QLabel(&form);
        label->setPixmap(QPixmap::fromImage(reader.read()));
        label->setGeometry(8, 8, 4400, 2637);
        FirstFrame frame(label);
        form.show();
        return app.exec();
    }
    auto picture = loadPicture(argv[2]);
    if (!picture) {
        std::fprintf(stderr, "mapframe: cannot read %s\n", argv[2]);
        return 1;
    }
    ScrollBox *box = createMapView(&form, std::move(*picture));
    if (mode == "scroll") {
        int w = 785, h = 313;
        if (argc > 3)
            std::sscanf(argv[3], "%dx%d", &w, &h);
        return scrollBench(form, box, QSize(w, h));
    }
    FirstFrame frame(box->content());
    form.show();
    return app.exec();
}

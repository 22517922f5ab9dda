/*
 * Qt Test suite for the JPEG decoder and the map view. It checks header parsing and libjpeg error
 * codes, and compares decoding against djpeg output. It then checks that scrolling happens only
 * through scroll bar clicks and thumb releases, that resizing clamps the positions, how the view
 * paints below the picture, and that decoding runs once, at the first paint. The helpers load the
 * pictures and stop the whole run if one is missing or unreadable. Form builds a window holding
 * the map view and a line edit that takes focus first, so the tests can check that focus stays on
 * it.
 */
#include "mapdecoder/jpegpicture.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QSpontaneKeyEvent>
#include <QWindow>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// map.jpg is the program's town map; the others are cut from it at build time.
QString picturePath(const char *name)
{
    // The map comes from a path fixed at build time, and every other picture comes from the test
    // picture folder.
    if (qstrcmp(name, "map.jpg") == 0)
        return QStringLiteral(TALVIRA_MAP_JPEG);
    return QStringLiteral(TESTJPEG_DIR "/") + QLatin1String(name);
}

QByteArray readPicture(const char *name)
{
    QFile file(picturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test picture %s", name);
    return file.readAll();
}

JpegPicture picture(const char *name)
{
    int code = 0;
    // fromData writes the libjpeg error code into code when it fails, and the qFatal message
    // reports that code.
    auto result = JpegPicture::fromData(readPicture(name), &code);
    if (!result)
        qFatal("unreadable test picture %s (JPEG error %d)", name, code);
    return *result;
}

// djpeg decodes with the library defaults too, so its output is an independent reference.
QImage djpegDecode(const char *name, const QStringList &options)
{
    // If djpeg is not on the PATH, an empty path gives a null image, which the caller turns into a
    // skip.
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty())
        return {};
    QProcess process;
    process.start(djpeg, options + QStringList { QStringLiteral("-ppm"), picturePath(name) });
    process.waitForFinished();
    QImage image;
    image.loadFromData(process.readAllStandardOutput(), "PPM");
    // The PPM output is converted to RGB888 so that its rows have the same byte layout as the
    // decoder's converted output.
    return image.convertToFormat(QImage::Format_RGB888);
}

bool rowsEqual(const QImage &a, const QImage &b, int firstRow, int endRow)
{
    // Only width times bytes per pixel is compared, which skips any scanline padding; for RGB888
    // at width 800 that is 2400 bytes. Both images must have the same format and width, and at
    // least endRow rows.
    const qsizetype bytes = qsizetype(a.width()) * (a.depth() / 8);
    for (int y = firstRow; y < endRow; ++y)
        if (memcmp(a.constScanLine(y), b.constScanLine(y), size_t(bytes)) != 0)
            return false;
    return true;
}

bool allBlack(const QImage &image, int firstRow)
{
    for (int y = firstRow; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

QRect barPart(QScrollBar *bar, QStyle::SubControl part)
{
    // The option mirrors the bar's current state, so subControlRect returns where the style
    // actually draws that part. A click at its centre then hits the arrow, the track or the thumb.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // Styles read the horizontal flag from the state as well as the orientation field, so without
    // it a horizontal bar's parts would be laid out as if vertical.
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The main window's part that the map view needs: a form of the stored size with a
// focusable neighbour, the map view in its stored layout.
struct Form
{
    explicit Form(JpegPicture map)
    {
        window.resize(808, 569);
        neighbour = new QLineEdit(&window);
        neighbour->setGeometry(8, 400, 100, 24);
        // createMapView takes ownership of the picture and puts the map view inside the window.
        // The view's content is the ImageControl that draws the map.
        box = createMapView(&window, std::move(map));
        image = box->content();
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        // The line edit takes focus before the window is exposed, so the focus tests can check
        // that the map view never takes it away.
        neighbour->setFocus();
        return QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
    QLineEdit *neighbour = nullptr;
    ScrollBox *box = nullptr;
    ImageControl *image = nullptr;
};

} // namespace

class MapTest : public QObject
{
    Q_OBJECT

private slots:
    void headerGivesSizeAndKeepsBytes();
    void unreadableHeaderGivesLibjpegCode_data();
    void unreadableHeaderGivesLibjpegCode();
    void decodesLikeLibjpegDefaults_data();
    void decodesLikeLibjpegDefaults();
    void fatalErrorInLaterScanLeavesBlack_data();
    void fatalErrorInLaterScanLeavesBlack();
    void corruptBaselineKeepsRowsAboveError();
    void truncatedPictureDecodesWithoutError();

    void startsAtStoredPosition();
    void scrollBarsStepByIncrementAndPage_data();
    void scrollBarsStepByIncrementAndPage();
    void draggedThumbMovesOnlyOnRelease();
    void wheelNeverScrolls_data();
    void wheelNeverScrolls();
    void keysNeverScrollEvenWithFocus();
    void clicksChangeNeitherFocusNorView();
    void resizeClampsPositions_data();
    void resizeClampsPositions();
    void rowsBelowPictureShowWindowColour();
    void decodesAtFirstPaintOnly();
    void decodeErrorReportedOnceAfterPaint();
};

void MapTest::headerGivesSizeAndKeepsBytes()
{
    const QByteArray bytes = readPicture("map.jpg");
    const auto map = JpegPicture::fromData(bytes);
    QVERIFY(map);
    QCOMPARE(map->size(), QSize(4400, 2637));
    QCOMPARE(map->data(), bytes);
}

void MapTest::unreadableHeaderGivesLibjpegCode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("code");
    const QByteArray map = readPicture("map.jpg");
    QTest::newRow("empty data") << QByteArray() << int(JERR_INPUT_EMPTY);
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, no picture here") << int(JERR_NO_SOI);
    QTest::newRow("SOI only") << map.left(2) << int(JERR_NO_IMAGE);
    QByteArray badFrame = map;
    // The SOF0 marker is followed by a two-byte length and then the sample precision byte, which
    // is why the precision sits at sof + 4.
    const qsizetype sof = badFrame.indexOf(QByteArray("\xFF\xC0", 2)); // the map is one baseline scan
    QVERIFY(sof > 0);
    badFrame[sof + 4] = 12; // 12 bits per sample in a file this libjpeg reads as 8-bit only
    QTest::newRow("12-bit frame") << badFrame << int(JERR_BAD_PRECISION);
}

void MapTest::unreadableHeaderGivesLibjpegCode()
{
    QFETCH(QByteArray, data);
    QFETCH(int, code);
    int got = -1;
    QVERIFY(!JpegPicture::fromData(data, &got));
    QCOMPARE(got, code);
}

void MapTest::decodesLikeLibjpegDefaults_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("eightBit");
    QTest::newRow("baseline, full colour") << QByteArray("small.jpg") << false;
    QTest::newRow("progressive, full colour") << QByteArray("small-progressive.jpg") << false;
    QTest::newRow("progressive, 236 colours") << QByteArray("small-progressive.jpg") << true;
    QTest::newRow("shipped map, full colour") << QByteArray("map.jpg") << false;
    QTest::newRow("shipped map, 236 colours") << QByteArray("map.jpg") << true;
}

void MapTest::decodesLikeLibjpegDefaults()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, eightBit);
    // The 236-colour reference uses Floyd-Steinberg dithering, which the decoder's eightBit path
    // must match byte for byte after conversion to RGB.
    const QImage reference = djpegDecode(name, eightBit ? QStringList { "-colors", "236", "-dither", "fs" } : QStringList());
    if (reference.isNull())
        QSKIP("djpeg is not installed");
    const DecodeResult result = picture(name).decode(eightBit);
    QCOMPARE(result.errorCode, 0);
    QCOMPARE(result.image.format(), eightBit ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (eightBit)
        QVERIFY(result.image.colorCount() <= 236 && result.image.colorCount() > 100);
    const QImage rgb = result.image.convertToFormat(QImage::Format_RGB888);
    QCOMPARE(rgb.size(), reference.size());
    QVERIFY(rowsEqual(rgb, reference, 0, rgb.height()));
}

void MapTest::fatalErrorInLaterScanLeavesBlack_data()
{
    QTest::addColumn<bool>("eightBit");
    QTest::newRow("full colour") << false;
    QTest::newRow("236 colours") << true;
}

// The progressive scans are all read before the first row comes out, so nothing is decoded.
void MapTest::fatalErrorInLaterScanLeavesBlack()
{
    QFETCH(bool, eightBit);
    const DecodeResult result = picture("corrupt-scan.jpg").decode(eightBit);
    QCOMPARE(result.errorCode, int(JERR_BAD_PROGRESSION));
    // The decoded image keeps its full 800 by 600 size even though the decode failed.
    QCOMPARE(result.image.size(), QSize(800, 600));
    QVERIFY(allBlack(result.image, 0));
}

void MapTest::corruptBaselineKeepsRowsAboveError()
{
    // Both corrupt pictures are compared against the clean decode of small.jpg. The first 300 rows
    // must match exactly and the rows below must differ, so the rows above the error are kept.
    const QImage clean = picture("small.jpg").decode(false).image;
    const DecodeResult result = picture("corrupt-baseline.jpg").decode(false);
    QCOMPARE(result.errorCode, int(JERR_BAD_LENGTH));
    QVERIFY(rowsEqual(result.image, clean, 0, 300));
    QVERIFY(!rowsEqual(result.image, clean, 300, clean.height()));
}

void MapTest::truncatedPictureDecodesWithoutError()
{
    const QImage clean = picture("small.jpg").decode(false).image;
    const DecodeResult result = picture("truncated.jpg").decode(false);
    // Truncation reports no error code, although the rows below row 300 still differ from the
    // clean picture.
    QCOMPARE(result.errorCode, 0);
    QVERIFY(rowsEqual(result.image, clean, 0, 300));
    QVERIFY(!rowsEqual(result.image, clean, 300, clean.height()));
}

void MapTest::startsAtStoredPosition()
{
    Form form(picture("map.jpg"));
    QVERIFY(form.show());
    // The view opens scrolled to x 1522, y 0. Each sampled viewport pixel must equal the map pixel
    // shifted right by 1522.
    QCOMPARE(form.box->horzPosition(), 1522);
    QCOMPARE(form.box->vertPosition(), 0);
    QVERIFY(form.box->horizontalScrollBar()->isVisible());
    QVERIFY(form.box->verticalScrollBar()->isVisible());
    QCOMPARE(form.box->visibleSize(), form.box->viewport()->size());
    QCOMPARE(form.box->frameWidth(), 2);

    const QImage shot = form.box->viewport()->grab().toImage();
    const QImage &map = form.image->bitmap();
    for (const QPoint at : { QPoint(0, 0), QPoint(400, 150), QPoint(shot.width() - 1, shot.height() - 1) })
        QCOMPARE(QColor(shot.pixel(at)), QColor(map.pixel(at + QPoint(1522, 0))));
    // Setting MAP_SCREENSHOT to a file path saves an image of the whole window there for
    // inspection.
    if (qEnvironmentVariableIsSet("MAP_SCREENSHOT"))
        form.window.grab().save(qEnvironmentVariable("MAP_SCREENSHOT"));
}

void MapTest::scrollBarsStepByIncrementAndPage_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QStyle::SubControl>("part");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::newRow("right arrow") << Qt::Horizontal << QStyle::SC_ScrollBarAddLine << 1 << 0;
    QTest::newRow("left arrow") << Qt::Horizontal << QStyle::SC_ScrollBarSubLine << -1 << 0;
    QTest::newRow("track right of thumb") << Qt::Horizontal << QStyle::SC_ScrollBarAddPage << 0 << 1;
    QTest::newRow("track left of thumb") << Qt::Horizontal << QStyle::SC_ScrollBarSubPage << 0 << -1;
    QTest::newRow("down arrow") << Qt::Vertical << QStyle::SC_ScrollBarAddLine << 1 << 0;
    QTest::newRow("track below thumb") << Qt::Vertical << QStyle::SC_ScrollBarAddPage << 0 << 1;
}

void MapTest::scrollBarsStepByIncrementAndPage()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QStyle::SubControl, part);
    QFETCH(int, lines);
    QFETCH(int, pages);
    Form form(picture("small.jpg"));
    QVERIFY(form.show());
    // Starting away from both edges leaves room to step either way. A right-arrow click is
    // expected to add ScrollBox::increment, and a click on the track to the right of the thumb is
    // expected to add the viewport width.
    form.box->setPositions(1522, 400);
    const bool horz = orientation == Qt::Horizontal;
    QScrollBar *bar = horz ? form.box->horizontalScrollBar() : form.box->verticalScrollBar();
    const int visible = horz ? form.box->viewport()->width() : form.box->viewport()->height();
    const int before = bar->value();

    QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, part).center());

    QCOMPARE(bar->value(), before + lines * ScrollBox::increment + pages * visible);
    // The image control is moved to minus the scroll position, and focus must still be on the
    // neighbour after the click.
    QCOMPARE(form.image->pos(), QPoint(-form.box->horzPosition(), -form.box->vertPosition()));
    QCOMPARE(form.neighbour->hasFocus(), true);
}

void MapTest::draggedThumbMovesOnlyOnRelease()
{
    Form form(picture("small.jpg"));
    QVERIFY(form.show());
    QScrollBar *bar = form.box->horizontalScrollBar();
    const QPoint grip = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // Moving in ten steps of 10 pixels drags the thumb 100 pixels to the right while the button is
    // held.
    for (int dx = 10; dx <= 100; dx += 10)
        QTest::mouseMove(bar, grip + QPoint(dx, 0));
    QVERIFY(bar->sliderPosition() > 1522);
    // During the drag only the slider position moves. The view position and the image offset keep
    // their old values until the release.
    QCOMPARE(form.box->horzPosition(), 1522);
    QCOMPARE(form.image->x(), -1522);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(100, 0));
    QCOMPARE(form.box->horzPosition(), bar->sliderPosition());
    QVERIFY(form.box->horzPosition() > 1522);
    QCOMPARE(form.image->x(), -form.box->horzPosition());
}

void MapTest::wheelNeverScrolls_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("map") << "map";
    QTest::newRow("horizontal scroll bar") << "horizontal";
    QTest::newRow("vertical scroll bar") << "vertical";
}

// The wheel comes in as the window system delivers it: to the window, then to the widget
// under the pointer, and on to its parents while nobody accepts it.
void MapTest::wheelNeverScrolls()
{
    QFETCH(QString, over);
    Form form(picture("small.jpg"));
    QVERIFY(form.show());
    form.box->setPositions(1522, 400);
    QWidget *target = over == "map" ? form.box->viewport()
            : over == "horizontal"  ? form.box->horizontalScrollBar()
                                    : form.box->verticalScrollBar();
    // childAt confirms that the event point lands on the intended widget. Over the map, the image
    // control covering the viewport is the widget found there.
    const QPoint at = target->mapTo(&form.window, target->rect().center());
    QCOMPARE(form.window.childAt(at), over == "map" ? static_cast<QWidget *>(form.image) : target);
    // Negative deltas would scroll down and right. The vertical delta is sent twice, around a
    // horizontal one.
    for (const QPoint delta : { QPoint(0, -120), QPoint(-120, 0), QPoint(0, -120) }) {
        QWheelEvent wheel(at, form.window.mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Marking the event spontaneous and sending it to the QWindow makes Qt dispatch it as real
        // input: to the widget under the pointer, then on to its parents.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(form.window.windowHandle(), &wheel);
    }
    QCOMPARE(form.box->horzPosition(), 1522);
    QCOMPARE(form.box->vertPosition(), 400);
}

void MapTest::keysNeverScrollEvenWithFocus()
{
    Form form(picture("small.jpg"));
    QVERIFY(form.show());
    form.box->setPositions(1522, 400);
    // Focus is given explicitly, so that ignored keys cannot be put down to the box simply lacking
    // focus.
    form.box->setFocus();
    QVERIFY(form.box->hasFocus());
    // Only keys that move one way, so that no two of them could cancel out.
    for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Space })
        QTest::keyClick(form.box, key);
    QCOMPARE(form.box->horzPosition(), 1522);
    QCOMPARE(form.box->vertPosition(), 400);
    QVERIFY(form.box->hasFocus());
}

// Not a tab stop, and a click on the map or on a scroll bar leaves the focus where it was.
void MapTest::clicksChangeNeitherFocusNorView()
{
    Form form(picture("small.jpg"));
    // A second line edit makes Tab cycle between two fields. If the map view were a tab stop,
    // focus would land on it instead of on next.
    auto *next = new QLineEdit(&form.window);
    next->setGeometry(120, 400, 100, 24);
    QVERIFY(form.show());
    QVERIFY(form.neighbour->hasFocus());
    // The point (100, 100) in viewport coordinates is mapped into the image control's own
    // coordinates, because the control is offset by the scroll position.
    QTest::mouseClick(form.image, Qt::LeftButton, {}, form.image->mapFrom(form.box->viewport(), QPoint(100, 100)));
    QTest::mouseClick(form.box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(form.box->horzPosition(), 1522);
    QCOMPARE(form.box->vertPosition(), 0);
    QScrollBar *bar = form.box->verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarAddLine).center());
    QVERIFY(form.neighbour->hasFocus());
    QTest::keyClick(form.neighbour, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Tab);
    QVERIFY(form.neighbour->hasFocus());
}

void MapTest::resizeClampsPositions_data()
{
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<bool>("horzBar");
    QTest::addColumn<bool>("vertBar");
    QTest::newRow("wider and taller") << QSize(1185, 713) << true << true;
    QTest::newRow("wider than the content") << QSize(4600, 313) << false << true;
    QTest::newRow("larger than the content") << QSize(4600, 2800) << false << false;
    // The view's frame is 2 pixels on each side, so 4404 by 2644 leaves exactly 4400 by 2640
    // visible, and no scroll bar is needed.
    QTest::newRow("exactly the content with edge") << QSize(4404, 2644) << false << false;
    QTest::newRow("shrunk to nothing") << QSize(0, 0) << true << true;
}

void MapTest::resizeClampsPositions()
{
    QFETCH(QSize, boxSize);
    QFETCH(bool, horzBar);
    QFETCH(bool, vertBar);
    Form form(picture("small.jpg"));
    form.window.resize(boxSize + QSize(23, 256));
    QVERIFY(form.show());
    // Asking for 1 << 20 clamps both positions to their maximum for the current size, so before
    // holds the largest positions that the resize may need to reduce.
    form.box->setPositions(1 << 20, 1 << 20);
    const QPoint before(form.box->horzPosition(), form.box->vertPosition());
    form.box->resize(boxSize);
    QCoreApplication::processEvents();

    const QSize visible = form.box->visibleSize();
    QCOMPARE(visible, form.box->viewport()->size());
    QCOMPARE(form.box->horizontalScrollBar()->isVisible(), horzBar);
    QCOMPARE(form.box->verticalScrollBar()->isVisible(), vertBar);
    // Each position must drop to the new maximum if it is above it. For example, a visible width
    // of 1181 allows at most 4400 - 1181 = 3219.
    QCOMPARE(form.box->horzPosition(), qMin(before.x(), qMax(0, 4400 - visible.width())));
    QCOMPARE(form.box->vertPosition(), qMin(before.y(), qMax(0, 2640 - visible.height())));
    // When shrunk to nothing, the visible width is 0, yet the page step must stay at least 1.
    QCOMPARE(form.box->horizontalScrollBar()->pageStep(), qMax(1, visible.width()));
    QCOMPARE(form.image->pos(), QPoint(-form.box->horzPosition(), -form.box->vertPosition()));
}

void MapTest::rowsBelowPictureShowWindowColour()
{
    Form form(picture("map.jpg"));
    QVERIFY(form.show());
    form.box->setPositions(0, 1 << 20);
    // The vertical range runs to 2640, three rows past the picture's 2637. At the bottom, the last
    // three viewport rows lie below the picture.
    QCOMPARE(form.box->vertPosition(), 2640 - form.box->viewport()->height());
    for (const QColor colour : { QColor(Qt::yellow), QColor(0x20, 0x60, 0xA0) }) {
        QPalette palette = form.window.palette();
        palette.setColor(QPalette::Window, colour);
        form.window.setPalette(palette);
        const QImage shot = form.box->viewport()->grab().toImage();
        const int h = shot.height();
        // Sampling every seventh column of the three bottom rows must show the palette's Window
        // colour, for two different colours in turn.
        for (int y = h - 3; y < h; ++y)
            for (int x = 0; x < shot.width(); x += 7)
                QCOMPARE(QColor(shot.pixel(x, y)), colour);
        // The row just above them shows the picture's last row, 2636.
        QCOMPARE(QColor(shot.pixel(5, h - 4)), QColor(form.image->bitmap().pixel(5, 2636)));
    }
}

void MapTest::decodesAtFirstPaintOnly()
{
    Form form(picture("map.jpg"));
    QVERIFY(!form.image->isDecoded());
    QVERIFY(form.image->bitmap().isNull());
    QVERIFY(form.show());
    // Showing the window triggers the first paint, and the decode happens there, not when the form
    // is built.
    QVERIFY(form.image->isDecoded());
    const QImage &bitmap = form.image->bitmap();
    QCOMPARE(bitmap.format(), QImage::Format_RGB888);
    // The bitmap holds 4400 × 2637 pixels × 3 bytes = 34,808,400 bytes, so it holds the whole
    // picture, not only the visible part.
    QCOMPARE(bitmap.sizeInBytes(), qsizetype(34'808'400));
    const qint64 key = bitmap.cacheKey();
    const uchar *bits = bitmap.constBits();
    form.box->setPositions(3000, 2000);
    form.box->viewport()->repaint();
    form.window.resize(1200, 900);
    QCoreApplication::processEvents();
    form.image->repaint();
    // The same cache key and pixel pointer after scrolling, resizing and repainting show that the
    // bitmap was neither decoded again nor detached.
    QCOMPARE(form.image->bitmap().cacheKey(), key);
    QCOMPARE(form.image->bitmap().constBits(), bits);
}

void MapTest::decodeErrorReportedOnceAfterPaint()
{
    Form form(picture("corrupt-scan.jpg"));
    QList<int> codes;
    bool calledWhilePainting = false;
    form.image->onDecodeError = [&](int code) {
        codes << code;
        // paintingActive() records whether the callback ever ran inside a paint event.
        calledWhilePainting = calledWhilePainting || form.image->paintingActive();
    };
    QVERIFY(form.show());
    // QTRY_COMPARE keeps processing events until the report arrives, because the error is reported
    // after the paint that triggered the decode.
    QTRY_COMPARE(codes.size(), 1);
    QCOMPARE(codes.first(), int(JERR_BAD_PROGRESSION));
    QVERIFY(!calledWhilePainting);

    form.box->setPositions(0, 0);
    form.image->repaint();
    form.window.grab();
    QTest::qWait(20);
    // Later repaints and grabs must not report the error again, and the failed decode leaves the
    // visible map black.
    QCOMPARE(codes.size(), 1);
    const QImage shot = form.box->viewport()->grab().toImage();
    for (const QPoint at : { QPoint(0, 0), QPoint(300, 200), QPoint(700, 290) })
        QCOMPARE(QColor(shot.pixel(at)), QColor(Qt::black));
}

QTEST_MAIN(MapTest)
#include "tst_map.moc"

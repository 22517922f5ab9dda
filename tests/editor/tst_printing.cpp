// The class set on paper: how many sheets each layout takes, which way each sheet is turned, and
// what a pupil and a teacher see on pages rendered from the PDF.
#include "editorfixture.h"
#include "printfixture.h"

#include "editor/printcommand.h"
#include "editor/printdialog.h"
#include "editor/recentquizzes.h"
#include "support/modalwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

// Prints through a high-resolution PDF printer into file, so each test gets both the sheets
// printQuizSet reports and a PDF that the page helpers can count and render; the tests treat an
// empty result as a failed print.
std::optional<QList<PrintedSheet>> printTo(const QString &file, const QuizTexts &texts, const PrintLayout &layout)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return printQuizSet(printer, texts, editorMap(), layout);
}

// A loop round a block, back to its start; a long route east to west; one north to south.
const QList<int> blockLoop{1, 59, 17, 31, 1};
// layoutsTakeTheirSheets uses this route as the town-wide task that is expected to take a sheet of
// its own; its 13 stops give task 2 thirteen badges on the key.
const QList<int> eastToWest{5, 25, 42, 90, 87, 61, 67, 21, 81, 3, 2, 14, 71};
const QList<int> northToSouth{33, 37, 48, 87};

// Fills task slots 0 to 2; printed maps number tasks from 1, so routes[m.task - 1] below maps a
// printed task back to its slot, and task 2 is the east-to-west route.
QuizTexts threeTasks()
{
    QuizTexts texts;
    texts.questions[0] = QStringLiteral("Обойдите квартал и вернитесь.");
    texts.routes[0] = blockLoop;
    texts.questions[1] = QStringLiteral("По проспекту Мира через весь город.");
    texts.routes[1] = eastToWest;
    texts.questions[2] = QStringLiteral("От вокзала на юг.");
    texts.routes[2] = northToSouth;
    return texts;
}

bool isNumeralRed(QRgb c)
{
    // Red must be strong, green and blue low, and red must lead green by more than 70: (200, 90,
    // 90) passes, while (150, 100, 100) fails on a lead of only 50.
    return qRed(c) > 140 && qGreen(c) < 110 && qBlue(c) < 110 && qRed(c) - qGreen(c) > 70;
}

bool isBadgeBlue(QRgb c)
{
    // Only dark, saturated blue: (30, 60, 200) passes, while (120, 120, 160) fails on red;
    // worksheets must show none of it, and each key badge more than 100 such pixels.
    return qRed(c) < 60 && qGreen(c) < 85 && qBlue(c) > 150;
}

// The height in millimetres of the pixels inside box that ink accepts; 0 for none.
template<typename Ink>
qreal inkHeightMm(const QImage &page, const QRect &box, int dpi, Ink ink)
{
    // top starts above any row and bottom at -1, so a bottom still negative after the scan means
    // no pixel matched.
    int top = INT_MAX, bottom = -1;
    // Clipping to the page keeps scan-line reads inside the image when a box reaches past an edge;
    // a box wholly outside gives an empty rect and no rows.
    const QRect inside = box & page.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Each scan line is read as 32-bit QRgb values, so the rendered page must use a 32-bit
        // format.
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ink(line[x])) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // The height spans the first to the last inked row inclusive, so gaps inside a glyph do not
    // shrink it; at 200 dpi, 24 rows give 24 × 25.4 / 200 ≈ 3.05 mm.
    return bottom < 0 ? 0 : (bottom - top + 1) * 25.4 / dpi;
}

// Counts the pixels inside box, clipped to the page like inkHeightMm, that ink accepts; each bool
// from ink adds 0 or 1.
template<typename Ink>
int inkCount(const QImage &page, const QRect &box, Ink ink)
{
    int n = 0;
    const QRect inside = box & page.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += ink(line[x]);
    }
    return n;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test-only writable locations, including the Documents
        // folder that offeredFilesAreHerQuizsNameInHerFolder expects for a quiz with no folder.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        // Each test starts from empty editor settings, so the layout stored by
        // exportTakesTheLayoutAndRemembersIt cannot carry over into another test.
        editorSettings().clear();
    }

    // Sheets a layout takes: tasks share a sheet as asked, the key follows or goes apart.
    // Sheets a layout takes: tasks share a sheet as asked, a town-wide route that would crowd
    // its numerals in a shared cell gets a sheet of its own, the key follows or goes apart.
    void layoutsTakeTheirSheets_data()
    {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<bool>("townWide");
        QTest::addColumn<int>("perSheet");
        QTest::addColumn<bool>("keyApart");
        QTest::addColumn<int>("worksheetPages");
        QTest::addColumn<int>("keyPages");
        // Sheets round up and the key repeats the worksheet count: nine tasks at two a sheet take
        // five worksheets, and ten tasks at four a sheet take three.
        QTest::newRow("ten tasks, one a sheet, key at the end") << 10 << false << 1 << false << 10 << 10;
        QTest::newRow("ten tasks, two a sheet, key at the end") << 10 << false << 2 << false << 5 << 5;
        QTest::newRow("nine tasks, two a sheet, key apart") << 9 << false << 2 << true << 5 << 5;
        QTest::newRow("ten tasks, four a sheet, key apart") << 10 << false << 4 << true << 3 << 3;
        QTest::newRow("four tasks, four a sheet") << 4 << false << 4 << false << 1 << 1;
        // The town-wide second task breaks up the shared sheet, so the worksheet count rises from
        // one to three, and the key's count rises with it.
        QTest::newRow("four tasks, the second town-wide, four a sheet") << 4 << true << 4 << false << 3 << 3;
    }

    void layoutsTakeTheirSheets()
    {
        QFETCH(int, tasks);
        QFETCH(bool, townWide);
        QFETCH(int, perSheet);
        QFETCH(bool, keyApart);
        QFETCH(int, worksheetPages);
        QFETCH(int, keyPages);
        // Only the second task (k == 1) gets the long route, and only when townWide is set; every
        // other task walks the block.
        QuizTexts texts;
        for (int k = 0; k < tasks; ++k) {
            texts.questions[k] = QStringLiteral("Обойдите квартал.");
            texts.routes[k] = k == 1 && townWide ? eastToWest : blockLoop;
        }
        PrintLayout layout;
        layout.tasksPerSheet = perSheet;
        layout.answerKeyApart = keyApart;
        layout.hints = true;
        QTemporaryDir out;
        QString error;
        // The file name holds Cyrillic letters and a space; error receives the reason when no file
        // list comes back.
        const std::optional<QStringList> files = writeClassSetPdf(out.filePath(QStringLiteral("Маршруты 5А.pdf")), texts, editorMap(), layout, &error);
        QVERIFY2(files, qPrintable(error));
        // With the key apart, the key is a second file and each file's pages are counted alone;
        // otherwise one file holds the worksheets followed by the key.
        QCOMPARE(files->size(), keyApart ? 2 : 1);
        if (keyApart) {
            QCOMPARE(pdfPages(files->at(0)), worksheetPages);
            QCOMPARE(pdfPages(files->at(1)), keyPages);
        } else {
            QCOMPARE(pdfPages(files->at(0)), worksheetPages + keyPages);
        }
    }

    // A long route east to west gets a landscape sheet, one north to south a portrait one.
    void sheetTurnsWithTheRoute()
    {
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("set.pdf"));
        // The default layout is expected to give three worksheets and then three key sheets, the
        // six pages counted below.
        const std::optional<QList<PrintedSheet>> sheets = printTo(pdf, threeTasks(), PrintLayout{});
        QVERIFY(sheets);
        QCOMPARE(pdfPages(pdf), 6);
        // PDF pages count from 1 and sheets from 0, so page 2 and sheets->at(1) both refer to the
        // east-to-west task.
        QVERIFY2(isLandscape(pdf, 2), qPrintable(pdfInfo(pdf, 2)));
        QVERIFY2(!isLandscape(pdf, 3), qPrintable(pdfInfo(pdf, 3)));
        QCOMPARE(sheets->at(1).orientation, QPageLayout::Landscape);
        QCOMPARE(sheets->at(2).orientation, QPageLayout::Portrait);
    }

    // Each worksheet's map holds its route with town around it on every side the map has room
    // for, so the frame does not outline the answer; the answer shows the same part of the map.
    void mapsLeaveTownAroundTheRoute()
    {
        PrintLayout layout;
        layout.tasksPerSheet = 4;
        QTemporaryDir out;
        const std::optional<QList<PrintedSheet>> sheets = printTo(out.filePath(QStringLiteral("set.pdf")), bundledTexts(), layout);
        QVERIFY(sheets);
        const QSize mapSize = editorMap().picture.size();
        const QuizTexts texts = bundledTexts();
        // Holds each task's worksheet map area; the check on key maps relies on key sheets
        // following the worksheets in the list, since a task not yet recorded yields an empty
        // QRect.
        QHash<int, QRect> shown;
        for (const PrintedSheet &sheet : *sheets)
            for (const PrintedMap &m : sheet.maps) {
                if (sheet.answerKey) {
                    QCOMPARE(m.mapArea, shown.value(m.task));
                    continue;
                }
                shown.insert(m.task, m.mapArea);
                QRectF route;
                for (const int n : texts.routes[m.task - 1])
                    route |= QRectF(editorMap().points.points[n].pos, QSizeF(1, 1));
                const QRect a = m.mapArea;
                const QString where = QStringLiteral("task %1: route %2,%3 %4x%5 in %6,%7 %8x%9")
                                          .arg(m.task).arg(route.x()).arg(route.y()).arg(route.width()).arg(route.height())
                                          .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
                // Each side passes by reaching the map's edge or by leaving at least 200 map
                // pixels between route and frame: a route starting at x = 350 needs the area to
                // start at 150 or less.
                QVERIFY2(a.left() == 0 || route.left() - a.left() >= 200, qPrintable(where));
                QVERIFY2(a.top() == 0 || route.top() - a.top() >= 200, qPrintable(where));
                QVERIFY2(a.right() >= mapSize.width() - 1 || a.right() - route.right() >= 200, qPrintable(where));
                QVERIFY2(a.bottom() >= mapSize.height() - 1 || a.bottom() - route.bottom() >= 200, qPrintable(where));
            }
    }

    // On the smallest maps, four to a sheet: every numeral prints at least 3 mm high, in the
    // worksheet and under the answer key's marks; no badge lies over a numeral, each badge shows,
    // the loop's start shows both its first and its last number, and the worksheet shows no route.
    void numeralsPrintLargeAndBadgesBesideThem()
    {
        PrintLayout layout;
        layout.tasksPerSheet = 4;
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("set.pdf"));
        const std::optional<QList<PrintedSheet>> sheets = printTo(pdf, threeTasks(), layout);
        QVERIFY(sheets);
        QCOMPARE(sheets->size(), 6); // the town-wide route on a sheet of its own
        // At 200 dpi one pixel is 0.127 mm, so 3 mm is about 24 rows.
        constexpr int dpi = 200;
        // Red-pixel counts from the worksheet, keyed by task and numeral, compared later against
        // the same numeral on its key.
        QHash<QPair<int, int>, int> worksheetRed;
        for (int page = 1; page <= sheets->size(); ++page) {
            const PrintedSheet &sheet = sheets->at(page - 1);
            const QImage image = renderedPage(pdf, page, dpi);
            QVERIFY(!image.isNull());
            // Pages 1 to 3 must be worksheets and pages 4 to 6 the key.
            QCOMPARE(sheet.answerKey, page > 3);
            for (const PrintedMap &m : sheet.maps) {
                QVERIFY(m.numerals.size() > 5);
                for (const PrintedMark &n : m.numerals) {
                    // The mark's box, in millimetres, grows by 0.3 mm on each side before
                    // conversion, so edge pixels just outside it still count.
                    const QRect box = pixelsOf(n.box.adjusted(-0.3, -0.3, 0.3, 0.3), dpi);
                    const QString what = QStringLiteral("page %1, task %2, numeral %3").arg(page).arg(m.task).arg(n.number);
                    const qreal height = inkHeightMm(image, box, dpi, isNumeralRed);
                    QVERIFY2(height >= smallestNumeralMm, qPrintable(what + QStringLiteral(": %1 mm").arg(height)));
                    // Printed at one size on every map: a badge over it on the key leaves less red.
                    // (A numeral that another one's halo touches is left to the geometry above.)
                    const int red = inkCount(image, box, isNumeralRed);
                    // Overlap is tested against the other numerals' boxes; a touching neighbour
                    // skips only the red comparison and the badge check, since the height check
                    // above has already run.
                    if (std::any_of(m.numerals.begin(), m.numerals.end(), [&](const PrintedMark &k) { return k.number != n.number && k.box.intersects(n.box); }))
                        continue;
                    if (!sheet.answerKey)
                        worksheetRed[{m.task, n.number}] = red;
                    else if (worksheetRed.contains({m.task, n.number}))
                        QVERIFY2(red >= 0.85 * worksheetRed.value({m.task, n.number}),
                                 qPrintable(what + QStringLiteral(": %1 red pixels, %2 on the worksheet, at %3,%4 mm").arg(red).arg(worksheetRed.value({m.task, n.number})).arg(n.box.x()).arg(n.box.y())));
                    for (const PrintedMark &b : m.badges)
                        QVERIFY2(!b.box.intersects(n.box), qPrintable(what + QStringLiteral(" under badge %1").arg(b.number)));
                }
                // A worksheet frame must hold no badge blue at all, which is how the test sees
                // that no route is drawn.
                if (!sheet.answerKey) {
                    QCOMPARE(inkCount(image, pixelsOf(m.frame, dpi), isBadgeBlue), 0);
                    continue;
                }
                // The loop's five entries repeat stop 1 at the end, giving five badges, so the
                // loop's start carries both 1 and 5.
                const QList<int> route = threeTasks().routes[m.task - 1];
                QCOMPARE(m.badges.size(), route.size());
                for (qsizetype i = 0; i < m.badges.size(); ++i) {
                    const PrintedMark &b = m.badges[i];
                    // Badges follow route order and are numbered from 1.
                    QCOMPARE(b.number, int(i + 1));
                    QVERIFY(m.frame.contains(b.box));
                    QVERIFY2(inkCount(image, pixelsOf(b.box, dpi), isBadgeBlue) > 100, qPrintable(QStringLiteral("badge %1").arg(b.number)));
                    // Each badge is checked only against the earlier ones, so each pair is tested
                    // once.
                    for (qsizetype j = 0; j < i; ++j)
                        QVERIFY2(!m.badges[j].box.intersects(b.box), qPrintable(QStringLiteral("badges %1 and %2").arg(j + 1).arg(i + 1)));
                }
            }
        }
    }

    // In greys: no colour left on the page, and the numerals dark and as large as in colour.
    void greysPrintDarkNumerals()
    {
        PrintLayout layout;
        layout.tasksPerSheet = 4;
        layout.colour = false;
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("set.pdf"));
        const std::optional<QList<PrintedSheet>> sheets = printTo(pdf, threeTasks(), layout);
        QVERIFY(sheets);
        constexpr int dpi = 200;
        // Page 4 is sheets->at(3), the first key sheet, so badges and numerals are both on it.
        const QImage image = renderedPage(pdf, 4, dpi);
        QVERIFY(!image.isNull());
        // Coloured means the channels spread by more than 24: (120, 110, 100) spreads 20 and
        // counts as grey, while (120, 100, 90) spreads 30 and counts as colour.
        const auto coloured = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 24; };
        QCOMPARE(inkCount(image, image.rect(), coloured), 0);
        // qGray is Qt's weighted grey level, so numerals must print near black for any rows to
        // count toward their height.
        const auto dark = [](QRgb c) { return qGray(c) < 90; };
        for (const PrintedMap &m : sheets->at(3).maps)
            for (const PrintedMark &n : m.numerals) {
                // Unlike the colour test, the boxes are not widened here.
                const qreal height = inkHeightMm(image, pixelsOf(n.box, dpi), dpi, dark);
                QVERIFY2(height >= smallestNumeralMm, qPrintable(QStringLiteral("numeral %1: %2 mm").arg(n.number).arg(height)));
            }
    }

    void offeredFilesAreHerQuizsNameInHerFolder()
    {
        QTemporaryDir parent;
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("Маршруты 5А"));
        // With a folder, the offered file takes the folder's name, not the quiz title; with no
        // folder, the title goes to Documents.
        QCOMPARE(offeredPdfFile(folder, QStringLiteral("викторина")), folder + QStringLiteral("/Маршруты 5А.pdf"));
        QCOMPARE(offeredPdfFile(QString(), QStringLiteral("викторина")),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("викторина.pdf")));
        // The key's file adds an em dash and the given word before the extension.
        QCOMPARE(answerKeyFile(folder + QStringLiteral("/Маршруты 5А.pdf"), QStringLiteral("ответы")),
                 folder + QStringLiteral("/Маршруты 5А — ответы.pdf"));
    }

    void aMissingFolderIsNamedAsSuch()
    {
        QTemporaryDir parent;
        const QString missing = QDir(parent.path()).filePath(QStringLiteral("нет такой"));
        const QString problem = pdfFileProblem(missing + QStringLiteral("/set.pdf"));
        // The problem names the missing folder in native separators, and a file directly in an
        // existing folder gives an empty text.
        QVERIFY2(problem.contains(QStringLiteral("does not exist")) && problem.contains(QDir::toNativeSeparators(missing)), qPrintable(problem));
        QVERIFY(pdfFileProblem(QDir(parent.path()).filePath(QStringLiteral("set.pdf"))).isEmpty());
        QString error;
        // Writing reports the same text as pdfFileProblem and creates no folder along the way.
        QVERIFY(!writeClassSetPdf(missing + QStringLiteral("/set.pdf"), bundledTexts(), editorMap(), PrintLayout{}, &error));
        QCOMPARE(error, problem);
        QVERIFY(!QFileInfo::exists(missing));
    }

    // The print dialog refuses a file in a folder that is not there, saying so, and stays open.
    void printDialogNamesAMissingFolder()
    {
        QTemporaryDir parent;
        const QString missing = QDir(parent.path()).filePath(QStringLiteral("нет такой"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(missing + QStringLiteral("/set.pdf"));
        QuizPrintDialog dialog(&printer, PrintLayout{});
        QString told;
        bool openAfter = false;
        // The watch is called once for each modal: first the print dialog, then the message box,
        // so seen() must reach 2.
        ModalWatch watch([&](QWidget *modal) {
            if (modal == &dialog) {
                auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
                QVERIFY(file && file->isEnabled());
                // Pressed from the event loop: the watch's own timer does not fire inside its handler.
                QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Return); });
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                told = box->text();
                // Checked while the box is up: the dialog must still be visible behind it.
                openAfter = dialog.isVisible();
                // Deferred like the key press; the dialog is rejected after the box so that exec()
                // returns.
                QTimer::singleShot(0, box, [box, &dialog] {
                    box->accept();
                    dialog.reject();
                });
            }
        });
        dialog.exec();
        QCOMPARE(watch.seen(), 2);
        QVERIFY2(told.contains(QStringLiteral("does not exist")) && told.contains(QDir::toNativeSeparators(missing)), qPrintable(told));
        QVERIFY(openAfter);
        QVERIFY(!QFileInfo::exists(missing));
    }

    // The export asks the layout first, offers her quiz's name in her folder, writes what she
    // chose, and the next export starts from her choice.
    void exportTakesTheLayoutAndRemembersIt()
    {
        QTemporaryDir parent;
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("Маршруты 5А"));
        // Unlike the missing-folder tests, the folder is created first.
        QVERIFY(QDir().mkpath(folder));
        QString offered;
        ModalWatch watch([&](QWidget *modal) {
            if (auto *layout = qobject_cast<PrintLayoutDialog *>(modal)) {
                // Picks the radio labelled &4, ticks the hints box and moves the colour combo one
                // step down, which the expected layout below reads as greys.
                for (QRadioButton *four : layout->findChildren<QRadioButton *>())
                    if (four->text() == QLatin1String("&4"))
                        QTest::mouseClick(four, Qt::LeftButton);
                for (QCheckBox *hints : layout->findChildren<QCheckBox *>())
                    if (hints->text().contains(QLatin1String("hints")))
                        QTest::mouseClick(hints, Qt::LeftButton);
                auto *colours = layout->findChild<QComboBox *>();
                colours->setFocus();
                QTest::keyClick(colours, Qt::Key_Down);
                QTest::keyClick(layout, Qt::Key_Return);
            } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                // The first selected file is what the export offered; Return accepts it unchanged.
                offered = files->selectedFiles().value(0);
                QTest::keyClick(files, Qt::Key_Return);
            }
        });
        QuizTexts texts;
        for (int k = 0; k < 4; ++k) {
            texts.questions[k] = QStringLiteral("Обойдите квартал.");
            // Each task's first hint line sits at k * hintLinesPerTask, one block of lines per
            // task.
            texts.hints[k * hintLinesPerTask] = QStringLiteral("Начните у почты.");
            texts.routes[k] = blockLoop;
        }
        // The watch answers both dialogs; leftOpen() of 0 shows that none was left waiting.
        const QStringList written = exportClassSet(nullptr, texts, editorMap(), folder);
        QCOMPARE(watch.leftOpen(), 0);
        QCOMPARE(offered, folder + QStringLiteral("/Маршруты 5А.pdf"));
        QCOMPARE(written, QStringList{offered});
        // Four tasks at four a sheet with the key at the end: one worksheet and one key page.
        QCOMPARE(pdfPages(offered), 2);
        PrintLayout chosen;
        chosen.tasksPerSheet = 4;
        chosen.hints = true;
        chosen.colour = false;
        // The stored layout matches the choice, and a fresh dialog built from it shows the same,
        // so the next export starts there.
        QCOMPARE(storedPrintLayout(), chosen);
        PrintLayoutDialog again(storedPrintLayout());
        QCOMPARE(again.layout(), chosen);
    }

    void commandLineLayout_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("perSheet");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("keyApart");
        QTest::addColumn<bool>("nameLine");
        QTest::newRow("nothing given") << QStringList{} << 1 << true << false << true;
        QTest::newRow("four a sheet in greys, key apart") << QStringList{"--per-sheet", "4", "--grey", "--key-apart"} << 4 << false << true << true;
        // --colour after --grey wins, so colour stays true; --no-name-line turns the name line
        // off.
        QTest::newRow("the last of a pair wins") << QStringList{"--grey", "--colour", "--no-name-line"} << 1 << true << false << false;
    }

    void commandLineLayout()
    {
        QFETCH(QStringList, arguments);
        QCommandLineParser parser;
        addPrintLayoutOptions(parser);
        // The first entry stands for the program name, which the parser skips.
        QVERIFY(parser.parse(QStringList{"talvira-editor"} + arguments));
        QString error;
        // Options are applied over a default PrintLayout; error holds the reason when they are
        // refused.
        const std::optional<PrintLayout> layout = printLayoutFromOptions(parser, PrintLayout{}, &error);
        QVERIFY2(layout, qPrintable(error));
        QFETCH(int, perSheet);
        QFETCH(bool, colour);
        QFETCH(bool, keyApart);
        QFETCH(bool, nameLine);
        QCOMPARE(layout->tasksPerSheet, perSheet);
        QCOMPARE(layout->colour, colour);
        QCOMPARE(layout->answerKeyApart, keyApart);
        QCOMPARE(layout->nameLine, nameLine);
    }

    void commandLineRefusesOtherSheetCounts()
    {
        QCommandLineParser parser;
        addPrintLayoutOptions(parser);
        // 3 parses as a value, but the layout refuses it, since only 1, 2 or 4 per sheet are
        // allowed.
        QVERIFY(parser.parse({"talvira-editor", "--per-sheet", "3"}));
        QString error;
        QVERIFY(!printLayoutFromOptions(parser, PrintLayout{}, &error));
        QVERIFY2(error.contains(QStringLiteral("1, 2 or 4")), qPrintable(error));
    }
};

// Creates the application and runs the private slots, with initTestCase first and init before each
// test.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

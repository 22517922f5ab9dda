// Types 10,000 digits, Enters and Tabs into the route row through QTest::keyClick and prints the
// cost of one key press, beside a plain QLineEdit fed the same keys in the same run.
// The row's key press also runs the filter and, for Enter, a move of the editor.

#include "app/routerow.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

constexpr int KeyCount = 10000;

// Three keys a cell: "1", "2" and Enter, which leaves the caret after the next cell's text,
// or, every other pass along the row, Tab, which selects it, so cell texts stay short.
// After the last cell Ctrl+Home starts again.
void typeKey(int i, bool painting, bool tabs)
{
    QWidget *target = QApplication::focusWidget();
    const int step = i % 46;
    const bool tabPass = tabs && (i / 46) % 2 == 1;
    if (step == 45)
        QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier);
    else if (step % 3 == 2)
        QTest::keyClick(target, tabPass ? Qt::Key_Tab : Qt::Key_Return);
    else
        QTest::keyClick(target, char('1' + step % 3));
    if (painting)
        QApplication::processEvents();
}

double microsecondsPerKey(QWidget *focus, bool painting, bool tabs)
{
    focus->setFocus();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < KeyCount; ++i)
        typeKey(i, painting, tabs);
    return timer.nsecsElapsed() / 1000.0 / KeyCount;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget window;
    window.resize(620, 80);
    // The window's own row and key filter: Enter moves right; Ctrl+Home goes back once the row is full.
    StringGrid *grid = createRouteRow(&window);
    grid->setGeometry(8, 8, 593, 25);
    auto *reference = new QLineEdit(&window);
    reference->setGeometry(8, 40, 35, 21);
    // Enter empties the reference, so it edits texts as short as the row's cells.
    QObject::connect(reference, &QLineEdit::returnPressed, reference, &QLineEdit::clear);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    grid->setFocus();
    QApplication::processEvents();

    for (bool painting : {false, true}) {
        reference->clear();
        const double lineEdit = microsecondsPerKey(reference, painting, false);
        const double row = microsecondsPerKey(grid->inplaceEditor(), painting, true);
        std::printf("%-28s row %7.1f us/key   QLineEdit %7.1f us/key   ratio %.2f\n",
                    painting ? "key press with repaint:" : "key press handling:", row, lineEdit,
                    row / lineEdit);
    }
    return 0;
}

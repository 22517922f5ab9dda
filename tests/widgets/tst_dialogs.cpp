/*
 * Tests the error boxes and the information dialog through a ModalWatch callback that receives the
 * modal widget, records what it shows and closes it. The recorded values are compared after the
 * showing call returns. leftOpen must then be zero, and the TwoButtons window that was active must
 * get back its activation with focus on the hint button. The hint-text tests render MessageText on
 * its own and count its lines with inkBands and the font height.
 */
#include "inkbands.h"
#include "twobuttons.h"
#include "support/modalwatch.h"
#include "widgets/errorbox.h"
#include "widgets/messagedialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <functional>

namespace {

QImage rendered(const QString &text, int wrapWidth)
{
    MessageText widget(text, wrapWidth);
    // Uses the font QApplication keeps for QMessageBox, the same font whose metrics the tests
    // compare against.
    widget.setFont(QApplication::font("QMessageBox"));
    widget.resize(widget.sizeHint());
    return widget.grab().toImage();
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_buttons = std::make_unique<TwoButtons>();
        m_window = m_buttons->window.get();
        m_first = m_buttons->first;
        m_hint = m_buttons->hint;
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // Focus starts on the hint button, so the tests can check that it returns there after a
        // dialog closes.
        m_hint->setFocus();
    }

    void errorBoxShowsPlainTextWithStopIconAndOk()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        Qt::TextFormat format = Qt::AutoText;
        Qt::WindowModality modality = Qt::NonModal;
        int buttons = 0;
        QScreen *screen = nullptr;
        // Locals are captured by reference in the callback and compared only after showErrorBox
        // returns.
        ModalWatch watch([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            modality = box->windowModality();
            buttons = int(box->buttons().size());
            screen = box->screen();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Markup in the message must stay literal: the format is PlainText and the text comes back
        // unchanged.
        showErrorBox("Talvira", "<b>File not found</b>.");
        QCOMPARE(watch.leftOpen(), 0);
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(title, QStringLiteral("Talvira"));
        QCOMPARE(text, QStringLiteral("<b>File not found</b>."));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(buttons, 1);
        // The box must open on the same screen as the window that was active.
        QCOMPARE(screen, m_window->screen());

        // The window that was active is active again, with its focus where it was.
        QTRY_COMPARE(QApplication::activeWindow(), m_window);
        QCOMPARE(QApplication::focusWidget(), m_hint);
    }

    void errorBoxLetsAHeldButtonUpWithoutAClick()
    {
        int clicks = 0;
        connect(m_first, &QPushButton::clicked, [&] { ++clicks; });
        // The button is held down before the box appears. The box must release it, so the later
        // mouseRelease gives no click.
        QTest::mousePress(m_first, Qt::LeftButton);
        QVERIFY(m_first->isDown());
        // Clicks OK directly, closing the box without any key event.
        ModalWatch watch([](QWidget *modal) { static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click(); });
        showErrorBox("Talvira", "JPEG error #42.");
        QCOMPARE(watch.leftOpen(), 0);
        QVERIFY(!m_first->isDown());
        QTest::mouseRelease(m_first, Qt::LeftButton);
        QCOMPARE(clicks, 0);
    }

    void fatalStartupBoxIsTitledApplicationError()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        ModalWatch watch([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // The two-line message, joined by \n, must come back unchanged; Escape closes this box.
        showFatalStartupBox("Exception EJPEG in module talvira at 00401000.\nJPEG error #1.");
        QCOMPARE(watch.leftOpen(), 0);
        QCOMPARE(title, QStringLiteral("Application Error"));
        QCOMPARE(text, QStringLiteral("Exception EJPEG in module talvira at 00401000.\nJPEG error #1."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
    }

    void hintDialogCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("keypad Enter") << "keypad Enter";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("click on OK") << "click";
        QTest::newRow("close box") << "close";
        // As the hand-over of the activation does where the compositor refuses it.
        QTest::newRow("Enter, after it was shown anew") << "anew";
    }
    void hintDialogCloses()
    {
        QFETCH(QString, how);
        QString title;
        QString okText;
        QPoint centre;
        int answers = 0;
        ModalWatch watch([&](QWidget *modal) {
            auto *dialog = qobject_cast<MessageDialog *>(modal);
            QVERIFY(dialog);
            // Counts finished emissions; every way of closing must produce exactly one.
            connect(dialog, &QDialog::finished, [&answers] { ++answers; });
            title = dialog->windowTitle();
            okText = dialog->okButton()->text();
            centre = dialog->frameGeometry().center();
            if (how == "Enter")
                QTest::keyClick(dialog, Qt::Key_Return);
            else if (how == "keypad Enter")
                QTest::keyClick(dialog, Qt::Key_Enter, Qt::KeypadModifier);
            else if (how == "Esc")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (how == "click")
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            else if (how == "anew") {
                // Hiding it must not end the dialog: Enter, in its own loop, does.
                dialog->hide();
                dialog->show();
                // The 50 ms delay lets the reshown dialog take its show before Return arrives.
                QTimer::singleShot(50, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Return); });
            } else
                dialog->close();
        });
        // The window is moved to the top-left corner, yet the dialog is still expected within 2 px
        // of the centre of the screen's available area.
        m_window->move(0, 0);
        // The lines are separated by bare CR characters.
        MessageDialog::showInformation(m_window, "first\rsecond\rthird\rfourth");
        QCOMPARE(watch.leftOpen(), 0);
        QCOMPARE(answers, 1);
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(okText, QStringLiteral("OK"));
        const QPoint screenCentre = m_window->screen()->availableGeometry().center();
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(centre.x()).arg(centre.y()).arg(screenCentre.x()).arg(screenCentre.y())));
        QTRY_COMPARE(QApplication::activeWindow(), m_window);
        QCOMPARE(QApplication::focusWidget(), m_hint);
    }

    void hintTextLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("lines");
        // bands counts groups of inked rows; lines counts text rows, including empty ones, and is
        // checked through the image height.
        QTest::newRow("four lines split by CR") << "Go north\rturn left\rcross the bridge\rstop" << 4 << 4;
        QTest::newRow("CR LF and LF split too") << "one\r\ntwo\nthree\rfour" << 4 << 4;
        // Splits into "one", "", "three" and "": four line heights but only two bands of ink,
        // because the trailing CR still adds an empty last line.
        QTest::newRow("empty lines keep their place") << "one\r\rthree\r" << 2 << 4;
        QTest::newRow("60 characters stay on one line")
                << "Пройдите по улице Ленина до моста и поверните направо у кафе" << 1 << 1;
        QTest::newRow("a line wider than half the screen wraps")
                << "Пройдите по улице Ленина до моста, поверните направо у кафе, затем идите "
                   "вдоль реки до самой пристани и ещё дальше, к старому маяку на мысу" << 2 << 2;
    }
    void hintTextLines()
    {
        QFETCH(QString, text);
        QFETCH(int, bands);
        QFETCH(int, lines);
        const int wrapWidth = MessageDialog::wrapWidthFor(m_window);
        // The wrap width for this window is expected to be 512 px, the width the data rows are
        // sized for.
        QCOMPARE(wrapWidth, 512);
        const QImage image = rendered(text, wrapWidth);
        // The background is sampled from the bottom-right pixel, which must stay free of ink for
        // the count to hold.
        QCOMPARE(inkBands(image, image.pixelColor(image.width() - 1, image.height() - 1)), bands);
        const QFontMetrics fm(QApplication::font("QMessageBox"));
        // The height must be exactly lines times the font height; a CR LF counted as two breaks
        // would add a line.
        QCOMPARE(image.height(), lines * fm.height());
        QVERIFY(image.width() <= wrapWidth);
    }

    void hintTextAmpersands()
    {
        const int wide = 512;
        // A single & underlines the next character: same size as "AB", different pixels.
        const QImage underlined = rendered("A&B", wide);
        const QImage plain = rendered("AB", wide);
        QCOMPARE(underlined.size(), plain.size());
        QVERIFY(underlined != plain);
        const QFontMetrics fm(QApplication::font("QMessageBox"));
        // && shows one ampersand, so the width equals that of "A&B" drawn literally.
        QCOMPARE(rendered("A&&B", wide).width(), fm.horizontalAdvance("A&B"));
        // A tab must come out wider than four spaces.
        QVERIFY(rendered("a\tb", wide).width() > fm.horizontalAdvance("a    b"));
    }

private:
    std::unique_ptr<TwoButtons> m_buttons;
    QWidget *m_window = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_hint = nullptr;
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"

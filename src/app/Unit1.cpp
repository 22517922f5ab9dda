/*
 * Builds the quiz's main window from the stored design, scaled to the screen's dpi, and runs the
 * quiz on it. The constructor measures the screen once into a ScreenLayout, creates the map view,
 * labels, route row and buttons from the design, then binds the handlers and sizes the window. The
 * first activation releases the map's decoding and loads QuizState; after that the button handlers
 * read and change QuizState. BitBtn3Click shows the next task, BitBtn4Click checks the entered
 * route and BitBtn1Click shows the task's hint. Clicks and the first activation run through
 * runHandler.
 */
#include "app/Unit1.h"

#include "app/application.h"
#include "design/layoutscale.h"
#include "mapdecoder/jpegerror.h"
#include "mapdecoder/jpegpicture.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"
#include "quiz/cp1251.h"
#include "quiz/loader.h"
#include "quiz/quizrules.h"
#include "quiz/routekeys.h"
#include "quiz/routereading.h"
#include "quiz/runtimeerror.h"
#include "widgets/anchors.h"
#include "widgets/announcement.h"
#include "widgets/bitbtn.h"
#include "widgets/focusorder.h"
#include "widgets/introducecontrols.h"
#include "widgets/label.h"
#include "widgets/messagedialog.h"
#include "widgets/stringgrid.h"
#include "widgets/tooltips.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include <limits>

// Set by the constructor. The destructor clears it only while it still points at that window, so
// destroying an older form leaves a newer one's pointer in place.
TForm1 *Form1 = nullptr;

namespace {

const QColor clYellow(255, 255, 0);
// The activation comes some 15 ms after the first paint on X11, with or without a window manager.
constexpr int decodingWaitsForActivation = 1000;

QColor clBtnFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QString windowCaption()
{
    return QStringLiteral("Тальвира") + QString(36, u' ') + QStringLiteral("Берестань");
}

int screenDpi(const QWidget *widget)
{
    // A widget not yet placed may have no screen of its own. The fallback is the primary screen
    // and, with no screen at all, the design's dpi.
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : WindowDesign::dpi;
}

struct LabelBinding
{
    // A pointer to a TForm1 field paired with its design entry, so one loop can create every label
    // and store it in its own field.
    Label *TForm1::*member;
    const WindowDesign::Control *design;
};

struct ButtonBinding
{
    BitBtn *TForm1::*member;
    const WindowDesign::Control *design;
};

const LabelBinding labels[] = {
    {&TForm1::Label1, &WindowDesign::Label1}, {&TForm1::Label2, &WindowDesign::Label2},
    {&TForm1::Label3, &WindowDesign::Label3}, {&TForm1::Label4, &WindowDesign::Label4},
    {&TForm1::Label5, &WindowDesign::Label5}, {&TForm1::Label6, &WindowDesign::Label6},
    {&TForm1::Label7, &WindowDesign::Label7}, {&TForm1::Label8, &WindowDesign::Label8},
};

// The loop creates the buttons in this order, not in the order of their numbers.
const ButtonBinding buttons[] = {
    {&TForm1::BitBtn2, &WindowDesign::BitBtn2}, {&TForm1::BitBtn3, &WindowDesign::BitBtn3},
    {&TForm1::BitBtn1, &WindowDesign::BitBtn1}, {&TForm1::BitBtn4, &WindowDesign::BitBtn4},
};

} // namespace

TForm1::TForm1(const JpegPicture &map, QWidget *parent) : QWidget(parent)
{
    // Set first, so that Form1 already points at this window while the constructor builds it.
    Form1 = this;
    setWindowTitle(windowCaption());
    setPalette([] {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, clBtnFace());
        return p;
    }());
    // Measured once; each control's bounds and fonts and the window's own sizes all come from this
    // one layout.
    const ScreenLayout onScreen(screenDpi(this));
    createControls(map, onScreen);
    bindHandlers();
    // Kept for showCentred and fitFrame, which both work with the size that includes the frame.
    m_outerSize = onScreen.outerSize();
    resize(onScreen.clientSize());
    // Called after the resize, so the anchors record the controls where they stand in the start-up
    // client size.
    m_anchors->record();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createControls(const JpegPicture &map, const ScreenLayout &onScreen)
{
    setFont(onScreen.windowFont());
    createMapView(map, onScreen);
    createLabels(onScreen);
    createRowAndButtons(onScreen);
    anchorControls();
    describeForScreenReaders();
    arrangeFocus();
}

void TForm1::createMapView(const JpegPicture &map, const ScreenLayout &onScreen)
{
    std::function<QRect(const QRect &)> scaled;
    // When the scale changes nothing, an empty function is passed instead.
    if (!onScreen.scale().isIdentity())
        scaled = [&onScreen](const QRect &design) { return onScreen.bounds(design); };
    // The leading :: calls the free function of that name and not this member, which would call
    // itself.
    ScrollBox1 = ::createMapView(this, map, scaled);
    Image1 = ScrollBox1->content();
    // The picture is decoded at the first paint after FormActivate, as the loader comes first.
    Image1->holdDecoding();
}

// A label sizes itself to its caption in its font, keeping the stored left and top edges.
void TForm1::createLabels(const ScreenLayout &onScreen)
{
    for (const LabelBinding &binding : labels) {
        const WindowDesign::Control &design = *binding.design;
        Label *label = new Label(this);
        // Stores the new label in its named field (Label1 to Label8), where the rest of the form
        // finds it.
        this->*binding.member = label;
        label->setObjectName(QString::fromLatin1(design.name));
        if (design.font) {
            label->setFont(onScreen.font(*design.font));
            // A colour of 0 means the font brings no colour of its own, and the label keeps its
            // default text colour.
            if (design.font->colour)
                label->setTextColor(QColor::fromRgb(design.font->colour));
        }
        label->move(onScreen.bounds(design.bounds).topLeft());
        label->setCaption(QString::fromUtf8(design.caption));
        label->setVisible(design.visible);
    }
    // Set after the loop because Label2 exists only once its binding has run.
    enableToolTip(Label2, QStringLiteral("Переход Enter или Tab"));
}

void TForm1::createRowAndButtons(const ScreenLayout &onScreen)
{
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QString::fromLatin1(WindowDesign::StringGrid1.name));
    StringGrid1->setFont(onScreen.font(*WindowDesign::StringGrid1.font));
    StringGrid1->setGeometry(onScreen.bounds(WindowDesign::StringGrid1.bounds));
    enableToolTip(StringGrid1, QStringLiteral("Переход - Enter  или Tab"));

    for (const ButtonBinding &binding : buttons) {
        const WindowDesign::Control &design = *binding.design;
        BitBtn *button = new BitBtn(this);
        this->*binding.member = button;
        button->setObjectName(QString::fromLatin1(design.name));
        button->setFont(onScreen.font(*design.font));
        button->setText(QString::fromUtf8(design.caption));
        button->setGlyph(QImage(QString::fromLatin1(design.glyph)));
        button->setGeometry(onScreen.bounds(design.bounds));
        button->setVisible(design.visible);
    }
    enableToolTip(BitBtn2, QStringLiteral("Удалить  все числа"));
}

void TForm1::anchorControls()
{
    m_anchors = new AnchorLayout(this);
    // The map's scroll box is anchored on all sides and every other control on its right and
    // bottom sides, so a resize changes the map's size and moves the block beneath it.
    m_anchors->addControl(ScrollBox1, AnchorLayout::AllSides);
    const QList<QWidget *> block{Label1, Label2, Label3, Label4, Label5, Label6, Label7,
                                 Label8, StringGrid1, BitBtn2, BitBtn3, BitBtn1, BitBtn4};
    for (QWidget *control : block)
        m_anchors->addControl(control, AnchorLayout::RightBottom);
}

void TForm1::arrangeFocus()
{
    // Qt's tab chain runs through the route row and the four buttons. FocusOrder is also given the
    // scroll box so the map can take focus.
    setTabOrder(StringGrid1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn4);
    (new FocusOrder(this))->setControls({ScrollBox1, StringGrid1, BitBtn2, BitBtn3, BitBtn1, BitBtn4});
    // Typing starts in the route row.
    StringGrid1->setFocus();
}

// Names and descriptions a screen reader announces; the buttons speak by their captions.
void TForm1::describeForScreenReaders()
{
    setAccessibleName(QStringLiteral("Тальвира"));
    setAccessibleDescription(QStringLiteral("Викторина маршрутов по карте города Берестань"));
    ScrollBox1->setAccessibleName(QStringLiteral("Карта города"));
    ScrollBox1->setAccessibleDescription(QStringLiteral("Карта Берестани с номерами пунктов маршрутов"));
    Image1->setAccessibleName(QStringLiteral("Карта города Берестань"));
    Image1->setAccessibleDescription(QStringLiteral("Улицы, перекрёстки и здания с красными номерами пунктов"));
    // Label1 and Label6, always empty, stay unnamed: a screen reader passes over them.
    const struct { Label *label; const char *name; const char *description; } labels[] = {
        {Label2, "Указание", "Как вводить маршрут"},
        {Label3, "Текст задачи", "Путь, который нужно найти на карте"},
        {Label4, "Попробуйте ещё раз", "Ответ неверен"},
        {Label5, "Звание", "Достигнутое звание"},
        {Label7, "навигационной службы", "Продолжение звания"},
        {Label8, "Отлично", "Ответ верен"},
    };
    for (const auto &entry : labels) {
        entry.label->setAccessibleName(QString::fromUtf8(entry.name));
        entry.label->setAccessibleDescription(QString::fromUtf8(entry.description));
    }
    const struct { BitBtn *button; const char *description; } buttons[] = {
        {BitBtn2, "Удалить все числа маршрута"},
        {BitBtn3, "Получить следующую задачу"},
        {BitBtn1, "Показать подсказку к задаче"},
        {BitBtn4, "Проверить введённый маршрут"},
    };
    for (const auto &entry : buttons) {
        // The name is the button's caption, so this must run after createRowAndButtons has set the
        // text, as createControls orders it.
        entry.button->setAccessibleName(entry.button->text());
        entry.button->setAccessibleDescription(QString::fromUtf8(entry.description));
    }
    introduceControlsAsTheyAppear(this);
}

void TForm1::bindHandlers()
{
    // The key is passed by reference, so StringGrid1KeyPress can change or swallow what the grid
    // receives.
    StringGrid1->OnKeyPress = [this](QObject *sender, char &key) { StringGrid1KeyPress(sender, key); };
    const struct { BitBtn *button; void (TForm1::*handler)(QObject *); } clicks[] = {
        {BitBtn4, &TForm1::BitBtn4Click},
        {BitBtn2, &TForm1::BitBtn2Click},
        {BitBtn3, &TForm1::BitBtn3Click},
        {BitBtn1, &TForm1::BitBtn1Click},
    };
    for (const auto &click : clicks) {
        // Each entry is captured by value, so the lambda keeps its button and handler after the
        // local array is gone.
        connect(click.button, &QPushButton::clicked, this,
                [this, click] { runHandler([this, click] { (this->*click.handler)(click.button); }); });
    }
    // A failed decode is shown through the application's runtime error box instead of being
    // thrown.
    Image1->onDecodeError = [](int code) { showRuntimeError(JpegError(code)); };
}

void TForm1::showCentred()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The outer size includes the frame. Any excess is clamped to 0, so a window larger than the
    // screen starts at the screen's top-left. For example, a 1920-pixel-wide screen and an
    // 800-pixel outer width give x = 560.
    const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), m_outerSize);
    move(area.x() + qMax(0, (area.width() - m_outerSize.width()) / 2),
         area.y() + qMax(0, (area.height() - m_outerSize.height()) / 2));
    show();
    // Without a window manager nothing activates the window, and the WindowActivate branch of
    // event depends on activation.
    activateWindow();
}

// The quiz data is loaded when the window first becomes active, exactly once a run: neither a
// modal dialog closing, nor an error box, nor a switch between programs loads it again.
bool TForm1::event(QEvent *event)
{
    // The base handler runs first and its result is returned unchanged; the cases below only add
    // to it.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // A window manager may give the window no activation: the map is shown all the same.
        if (Image1->isDecodingHeld())
            QTimer::singleShot(decodingWaitsForActivation, Image1, &ImageControl::releaseDecoding);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        fitFrame();
        break;
    case QEvent::WindowActivate:
        fitFrame();
        if (m_activationCount == 0) {
            // The count rises before the handler runs, so an activation that comes while the
            // handler's error box is open or after it closes does not load the quiz again.
            ++m_activationCount;
            // The paint this asks for comes after the handler, and inside an error box it shows.
            Image1->releaseDecoding();
            runHandler([this] { FormActivate(this); });
        }
        break;
    default:
        break;
    }
    return handled;
}

// A window manager that tells the size of its frame gets the stored outer size, the client area
// taking what remains; without one the client area keeps the size the design's frame left. This
// is done once, as soon as the frame is known, so that it never undoes the user's resizing.
void TForm1::fitFrame()
{
    // A maximised, minimised or full-screen window is left alone, and so is a window whose frame
    // has already been fitted.
    if (m_frameFitted || windowState() != Qt::WindowNoState)
        return;
    const QRect client = geometry();
    const QRect outer = frameGeometry();
    // Equal geometries mean no frame is known yet; the next Move, Resize or activation tries
    // again.
    if (outer == client)
        return;
    m_frameFitted = true;
    // For example, a stored outer size of 800×540 with a frame adding 8×30 gives a client area of
    // 792×510.
    resize(m_outerSize - (outer.size() - client.size()));
}

void TForm1::setWindowColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void TForm1::FormActivate(QObject *)
{
    // A load failure is thrown as InOutError, which ends the handler and is shown as an error.
    if (const std::optional<IoError> error = loadQuiz(QuizState))
        throw InOutError(error->code, error->message);
}

void TForm1::StringGrid1KeyPress(QObject *, char &Key)
{
    // The column index and the last column's index are passed so the filter knows where entry
    // stands. When it returns true, entry moves on one cell.
    if (filterRouteKey(Key, StringGrid1->col(), StringGrid::ColCount - 1))
        StringGrid1->setCol(StringGrid1->col() + 1);
}

void TForm1::BitBtn2Click(QObject *)
{
    // EnteredRoute is indexed from 1 and the grid's cells from 0, so cell n − 1 pairs with
    // EnteredRoute[n].
    for (int n = 1; n <= StringGrid::ColCount; ++n) {
        StringGrid1->setCell(n - 1, QString());
        QuizState.EnteredRoute[n] = 0;
    }
}

void TForm1::BitBtn3Click(QObject *)
{
    BitBtn1->show();
    BitBtn4->show();
    BitBtn2->show();
    Label8->hide();
    setWindowColour(clBtnFace());
    StringGrid1->setFocus();
    // Tasks run from 1 to 10. The next task's text is shown and announced, and its answer becomes
    // the current one. Moving from task 10 to 11 queues the close instead.
    ++QuizState.TaskNo;
    if (QuizState.TaskNo >= 1 && QuizState.TaskNo <= 10) {
        Label3->setCaption(displayText(QuizState.Questions[QuizState.TaskNo]));
        announceWithFocus(this, Label3->shownText());
        QuizState.CurrentAnswer = QuizState.AnswerTable[QuizState.TaskNo];
    }
    // The window closes once this handler and the messages queued before have run.
    if (QuizState.TaskNo > 10)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    // Stays hidden until a correct answer shows it again.
    BitBtn3->hide();
}

void TForm1::BitBtn4Click(QObject *Sender)
{
    std::array<QString, StringGrid::ColCount> cells;
    for (int col = 0; col < StringGrid::ColCount; ++col)
        cells[col] = StringGrid1->cell(col);
    // A cell that cannot be read ends the check with a ConvertError, and no answer is judged.
    if (const std::optional<QString> error = readRoute(cells, QuizState.EnteredRoute))
        throw ConvertError(*error);

    if (routesMatch(QuizState.EnteredRoute, QuizState.CurrentAnswer)) {
        Label8->setCaption(QStringLiteral("Отлично !"));
        setWindowColour(clYellow);
        Label4->hide();
        Label8->show();
        // Capped so the increment can never overflow.
        if (QuizState.RankNo < std::numeric_limits<std::int32_t>::max())
            ++QuizState.RankNo;
        Label5->setCaption(fromCp1251(rankText(QuizState, QuizState.RankNo)));
        Label5->show();
        BitBtn3->show();
        Label7->show();
        announce(this, QStringList{Label8->shownText(), Label5->shownText(), Label7->shownText()}.join(u' '));
    } else {
        Label4->setCaption(QStringLiteral("Попробуйте ещё раз !"));
        Label8->hide();
        Label4->show();
        // BitBtn3Click adds 1 again, so the same task is shown once more: task 3 goes to 2 and
        // back to 3. The task's text is announced first, then the retry message.
        --QuizState.TaskNo;
        BitBtn3Click(Sender);
        announceWithFocus(this, Label4->shownText());
    }
}

void TForm1::BitBtn1Click(QObject *)
{
    // The hint is for the current TaskNo.
    MessageDialog::showInformation(this, fromCp1251(hintText(QuizState, QuizState.TaskNo)));
}

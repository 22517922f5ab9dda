#include "app/Unit1.h"

#include "app/application.h"
#include "app/builtinpicture.h"
#include "app/byear.h"
#include "app/jpegruntimeerror.h"
#include "app/routerow.h"
#include "design/layoutscale.h"
#include "mapdecoder/jpegpicture.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapview.h"
#include "mapview/scrollbox.h"
#include "text/cp1251.h"
#include "quiz/loader.h"
#include "quiz/quizrules.h"
#include "quiz/quizdimensions.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

const QColor clYellow(255, 255, 0);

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
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : WindowDesign::dpi;
}

using WindowDesign::Control;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// What every control takes from its row; the map view's builder places its own two.
void describe(QWidget *widget, const Control &row)
{
    widget->setObjectName(QString::fromLatin1(row.name));
    if (row.accessibleName)
        widget->setAccessibleName(text(row.accessibleName));
    if (row.accessibleDescription)
        widget->setAccessibleDescription(text(row.accessibleDescription));
    if (row.toolTip)
        enableToolTip(widget, text(row.toolTip));
}

// A label sizes itself to its caption in its font, keeping the stored left and top edges.
void configure(Label *label, const Control &row, const ScreenLayout &onScreen)
{
    if (row.font) {
        label->setFont(onScreen.font(*row.font));
        if (row.font->colour)
            label->setTextColor(QColor::fromRgb(row.font->colour));
    }
    label->move(onScreen.bounds(row.bounds).topLeft());
    label->setCaption(text(row.caption));
}

void configure(StringGrid *grid, const Control &row, const ScreenLayout &onScreen)
{
    grid->setFont(onScreen.font(*row.font));
    grid->setGeometry(onScreen.bounds(row.bounds));
    grid->setCellSize(onScreen.routeCellSize());
}

// A button without a name of its own speaks by its caption.
void configure(BitBtn *button, const Control &row, const ScreenLayout &onScreen)
{
    button->setFont(onScreen.font(*row.font));
    button->setText(text(row.caption));
    button->setGlyph(readBuiltInPicture(QString::fromLatin1(row.glyph)));
    button->setGeometry(onScreen.bounds(row.bounds));
    if (!row.accessibleName)
        button->setAccessibleName(button->text());
}

template <typename T>
T *make(QWidget *window)
{
    return new T(window);
}

template <>
StringGrid *make<StringGrid>(QWidget *window)
{
    return createRouteRow(window, [window](QObject *sender, char &key) {
        static_cast<TForm1 *>(window)->StringGrid1KeyPress(sender, key);
    });
}

// LeftTop controls stay where they are and need no anchoring.
AnchorLayout::Anchors anchorsOf(WindowDesign::Anchors anchors)
{
    return anchors == WindowDesign::Anchors::AllSides ? AnchorLayout::AllSides : AnchorLayout::RightBottom;
}

} // namespace

template <typename T>
T *TForm1::create(const char *name)
{
    const Control &row = WindowDesign::control(name);
    T *widget = make<T>(this);
    describe(widget, row);
    configure(widget, row, m_onScreen);
    widget->setVisible(row.visible);
    return widget;
}

QWidget *TForm1::control(const char *name) const
{
    return findChild<QWidget *>(QString::fromLatin1(name));
}

// The window's caption, colour and font come before the controls, so that every control is
// made in them.
TForm1::TForm1(const JpegPicture &map, DecodingWait decodingWait, QWidget *parent)
    : QWidget(parent), m_onScreen(screenDpi(this)), m_decodingWait(decodingWait)
{
    setWindowTitle(windowCaption());
    setPalette([] {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, clBtnFace());
        return p;
    }());
    setFont(m_onScreen.windowFont());
    createControls(map);
    anchorControls();
    setAccessibleName(QStringLiteral("Тальвира"));
    setAccessibleDescription(QStringLiteral("Викторина маршрутов по карте города Берестань"));
    introduceControlsAsTheyAppear(this);
    arrangeFocus();
    bindHandlers();
    setUpByEar(*this);
    m_outerSize = m_onScreen.outerSize();
    resize(m_onScreen.clientSize());
    m_anchors->record();
}

// In the order of the members, which is the order of the window's children.
void TForm1::createControls(const JpegPicture &map)
{
    ScrollBox1 = createMapView(map);
    Image1 = ScrollBox1->content();
    // The picture is decoded at the first paint after FormActivate, as the loader comes first.
    Image1->holdDecoding();
    Label1 = create<Label>("Label1");
    StringGrid1 = create<StringGrid>("StringGrid1");
    Label2 = create<Label>("Label2");
    BitBtn2 = create<BitBtn>("BitBtn2");
    BitBtn3 = create<BitBtn>("BitBtn3");
    Label3 = create<Label>("Label3");
    Label4 = create<Label>("Label4");
    Label5 = create<Label>("Label5");
    Label6 = create<Label>("Label6");
    Label7 = create<Label>("Label7");
    Label8 = create<Label>("Label8");
    BitBtn1 = create<BitBtn>("BitBtn1");
    BitBtn4 = create<BitBtn>("BitBtn4");
}

ScrollBox *TForm1::createMapView(const JpegPicture &map)
{
    std::function<QRect(const QRect &)> scaled;
    if (!m_onScreen.scale().isIdentity())
        scaled = [this](const QRect &design) { return m_onScreen.bounds(design); };
    ScrollBox *box = ::createMapView(this, map, scaled);
    describe(box, WindowDesign::control("ScrollBox1"));
    describe(box->content(), WindowDesign::control("Image1"));
    return box;
}

void TForm1::anchorControls()
{
    m_anchors = new AnchorLayout(this);
    for (const Control &row : WindowDesign::controls())
        if (row.anchors != WindowDesign::Anchors::LeftTop)
            m_anchors->addControl(control(row.name), anchorsOf(row.anchors));
}

void TForm1::arrangeFocus()
{
    QList<const Control *> rows;
    for (const Control &row : WindowDesign::controls())
        if (row.tabOrder > 0)
            rows.append(&row);
    std::sort(rows.begin(), rows.end(), [](const Control *a, const Control *b) { return a->tabOrder < b->tabOrder; });
    QList<QWidget *> order;
    for (const Control *row : std::as_const(rows))
        order.append(control(row->name));
    setFocusChain(order);
    control(WindowDesign::activeControl)->setFocus();
}

// The key filter is bound as the route row is made (make<StringGrid>), the activation handler in
// event().
void TForm1::bindHandlers()
{
    bindClick(BitBtn2, &TForm1::BitBtn2Click);
    bindClick(BitBtn3, &TForm1::BitBtn3Click);
    bindClick(BitBtn1, &TForm1::BitBtn1Click);
    bindClick(BitBtn4, &TForm1::BitBtn4Click);
    Image1->onDecodeError = [](int code) { showRuntimeError(jpegRuntimeError(JpegError(code))); };
}

void TForm1::bindClick(BitBtn *button, void (TForm1::*handler)(QObject *))
{
    connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
        runHandler([this, button, handler] { (this->*handler)(button); });
    });
}

void TForm1::showCentred()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), m_outerSize);
    move(area.x() + qMax(0, (area.width() - m_outerSize.width()) / 2),
         area.y() + qMax(0, (area.height() - m_outerSize.height()) / 2));
    show();
    activateWindow();
}

// The quiz data is loaded when the window first becomes active, exactly once a run: neither a
// modal dialog closing, nor an error box, nor a switch between programs loads it again.
bool TForm1::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // A window manager may give the window no activation: the map is shown all the same.
        if (Image1->isDecodingHeld() && m_decodingWait)
            QTimer::singleShot(*m_decodingWait, Image1, &ImageControl::releaseDecoding);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        fitFrame();
        break;
    case QEvent::WindowActivate:
        fitFrame();
        if (m_activationCount == 0) {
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
    if (m_frameFitted || windowState() != Qt::WindowNoState)
        return;
    const QRect client = geometry();
    const QRect outer = frameGeometry();
    if (outer == client)
        return;
    m_frameFitted = true;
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
    if (const std::optional<IoError> error = loadQuiz(QuizState))
        throw InOutError(error->code, error->message);
}

void TForm1::StringGrid1KeyPress(QObject *, char &Key)
{
    routeRowKeyPress(*StringGrid1, Key);
}

void TForm1::BitBtn2Click(QObject *)
{
    for (int n = 1; n <= routeLength; ++n) {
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
    ++QuizState.TaskNo;
    if (QuizState.TaskNo >= 1 && QuizState.TaskNo <= taskCount) {
        Label3->setCaption(displayText(QuizState.Questions[QuizState.TaskNo]));
        announceWithFocus(this, Label3->shownText());
        QuizState.CurrentAnswer = QuizState.AnswerTable[QuizState.TaskNo];
    }
    // The window closes once this handler and the messages queued before have run.
    if (QuizState.TaskNo > taskCount)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    BitBtn3->hide();
}

void TForm1::BitBtn4Click(QObject *Sender)
{
    RouteCells cells;
    for (int col = 0; col < routeLength; ++col)
        cells[col] = StringGrid1->cell(col);
    if (const std::optional<QString> error = readRoute(cells, QuizState.EnteredRoute))
        throw ConvertError(*error);

    if (routesMatch(QuizState.EnteredRoute, QuizState.CurrentAnswer)) {
        Label8->setCaption(QStringLiteral("Отлично !"));
        setWindowColour(clYellow);
        Label4->hide();
        Label8->show();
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
        --QuizState.TaskNo;
        BitBtn3Click(Sender);
        announceWithFocus(this, Label4->shownText());
    }
}

void TForm1::BitBtn1Click(QObject *)
{
    MessageDialog::showInformation(this, fromCp1251(hintText(QuizState, QuizState.TaskNo)));
}

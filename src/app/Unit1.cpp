#include "Unit1.h"

#include "anchors.h"
#include "announcement.h"
#include "application.h"
#include "bitbtn.h"
#include "cp1251.h"
#include "focusorder.h"
#include "jpegpicture.h"
#include "label.h"
#include "layoutscale.h"
#include "loader.h"
#include "mapview.h"
#include "messagedialog.h"
#include "quizrules.h"
#include "routekeys.h"
#include "routereading.h"
#include "runtimeerror.h"
#include "shownagain.h"
#include "stringgrid.h"
#include "tooltipstyle.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QScreen>
#include <QtMath>

#include <limits>

TForm1 *Form1 = nullptr;

namespace {

const QSize outerSize(808, 569);
// The client area that an outer size of 808 x 569 leaves inside a sizeable frame and title bar.
const QSize clientSize(800, 538);
const QPoint mapStartPosition(1522, 0);
const QSize imageDesignSize(4400, 2640);

const QColor clYellow(255, 255, 0);
const QColor clNavy(0, 0, 128);
const QColor clBlue(0, 0, 255);

QColor clBtnFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QString windowCaption()
{
    return QStringLiteral("Тальвира") + QString(36, u' ') + QStringLiteral("Берестань");
}

struct FontDesign
{
    const char *family;
    const char *substitute;
    int points;
    bool bold;
    QColor colour;
};

const FontDesign sansBold{"MS Sans Serif", "DejaVu Sans", 8, true, {}};
const FontDesign sansLarge{"MS Sans Serif", "DejaVu Sans", 14, true, clNavy};
const FontDesign serifRank{"Times New Roman", "Liberation Serif", 12, true, clBlue};
const FontDesign serifSuffix{"Times New Roman", "Liberation Serif", 10, true, clBlue};
const FontDesign serifPraise{"Times New Roman", "Liberation Serif", 14, true, clNavy};

// The design's families are asked for by the names fontconfig maps them to: asking for the
// design names first sends Qt through fontconfig's fallback search for every font.
QFont makeFont(const char *substitute, int pixels, bool bold)
{
    QFont font;
    font.setFamily(QString::fromLatin1(substitute));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

int screenDpi(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : LayoutScale::designDpi;
}

// The text height the layout scales by: the height of "0" in the window font, rounded up, which
// is 16 for the design font at 120 dpi.
int textHeight(const QFont &font)
{
    return qCeil(QFontMetricsF(font).height());
}

} // namespace

TForm1::TForm1(const JpegPicture &map, QWidget *parent) : QWidget(parent)
{
    Form1 = this;
    setWindowTitle(windowCaption());
    setPalette([] {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, clBtnFace());
        return p;
    }());
    createControls(map);
    bindHandlers();
    resize(clientSize);
    m_anchors->record();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

namespace {

struct LabelDesign
{
    const char *name;
    Label *TForm1::*member;
    QRect bounds;
    const FontDesign *font; // nullptr: the window font
    bool visible;
    const char *caption;
};

struct ButtonDesign
{
    const char *name;
    BitBtn *TForm1::*member;
    QRect bounds;
    bool visible;
    const char *caption;
    const char *glyph;
};

const LabelDesign labelDesigns[] = {
    {"Label1", &TForm1::Label1, {120, 368, 3, 16}, nullptr, true, ""},
    {"Label2", &TForm1::Label2, {8, 392, 517, 16}, nullptr, true,
     "Введите  последовательно  номера  маршрута,  начиная  с  первого  пункта:"},
    {"Label3", &TForm1::Label3, {120, 344, 5, 16}, &sansBold, true, ""},
    {"Label4", &TForm1::Label4, {569, 400, 7, 25}, &sansLarge, false, ""},
    {"Label5", &TForm1::Label5, {632, 456, 5, 23}, &serifRank, true, ""},
    {"Label6", &TForm1::Label6, {176, 480, 3, 16}, nullptr, true, ""},
    {"Label7", &TForm1::Label7, {584, 488, 185, 19}, &serifSuffix, false, "навигационной службы"},
    {"Label8", &TForm1::Label8, {624, 400, 6, 25}, &serifPraise, false, ""},
};

const ButtonDesign buttonDesigns[] = {
    {"BitBtn2", &TForm1::BitBtn2, {8, 448, 113, 25}, false, "Очистка", ":/glyphs/clear.bmp"},
    {"BitBtn3", &TForm1::BitBtn3, {8, 336, 97, 25}, true, "Задача", ":/glyphs/task.bmp"},
    {"BitBtn1", &TForm1::BitBtn1, {224, 448, 113, 25}, false, "Подсказка", ":/glyphs/hint.bmp"},
    {"BitBtn4", &TForm1::BitBtn4, {440, 448, 113, 25}, false, "Проверка", ":/glyphs/check.bmp"},
};

const QRect scrollBoxBounds(8, 8, 785, 313);
const QRect gridBounds(8, 416, 593, 25);

} // namespace

// The stored layout as this screen shows it: fonts in points at the screen's dpi, bounds scaled
// by its text height when that is not the design's.
class ScreenLayout
{
public:
    ScreenLayout(int dpi, const QFont &windowFont) : m_dpi(dpi), m_scale(textHeight(windowFont)) { }

    const LayoutScale &scale() const { return m_scale; }
    QRect bounds(const QRect &design) const { return m_scale.isIdentity() ? design : m_scale.bounds(design); }
    QFont font(const FontDesign &design) const
    {
        const int points = m_scale.isIdentity() ? design.points : m_scale.pointSize(design.points);
        return makeFont(design.substitute, pointsToPixels(points, m_dpi), design.bold);
    }

private:
    int m_dpi;
    LayoutScale m_scale;
};

void TForm1::createControls(const JpegPicture &map)
{
    const int dpi = screenDpi(this);
    setFont(makeFont("DejaVu Sans", windowFontPixels(dpi), false));
    const ScreenLayout onScreen(dpi, font());
    createMapView(map, onScreen);
    createLabels(onScreen);
    createRowAndButtons(onScreen);
    anchorControls();
    describeForScreenReaders();
    arrangeFocus();
}

void TForm1::createMapView(const JpegPicture &map, const ScreenLayout &onScreen)
{
    ScrollBox1 = new ScrollBox(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    Image1 = new ImageControl(ScrollBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(map);
    ScrollBox1->setGeometry(onScreen.bounds(scrollBoxBounds));
    if (onScreen.scale().isIdentity()) {
        Image1->setControlSize(imageDesignSize);
        ScrollBox1->setPositions(mapStartPosition.x(), mapStartPosition.y());
    } else {
        // The view starts at the origin on a scaled layout; the control never shrinks below the
        // picture, or the map's right and bottom parts, where route points stand, would be lost.
        ScrollBox1->resetPositions();
        const QRect scaled = onScreen.scale().bounds(QRect(QPoint(0, 0), imageDesignSize));
        Image1->setControlSize(scaled.size().expandedTo(imageDesignSize));
    }
}

void TForm1::createLabels(const ScreenLayout &onScreen)
{
    for (const LabelDesign &design : labelDesigns) {
        Label *label = new Label(this);
        this->*design.member = label;
        label->setObjectName(QString::fromLatin1(design.name));
        if (design.font) {
            label->setFont(onScreen.font(*design.font));
            if (design.font->colour.isValid())
                label->setTextColor(design.font->colour);
        }
        label->setGeometry(onScreen.bounds(design.bounds));
        label->setCaption(QString::fromUtf8(design.caption));
        label->setVisible(design.visible);
    }
    enableToolTip(Label2, QStringLiteral("Переход Enter или Tab"));
}

void TForm1::createRowAndButtons(const ScreenLayout &onScreen)
{
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setFont(onScreen.font(sansBold));
    StringGrid1->setGeometry(onScreen.bounds(gridBounds));
    enableToolTip(StringGrid1, QStringLiteral("Переход - Enter  или Tab"));

    for (const ButtonDesign &design : buttonDesigns) {
        BitBtn *button = new BitBtn(this);
        this->*design.member = button;
        button->setObjectName(QString::fromLatin1(design.name));
        button->setFont(onScreen.font(sansBold));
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
    m_anchors->addControl(ScrollBox1, AnchorLayout::AllSides);
    const QList<QWidget *> block{Label1, Label2, Label3, Label4, Label5, Label6, Label7,
                                 Label8, StringGrid1, BitBtn2, BitBtn3, BitBtn1, BitBtn4};
    for (QWidget *control : block)
        m_anchors->addControl(control, AnchorLayout::RightBottom);
}

void TForm1::arrangeFocus()
{
    setTabOrder(StringGrid1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn4);
    (new FocusOrder(this))->setControls({ScrollBox1, StringGrid1, BitBtn2, BitBtn3, BitBtn1, BitBtn4});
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
        entry.button->setAccessibleName(entry.button->text());
        entry.button->setAccessibleDescription(QString::fromUtf8(entry.description));
    }
    introduceControlsAsTheyAppear(this);
}

void TForm1::bindHandlers()
{
    StringGrid1->OnKeyPress = [this](QObject *sender, char &key) { StringGrid1KeyPress(sender, key); };
    const struct { BitBtn *button; void (TForm1::*handler)(QObject *); } clicks[] = {
        {BitBtn4, &TForm1::BitBtn4Click},
        {BitBtn2, &TForm1::BitBtn2Click},
        {BitBtn3, &TForm1::BitBtn3Click},
        {BitBtn1, &TForm1::BitBtn1Click},
    };
    for (const auto &click : clicks) {
        connect(click.button, &QPushButton::clicked, this, [this, click] {
            // The error ends the handler here rather than unwinding through Qt's delivery
            // of the mouse or key event, whose frames would leak what they hold.
            try {
                (this->*click.handler)(click.button);
            } catch (const RuntimeError &error) {
                showRuntimeError(error);
            }
        });
    }
    Image1->onDecodeError = [](int code) { throw JpegError(code); };
}

void TForm1::showCentred()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, outerSize.width(), outerSize.height());
    move(area.x() + qMax(0, (area.width() - outerSize.width()) / 2),
         area.y() + qMax(0, (area.height() - outerSize.height()) / 2));
    show();
    activateWindow();
}

// The quiz data is loaded when the window first becomes active, exactly once a run: neither a
// modal dialog closing, nor an error box, nor a switch between programs loads it again.
bool TForm1::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && m_activationCount == 0) {
        ++m_activationCount;
        FormActivate(this);
    }
    return handled;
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
    if (filterRouteKey(Key, StringGrid1->col(), StringGrid::ColCount - 1))
        StringGrid1->setCol(StringGrid1->col() + 1);
}

void TForm1::BitBtn2Click(QObject *)
{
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
    ++QuizState.TaskNo;
    if (QuizState.TaskNo >= 1 && QuizState.TaskNo <= 10) {
        Label3->setCaption(displayText(QuizState.Questions[QuizState.TaskNo]));
        announceWithFocus(this, Label3->shownText());
        QuizState.CurrentAnswer = QuizState.AnswerTable[QuizState.TaskNo];
    }
    // The window closes once this handler and the messages queued before have run.
    if (QuizState.TaskNo > 10)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    BitBtn3->hide();
}

void TForm1::BitBtn4Click(QObject *Sender)
{
    std::array<QString, StringGrid::ColCount> cells;
    for (int col = 0; col < StringGrid::ColCount; ++col)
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

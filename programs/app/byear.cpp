#include "app/byear.h"

#include "app/Unit1.h"
#include "app/windowparts.h"
#include "mappoints/pointmap.h"
#include "mapview/imagecontrol.h"
#include "mapview/mapguide.h"
#include "mapview/scrollbox.h"
#include "quiz/quizdimensions.h"
#include "widgets/announcement.h"
#include "widgets/bitbtn.h"
#include "widgets/stringgrid.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString pointsResource = QStringLiteral(":/town/map-points.txt");

// A key typed into the row as the pupil types it, through the row's own way for keys.
void typeIntoRow(StringGrid *row, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(row, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(row, &release);
}

// The point's number and Enter into the current cell; what the pupil would see happen.
QString putIntoRoute(StringGrid *row, int point)
{
    const int cell = row->col();
    for (const QChar digit : QString::number(point))
        typeIntoRow(row, Qt::Key_0 + digit.digitValue(), QString(digit));
    typeIntoRow(row, Qt::Key_Return, QStringLiteral("\r"));
    QString said = QStringLiteral("Пункт %1: %2").arg(cell + 1).arg(row->cell(cell));
    if (row->col() != cell)
        return said + QStringLiteral("; дальше пункт %1").arg(row->col() + 1);
    return said + QStringLiteral("; это последний пункт маршрута, ряд заполнен");
}

// The window reads as a frame with its title, which names the quiz and the town.
QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    class Frame : public QAccessibleWidget
    {
    public:
        explicit Frame(QWidget *w) : QAccessibleWidget(w, QAccessible::Window) { }
        QString text(QAccessible::Text t) const override
        {
            return t == QAccessible::Name ? widget()->windowTitle().simplified() : QAccessibleWidget::text(t);
        }
    };
    if (className == QLatin1String("TForm1") && object && object->isWidgetType())
        return new Frame(static_cast<QWidget *>(object));
    return nullptr;
}

// The last Задача ends the quiz: its description says so before the pupil presses it.
class TaskButtonText : public QObject
{
public:
    TaskButtonText(TForm1 &form) : QObject(&form), m_form(form), m_usual(form.BitBtn3->accessibleDescription())
    {
        form.BitBtn3->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_form.BitBtn3->setAccessibleDescription(
                m_form.quizState().TaskNo >= taskCount
                    ? QStringLiteral("Задач больше нет: кнопка завершает викторину и закрывает программу")
                    : m_usual);
        return false;
    }

private:
    TForm1 &m_form;
    QString m_usual;
};

// The first words after start say what to press.
class FirstWords : public QObject
{
public:
    explicit FirstWords(TForm1 &form) : QObject(&form), m_form(form) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && !m_said) {
            m_said = true;
            announce(&m_form, QStringLiteral("Чтобы получить задачу, нажмите F6, затем пробел. "
                                             "F6 ещё раз — карта города"));
        }
        return false;
    }

private:
    TForm1 &m_form;
    bool m_said = false;
};

// The pupil who types the route by keys hears once that the row is full, when an edit fills its
// last empty cell; further digits in that cell say nothing more. The map's Enter says it itself.
class FullRowSaid : public QObject
{
public:
    FullRowSaid(TForm1 &form) : QObject(&form), m_form(form), m_row(form.StringGrid1) { m_row->installEventFilter(this); }

protected:
    // The row makes its editor when it first takes the focus. Events still come while the window
    // is torn down, when the row may be a row no more: it is asked, not assumed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        auto *row = qobject_cast<StringGrid *>(watched);
        if (QLineEdit *editor = row ? row->inplaceEditor() : nullptr) {
            row->removeEventFilter(this);
            connect(editor, &QLineEdit::textChanged, this, &FullRowSaid::edited);
        }
        return false;
    }

private:
    void edited()
    {
        bool full = true;
        for (int col = 0; col < m_row->colCount() && full; ++col)
            full = !m_row->cell(col).isEmpty();
        if (full && !m_full && m_row->inplaceEditor()->hasFocus())
            announce(&m_form, QStringLiteral("Ряд заполнен: записаны все %1 пунктов маршрута").arg(m_row->colCount()));
        m_full = full;
    }

    TForm1 &m_form;
    StringGrid *m_row;
    bool m_full = false;
};

} // namespace

void setUpByEar(TForm1 &form)
{
    QAccessible::installFactory(windowAccessible);
    MapGuide *guide = nullptr;
    QString error;
    if (const std::optional<PointMap> map = readPointMap(pointsResource, &error)) {
        guide = new MapGuide(form.ScrollBox1, *map);
        StringGrid *row = form.StringGrid1;
        guide->putIntoRoute = [row](int point) { return putIntoRoute(row, point); };
        guide->typedRoute = [row] {
            QStringList cells;
            for (int col = 0; col < row->colCount(); ++col)
                cells << row->cell(col);
            return cells;
        };
        guide->speak = [&form](const QString &text) { announce(&form, text); };
    }
    new WindowParts(&form, form.StringGrid1, guide);
    form.StringGrid1->setAccessibleDescription(form.StringGrid1->accessibleDescription()
                                               + QStringLiteral(". F6 — к кнопкам и карте"));
    new TaskButtonText(form);
    new FirstWords(form);
    new FullRowSaid(form);
    QObject::connect(form.BitBtn2, &QAbstractButton::clicked, &form,
                     [&form] { announce(&form, QStringLiteral("Маршрут очищен")); });
}

/*
 * Lets the keyboard walk the map. MapGuide filters key presses on the box and on its two lists,
 * turns them into moves between points through TownGuide, and on each move stores the point's
 * spoken name, places a ring over the content, scrolls the view to keep the ring in sight and
 * tells the accessibility layer. The methods share m_current (the point number), m_active (set by
 * enter, cleared by leave when the focus goes to a widget the guide does not own) and m_typed
 * (digits typed so far). The landmark and street lists are built the first time they open, as
 * children of the window; each row carries a point number under Qt::UserRole, and closeList
 * returns to the map at that point. All output goes through the speak, putIntoRoute and typedRoute
 * callbacks, and each is checked for being set before it is called.
 */
#include "mapview/mapguide.h"

#include "mapview/imagecontrol.h"
#include "mapview/mapaccessible.h"
#include "mapview/scrollbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>

namespace {

// Side of the ring and of every point's accessible rectangle, in pixels.
constexpr int ringSize = 44;
constexpr int followMargin = 48; // the view moves before the ring reaches its edge

// A ring around the current point, for a sighted helper; the mouse goes through it.
class PointRing : public QWidget
{
public:
    // Made on the content widget so it scrolls with the picture; it starts hidden, and placeRing
    // moves it and shows it.
    explicit PointRing(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(ringSize, ringSize);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 6));
        // The same ellipse is stroked twice: 6 pixels of white, then 3 pixels of blue over it,
        // which leaves a thin white border on both sides.
        p.drawEllipse(rect().adjusted(5, 5, -5, -5));
        p.setPen(QPen(QColor(0, 60, 200), 3));
        p.drawEllipse(rect().adjusted(5, 5, -5, -5));
    }
};

// Any key other than an arrow gives nullopt, so mapKey goes on to its other keys.
std::optional<Compass> arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Up: return Compass::North;
    case Qt::Key_Right: return Compass::East;
    case Qt::Key_Down: return Compass::South;
    case Qt::Key_Left: return Compass::West;
    default: return std::nullopt;
    }
}

} // namespace

// m_numbers is taken from m_town, which is declared before it and so is built first; accessible
// indices are positions in this list.
MapGuide::MapGuide(ScrollBox *box, const PointMap &map)
    : QObject(box), m_box(box), m_town(map), m_numbers(m_town.points())
{
    // Any plain interface the box already has is replaced, so readers see the points from now on.
    installMapAccessible(box);
    m_ring = new PointRing(box->content());
    // The box's filter gets the keys before ScrollBox::keyPressEvent swallows them.
    box->installEventFilter(this);
    // Focus moving between the map and its own lists keeps the guide active; focus anywhere else
    // makes it leave.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (m_active && !owns(now))
            leave();
    });
}

MapGuide *MapGuide::of(const ScrollBox *box)
{
    // Only direct children are searched; a null box gives null.
    return box ? box->findChild<MapGuide *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool MapGuide::owns(const QWidget *widget) const
{
    if (!widget)
        return false;
    // A list that has not been opened yet is null and is skipped; the box also owns its
    // descendants, such as the image control.
    for (const QWidget *list : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_landmarks),
                                static_cast<QWidget *>(m_streets)})
        if (list && (list == widget || list->isAncestorOf(widget)))
            return true;
    return false;
}

// The first time the point nearest the middle of the view, then where the pupil left off.
void MapGuide::enter()
{
    // The nearest point is picked only while m_current is still 0. With positions (1522, 0) and a
    // visible size of 761 × 289, the middle is (1902, 144) in content coordinates.
    if (!m_current && !m_numbers.isEmpty()) {
        const QPoint middle = QRect(QPoint(m_box->horzPosition(), m_box->vertPosition()), m_box->visibleSize()).center();
        double best = -1;
        for (int p : std::as_const(m_numbers)) {
            const double d = QLineF(m_town.map().points.value(p).pos, middle).length();
            // The comparison is strict, so on a tie the point that comes earlier in the list is
            // kept.
            if (best < 0 || d < best) {
                best = d;
                m_current = p;
            }
        }
    }
    m_active = true;
    m_typed.clear();
    m_box->setFocus(Qt::OtherFocusReason);
    // With no spoken text, goTo resets the name to the point text. If no point was found, goTo
    // does nothing.
    goTo(m_current);
}

void MapGuide::leave()
{
    m_active = false;
    m_typed.clear();
    // The lists are hidden, not deleted, so opening them again reuses them.
    m_ring->hide();
    for (QWidget *list : {static_cast<QWidget *>(m_landmarks), static_cast<QWidget *>(m_streets)})
        if (list)
            list->hide();
}

void MapGuide::goTo(int point, const QString &spoken)
{
    // A number the town does not hold changes nothing, not even m_current.
    if (!m_town.contains(point))
        return;
    m_current = point;
    // An empty name removes the stored one, so spokenName falls back to the point text.
    if (spoken.isEmpty())
        m_spoken.remove(point);
    else
        m_spoken.insert(point, spoken);
    placeRing();
    // The ring is placed, and the view scrolled, before the reader is told, so a query for the
    // item's rectangle sees the new view.
    tellFocus();
}

QString MapGuide::spokenName(int point) const
{
    // After a step this is the step's words; otherwise it is the point text.
    return m_spoken.value(point, m_town.pointText(point));
}

QRect MapGuide::pointRect(int point) const
{
    const QPointF at = m_town.map().points.value(point).pos;
    // Content coordinates are mapped into the viewport, so the rectangle moves with scrolling and
    // is centred on the point.
    const QPoint inView = m_box->content()->mapTo(m_box->viewport(), at.toPoint());
    return QRect(inView - QPoint(ringSize / 2, ringSize / 2), QSize(ringSize, ringSize));
}

// The view follows the ring: when the point comes near the view's edge it moves to the middle.
void MapGuide::placeRing()
{
    // Shrinking the viewport by followMargin on each side means that, for a 761-pixel-wide
    // viewport, the centre must lie between x 48 and 712, or the view moves.
    const QRect view = m_box->viewport()->rect().adjusted(followMargin, followMargin, -followMargin, -followMargin);
    if (!view.contains(pointRect(m_current).center())) {
        const QPointF at = m_town.map().points.value(m_current).pos;
        const QSize visible = m_box->visibleSize();
        // This centres the point, but setPositions clamps, so near the map's edges the point ends
        // up off-centre.
        m_box->setPositions(qRound(at.x()) - visible.width() / 2, qRound(at.y()) - visible.height() / 2);
    }
    m_ring->move(m_town.map().points.value(m_current).pos.toPoint() - QPoint(ringSize / 2, ringSize / 2));
    // A goTo made while inactive still moves the ring but leaves it hidden.
    m_ring->setVisible(m_active);
    m_ring->raise();
}

void MapGuide::tellFocus()
{
    // Nothing is told unless the box has the focus; closeList gives the focus back first, so a
    // jump made from a list is still told.
    if (m_active && m_box->hasFocus())
        tellMapPointFocus(m_box, pointIndex(m_current));
}

void MapGuide::say(const QString &text)
{
    if (speak)
        speak(text);
}

bool MapGuide::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses while the guide is active are handled; every other event passes on.
    if (event->type() == QEvent::KeyPress && m_active) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys on the box go to mapKey; any other watched object is one of the lists.
        if (watched == m_box)
            return mapKey(key);
        if (key->key() == Qt::Key_Escape) {
            closeList(static_cast<QWidget *>(watched), m_current);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QTreeWidgetItem *item = m_streets && watched == m_streets ? m_streets->currentItem() : nullptr;
            const QListWidgetItem *mark = m_landmarks && watched == m_landmarks ? m_landmarks->currentItem() : nullptr;
            // A street row holds its first point and its child rows hold their own points; 0,
            // meaning none, falls back to the current point.
            const int point = item ? item->data(0, Qt::UserRole).toInt() : mark ? mark->data(Qt::UserRole).toInt() : 0;
            closeList(static_cast<QWidget *>(watched), point ? point : m_current);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Every key but Tab is the map's while the guide has it: none of them means anything else there.
bool MapGuide::mapKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Tab and Backtab go unhandled so the focus can move on, and the focusChanged handler then
    // makes the guide leave.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    if (const std::optional<Compass> direction = arrowDirection(key)) {
        m_typed.clear();
        step(*direction, ctrl);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && !ctrl) {
        // Ctrl with a digit is ignored; typing 1, 2 and then Enter asks for point 12.
        m_typed += QChar(u'0' + (key - Qt::Key_0));
    } else if (key == Qt::Key_Backspace) {
        m_typed.chop(1);
    } else if (key == Qt::Key_Escape) {
        m_typed.clear();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_typed.isEmpty()) {
        // Enter with digits typed jumps to that number; with nothing typed, Enter puts the current
        // point into the route. A number too long for int reads as 0 and goes through the same
        // contains check.
        const int point = m_typed.toInt();
        m_typed.clear();
        if (m_town.contains(point))
            goTo(point);
        else
            say(QStringLiteral("Точки %1 на карте нет").arg(point));
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (putIntoRoute)
            say(putIntoRoute(m_current));
    } else if (key == Qt::Key_Space) {
        say(m_town.pointText(m_current) + QStringLiteral(". ") + m_town.exitsText(m_current));
    } else if (key == Qt::Key_F7) {
        openLandmarks();
    } else if (key == Qt::Key_F8) {
        openStreets();
    } else if (key == Qt::Key_F9) {
        say(routeWalk());
    }
    // Every other key is consumed too, including ones with no meaning here.
    return true;
}

void MapGuide::step(Compass direction, bool toEnd)
{
    // With no exit that way, the town's words say why and the point stays the same.
    const std::optional<GuideExit> exit = m_town.exitTowards(m_current, direction);
    if (!exit) {
        say(m_town.stepText(m_current, direction));
        return;
    }
    // Ctrl goes to the street's end when one is known; otherwise it takes one step, as a plain
    // arrow does.
    const int to = toEnd ? m_town.streetEnd(m_current, direction).value_or(exit->to) : exit->to;
    const QString words = QStringLiteral("по %1 %2: %3")
                              .arg(streetForms(exit->street).dative, compassWord(direction), m_town.arrivalText(to, exit->street));
    // The step's words become the point's spoken name, with the square added when it is not empty.
    goTo(to, m_town.square(to).isEmpty() ? words : words + QStringLiteral(", ") + m_town.square(to));
}

// The lists stand over the map, in the window, so that F6 and the window's other keys still work.
void MapGuide::openLandmarks()
{
    if (!m_landmarks) {
        // Built once; every row carries its point number under Qt::UserRole.
        m_landmarks = new QListWidget(m_box->window());
        m_landmarks->setObjectName(QStringLiteral("landmarks"));
        m_landmarks->setAccessibleName(QStringLiteral("Ориентиры"));
        m_landmarks->setAccessibleDescription(QStringLiteral("Первые буквы — поиск, Enter — перейти, Esc — назад к карте"));
        for (int p : m_town.landmarks()) {
            auto *item = new QListWidgetItem(QStringLiteral("%1, %2").arg(m_town.kind(p)).arg(p), m_landmarks);
            item->setData(Qt::UserRole, p);
        }
        m_landmarks->installEventFilter(this);
    }
    // Covers the left half of the box, inset by 8 pixels. A box at 8, 8, 785 × 313 gives a list
    // from 16, 16 to 400, 312.
    m_landmarks->setGeometry(m_box->geometry().adjusted(8, 8, -m_box->width() / 2, -8));
    m_landmarks->show();
    m_landmarks->raise();
    // Each opening starts again at the first row.
    m_landmarks->setCurrentRow(0);
    m_landmarks->setFocus(Qt::OtherFocusReason);
}

void MapGuide::openStreets()
{
    if (!m_streets) {
        m_streets = new QTreeWidget(m_box->window());
        m_streets->setObjectName(QStringLiteral("streets"));
        m_streets->setAccessibleName(QStringLiteral("Улицы"));
        m_streets->setAccessibleDescription(
            QStringLiteral("Вправо — точки улицы по порядку, Enter — перейти, Esc — назад к карте"));
        m_streets->setHeaderHidden(true);
        for (const QString &street : m_town.streetNames()) {
            auto *item = new QTreeWidgetItem(m_streets, {street});
            // A street row carries the first point along the street, or 0 when the street has
            // none.
            item->setData(0, Qt::UserRole, m_town.pointsAlong(street).value(0));
            for (int p : m_town.pointsAlong(street))
                (new QTreeWidgetItem(item, {m_town.arrivalText(p, street)}))->setData(0, Qt::UserRole, p);
        }
        m_streets->installEventFilter(this);
    }
    m_streets->setGeometry(m_box->geometry().adjusted(8, 8, -m_box->width() / 2, -8));
    m_streets->show();
    m_streets->raise();
    m_streets->setCurrentItem(m_streets->topLevelItem(0));
    m_streets->setFocus(Qt::OtherFocusReason);
}

void MapGuide::closeList(QWidget *list, int point)
{
    // The focus goes back to the box before the list hides and before goTo, so focusChanged finds
    // a widget the guide owns and tellFocus sees the box focused.
    m_box->setFocus(Qt::OtherFocusReason);
    list->hide();
    goTo(point);
}

QString MapGuide::routeWalk() const
{
    QList<int> route;
    QStringList odd;
    // Empty cells are skipped and cells that are not numbers are listed after the walk: cells 3,
    // empty, x and 7 give the route 3, 7 and the odd cell x.
    for (const QString &cell : typedRoute ? typedRoute() : QStringList()) {
        if (cell.isEmpty())
            continue;
        bool ok = false;
        const int n = cell.toInt(&ok);
        if (ok)
            route << n;
        else
            odd << cell;
    }
    // When no cell holds a number, a fixed message is returned instead of a walk.
    if (route.isEmpty())
        return QStringLiteral("Маршрут пуст");
    QString walk = m_town.walkText(route);
    if (!odd.isEmpty())
        walk += QStringLiteral("; не номера: ") + odd.join(QStringLiteral(", "));
    return walk;
}

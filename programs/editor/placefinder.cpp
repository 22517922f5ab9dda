/*
 * Builds a side panel for finding places. A search field refills a results list from the town
 * guide on every edit, a label describes the chosen place, a second list shows a chosen street's
 * points, and a fixed list holds the landmarks. Clicking or activating an item in any of the three
 * lists reaches choose(), which tells a street from a point by the role data it carries, then
 * marks the place on the route map view and centres it. The street list appears only once a street
 * is chosen and hides again when a point is chosen from another list.
 */
#include "editor/placefinder.h"

#include "editor/routemapview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Point items carry their number under PointRole and street items their name under StreetRole; the
// "nothing found" line carries neither.
enum ItemRole { PointRole = Qt::UserRole, StreetRole };

QListWidget *placeList(const QString &name)
{
    auto *list = new QListWidget;
    list->setAccessibleName(name);
    list->setWordWrap(true);
    // Wrapped texts differ in height, so rows must not share one size.
    list->setUniformItemSizes(false);
    return list;
}

// Down in the search field goes on into the results, as in a completer.
class SearchField : public QLineEdit
{
public:
    explicit SearchField(QListWidget *results) : m_results(results) { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Down moves into the results and selects the first row. With no results the key goes on
        // to the line edit as usual.
        if (event->key() == Qt::Key_Down && m_results->count() > 0) {
            m_results->setFocus();
            m_results->setCurrentRow(0);
            return;
        }
        // Enter picks the selected result or else the first, so typing then Enter takes the top
        // match without leaving the field.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_results->count() > 0) {
            // Emitting the list's own signal reaches choose() exactly as a real activation would.
            emit m_results->itemActivated(m_results->currentItem() ? m_results->currentItem() : m_results->item(0));
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    QListWidget *m_results;
};

} // namespace

PlaceFinder::PlaceFinder(const PointMap &map, RouteMapView *view, QWidget *parent)
    : QWidget(parent), m_guide(map), m_view(view)
{
    m_results = placeList(tr("Places found"));
    m_search = new SearchField(m_results);
    m_search->setAccessibleName(tr("Find a place"));
    m_search->setPlaceholderText(tr("Landmark, street or point number"));
    m_search->setClearButtonEnabled(true);
    m_chosen = new QLabel;
    m_chosen->setWordWrap(true);
    m_chosen->setTextFormat(Qt::PlainText);
    // Wrapped to the finder's width, never widening it: the map beside it keeps its room.
    m_chosen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_along = placeList(tr("Points along the street"));
    m_along->hide();
    m_landmarks = placeList(tr("Landmarks"));
    // Items made without a list are added to the landmarks list here, in the guide's landmark
    // order.
    for (int point : m_guide.landmarks())
        m_landmarks->addItem(pointItem(point, nullptr));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *searchLabel = new QLabel(tr("Fin&d:"));
    searchLabel->setBuddy(m_search);
    layout->addWidget(searchLabel);
    layout->addWidget(m_search);
    layout->addWidget(m_results, 2);
    layout->addWidget(m_chosen);
    layout->addWidget(m_along, 2);
    auto *landmarksLabel = new QLabel(tr("&Landmarks:"));
    landmarksLabel->setBuddy(m_landmarks);
    layout->addWidget(landmarksLabel);
    layout->addWidget(m_landmarks, 2);

    connect(m_search, &QLineEdit::textChanged, this, &PlaceFinder::search);
    for (QListWidget *list : {m_results, m_along, m_landmarks}) {
        connect(list, &QListWidget::itemActivated, this, &PlaceFinder::choose);
        connect(list, &QListWidget::itemClicked, this, &PlaceFinder::choose);
    }
    // An empty search fills the results with whatever the guide gives for no text; the "nothing
    // found" line needs non-blank text.
    search(QString());
}

void PlaceFinder::startSearch()
{
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

QListWidgetItem *PlaceFinder::pointItem(int point, QListWidget *list) const
{
    // The tooltip repeats the text because a long wrapped text may not show whole in a narrow
    // panel.
    auto *item = new QListWidgetItem(m_guide.pointText(point), list);
    item->setData(PointRole, point);
    item->setToolTip(item->text());
    return item;
}

void PlaceFinder::search(const QString &text)
{
    m_results->clear();
    const QList<GuideMatch> found = m_guide.search(text);
    for (const GuideMatch &match : found) {
        if (match.kind == GuideMatch::Street) {
            const int points = int(m_guide.pointsAlong(match.street).size());
            // %n picks the plural from the count, e.g. 3 points reads "(street, 3 points)".
            auto *item = new QListWidgetItem(tr("%1 (street, %n point(s))", nullptr, points).arg(match.text), m_results);
            item->setData(StreetRole, match.street);
            item->setToolTip(item->text());
        } else {
            pointItem(match.point, m_results);
        }
    }
    // The message item has no role data, so choosing it does nothing.
    if (found.isEmpty() && !text.trimmed().isEmpty())
        m_results->addItem(new QListWidgetItem(tr("Nothing on the map is called “%1”.").arg(text.trimmed())));
}

void PlaceFinder::choose(QListWidgetItem *item)
{
    if (!item)
        return;
    // The street role is tested first, since street items carry no point number.
    if (const QString street = item->data(StreetRole).toString(); !street.isEmpty()) {
        chooseStreet(street);
        return;
    }
    const int point = item->data(PointRole).toInt();
    // Items without a point number read as 0 and are ignored.
    if (point <= 0)
        return;
    // A point of the street on show keeps the street's list, to go on along it.
    if (item->listWidget() != m_along)
        m_along->hide();
    choosePoint(point);
}

void PlaceFinder::choosePoint(int point)
{
    // The second argument is true only for a street.
    m_view->markPlace({point}, false);
    m_view->centreOnPlace();
    m_chosen->setText(m_guide.pointText(point));
}

void PlaceFinder::chooseStreet(const QString &street)
{
    const QList<int> points = m_guide.pointsAlong(street);
    m_view->markPlace(points, true);
    m_view->centreOnPlace();
    QStringList numbers;
    for (int p : points)
        numbers << QString::number(p);
    // Points joined by arrows in street order, e.g. "Elm Street: 3 → 7 → 12".
    m_chosen->setText(tr("%1: %2").arg(street, numbers.join(QStringLiteral(" → "))));
    // The list is rebuilt for each street chosen, so it never mixes two streets.
    m_along->clear();
    for (int p : points)
        pointItem(p, m_along);
    m_along->setAccessibleName(tr("Points along %1").arg(street));
    m_along->show();
}

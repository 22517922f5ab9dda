#include "mapview/mapaccessible.h"

#include "mapview/imagecontrol.h"
#include "mapview/shownpart.h"

#include <QAccessibleWidget>

namespace {

class MapPictureAccessible : public QAccessibleWidget
{
public:
    explicit MapPictureAccessible(ImageControl *image) : QAccessibleWidget(image) { }

    QRect rect() const override { return shownPart(widget()); }
};

} // namespace

QAccessibleInterface *mapAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ImageControl") && object && object->isWidgetType())
        return new MapPictureAccessible(static_cast<ImageControl *>(object));
    return nullptr;
}

void installMapAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(mapAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

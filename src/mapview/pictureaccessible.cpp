/*
 * Gives the map picture an accessible interface that is a plain widget's except for its rectangle,
 * which is shownPart of the control. The factory is installed once, through a static initializer,
 * and answers only for the ImageControl class.
 */
#include "mapview/pictureaccessible.h"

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

QAccessibleInterface *pictureAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ImageControl") && object && object->isWidgetType())
        return new MapPictureAccessible(static_cast<ImageControl *>(object));
    return nullptr;
}

void installPictureAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

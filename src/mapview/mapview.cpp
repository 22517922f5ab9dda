/*
 * Builds the map view on the form from the design rows: it makes the scroll box and its image
 * control, hands the picture over, and then either keeps the design geometry and scroll place or
 * maps the bounds through scaled.
 */
#include "mapview/mapview.h"

#include "design/windowdesign.h"
#include "mapdecoder/jpegpicture.h"
#include "mapview/imagecontrol.h"
#include "mapview/pictureaccessible.h"
#include "mapview/scrollbox.h"

ScrollBox *createMapView(QWidget *form, JpegPicture picture, const std::function<QRect(const QRect &)> &scaled)
{
    const WindowDesign::Control &boxRow = WindowDesign::control("ScrollBox1");
    const WindowDesign::Control &imageRow = WindowDesign::control("Image1");
    const QRect boxBounds = boxRow.bounds;
    const QSize imageSize = imageRow.bounds.size();
    installPictureAccessible();
    auto *box = new ScrollBox(form);
    box->setObjectName(QString::fromLatin1(boxRow.name));
    auto *image = new ImageControl(box);
    image->setObjectName(QString::fromLatin1(imageRow.name));
    image->setPicture(std::move(picture));
    if (!scaled) {
        box->setGeometry(boxBounds);
        image->setControlSize(imageSize);
        // The image's negated design offset is the scroll place: an image whose left edge is at
        // -1522 is shown from column 1522. setPositions clamps it.
        box->setPositions(-imageRow.bounds.left(), -imageRow.bounds.top());
    } else {
        box->setGeometry(scaled(boxBounds));
        box->resetPositions();
        // expandedTo keeps each side at least the design size, so a scale of 0.8, which would give
        // 3520 × 2112, is kept at 4400 × 2640.
        image->setControlSize(scaled(QRect(QPoint(0, 0), imageSize)).size().expandedTo(imageSize));
    }
    return box;
}

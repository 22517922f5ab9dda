#include "mapview/mapview.h"

#include "mapdecoder/jpegpicture.h"
#include "mapview/imagecontrol.h"
#include "mapview/scrollbox.h"

ScrollBox *createMapView(QWidget *form, JpegPicture picture, const std::function<QRect(const QRect &)> &scaled)
{
    const QRect boxBounds(8, 8, 785, 313);
    const QSize imageSize(4400, 2640);
    auto *box = new ScrollBox(form);
    box->setObjectName(QStringLiteral("ScrollBox1"));
    auto *image = new ImageControl(box);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPicture(std::move(picture));
    if (!scaled) {
        box->setGeometry(boxBounds);
        image->setControlSize(imageSize);
        box->setPositions(1522, 0);
    } else {
        box->setGeometry(scaled(boxBounds));
        box->resetPositions();
        image->setControlSize(scaled(QRect(QPoint(0, 0), imageSize)).size().expandedTo(imageSize));
    }
    return box;
}

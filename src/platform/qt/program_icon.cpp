/*
 * Builds one icon from the embedded pictures, one pixmap for each.
 */
#include "platform/qt/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "runetab_icon_pixels.h"

QIcon ProgramIcon() {
  QIcon icon;
  for (const TIconPicture& picture : IconPictures) {
    // Four bytes a pixel: a side of 16 gives rows of 64 bytes.
    const QImage image(picture.rgba, picture.side, picture.side, 4 * picture.side, QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

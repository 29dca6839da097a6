/*
 * Puts several pixel sizes of one picture into each icon so that Qt can choose the one that suits
 * the place it is shown, taking files from the resources or drawing the mark itself.
 */
#include "ui/pictures.hpp"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace rastrix::ui {

QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/rastrix-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon menuPicture(const QString& name) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QString file = QStringLiteral(":/menu/%1-%2.png").arg(name).arg(size);
        // Sizes without a file are skipped; a name with no file at all adds nothing, so the icon
        // stays null.
        if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

namespace {

QPixmap checkMark(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The path is laid out on a 16-unit grid: at size 32 the factor is 2, and the 2.6 pen becomes
    // 5.2 pixels wide.
    painter.scale(size / 16.0, size / 16.0);
    QPainterPath path;
    path.moveTo(2.5, 8.5);
    path.lineTo(6.0, 12.0);
    path.lineTo(13.5, 3.5);
    painter.setPen(QPen(QColor(0x1a, 0x9c, 0x2c), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return pixmap;
}

}  // namespace

QIcon greenCheckMark() {
    QIcon icon;
    icon.addPixmap(checkMark(16));
    icon.addPixmap(checkMark(32));
    return icon;
}

}  // namespace rastrix::ui

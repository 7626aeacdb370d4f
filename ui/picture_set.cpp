#include "picture_set.h"

#include <QImageReader>

#include <algorithm>

namespace fendu::ui {

PictureSet::PictureSet(std::span<const char* const> paths) {
    for (const char* path : paths) {
        const QString file = QString::fromUtf8(path);
        const QSize size = QImageReader(file).size();
        if (size.isValid()) pictures_.push_back({file, size, {}});
    }
    std::stable_sort(pictures_.begin(), pictures_.end(), [](const Picture& a, const Picture& b) {
        return a.size.width() < b.size.width();
    });
}

QList<QSize> PictureSet::Sizes() const {
    QList<QSize> sizes;
    for (const Picture& picture : pictures_) sizes << picture.size;
    return sizes;
}

QPixmap PictureSet::CoveringWidth(int width) {
    while (!pictures_.empty()) {
        const auto covering =
            std::find_if(pictures_.begin(), pictures_.end(),
                         [width](const Picture& picture) { return picture.size.width() >= width; });
        Picture& picture = covering == pictures_.end() ? pictures_.back() : *covering;
        if (picture.pixmap.isNull()) picture.pixmap.load(picture.path);
        if (!picture.pixmap.isNull()) return picture.pixmap;
        pictures_.erase(pictures_.begin() + (&picture - pictures_.data()));
    }
    return {};
}

}  // namespace fendu::ui

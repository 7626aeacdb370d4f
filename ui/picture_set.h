#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <span>
#include <vector>

namespace fendu::ui {

// The same picture at several resolutions, from files or resources. Each one's size is read from
// its file's header; its pixels are decoded when it is first asked for, so a window decodes only
// the resolutions it shows. A file that is no picture of a known format is left out.
class PictureSet {
public:
    explicit PictureSet(std::span<const char* const> paths);

    bool empty() const { return pictures_.empty(); }
    QSize LargestSize() const { return empty() ? QSize() : pictures_.back().size; }
    QList<QSize> Sizes() const;

    // The narrowest picture at least `width` pixels wide, or the widest; a null pixmap when there
    // is none. A picture that does not decode is left out from then on.
    QPixmap CoveringWidth(int width);

private:
    struct Picture {
        QString path;
        QSize size;
        QPixmap pixmap;  // null until first asked for
    };
    std::vector<Picture> pictures_;  // ascending width
};

}  // namespace fendu::ui

/*
 * Shows the byte path kept in path_, decoded through QFile. The shortened text is worked out again
 * from that full path on each SetPath and each resize, and the tooltip always holds the whole
 * path.
 */
#include "app/window/PathLabel.h"

#include <QFile>
#include <QFontMetrics>
#include <QResizeEvent>

namespace app::window {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void PathLabel::SetPath(const std::string& path) {
    path_ = path;
    setToolTip(QFile::decodeName(path.c_str()));
    Refresh();
}

QString PathLabel::Shorten(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const bool trailingSlash = path.endsWith('/');
    QStringList names = path.split('/', Qt::SkipEmptyParts);
    // A path with fewer than two names cannot be shortened, so it is returned whole even when it
    // is too wide.
    if (names.size() < 2) return path;
    const QString head = (path.startsWith('/') ? "/" : "") + names.front() + "/../";
    const QString tail = trailingSlash ? "/" : "";
    // Drop leading names after the first until the rest fits.
    for (qsizetype keep = names.size() - 1; keep >= 1; --keep) {
        // For "/home/user/Export/" the candidates are "/home/../user/Export/" and then
        // "/home/../Export/"; when neither fits, "Export/" is returned.
        const QString candidate = head + names.mid(names.size() - keep).join('/') + tail;
        if (metrics.horizontalAdvance(candidate) <= width) return candidate;
    }
    return names.back() + tail;
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Refresh();
}

void PathLabel::Refresh() { setText(Shorten(QFile::decodeName(path_.c_str()), fontMetrics(), width())); }

}  // namespace app::window

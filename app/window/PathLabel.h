#pragma once
// A label that shows a folder path, shortened with "../" in place of leading folders when it does not fit.
// The full path is kept as data (Path()), never read back from the text shown.

#include <QLabel>

#include <string>

namespace app::window {

class PathLabel : public QLabel {
    Q_OBJECT

public:
    explicit PathLabel(QWidget* parent = nullptr);

    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path);

    // The path as shown in width pixels: whole when it fits, otherwise its first folder, "..", and as many
    // of its last names as fit ("/home/../Export/"); the last name alone when even that is too wide.
    static QString Shorten(const QString& path, const QFontMetrics& metrics, int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refresh();

    std::string path_;
};

}  // namespace app::window

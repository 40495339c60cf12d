#pragma once
// Reads a PDF file back with poppler's command-line tools, as a user checks
// a print: page count and size, the text of a page, where words stand, and
// the page as an image.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace morivo::test {

struct TPdfWord {
    QString Text;
    QRectF Box;  // in points, origin top left
};

class TPdfProbe {
public:
    explicit TPdfProbe(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }
    int PageCount() const;
    // Width and height of page 1 in points.
    QSizeF PageSize() const;
    // The text of page `page` (from 1) as pdftotext gives it.
    QString PageText(int page) const;
    // The words of page `page` with their boxes.
    std::vector<TPdfWord> Words(int page) const;
    // The first word that holds `text` once compatibility forms are folded,
    // or an empty box.
    QRectF WordBox(int page, const QString& text) const;
    // Page `page` rendered at `dotsPerInch`.
    QImage Render(int page, int dotsPerInch) const;

private:
    QString path_;
};

// Runs a program, returning its standard output; fails the test when it
// cannot run or ends with an error.
QByteArray RunTool(const QString& program, const QStringList& arguments);

// Pixels of `image` within `area` (all when empty) within `tolerance` of
// `color` in every channel.
int CountPixels(const QImage& image, const QColor& color, int tolerance = 40, QRect area = QRect());

// Runs of pixels of `color` met going down the column x (a line crossed
// counts once however thick it is).
int CountRunsDown(const QImage& image, int x, const QColor& color, int tolerance = 60);

}  // namespace morivo::test

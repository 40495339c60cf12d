/*
 * Reads a printed PDF back for tests by running the poppler tools pdfinfo, pdftotext and pdftoppm
 * on the stored path and parsing what they print. Every probe goes through RunTool. A tool that
 * fails adds a test failure and yields empty output, so the parsers fall back to -1, an empty
 * size, no words or a null image. Render's image feeds CountPixels and CountRunsDown, which both
 * compare pixels through Near.
 */
#include "PdfProbe.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

namespace morivo::test {

QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 120000 ms. A timeout, a crash and a nonzero exit code all fail the same way.
    // ADD_FAILURE does not stop the test, so callers go on with empty bytes.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

int TPdfProbe::PageCount() const {
    const QString info = QString::fromUtf8(RunTool("pdfinfo", {path_}));
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    // -1 tells a missing "Pages:" line apart from a real count.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF TPdfProbe::PageSize() const {
    const QString info = QString::fromUtf8(RunTool("pdfinfo", {path_}));
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(info);
    // "Page size:  612 x 792 pts" gives QSizeF(612, 792).
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString TPdfProbe::PageText(int page) const {
    const QString number = QString::number(page);
    // Equal -f and -l limit output to that single page, and "-" sends it to standard output.
    return QString::fromUtf8(RunTool("pdftotext", {"-f", number, "-l", number, path_, "-"}));
}

std::vector<TPdfWord> TPdfProbe::Words(int page) const {
    const QString number = QString::number(page);
    const QString html = QString::fromUtf8(RunTool("pdftotext", {"-bbox", "-f", number, "-l", number, path_, "-"}));
    // Static, so the pattern is compiled once. The four attributes must come in this order, and
    // the word text is taken undecoded.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<TPdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back({match.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

QRectF TPdfProbe::WordBox(int page, const QString& text) const {
    for (const TPdfWord& word : Words(page)) {
        // NFKC folding lets a word read back as a radical or compatibility form match the unified
        // character. The match is by substring, and the first word in pdftotext's order wins.
        if (word.Text.normalized(QString::NormalizationForm_KC).contains(text)) return word.Box;
    }
    return {};
}

QImage TPdfProbe::Render(int page, int dotsPerInch) const {
    // The folder and its PNG are removed when it goes out of scope, after the image has been
    // loaded.
    QTemporaryDir folder;
    const QString number = QString::number(page);
    const QString stem = folder.filePath("page");
    RunTool("pdftoppm", {"-f", number, "-l", number, "-r", QString::number(dotsPerInch), "-png", "-singlefile",
                         path_, stem});
    // -singlefile writes the stem plus ".png" with no page suffix. RGB32 makes pixel() give plain
    // RGB whatever the PNG's format.
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

namespace {

bool Near(QRgb pixel, const QColor& color, int tolerance) {
    // Alpha is ignored. With tolerance 40 a red of 200 matches 160 to 240.
    return std::abs(qRed(pixel) - color.red()) <= tolerance && std::abs(qGreen(pixel) - color.green()) <= tolerance &&
           std::abs(qBlue(pixel) - color.blue()) <= tolerance;
}

}  // namespace

int CountPixels(const QImage& image, const QColor& color, int tolerance, QRect area) {
    if (area.isEmpty()) area = image.rect();
    // Clipping keeps pixel() inside the image, since bottom() and right() below are inclusive.
    area = area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += Near(image.pixel(x, y), color, tolerance) ? 1 : 0;
    }
    return count;
}

int CountRunsDown(const QImage& image, int x, const QColor& color, int tolerance) {
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool match = Near(image.pixel(x, y), color, tolerance);
        // Only a step from a non-matching pixel into a matching one counts: white, black, black,
        // white, black gives 2.
        if (match && !inside) ++runs;
        inside = match;
    }
    return runs;
}

}  // namespace morivo::test

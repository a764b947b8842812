/*
 * Builds and prints a one-page card of the radio's channels and settings. MakeContent turns the
 * image into text. Measure sizes columns, rows and gaps for 10-point type in device units,
 * wrapping column titles where the grid is wider than the page. RenderChannelCard scales the whole
 * card down when it does not fit, stretches the grid to the page width, then draws the title, the
 * channel grid and the settings table top to bottom. The vertical steps it takes must add up to
 * the same height Measure sums, or the scale it picks would be wrong.
 */
#include "ChannelCard.h"

#include "LocalTime.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "model/CellText.h"
#include "model/ShownTexts.h"

// Qt
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

// std
#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Converts using the view's size rather than a terminating NUL, so a view into a longer buffer
// converts only its own characters.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct CardSetting
{
    QString name;
    QString value;
};

// Everything the card shows, as text.
struct CardContent
{
    QString title;
    std::array<QString, kColumnCount> columnTitles;
    std::array<std::array<QString, kColumnCount>, kChannelCount> rows;
    QList<CardSetting> settings;
};

// The number column is filled here with the 1-based channel number (row 0 shows "1"). Every column
// from kColRxFreq to the last takes its text from CellTextFromRecord on that channel's record.
CardContent MakeContent(const RadioImage& image, const QString& dateText)
{
    CardContent content;
    content.title = UiText(Texts::kCardTitle).arg(dateText);
    for (int column = 0; column < kColumnCount; ++column)
        content.columnTitles[column] = UiText(kColumnCaptions[column].data());
    for (int row = 0; row < kChannelCount; ++row) {
        content.rows[row][kColNumber] = QString::number(row + 1);
        for (int column = kColRxFreq; column < kColumnCount; ++column)
            content.rows[row][column] =
                QString::fromStdString(CellTextFromRecord(image.channels[row], column));
    }
    // Settings keep the order ShownSettings gives; each becomes one row of the settings table.
    for (const ShownSetting& setting : ShownSettings(image))
        content.settings << CardSetting{Text(setting.label), Text(setting.value)};
    return content;
}

const QColor kTitleRule(0x18, 0x83, 0xD7); // the window's frame colour
const QColor kHeaderFill(0xE6, 0xEC, 0xF2);
const QColor kStripeFill(0xF5, 0xF7, 0xFA);
const QColor kLine(0xA0, 0xA8, 0xB0);
const QColor kText(0x20, 0x20, 0x20);

// The card's sizes in device units, for type of kBodyPoints at a scale of 1.
struct CardGeometry
{
    // Example: at a logical 300 dpi, 300 / 72 ≈ 4.17 device units per point.
    double point = 0; // device units per typographic point
    double pad = 0;   // space on either side of a cell's text
    QFont titleFont, headFont, bodyFont, sectionFont;
    std::array<double, kColumnCount> columnWidths{};
    double gridWidth = 0;
    double titleHeight = 0, headHeight = 0, rowHeight = 0, sectionHeight = 0;
    double nameWidth = 0, valueWidth = 0;
    double width = 0, height = 0; // what the card needs, before any stretching
};

constexpr double kBodyPoints = 10;
// White space below the title and above the settings, in points.
constexpr double kTitleGap = 12;
constexpr double kSettingsGap = 18;

QFont CardFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial")); // the window's own face
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Width of the widest blank-separated word, the narrowest a title can wrap to without breaking a
// word; text with no words gives 0.
double LongestWord(const QFontMetricsF& metrics, const QString& text)
{
    double width = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word));
    return width;
}

CardGeometry Measure(const CardContent& content, QPaintDevice& device, double pageWidth)
{
    CardGeometry g;
    g.point = device.logicalDpiY() / 72.0;
    // 0.8 × 10 points = 8 points on each side; at 300 dpi that is about 33 device units.
    g.pad = 0.8 * kBodyPoints * g.point;
    g.titleFont = CardFont(kBodyPoints * 1.6, true);
    g.headFont = CardFont(kBodyPoints, true);
    g.bodyFont = CardFont(kBodyPoints, false);
    g.sectionFont = CardFont(kBodyPoints * 1.25, true);
    const QFontMetricsF title(g.titleFont, &device), head(g.headFont, &device),
        body(g.bodyFont, &device), section(g.sectionFont, &device);

    // Each column as wide as its title on one line; while the grid is wider than the page, the
    // title that saves most wraps at its blanks ("Код QT/DQT" over "(RX)"), down to its cells.
    std::array<double, kColumnCount> narrowest{};
    // Full width holds the widest cell or the title on one line; narrowest holds the widest cell
    // or the title's longest word. Both add the padding, so full width is never below narrowest.
    for (int column = 0; column < kColumnCount; ++column) {
        double cells = 0;
        for (const auto& row : content.rows)
            cells = std::max(cells, body.horizontalAdvance(row[column]));
        const QString& text = content.columnTitles[column];
        g.columnWidths[column] = std::max(cells, head.horizontalAdvance(text)) + 2 * g.pad;
        narrowest[column] = std::max(cells, LongestWord(head, text)) + 2 * g.pad;
    }
    auto total = [&] { return std::accumulate(g.columnWidths.begin(), g.columnWidths.end(), 0.0); };
    // Each pass wraps the column that saves most, i.e. has the largest full-minus-narrowest gap.
    // Ties keep the lower index. Example: gaps of 30, 12 and 0 wrap the first column, and then the
    // second only if the grid is still too wide. A wrapped column's gap becomes 0, so the loop
    // ends.
    while (total() > pageWidth) {
        int widest = 0;
        for (int column = 1; column < kColumnCount; ++column) {
            if (g.columnWidths[column] - narrowest[column] >
                g.columnWidths[widest] - narrowest[widest])
                widest = column;
        }
        // The largest gap is 0, so every title is already at its narrowest. The grid stays wider
        // than the page, and RenderChannelCard's scale shrinks it.
        if (g.columnWidths[widest] <= narrowest[widest])
            break; // no title left to wrap: the card is scaled down instead
        g.columnWidths[widest] = narrowest[widest];
    }
    // Lines of the tallest header, from each title's wrapped height over the line spacing, rounded
    // and never below 1.
    double headLines = 1;
    for (int column = 0; column < kColumnCount; ++column) {
        const QRectF wrapped =
            head.boundingRect(QRectF(0, 0, g.columnWidths[column] - 2 * g.pad, 1e6),
                              Qt::AlignCenter | Qt::TextWordWrap, content.columnTitles[column]);
        headLines = std::max(headLines, std::round(wrapped.height() / head.lineSpacing()));
    }
    g.gridWidth = std::accumulate(g.columnWidths.begin(), g.columnWidths.end(), 0.0);

    for (const CardSetting& setting : content.settings) {
        g.nameWidth = std::max(g.nameWidth, body.horizontalAdvance(setting.name) + 2 * g.pad);
        g.valueWidth = std::max(g.valueWidth, body.horizontalAdvance(setting.value) + 2 * g.pad);
    }

    g.titleHeight = title.height() * 1.4;
    // One extra font height over the text lines leaves room above and below; e.g. two lines give 2
    // × line spacing + 1 height.
    g.headHeight = head.lineSpacing() * headLines + head.height();
    g.rowHeight = body.height() * 1.75;
    g.sectionHeight = section.height() * 1.6;
    // The card is as wide as the widest of the grid, the two settings columns together, and the
    // title.
    g.width =
        std::max({g.gridWidth, g.nameWidth + g.valueWidth, title.horizontalAdvance(content.title)});
    // The sum follows the same order RenderChannelCard advances `top`: title, gap, header, rows,
    // gap, section heading, settings rows.
    g.height = g.titleHeight + kTitleGap * g.point + g.headHeight + kChannelCount * g.rowHeight +
               kSettingsGap * g.point + g.sectionHeight + content.settings.size() * g.rowHeight;
    return g;
}

// Widens the grid to `width`, sharing the room out in proportion, and the settings table to at
// least half of it, so that its short values do not look lost.
void Stretch(CardGeometry& g, double width)
{
    // As RenderChannelCard calls it, `width` is never below the grid's width, since the scale
    // keeps the area at least as wide as g.width. Example: a 600-unit grid stretched to 900
    // multiplies every column by 1.5.
    const double factor = width / g.gridWidth;
    for (double& column : g.columnWidths)
        column *= factor;
    g.gridWidth = width;
    // Example: width 900 and names 150 wide give values at least 300 wide, so the table is at
    // least 450.
    g.valueWidth = std::max(g.valueWidth, width / 2 - g.nameWidth);
}

// The firmer frame round a table.
void DrawFrame(QPainter& painter, const CardGeometry& g, const QRectF& box)
{
    // The frame is three times as thick as the 0.3-point inner lines the grid and settings draw.
    painter.setPen(QPen(kLine, 0.9 * g.point));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

void DrawGrid(QPainter& painter, const CardContent& content, const CardGeometry& g, double top)
{
    const QRectF head(0, top, g.gridWidth, g.headHeight);
    painter.fillRect(head, kHeaderFill);
    // Shades every second row (indices 1, 3, …) below the header; the fills go first so text and
    // lines lie on top.
    for (int row = 1; row < kChannelCount; row += 2)
        painter.fillRect(QRectF(0, head.bottom() + row * g.rowHeight, g.gridWidth, g.rowHeight),
                         kStripeFill);

    painter.setPen(kText);
    double left = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        const double width = g.columnWidths[column];
        painter.setFont(g.headFont);
        // The title is wrapped inside the padded width, the same width Measure used to count
        // header lines.
        painter.drawText(QRectF(left + g.pad, top, width - 2 * g.pad, g.headHeight),
                         Qt::AlignCenter | Qt::TextWordWrap, content.columnTitles[column]);
        painter.setFont(g.bodyFont);
        for (int row = 0; row < kChannelCount; ++row)
            painter.drawText(QRectF(left, head.bottom() + row * g.rowHeight, width, g.rowHeight),
                             Qt::AlignCenter, content.rows[row][column]);
        left += width;
    }

    const QRectF box(0, top, g.gridWidth, g.headHeight + kChannelCount * g.rowHeight);
    painter.setPen(QPen(kLine, 0.3 * g.point));
    // Draws a line at each row's top, the first along the header's bottom; the grid's bottom edge
    // comes from the frame.
    for (int row = 0; row < kChannelCount; ++row) {
        const double y = head.bottom() + row * g.rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(g.gridWidth, y));
    }
    left = 0;
    // Only the kColumnCount − 1 inner dividers are drawn here; the outer edges come from
    // DrawFrame.
    for (int column = 0; column + 1 < kColumnCount; ++column) {
        left += g.columnWidths[column];
        painter.drawLine(QPointF(left, box.top()), QPointF(left, box.bottom()));
    }
    DrawFrame(painter, g, box);
}

void DrawSettings(QPainter& painter, const CardContent& content, const CardGeometry& g, double top)
{
    const double width = g.nameWidth + g.valueWidth;
    const QRectF box(0, top, width, content.settings.size() * g.rowHeight);
    // The names column is shaded like the grid's header; the values column stays white.
    painter.fillRect(QRectF(0, top, g.nameWidth, box.height()), kHeaderFill);
    painter.setFont(g.bodyFont);
    painter.setPen(kText);
    for (int i = 0; i < content.settings.size(); ++i) {
        const double y = top + i * g.rowHeight;
        painter.drawText(QRectF(g.pad, y, g.nameWidth - 2 * g.pad, g.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, content.settings[i].name);
        painter.drawText(QRectF(g.nameWidth + g.pad, y, g.valueWidth - 2 * g.pad, g.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, content.settings[i].value);
    }
    painter.setPen(QPen(kLine, 0.3 * g.point));
    // Separators go only between rows, starting at i = 1; the table's top and bottom come from the
    // frame.
    for (int i = 1; i < content.settings.size(); ++i) {
        const double y = top + i * g.rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }
    painter.drawLine(QPointF(g.nameWidth, box.top()), QPointF(g.nameWidth, box.bottom()));
    DrawFrame(painter, g, box);
}

} // namespace

void PrepareChannelCardPage(QPagedPaintDevice& device)
{
    // A4 portrait with 15 mm margins on every side; RenderChannelCard's width and height checks
    // work within this layout.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool RenderChannelCard(QPagedPaintDevice& device, const RadioImage& image, const QString& dateText)
{
    const CardContent content = MakeContent(image, dateText);
    QPainter painter;
    // A device that cannot be painted on yields false with nothing drawn.
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // A page too small for 10-point type gets the whole card scaled down to fit.
    CardGeometry g = Measure(content, device, device.width());
    // Never above 1, so a small card is not enlarged. Example: a card 1.25 times the page's width
    // gives a scale of 0.8.
    const double scale = std::min({1.0, device.width() / g.width, device.height() / g.height});
    painter.scale(scale, scale);
    // The page in the card's unscaled units, so everything after is laid out at 10-point sizes.
    const QSizeF area(device.width() / scale, device.height() / scale);
    // Stretching after scaling lets the grid fill the page width even when the card was shrunk.
    Stretch(g, area.width());

    painter.setPen(kText);
    painter.setFont(g.titleFont);
    painter.drawText(QRectF(0, 0, area.width(), g.titleHeight), Qt::AlignLeft | Qt::AlignTop,
                     content.title);
    painter.setPen(QPen(kTitleRule, 1.2 * g.point));
    painter.drawLine(QPointF(0, g.titleHeight), QPointF(area.width(), g.titleHeight));

    double top = g.titleHeight + kTitleGap * g.point;
    DrawGrid(painter, content, g, top);
    // Mirrors the heights Measure added after the title gap, so the settings land within the
    // height the scale allowed for.
    top += g.headHeight + kChannelCount * g.rowHeight + kSettingsGap * g.point;

    painter.setPen(kText);
    painter.setFont(g.sectionFont);
    painter.drawText(QRectF(0, top, area.width(), g.sectionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, UiText(Texts::kSettingsHeading));
    top += g.sectionHeight;
    DrawSettings(painter, content, g, top);
    // The result reports whether the painter finished cleanly, e.g. the print job was sent.
    return painter.end();
}

bool PrintChannelCard(QWidget* parent, const RadioImage& image, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    // One page: no page range, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The card's date is today's, in the locale's date form ("%x").
    return RenderChannelCard(printer, image, FormatLocalTime("%x"));
}

bool PrintChannelCard(QWidget* parent, const RadioImage& image)
{
    // The page is set before the dialog opens, so the dialog starts from A4 portrait with the
    // card's margins.
    QPrinter printer(QPrinter::HighResolution);
    PrepareChannelCardPage(printer);
    return PrintChannelCard(parent, image, printer);
}

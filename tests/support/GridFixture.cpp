/*
 * Builds a channel grid for widget tests. It sets up a test skin of painted images and default
 * attributes, and a CChannelList with an eight-column header and one item per channel. Each of
 * columns 1..7 gets a cell editor, and every cell starts with its default text. The paint manager
 * and the list are created as children of the fixture's root widget, and CNotifyLog records the
 * manager's notifications for tests to count. ShowActive clears that log once the window is
 * active, and ClickCell and ClickAt send real mouse clicks to whatever widget lies under a cell.
 */
#include "tests/support/GridFixture.h"

#include "controls/ChannelList.h"
#include "controls/ComboEditUI.h"
#include "controls/FreqEditUI.h"
#include "model/CellText.h"
#include "model/ToneCode.h"
#include "toolkit/ComboUI.h"
#include "toolkit/PaintManager.h"

// Qt
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace DuiLib;

// A logged notification counts when its type matches case-insensitively and, if sender is
// non-null, when it came from that widget; a null sender matches every sender.
int CNotifyLog::Count(const QString& type, const QWidget* sender) const
{
    int n = 0;
    for (const TNotifyUI& msg : messages) {
        if (EqualsNoCase(msg.sType, type) && (sender == nullptr || msg.pSender == sender))
            ++n;
    }
    return n;
}

namespace {

// The resource loader returns encoded image files, so images painted in memory are handed back as
// PNG bytes.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Three 100 x 22 faces stacked in a 100 x 66 image, each with its own border colour, a divider 20
// px from the right and a down arrow; only the third has a tinted fill. Their top rows, 0, 22 and
// 44, are where the Combo default attributes' normal, hot and pushed images point their source
// rectangles.
QImage ComboFaces()
{
    QImage image(100, 66, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor borders[3] = {QColor(0xA0, 0xA0, 0xA0), QColor(0x18, 0x83, 0xD7),
                               QColor(0x10, 0x60, 0xA0)};
    for (int face = 0; face < 3; ++face) {
        const QRect r(0, face * 22, 100, 22);
        p.fillRect(r, face == 2 ? QColor(0xE5, 0xF1, 0xFB) : QColor(Qt::white));
        p.setPen(borders[face]);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawLine(r.right() - 20, r.top() + 3, r.right() - 20, r.bottom() - 3);
        const QPoint c(r.right() - 10, r.center().y());
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
        p.drawLine(c + QPoint(-4, -2), c + QPoint(0, 2));
        p.drawLine(c + QPoint(0, 2), c + QPoint(4, -2));
    }
    return image;
}

} // namespace

// Paints the skin's image files on request: the header background, the column separator and the
// combo faces. Any other name gives an empty array.
QByteArray TestSkinImage(const QString& fileName)
{
    if (fileName == QLatin1String("list_header_bg.png")) {
        QImage image(68, 24, QImage::Format_ARGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 0, 24);
        g.setColorAt(0, QColor(0xFD, 0xFD, 0xFD));
        g.setColorAt(1, QColor(0xE4, 0xEA, 0xF0));
        p.fillRect(image.rect(), g);
        p.setPen(QColor(0xC6, 0xCF, 0xD8));
        p.drawLine(0, 23, 67, 23);
        return Png(image);
    }
    // Encoded as BMP to match the file's extension.
    if (fileName == QLatin1String("Headerctrl_Sperator.bmp")) {
        QImage image(2, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y) {
            image.setPixelColor(0, y, QColor(0xC0, 0xC8, 0xD0));
            image.setPixelColor(1, y, QColor(Qt::white));
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }
    if (fileName == QLatin1String("combo.png"))
        return Png(ComboFaces());
    return {};
}

// Font 0 is 12 px Arial, images come from TestSkinImage, and every Combo and ListHeaderItem the
// manager builds starts with these attributes.
void SetUpTestSkin(CPaintManagerUI* manager)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    manager->SetFont(0, arial);
    manager->SetResourceLoader([](const QString& name) { return TestSkinImage(name); });
    // The three combo images take their source rectangles from the rows ComboFaces paints; the hot
    // and pushed images use a right corner of 22 where the normal one uses 20.
    manager->SetDefaultAttributeList(
        QStringLiteral("Combo"),
        {{QStringLiteral("height"), QStringLiteral("26")},
         {QStringLiteral("textpadding"), QStringLiteral("4,1,22,1")},
         {QStringLiteral("itemtextpadding"), QStringLiteral("4,0,4,0")},
         {QStringLiteral("normalimage"),
          QStringLiteral("file='combo.png' source='0,0,100,22' corner='2,2,20,2'")},
         {QStringLiteral("hotimage"),
          QStringLiteral("file='combo.png' source='0,22,100,44' corner='2,2,22,2'")},
         {QStringLiteral("pushedimage"),
          QStringLiteral("file='combo.png' source='0,44,100,66' corner='2,2,22,2'")}});
    manager->SetDefaultAttributeList(
        QStringLiteral("ListHeaderItem"),
        {{QStringLiteral("sepwidth"), QStringLiteral("1")},
         {QStringLiteral("sepimage"), QStringLiteral("Headerctrl_Sperator.bmp")}});
}

// The root is 950 x 466, and the list sits at (10, 40), 703 wide and gridHeight tall, so a test
// chooses how much of the grid fits on screen.
CGridFixture::CGridFixture(int gridHeight)
{
    root.resize(950, 466);
    root.setAutoFillBackground(true);
    manager = new CPaintManagerUI(&root);
    SetUpTestSkin(manager);
    // Removed again in the destructor.
    manager->AddNotifier(&log);

    list = new CChannelList(&root);
    list->setObjectName(QStringLiteral("channelList"));
    const QList<QPair<QString, QString>> attributes = {
        {QStringLiteral("itemalign"), QStringLiteral("center")},
        {QStringLiteral("bordercolor"), QStringLiteral("#FFA0A0A0")},
        {QStringLiteral("bordersize"), QStringLiteral("1")},
        {QStringLiteral("borderround"), QStringLiteral("2,2")},
        {QStringLiteral("itemlinecolor"), QStringLiteral("#FFC6CFD8")},
        {QStringLiteral("hscrollbar"), QStringLiteral("true")},
        {QStringLiteral("vscrollbar"), QStringLiteral("true")},
        {QStringLiteral("inset"), QStringLiteral("2,0,2,2")},
    };
    for (const auto& [name, value] : attributes)
        list->SetAttribute(name, value);

    LayoutElement header;
    header.className = QStringLiteral("ListHeader");
    header.attributes = {{QStringLiteral("bkimage"), QStringLiteral("list_header_bg.png")}};
    struct Column
    {
        const char* text;
        const char* width;
        const char* minWidth;
        const char* maxWidth;
    };
    // Eight columns: the first three have fixed widths, and the rest have a minimum width and, in
    // some cases, a maximum. Column 0 gets no editor below.
    const Column columns[] = {
        {"№ канала", "60", nullptr, nullptr},         {"Частота RX", "75", nullptr, nullptr},
        {"Частота TX", "75", nullptr, nullptr},       {"Код QT/DQT (RX)", nullptr, "100", nullptr},
        {"Код QT/DQT (TX)", nullptr, "100", nullptr}, {"Мощность TX", nullptr, "100", "150"},
        {"Модуляция W/N", nullptr, "100", "150"},     {"Сканирование", nullptr, "80", "120"},
    };
    for (const Column& c : columns) {
        LayoutElement item;
        item.className = QStringLiteral("ListHeaderItem");
        item.attributes.append({QStringLiteral("text"), QString::fromUtf8(c.text)});
        if (c.width != nullptr)
            item.attributes.append({QStringLiteral("width"), QString::fromUtf8(c.width)});
        if (c.minWidth != nullptr)
            item.attributes.append({QStringLiteral("minwidth"), QString::fromUtf8(c.minWidth)});
        if (c.maxWidth != nullptr)
            item.attributes.append({QStringLiteral("maxwidth"), QString::fromUtf8(c.maxWidth)});
        header.children.append(item);
    }
    list->AddLayoutChild(header);
    list->setGeometry(10, 40, 703, gridHeight);

    // One item per channel, kChannelCount rows in all.
    for (int i = 0; i < kChannelCount; ++i)
        list->Add(std::make_unique<CListChannelElement>());

    // Both frequency editors take at most 9 characters; both tone editors list every ToneTextTable
    // entry in the same order.
    rxFreq = new CFreqEditUI;
    rxFreq->SetMaxChar(9);
    txFreq = new CFreqEditUI;
    txFreq->SetMaxChar(9);
    rxCode = new CComboEditUI;
    txCode = new CComboEditUI;
    for (const std::string& text : ToneTextTable()) {
        rxCode->AddItem(QString::fromStdString(text));
        txCode->AddItem(QString::fromStdString(text));
    }
    power = new CComboUI;
    power->AddItem(QString::fromUtf8(kPowerHigh));
    power->AddItem(QString::fromUtf8(kPowerLow));
    width = new CComboUI;
    width->AddItem(QString::fromUtf8(kWidthWide));
    width->AddItem(QString::fromUtf8(kWidthNarrow));
    scan = new CComboUI;
    scan->AddItem(QString::fromUtf8(kScanNo));
    scan->AddItem(QString::fromUtf8(kScanYes));
    const QList<DuiLib::ICellEditor*> editors = {rxFreq, txFreq, rxCode, txCode,
                                                 power,  width,  scan};
    // editors[column - 1] serves column, so rxFreq edits column 1 and scan edits column 7.
    for (int column = 1; column <= 7; ++column)
        list->SetColumnEditor(column, editors[column - 1]);

    // DefaultChannelTexts has no entry for column 0, so grid column c takes the text at index c -
    // 1 of its row.
    const auto defaults = DefaultChannelTexts();
    for (int row = 0; row < list->GetCount(); ++row) {
        for (int column = 1; column <= 7; ++column)
            list->GetItemAt(row)->SetCellText(
                column,
                QString::fromStdString(
                    defaults[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)]));
    }
}

// The log is unregistered in the destructor body, before any of the fixture's members are
// destroyed.
CGridFixture::~CGridFixture()
{
    manager->RemoveNotifier(&log);
}

// Returns false if the root never becomes active. Otherwise it takes focus from every control
// before clearing the log, so notifications from showing and unfocusing don't count.
bool CGridFixture::ShowActive()
{
    root.show();
    root.activateWindow();
    if (!QTest::qWaitForWindowActive(&root))
        return false;
    manager->KillFocus();
    // Only what the test itself does counts.
    log.Clear();
    return true;
}

// The point is in the list body's coordinates, which is why ClickCell passes the body to ClickAt
// as its base.
QPoint CGridFixture::CellCentre(int row, int column) const
{
    return list->GetCellRect(row, column).center();
}

void CGridFixture::ClickCell(int row, int column)
{
    ClickAt(list->GetBody(), CellCentre(row, column));
}

// The point is mapped into base's window, and the click goes to the deepest child there, or to the
// window if none. The event therefore reaches whichever widget is on top at that spot, as a real
// click would.
void ClickAt(QWidget* base, QPoint point, Qt::MouseButton button)
{
    QWidget* window = base->window();
    const QPoint inWindow = base->mapTo(window, point);
    QWidget* target = window->childAt(inWindow);
    if (target == nullptr)
        target = window;
    QTest::mouseClick(target, button, {}, target->mapFrom(window, inWindow));
}

// Reads the text the row's item stores for that column.
QString CGridFixture::Cell(int row, int column) const
{
    return list->GetItemAt(row)->GetText(column);
}

/*
 * Builds the modal about dialog in the layout of a dialog template. Every rectangle is given in
 * dialog units and turned into pixels with base units taken from the dialog's font. The dialog
 * shows the emblem bitmap, taken from the resource table or else the built-in one, two text lines
 * and a close button. Closing with the button ends exec() with kResultOk; Escape or the title
 * bar's close button go through reject() and give kResultCancel.
 */
#include "resources/AboutDlg.h"

#include "resources/DialogUnits.h"
#include "resources/SkinResources.h"
#include "resources/resource.h"
#include "toolkit/ResourceTable.h"
#include "toolkit/UIBase.h"

// Qt
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace vorlend {

namespace {

constexpr char kAboutTitle[] = QT_TRANSLATE_NOOP("Texts", "О программном обеспечении ВОРЛЕНД");
constexpr char kAboutLine1[] =
    QT_TRANSLATE_NOOP("Texts", "Пользовательское программное обеспечение");
constexpr char kAboutLine2[] = QT_TRANSLATE_NOOP("Texts", "для радиостанции ВОРЛЕНД. Версия 2.0");
constexpr char kAboutClose[] = QT_TRANSLATE_NOOP("Texts", "закрыть");

} // namespace

// CustomizeWindowHint keeps only the listed decorations: title, system menu and close, with no
// minimise or maximise buttons.
CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_emblem(new QLabel(this)), m_close(new QPushButton(DuiLib::UiText(kAboutClose), this))
{
    setWindowTitle(DuiLib::UiText(kAboutTitle));
    setModal(true);
    // Must come before DialogBaseUnits(font()), because the base units, and with them every size
    // below, derive from this font.
    setFont(DialogFont(9));
    // The dialog face colour, on which the emblem was drawn.
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(face);
    setAutoFillBackground(true);
    const QSize base = DialogBaseUnits(font());
    setFixedSize(DialogUnitsToPixels(kTemplateSize, base));

    // A picture control takes the size of its bitmap, whatever the template says.
    QByteArray bitmap = DuiLib::CResourceTable::Find(QStringLiteral("BITMAP"), IDB_EMBLEM);
    // When the resource table has no emblem, the bitmap built into the program is used.
    if (bitmap.isEmpty())
        bitmap = EmblemBitmap();
    QPixmap emblem;
    emblem.loadFromData(bitmap, "BMP");
    m_emblem->setObjectName(QStringLiteral("emblem"));
    m_emblem->setPixmap(emblem);
    // If the bitmap cannot be loaded, the label still keeps a 70 x 70 place.
    m_emblem->setGeometry(QRect(DialogUnitsToPixels(kEmblemRect, base).topLeft(),
                                emblem.isNull() ? QSize(70, 70) : emblem.size()));

    // The texts keep their template place; a line wider than its box grows to the right edge
    // rather than being cut.
    const struct
    {
        QRect units;
        const char* text;
    } lines[] = {{kLine1Rect, kAboutLine1}, {kLine2Rect, kAboutLine2}};
    for (const auto& line : lines) {
        // Each label is created with the dialog as its parent, which owns and deletes it.
        auto* label = new QLabel(DuiLib::UiText(line.text), this);
        QRect r = DialogUnitsToPixels(line.units, base);
        const int needed = label->sizeHint().width();
        // A label wider than its box grows only up to 4 pixels short of the dialog's right edge.
        if (needed > r.width())
            r.setWidth(std::min(needed, width() - r.left() - 4));
        r.setHeight(std::max(r.height(), label->sizeHint().height()));
        label->setGeometry(r);
    }

    m_close->setGeometry(DialogUnitsToPixels(kButtonRect, base));
    // As the default button, it is the one Enter presses.
    m_close->setDefault(true);
    m_close->setAutoDefault(true);
    m_close->setFocus();
    connect(m_close, &QPushButton::clicked, this, [this] { done(kResultOk); });
}

int CAboutDlg::DoModal()
{
    return exec();
}

void CAboutDlg::reject()
{
    // QDialog calls reject() for Escape and for the title bar's close button, so both end exec()
    // with kResultCancel.
    done(kResultCancel);
}

} // namespace vorlend

/*
 * Shows plan-check findings in a dialog that does not block the window, one top-level row per
 * finding. ShowFindings rebuilds the rows and m_hasFix together, so a row's index is both the
 * finding's index and its slot in m_hasFix. The FindingChosen and FixChosen signals report that
 * index. FitLines sets row heights for the wrapped finding text after each rebuild and after the
 * header resizes. UpdateFixButton enables the fix button only for a current row whose finding can
 * be fixed.
 */
#include "CheckPanel.h"

#include "CheckTexts.h"
#include "WindowLanguage.h"

// Qt
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order matches the header labels set in the constructor; kPanelColumns is the column count.
enum PanelColumn : int
{
    kChannel,
    kColumn,
    kSeverity,
    kWhat,
    kRule,
    kFix,
    kPanelColumns
};

// Space around a line's text in the list.
constexpr int kTextMargin = 3;

} // namespace

CCheckPanel::CCheckPanel(QWidget* owner)
    : QDialog(owner), m_summary(new QLabel(this)), m_more(new QLabel(this)),
      m_list(new QTreeWidget(this)), m_fix(new QPushButton(UiText(Texts::kCheckApplyFix), this))
{
    setWindowTitle(UiText(Texts::kCheckCaption));
    setModal(false);
    m_summary->setWordWrap(true);
    m_more->setWordWrap(true);
    m_more->hide();
    m_list->setColumnCount(kPanelColumns);
    m_list->setHeaderLabels({UiText(Texts::kCheckChannel), UiText(Texts::kCheckColumn),
                             UiText(Texts::kCheckSeverity), UiText(Texts::kCheckWhat),
                             UiText(Texts::kCheckRule), UiText(Texts::kCheckFix)});
    m_list->setRootIsDecorated(false);
    // The whole of a finding is read on its line: long ones wrap.
    m_list->setWordWrap(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setAccessibleName(UiText(Texts::kCheckFindings));
    m_list->setAccessibleDescription(UiText(Texts::kCheckHint));
    m_list->setToolTip(UiText(Texts::kCheckHint));
    m_list->header()->setStretchLastSection(false);
    // Only the finding's text column takes the spare width; ShowFindings sizes the others to their
    // contents.
    m_list->header()->setSectionResizeMode(kWhat, QHeaderView::Stretch);
    m_fix->setEnabled(false);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_fix, QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(UiText(Texts::kCheckClose), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    // With neither button a default, Enter is left to the list, where it activates the current
    // row.
    m_fix->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_more);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(760, 320);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // The row's index equals the finding's index in the last vector shown.
        Q_EMIT FindingChosen(m_list->indexOfTopLevelItem(item));
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { UpdateFixButton(); });
    // Wrapped lines take their height from the column's width, which the layout sets later.
    connect(m_list->header(), &QHeaderView::sectionResized, this, &CCheckPanel::FitLines,
            Qt::QueuedConnection);
    connect(m_fix, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = m_list->currentItem())
            Q_EMIT FixChosen(m_list->indexOfTopLevelItem(item));
    });
}

void CCheckPanel::ShowFindings(const std::vector<PlanFinding>& findings, const QString& summary,
                               const QString& more,
                               const std::function<QString(int column)>& caption)
{
    m_summary->setText(summary);
    m_more->setText(more);
    m_more->setVisible(!more.isEmpty());
    // The index is taken before clear(); it is -1 when no row is current.
    const int chosen = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_list->clear();
    m_hasFix.clear();
    for (const PlanFinding& finding : findings) {
        const bool problem = finding.severity == FindingSeverity::Problem;
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(kChannel, QString::number(finding.channel + 1));
        // A finding on kColNumber concerns the whole channel, not a single column.
        item->setText(kColumn, finding.column == kColNumber ? UiText(Texts::kCheckWholeChannel)
                                                            : caption(finding.column));
        item->setText(kSeverity, UiText(problem ? Texts::kCheckProblem : Texts::kCheckNote));
        item->setText(kWhat, QString::fromStdString(finding.text));
        item->setToolTip(kWhat, item->text(kWhat));
        item->setText(kRule, finding.source.empty() ? UiText(Texts::kCheckOwnRule)
                                                    : QString::fromStdString(finding.source));
        item->setText(kFix, finding.fix ? QString::fromStdString(*finding.fix) : QString());
        // Pushed in the same order as the rows. A whole-channel finding never enables the fix
        // button, even when it has a fix text.
        m_hasFix.push_back(finding.fix.has_value() && finding.column != kColNumber);
    }
    for (int column = 0; column < kPanelColumns; ++column) {
        // The text column is skipped so it keeps its stretch.
        if (column != kWhat)
            m_list->resizeColumnToContents(column);
    }
    FitLines();
    // Example: row 5 chosen before, a new list of 3 rows leaves no row current, and the fix button
    // goes off.
    if (chosen >= 0 && chosen < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(chosen));
    UpdateFixButton();
}

void CCheckPanel::UpdateFixButton()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // Guards against -1 (no current row) and a row past m_hasFix.
    m_fix->setEnabled(row >= 0 && static_cast<std::size_t>(row) < m_hasFix.size() &&
                      m_hasFix[static_cast<std::size_t>(row)]);
}

void CCheckPanel::FitLines()
{
    // The tree sizes a line for one row of text; a finding's text is as tall as it wraps.
    const int width = std::max(m_list->columnWidth(kWhat) - 2 * kTextMargin, 1);
    const QFontMetrics metrics(m_list->font());
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        const QRect text = metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX),
                                                Qt::TextWordWrap, item->text(kWhat));
        // The height is the wrapped text's height plus the margin above and below.
        item->setSizeHint(kWhat, QSize(width, text.height() + 2 * kTextMargin));
    }
}

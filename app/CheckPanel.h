#pragma once

#include "model/PlanCheck.h"

// Qt
#include <QDialog>

// std
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// The check panel: what the plan check found, one finding a row (channel, column, severity, what
// is wrong, the rule's source, the fix). Enter or a double click on a row asks for its cell,
// "Исправить" for its fix. It does not block the window: the list follows the grid as it changes.
class CCheckPanel : public QDialog
{
    Q_OBJECT

public:
    explicit CCheckPanel(QWidget* owner);

    // Lists `findings` under `summary` (and `more`, the services' own problems, when not empty);
    // `caption` names a column. The row chosen before stays chosen when it is still there.
    void ShowFindings(const std::vector<PlanFinding>& findings, const QString& summary,
                      const QString& more, const std::function<QString(int column)>& caption);

    [[nodiscard]] QTreeWidget* GetList() const { return m_list; }
    [[nodiscard]] QPushButton* GetFixButton() const { return m_fix; }
    [[nodiscard]] QLabel* GetSummary() const { return m_summary; }

Q_SIGNALS:
    // The index of a finding in the last list shown.
    void FindingChosen(int index);
    void FixChosen(int index);

private:
    void UpdateFixButton();
    void FitLines();

    QLabel* m_summary;
    QLabel* m_more;
    QTreeWidget* m_list;
    QPushButton* m_fix;
    std::vector<bool> m_hasFix; // per row of the list
};

#pragma once

#include "app/UserPrompts.h"

// Qt
#include <QStringList>

// std
#include <vector>

// Answers the main window's boxes and dialogs in place of a person and records what it was
// shown. The state is shared, so a test keeps reading it after the window took ownership.
class CFakePrompts : public IUserPrompts
{
public:
    struct Shown
    {
        Icon icon;
        QString text;
        QString caption;
    };
    struct State
    {
        std::vector<Shown> messages;
        QStringList openAnswers; // next answers of the open dialog ("" = cancel)
        QStringList saveAnswers;
        QString lastDefaultName;
        FileKind lastKind = FileKind::DataFile; // of the last file dialog
        QString lastFolder;                     // of the last OpenFileNameIn
        struct Listed
        {
            QString caption, summary, oursTitle;
            std::vector<ImageDifference> differences;
        };
        std::vector<Listed> differences;       // the lists of differences shown
        QStringList writeQuestions;            // the texts of the boxes before a write
        std::vector<WriteAnswer> writeAnswers; // next answers to them (none: write, ask again)
    };

    explicit CFakePrompts(State& state) : m_state(state) {}

    void Message(QWidget*, Icon icon, const QString& text, const QString& caption) override
    {
        m_state.messages.push_back({icon, text, caption});
    }
    QString OpenFileName(QWidget*, FileKind kind) override
    {
        m_state.lastKind = kind;
        return m_state.openAnswers.isEmpty() ? QString() : m_state.openAnswers.takeFirst();
    }
    QString SaveFileName(QWidget*, const QString& defaultName, FileKind kind) override
    {
        m_state.lastKind = kind;
        m_state.lastDefaultName = defaultName;
        return m_state.saveAnswers.isEmpty() ? QString() : m_state.saveAnswers.takeFirst();
    }

    QString OpenFileNameIn(QWidget*, const QString& folder) override
    {
        m_state.lastFolder = folder;
        return m_state.openAnswers.isEmpty() ? QString() : m_state.openAnswers.takeFirst();
    }
    void Differences(QWidget*, const QString& caption, const QString& summary,
                     const QString& oursTitle,
                     const std::vector<ImageDifference>& differences) override
    {
        m_state.differences.push_back({caption, summary, oursTitle, differences});
    }
    WriteAnswer AskWriteAnyway(QWidget*, const QString&, const QString& text) override
    {
        m_state.writeQuestions << text;
        if (m_state.writeAnswers.empty())
            return {};
        const WriteAnswer answer = m_state.writeAnswers.front();
        m_state.writeAnswers.erase(m_state.writeAnswers.begin());
        return answer;
    }

private:
    State& m_state;
};

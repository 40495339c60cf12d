#pragma once
// MarkingToolBar ("検索"): the word box with the find-word history, the
// AND/OR box, the marking button and the two buttons that step to the
// previous or next day whose memo holds the words.  The toolbar only
// reports what the user asked for; the window marks the grid and moves.
//
// The history is sorted, compares letter case exactly, holds no word twice
// and lasts while the program runs.  The find dialog shares it through
// FindHistory and AddFindWord.

#include <QToolBar>
#include <set>
#include <string>

#include "core/search/MemoMatcher.h"

class QComboBox;
class QToolButton;

namespace morivo {

class TCommandGuard;

class TMarkingToolBar : public QToolBar {
    Q_OBJECT
public:
    TMarkingToolBar(TCommandGuard& guard, QWidget* parent = nullptr);

    std::string Text() const;
    // Shows the text in the word box (the find dialog's marking).
    void SetText(const std::string& text);
    TMatchMode Mode() const;
    // Completion of typed words from the history.
    void SetAutoComplete(bool on);

    const std::set<std::string>& FindHistory() const { return history_; }
    // Adds a word that is not in the history yet; nothing for an empty one.
    void AddFindWord(const std::string& word);

    QComboBox& FindBox() const { return *findBox_; }
    QComboBox& FindMethodBox() const { return *findMethodBox_; }
    QToolButton& MarkingButton() const { return *markingButton_; }
    QToolButton& FindBackwardButton() const { return *findBackwardButton_; }
    QToolButton& FindButton() const { return *findButton_; }

signals:
    void markingRequested();
    // direction +1 forward, -1 backward.
    void stepRequested(int direction);

private:
    QToolButton* AddButton(const char* name, const QString& caption);

    TCommandGuard& guard_;
    QComboBox* findBox_ = nullptr;
    QComboBox* findMethodBox_ = nullptr;
    QToolButton* markingButton_ = nullptr;
    QToolButton* findBackwardButton_ = nullptr;
    QToolButton* findButton_ = nullptr;
    std::set<std::string> history_;
};

}  // namespace morivo

#pragma once
// TfrmFindDialog: the modeless search window.  It turns its controls into a
// search across the documents, lists every hit with its date, kind, line
// number and line, sorts the list by any column, moves the main window to a
// hit's day and copies the list to the clipboard.  The find words and the
// marking are the main window's, shared with its marking toolbar.

#include <QDialog>
#include <QStringList>

#include "core/search/DocumentSearch.h"
#include "core/search/SearchHitList.h"
#include "core/search/SearchResult.h"
#include "lib/CalendarDate.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace morivo {

class TAsker;
class TDateField;
class TDocumentManager;

// What the find dialog asks of the main window.
class TFindDialogHost {
public:
    virtual ~TFindDialogHost() = default;
    // The find-word history, sorted.
    virtual QStringList FindHistory() const = 0;
    // Adds the word to the history when it is not there yet.
    virtual void AddFindWord(const QString& word) = 0;
    // Marks the days whose memo matches the text; an empty text clears it.
    virtual void SetMarkingText(const QString& text) = 0;
    virtual void GoToDate(TDate date, bool openEditor, bool focus) = 0;
    // Offers a key the dialog got to the main window's shortcuts; true when
    // the window took it.
    virtual bool RouteKey(QWidget& dialog, const QKeyEvent& key) = 0;
};

class TfrmFindDialog : public QDialog {
    Q_OBJECT
public:
    TfrmFindDialog(TDocumentManager& manager, TFindDialogHost& host, TAsker& asker, QWidget* parent = nullptr);

    // The main window's options: completion of typed words from the list,
    // and letter case in the search.
    void SetOptions(bool autoComplete, bool caseSensitive);

    // Searches with the find box's text; nothing while a date field refuses
    // its text.
    void Search();
    // Copies the list in the style of the style box (the clipboard is left
    // alone when the list is empty).
    void CopyList(TSearchHitCopyStyle style);
    // The hits as listed, in list order.
    const TSearchHitList& Hits() const { return hits_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildFindRow();
    QWidget* BuildRangeGroup();
    QWidget* BuildTargetGroup();
    QWidget* BuildCopyRow();
    void ReloadHistory();
    TSearchFlags ChosenFlags() const;
    void FillList();
    void SortByColumn(int column);
    void RowSelected();
    void RowDoubleClicked(QTreeWidgetItem* row);
    const TSearchHit* HitOfRow(const QTreeWidgetItem* row) const;
    bool HandleFindBoxKey(int key);

    TDocumentManager& manager_;
    TFindDialogHost& host_;
    TAsker& asker_;
    TSearchResult result_;
    TSearchHitList hits_;
    bool caseSensitive_ = false;
    bool autoComplete_ = false;

    QComboBox* findBox_ = nullptr;
    QComboBox* findMethodBox_ = nullptr;
    QCheckBox* startDateEnable_ = nullptr;
    TDateField* startDate_ = nullptr;
    QCheckBox* endDateEnable_ = nullptr;
    TDateField* endDate_ = nullptr;
    QCheckBox* chkSearchDayItem_ = nullptr;
    QCheckBox* chkSearchRangeItem_ = nullptr;
    QCheckBox* chkSearchSeriesItem_ = nullptr;
    QCheckBox* chkSearchTodo_ = nullptr;
    QCheckBox* chkSearchDayName_ = nullptr;
    QCheckBox* chkSearchReferenceFile_ = nullptr;
    QTreeWidget* groupList_ = nullptr;
    QComboBox* cboExportStyle_ = nullptr;
};

}  // namespace morivo

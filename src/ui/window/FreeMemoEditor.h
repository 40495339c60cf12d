#pragma once
// The free memo editor of the bottom area: the main document's free memo,
// which the user edits, followed by the free memos of the referenced files,
// shown in a shifted colour and protected against editing.  Edits that
// would change the protected part are refused.

#include <QTextEdit>
#include <string>
#include <vector>

namespace morivo {

struct TFreeMemoEditorText;

class TFreeMemoEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit TFreeMemoEditor(QWidget* parent = nullptr);

    // Shows the merged free memo; the referenced part is drawn in
    // `referenceColor`.  Reports no change of the user's text.
    void Load(const TFreeMemoEditorText& text, const QColor& referenceColor);
    // The whole text, the protected part included.
    std::string Text() const;
    // The main document's free memo: the text without the protected part.
    std::vector<std::string> MainFreeMemo() const;
    // Where the protected part begins (a text position).
    int ProtectedStart() const;

signals:
    // The user changed the main document's part.
    void userEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    // Files dropped here become link lines at the very start of the memo,
    // one per file, wherever the pointer is; other data drop as text.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Whether an edit at the cursor that also removes `before` characters
    // before it and `after` after it (when nothing is selected) leaves the
    // protected part alone.
    bool MayEdit(int before, int after) const;
    bool TakesFiles(const QDropEvent& event) const;

    int referenceLength_ = 0;  // UTF-16 units at the end of the text
    bool loading_ = false;
};

}  // namespace morivo

#pragma once
// Every question and message the window puts to the user goes through one
// asker object: message boxes with Japanese captions and the file dialogs.
// The window takes the asker it is given, so that tests answer the
// questions instead of a person and read the messages that were shown.

#include <QString>
#include <optional>

class QWidget;

namespace morivo {

// The icon of a message box.
enum class TMessageKind { Information, Error, Confirmation };

enum class TAnswer { Yes, No, Cancel, Ok };

// The buttons of a question.  Closing a yes/no box answers No.
enum class TQuestionButtons { YesNoCancel, OkCancel, YesNo };

// The filter of the open and save dialogs of data files.
inline constexpr const char* kCalendarFileFilter = "カレンダーファイル (*.cal);;すべてのファイル (*.*)";
inline constexpr const char* kCalendarFileExtension = "cal";

// A file dialog other than the data file's: its title, its filter in Qt's
// form ("名前 (*.txt);;すべてのファイル (*)"), the suffix added to a name typed
// without one, and the folder or file it starts at.
struct TFileDialogRequest {
    QString Title;
    QString Filter;
    QString DefaultSuffix;
    QString Start;
};

class TAsker {
public:
    virtual ~TAsker() = default;

    // A message with one OK button.
    virtual void Show(QWidget* parent, TMessageKind kind, const QString& text) = 0;
    // A message whose details (a stack trace) are shown on the user's request.
    virtual void ShowWithDetails(QWidget* parent, TMessageKind kind, const QString& text, const QString& details) {
        Show(parent, kind, text + QStringLiteral("\n\n") + details);
    }
    // A question with the information icon; closing the box counts as Cancel.
    virtual TAnswer Ask(QWidget* parent, const QString& text, TQuestionButtons buttons) = 0;
    // An existing data file to open; none when the dialog was cancelled.
    virtual std::optional<QString> ChooseFileToOpen(QWidget* parent) = 0;
    // The name to save under, starting with `current`; the dialog adds the
    // extension ".cal" and asks before overwriting.  None when cancelled.
    virtual std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& current) = 0;
    // An existing file chosen in the dialog described; none when cancelled.
    virtual std::optional<QString> ChooseExistingFile(QWidget* parent, const TFileDialogRequest& request) = 0;
    // A name to write, chosen in the dialog described, which asks before
    // overwriting a file; none when cancelled.
    virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const TFileDialogRequest& request) = 0;
};

// The asker of the running program: modal message boxes with the title
// "Morivo" and Japanese buttons, and the desktop's file dialogs.
class TMessageBoxAsker : public TAsker {
public:
    void Show(QWidget* parent, TMessageKind kind, const QString& text) override;
    void ShowWithDetails(QWidget* parent, TMessageKind kind, const QString& text, const QString& details) override;
    TAnswer Ask(QWidget* parent, const QString& text, TQuestionButtons buttons) override;
    std::optional<QString> ChooseFileToOpen(QWidget* parent) override;
    std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& current) override;
    std::optional<QString> ChooseExistingFile(QWidget* parent, const TFileDialogRequest& request) override;
    std::optional<QString> ChooseSaveFile(QWidget* parent, const TFileDialogRequest& request) override;
};

}  // namespace morivo

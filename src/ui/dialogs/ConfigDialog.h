#pragma once
// TfrmConfigDialog ("設定"): the settings the user changes in the program,
// on ten pages: fonts, colours and frames, text attributes (how they show,
// and the user's own), links and popups, keys, toolbars, the calendar's
// todo lines, what is kept at the end, and the system page with the file
// history, the tray icon and the desktop's file association.
//
// Every control works on a copy while the dialog runs; "OK" stores them all
// into the settings, "キャンセル" nothing.  Clearing the file history is the
// one change made at once.

#include <QDialog>
#include <array>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "config/TextAttributeEditor.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace morivo {

class TAsker;
class TColorBox;
class TFontRow;

class TfrmConfigDialog : public QDialog {
    Q_OBJECT
public:
    TfrmConfigDialog(TAsker& asker, QWidget* parent = nullptr);
    ~TfrmConfigDialog() override;

    // Loads the controls from `settings`, runs the dialog modally and stores
    // the controls back when "OK" closed it; whether it did.
    bool Execute(TCalendarConfiguration& settings);

    // The text-attribute editor's working list (the user's attributes as
    // the dialog shows them until "OK").
    const TTextAttributeList& WorkingAttributes() const { return attributes_.List(); }

private:
    struct TCheckKey;
    struct TColorKey;
    struct TNumberKey;
    struct TRadioGroup;

    // ---- building ----
    QWidget* BuildFontPage();
    QWidget* BuildColorPage();
    QWidget* BuildTextAttrDisplayPage();
    QWidget* BuildTextAttrEditorPage();
    QWidget* BuildLinkPage();
    QWidget* BuildKeyPage();
    QWidget* BuildToolbarPage();
    QWidget* BuildCalendarPage();
    QWidget* BuildAutoSavePage();
    QWidget* BuildSystemPage();
    // A page of check boxes for the given keys, with `extra` below them.
    QWidget* CheckPage(std::initializer_list<TCheckKey> keys, QWidget* extra = nullptr);
    QCheckBox* AddCheck(const TCheckKey& key);
    QSpinBox* AddNumber(const TNumberKey& key);
    TColorBox* AddColor(const TColorKey& key);
    QWidget* RadioGroupBox(const QString& title, TRadioGroup& group, const std::array<const char*, 3>& names);

    // ---- loading and storing ----
    void Load(const TCalendarConfiguration& settings);
    void Store(TCalendarConfiguration& settings);

    // ---- text attribute editor ----
    void ShowAttributes();
    void ReadAttribute();
    void AddAttribute();
    void DeleteAttribute();
    TTextAttribute EditedAttribute() const;

    // ---- system page ----
    void ClearHistory();
    void RegisterAssociation();
    void UnregisterAssociation();

    TAsker& asker_;
    TCalendarConfiguration* running_ = nullptr;  // the settings while Execute runs
    QTabWidget* pages_ = nullptr;

    std::array<TFontRow*, kScreenFontCount> fontRows_{};
    std::vector<std::pair<QCheckBox*, bool TConfigurationValues::*>> checks_;
    std::vector<std::pair<QSpinBox*, int TConfigurationValues::*>> numbers_;
    std::vector<std::pair<TColorBox*, TColor TConfigurationValues::*>> colors_;
    std::unique_ptr<TRadioGroup> popupAttrDisplay_;
    std::unique_ptr<TRadioGroup> dayItemAttrDisplay_;
    QLineEdit* textAttrTag_ = nullptr;
    QLineEdit* todoHeadLiteral_ = nullptr;
    QLineEdit* doneHeadLiteral_ = nullptr;

    TTextAttributeEditor attributes_;
    QListWidget* attrList_ = nullptr;
    QLineEdit* attrName_ = nullptr;
    TColorBox* attrColor_ = nullptr;
    std::array<QCheckBox*, 4> attrStyles_{};  // bold, italic, underline, strike-out

    QSpinBox* historySize_ = nullptr;
    QPushButton* historyClear_ = nullptr;
};

}  // namespace morivo

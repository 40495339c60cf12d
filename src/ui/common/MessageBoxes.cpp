#include "ui/common/MessageBoxes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace morivo {
namespace {

const QString kTitle = QStringLiteral("Morivo");

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
        case TMessageKind::Error: return QMessageBox::Critical;
        case TMessageKind::Confirmation: return QMessageBox::Question;
        case TMessageKind::Information: break;
    }
    return QMessageBox::Information;
}

// The buttons of a box with their captions, in the order shown; the first
// is the default, the last answers Esc.
struct TButtonChoice {
    TAnswer Answer;
    const char* Caption;
};
constexpr std::array kYesNoCancel{TButtonChoice{TAnswer::Yes, "はい(&Y)"}, TButtonChoice{TAnswer::No, "いいえ(&N)"},
                                  TButtonChoice{TAnswer::Cancel, "キャンセル"}};
constexpr std::array kOkCancel{TButtonChoice{TAnswer::Ok, "OK"}, TButtonChoice{TAnswer::Cancel, "キャンセル"}};
constexpr std::array kYesNo{TButtonChoice{TAnswer::Yes, "はい(&Y)"}, TButtonChoice{TAnswer::No, "いいえ(&N)"}};

std::span<const TButtonChoice> ButtonsOf(TQuestionButtons buttons) {
    switch (buttons) {
        case TQuestionButtons::OkCancel: return kOkCancel;
        case TQuestionButtons::YesNo: return kYesNo;
        case TQuestionButtons::YesNoCancel: break;
    }
    return kYesNoCancel;
}

QMessageBox::ButtonRole RoleOf(TAnswer answer) {
    switch (answer) {
        case TAnswer::Yes:
        case TAnswer::Ok: return QMessageBox::AcceptRole;
        case TAnswer::No: return QMessageBox::DestructiveRole;
        case TAnswer::Cancel: break;
    }
    return QMessageBox::RejectRole;
}

}  // namespace

void TMessageBoxAsker::Show(QWidget* parent, TMessageKind kind, const QString& text) {
    QMessageBox box(IconOf(kind), kTitle, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void TMessageBoxAsker::ShowWithDetails(QWidget* parent, TMessageKind kind, const QString& text,
                                       const QString& details) {
    QMessageBox box(IconOf(kind), kTitle, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDetailedText(details);
    box.exec();
}

TAnswer TMessageBoxAsker::Ask(QWidget* parent, const QString& text, TQuestionButtons buttons) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::NoButton, parent);
    std::vector<std::pair<QAbstractButton*, TAnswer>> made;
    for (const TButtonChoice& choice : ButtonsOf(buttons)) {
        made.emplace_back(box.addButton(QString::fromUtf8(choice.Caption), RoleOf(choice.Answer)), choice.Answer);
    }
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    box.setEscapeButton(made.back().first);
    box.exec();
    for (const auto& [button, answer] : made) {
        if (box.clickedButton() == button) return answer;
    }
    return TAnswer::Cancel;
}

std::optional<QString> TMessageBoxAsker::ChooseFileToOpen(QWidget* parent) {
    return ChooseExistingFile(parent, {QStringLiteral("開く"), QString::fromUtf8(kCalendarFileFilter), QString(), QString()});
}

std::optional<QString> TMessageBoxAsker::ChooseFileToSave(QWidget* parent, const QString& current) {
    return ChooseSaveFile(parent, {QStringLiteral("名前を付けて保存"), QString::fromUtf8(kCalendarFileFilter),
                                   QString::fromUtf8(kCalendarFileExtension), current});
}

std::optional<QString> TMessageBoxAsker::ChooseExistingFile(QWidget* parent, const TFileDialogRequest& request) {
    const QString name = QFileDialog::getOpenFileName(parent, request.Title, request.Start, request.Filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> TMessageBoxAsker::ChooseSaveFile(QWidget* parent, const TFileDialogRequest& request) {
    QFileDialog dialog(parent, request.Title, request.Start, request.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.Start.isEmpty() && !QFileInfo(request.Start).isDir()) dialog.selectFile(request.Start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace morivo

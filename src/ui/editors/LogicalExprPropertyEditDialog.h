#pragma once
// The dialog of a logical node: how it combines its children, and whether
// it is switched off.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace morivo {

class TLogicalExprNode;

class TfrmLogicalExprPropertyEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogicalExprPropertyEditDialog(QWidget* parent = nullptr);

    // The node's values, or AND and enabled for none.
    void Load(const TLogicalExprNode* node);
    void Store(TLogicalExprNode& node) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* modeBox_;
    QCheckBox* disabledCheck_;
    QPushButton* okButton_;
};

}  // namespace morivo

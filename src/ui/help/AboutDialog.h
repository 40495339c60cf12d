#pragma once
// "バージョン情報": the program's name, version, what it is and what it runs on.

#include <QDialog>

namespace morivo {

class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget* parent = nullptr);
};

}  // namespace morivo

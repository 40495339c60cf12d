#pragma once
// One font setting as a row of a dialog: a label that names the face and
// size in that very font, and a "変更" button that opens the font dialog.
// The row edits its own copy of the font; the dialog reads it back when it
// stores its settings.

#include <QWidget>
#include <functional>
#include <optional>

#include "config/Font.h"

class QFont;
class QLabel;
class QPushButton;

namespace morivo {

class TFontRow : public QWidget {
    Q_OBJECT
public:
    // Asks the user for a font, starting from `initial`; none when cancelled.
    using TChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)>;

    // The label and the button get the given object names, so that a dialog
    // keeps its own control names.
    TFontRow(const QString& labelName, const QString& buttonName, QWidget* parent = nullptr);

    void SetFont(const TFont& font);
    const TFont& Font() const { return font_; }

    QLabel& Label() const { return *label_; }
    QPushButton& ChangeButton() const { return *button_; }

    // Every row of the program asks through this chooser; the desktop's
    // font dialog unless replaced (tests answer instead of a person).
    static void SetChooser(TChooser chooser);

    // "face (size)", as the label reads.
    static QString Caption(const TFont& font);

signals:
    void fontChanged();

private:
    void Change();
    void ShowFont();

    TFont font_;
    QLabel* label_ = nullptr;
    QPushButton* button_ = nullptr;
};

// The descriptor of a font chosen in the font dialog: face, size and style
// from `chosen`; colour and character set, which the dialog does not show,
// from `base`.
TFont FontFromChoice(const QFont& chosen, const TFont& base);

}  // namespace morivo

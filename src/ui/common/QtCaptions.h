#pragma once
// Qt's own dialogs (file, font, print set-up) in Japanese, as the rest of
// the program: Qt's Japanese translations (qtbase_ja.qm, from the package
// qt6-translations-l10n) and the Japanese locale for what Qt words by
// locale (the file type names of the shared MIME database).

class QCoreApplication;

namespace morivo {

// Installs the translations on the application (which owns them) and makes
// Japanese the default locale.  Without the translation file the dialogs
// stay in English; nothing else changes.
void InstallJapaneseQtCaptions(QCoreApplication& application);

}  // namespace morivo

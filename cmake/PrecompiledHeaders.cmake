# Precompiled headers: the system and library headers that nearly every
# source of a kind includes (never the project's own headers, whose changes
# would then rebuild everything).  Most of a Qt or test source's compile time
# is spent in these headers, so each kind parses them once.
#
# morivo_precompile(target KIND) gives the target the headers of KIND: STD
# (standard library), QT (Qt Widgets), QTTEST (Qt Test and Widgets) or GTEST
# (GoogleTest).  Targets with the same compile flags share one compiled set
# through target_precompile_headers(... REUSE_FROM ...); where the flags
# differ GCC would refuse it (-Winvalid-pch says so).

set(MORIVO_PCH_STD <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <vector>)
set(MORIVO_PCH_QT ${MORIVO_PCH_STD} <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QDialogButtonBox> <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
    <QListWidget> <QMenu> <QObject> <QPainter> <QPointer> <QPushButton> <QSpinBox> <QString>
    <QToolBar> <QVBoxLayout> <QWidget>)
set(MORIVO_PCH_QTTEST ${MORIVO_PCH_QT} <QtTest> <QTemporaryDir> <QTimer>)
set(MORIVO_PCH_GTEST ${MORIVO_PCH_STD} <gtest/gtest.h>)

function(morivo_precompile target kind)
  target_precompile_headers(${target} PRIVATE ${MORIVO_PCH_${kind}})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# The target compiles with the headers that `from` compiled (same flags).
function(morivo_precompile_reuse target from)
  target_precompile_headers(${target} REUSE_FROM ${from})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

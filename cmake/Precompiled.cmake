# Precompiled headers: the Qt and standard headers most files include, parsed once per set of compile flags
# instead of once per file. Only headers from outside the tree belong here, so editing our own headers never
# rebuilds a precompiled header. -DVENDRA_PCH=OFF builds without them (to see that every file includes what it
# uses).
option(VENDRA_PCH "Precompile the common Qt, standard and test headers" ON)

# What the logic (vendra_core, vendra_app) includes: Qt Core, Gui and Sql.
set(VENDRA_PCH_CORE
    <algorithm> <array> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QObject> <QRegularExpression>
    <QSet> <QSqlDatabase> <QSqlQuery> <QString> <QStringList> <QUrl> <QVariant> <QVariantMap>)

# The widgets, on top of the logic's headers.
set(VENDRA_PCH_WIDGETS ${VENDRA_PCH_CORE}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel>
    <QLineEdit> <QListWidget> <QMenu> <QMenuBar> <QPixmap> <QPlainTextEdit> <QPushButton> <QScrollArea> <QStyle>
    <QTimer> <QVBoxLayout> <QWidget>)

# Precompiles HEADERS for TARGET, or reuses the ones of HOST, a target built with the same compile flags.
function(vendra_precompile target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HOST" "HEADERS")
    if(NOT VENDRA_PCH)
        return()
    endif()
    if(arg_HOST)
        target_precompile_headers(${target} REUSE_FROM ${arg_HOST})
    else()
        target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
    endif()
endfunction()

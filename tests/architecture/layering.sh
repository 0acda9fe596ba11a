#!/usr/bin/env bash
# Keeps the layering true: an include goes down the ranks only, the core library links no widgets, and the
# command-line executable loads neither Qt Widgets nor the web engine.
#   layering.sh SRC_DIR CORE_LINK_LIBRARIES COMMAND_EXECUTABLE
set -euo pipefail
src=$1
core_libraries=$2
command_executable=$3

# Lowest first. A file may include its own folder and any folder of a lower rank. widgets/ sits just under the Parts'
# ui/ folders, which all share it; app/ (with app/ui and app/commands) is the top and may include anything.
ranks='text=0 store=1 session=2 settings=3 generator=3 images=3 transmit=3 editor=4 design=4 tools=4 widgets=5 ui=6 app=7'

# The few includes between folders of one rank: "FROM TO", each a folder or a single file, and why.
allowed=(
    "design editor"                  # the home page editor browses and steps as the catalogue editor does
    "settings images/PreviewImage.h" # the company page shows its logo as the editors show pictures
    "settings generator/CartDataFiles.h" # a changed shipping table rewrites the cart's data files
    "tools editor"                   # an import adds and changes items and categories through the editors
)

# Prints "wrong FILE:LINE: FROM -> INCLUDE" for every include that breaks the ranks and "used ENTRY" for every
# allowed entry that let an include through.
scan() {
    local root=$1
    (cd "$root" && find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][A-Za-z_]+/' || true) |
        sed 's|^\./||' |
        awk -v ranks="$ranks" -v allowed="$(printf '%s\n' "${allowed[@]}")" '
        function folder(path,   n, part) {
            n = split(path, part, "/")
            if (part[1] == "app" || part[1] == "widgets") return part[1]
            return (n > 2 && part[2] == "ui") ? part[1] "/ui" : part[1]
        }
        function rank(f) {
            if (f ~ /\/ui$/) f = "ui"
            return (f in rankOf) ? rankOf[f] : -1
        }
        function permits(entry) {
            if (!(entry in ok)) return 0
            print "used " entry
            return 1
        }
        BEGIN {
            n = split(ranks, r, " ")
            for (i = 1; i <= n; i++) { split(r[i], kv, "="); rankOf[kv[1]] = kv[2] }
            n = split(allowed, a, "\n")
            for (i = 1; i <= n; i++) if (split(a[i], p, " ") == 2) ok[p[1] " " p[2]] = 1
        }
        {
            file = $0; sub(/:.*/, "", file)
            line = substr($0, length(file) + 2); sub(/:.*/, "", line)
            inc = $0; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*/, "", inc)
            from = folder(file); to = folder(inc)
            if (rank(to) < 0 || to == from || (rank(from) >= 0 && rank(to) < rank(from))) next
            if (permits(from " " to) || permits(file " " to) || permits(from " " inc) || permits(file " " inc)) next
            print "wrong " file ":" line ": " from " -> " inc
        }'
}

failed=0

# The scan itself must see a wrong include, or a silent pattern would pass everything.
sample=$(mktemp -d)
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample"/{session,store,generator,editor/ui,design,tools,widgets,app/ui,extra}
printf '#include "app/ui/MainWindow.h"\n' >"$sample/session/Up.cpp"
printf '#  include <settings/ui/Panel.h>\n' >"$sample/generator/Ui.h"
printf '#include "session/Interaction.h"\n' >"$sample/store/Up.cpp"
printf '#include "design/SchemeEditor.h"\n' >"$sample/editor/Sideways.cpp"
printf '#include "widgets/PictureBox.h"\n' >"$sample/tools/Widget.cpp"
printf '#include "images/ui/PictureBox.h"\n' >"$sample/editor/ui/OtherUi.cpp"
printf '#include "editor/ui/ItemDialog.h"\n' >"$sample/widgets/Up.cpp"
printf '#include "app/CommandTable.h"\n' >"$sample/editor/ui/App.cpp"
printf '#include "store/Database.h"\n' >"$sample/extra/Unranked.cpp"
printf '#include "app/ui/MainWindow.h"\n#include "tools/SiteCheck.h"\n' >"$sample/app/Fine.cpp"
printf '#include "app/CommandTable.h"\n#include "widgets/PictureBox.h"\n' >"$sample/app/ui/Fine.cpp"
printf '#include "widgets/EditorWidgets.h"\n#include "editor/ui/Other.h"\n#include "settings/Tax.h"\n' \
    >"$sample/editor/ui/Fine.cpp"
printf '#include "store/Database.h"\n// #include "app/Commented.h" is prose\n#include <QString>\n' \
    >"$sample/generator/Fine.cpp"
printf '#include "editor/EditorBrowse.h"\n#include "images/StyleImages.h"\n' >"$sample/design/Listed.cpp"
found=$(scan "$sample" | sed -n 's|^wrong \([^:]*\):.*|\1|p' | sort | tr '\n' ' ')
expected="editor/Sideways.cpp editor/ui/App.cpp editor/ui/OtherUi.cpp extra/Unranked.cpp generator/Ui.h \
session/Up.cpp store/Up.cpp tools/Widget.cpp widgets/Up.cpp "
if [[ $found != "$expected" ]]; then
    echo "the include scan is broken: it found [$found] in its sample tree, not [$expected]" >&2
    failed=1
fi

result=$(scan "$src")
wrong=$(sed -n 's/^wrong //p' <<<"$result")
if [[ -n $wrong ]]; then
    echo "includes that break the layer order (text < store < session < settings, generator, images, transmit" \
        "< editor, design, tools < widgets < */ui < app); move the code or, between Parts of one rank, list" \
        "the pair with its reason in $(basename "$0"):" >&2
    echo "$wrong" >&2
    failed=1
fi
for entry in "${allowed[@]}"; do
    if ! grep -qxF "used $entry" <<<"$result"; then
        echo "allowed include no longer used, remove it: $entry" >&2
        failed=1
    fi
done

if [[ $core_libraries =~ Widgets|WebEngine|PrintSupport ]]; then
    echo "vendra_core links widget libraries: $core_libraries" >&2
    failed=1
fi

loaded=$(ldd "$command_executable" | grep -E 'libQt6(Widgets|WebEngine|PrintSupport)' || true)
if [[ -n $loaded ]]; then
    echo "$(basename "$command_executable") loads widget libraries:" >&2
    echo "$loaded" >&2
    failed=1
fi

exit $failed

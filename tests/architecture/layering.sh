#!/usr/bin/env bash
# Keeps the layering true: the logic below the executable never includes from app/ or from a ui/ folder, the core
# library links no widgets, and the command-line executable loads neither Qt Widgets nor the web engine.
#   layering.sh SRC_DIR CORE_LINK_LIBRARIES COMMAND_EXECUTABLE
set -euo pipefail
src=$1
core_libraries=$2
command_executable=$3

logic_folders=(session store text settings generator images editor transmit design tools)

# Prints "file: line" for every include of app/ or of a ui/ folder by a logic file (one outside the ui/ folders).
scan() {
    local root=$1 folder
    for folder in "${logic_folders[@]}"; do
        [[ -d $root/$folder ]] || continue
        find "$root/$folder" -path "$root/$folder/ui" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
            xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](app/|([A-Za-z_]+/)*ui/)' || true
    done
}

failed=0

# The scan itself must see a wrong include, or a silent pattern would pass everything.
sample=$(mktemp -d)
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample/session" "$sample/editor/ui" "$sample/generator" "$sample/app"
printf '#include "app/ui/MainWindow.h"\n' >"$sample/session/Wrong.cpp"
printf '#  include <settings/ui/Panel.h>\n' >"$sample/generator/Wrong.h"
printf '#include "app/CommandTable.h"\n#include "editor/ui/Other.h"\n' >"$sample/editor/ui/Allowed.cpp"
printf '#include "app/ui/MainWindow.h"\n' >"$sample/app/Allowed.cpp"
printf '#include "store/Database.h"\n// #include "app/Commented.h" is prose\n' >"$sample/generator/Fine.cpp"
found=$(scan "$sample" | sed "s|^$sample/||" | cut -d: -f1 | sort | tr '\n' ' ')
if [[ $found != "generator/Wrong.h session/Wrong.cpp " ]]; then
    echo "the include scan is broken: it found [$found] in its sample tree" >&2
    failed=1
fi

wrong=$(scan "$src")
if [[ -n $wrong ]]; then
    echo "logic files that include from app/ or a ui/ folder:" >&2
    echo "$wrong" | sed "s|^$src/||" >&2
    failed=1
fi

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

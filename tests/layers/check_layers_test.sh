#!/usr/bin/env bash
# The layering check on a small tree of its own: the clean tree passes, and
# each planted include against the layers fails, naming its file and line.
# Usage: check_layers_test.sh <path of scripts/check_layers>
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree in which every layer uses only what it may: the ground, the
# resources, a service, the document, a window and a test; one window
# reaches the document by a path relative to itself.
make_clean_tree() {
    local root="$1"
    mkdir -p "$root"/{platform/core,res,app/settings,data,views,app,catalog,tests/data}
    printf '#pragma once\n' >"$root/platform/core/types.h"
    printf '#pragma once\n#include "platform/core/types.h"\n' >"$root/res/strings.h"
    printf '#include "platform/core/types.h"\n#include "res/strings.h"\n' >"$root/app/settings/globals.cpp"
    printf '#pragma once\n#include "app/settings/globals.h"\n#include "res/strings.h"\n' >"$root/data/doc.h"
    printf '#pragma once\n#include "data/doc.h"\n' >"$root/views/row_view.h"
    printf '#include "views/row_view.h"\n#include "catalog/frame.h"\n#include "row_view.moc"\n' >"$root/app/main_frame.cpp"
    printf '#include "app/main_frame.h"\n#include "data/doc.h"\n#include "../data/doc.h"\n' >"$root/catalog/frame.cpp"
    printf '#include "catalog/frame.h"\n#include "platform/core/types.h"\n' >"$root/tests/data/doc_test.cpp"
}

make_clean_tree "$work/clean"
if ! out="$("$check" "$work/clean" 2>&1)"; then
    echo "FAIL: the clean tree was refused:"; echo "$out"; failures=$((failures + 1))
fi

# Each row: the file that gets the include, the include, what the report
# must say (file and line: the include is added as the file's last line).
cases=(
    'platform/core/types.h|res/strings.h|platform/core/types.h:2: includes "res/strings.h": platform may not use res'
    'res/strings.h|data/doc.h|res/strings.h:3: includes "data/doc.h": res may not use data'
    'app/settings/globals.cpp|app/main_frame.h|app/settings/globals.cpp:3: includes "app/main_frame.h": settings may not use app'
    'data/doc.h|views/row_view.h|data/doc.h:4: includes "views/row_view.h": data may not use views'
    'data/doc.h|../views/row_view.h|data/doc.h:4: includes "../views/row_view.h": data may not use views'
    'app/settings/globals.cpp|./../main_frame.h|app/settings/globals.cpp:3: includes "./../main_frame.h": settings may not use app'
    'res/strings.h|../../outside.h|res/strings.h:3: includes "../../outside.h": outside the source tree'
)
n=0
for row in "${cases[@]}"; do
    IFS='|' read -r file include expected <<<"$row"
    n=$((n + 1))
    root="$work/bad$n"
    make_clean_tree "$root"
    printf '#include "%s"\n' "$include" >>"$root/$file"
    if out="$("$check" "$root" 2>&1)"; then
        echo "FAIL: $file including $include passed"; failures=$((failures + 1))
    elif ! grep -qxF "$expected" <<<"$out"; then
        echo "FAIL: $file including $include: expected"; echo "  $expected"; echo "got"; echo "$out"
        failures=$((failures + 1))
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"; exit 1
fi
echo "check_layers: clean tree passes, ${#cases[@]} planted includes refused"

#!/usr/bin/env bash
# Compares every #include of the tree with the layer tables of docs/layers.md: includes across
# layers that a row does not allow, native library headers outside their files, a cycle among the
# layers, and folders of code without a row. Prints one line per finding; exit 1 if any.
#
# The cycle check walks the rows' edges (`engine_*` stands for every engine module); a row that may
# include every layer (`*`: the programs and tests) contributes the includes it really has.
# Needs only bash, find, grep and a POSIX awk.
set -euo pipefail
cd "$(dirname "$0")/.."

table=docs/layers.md
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT

# cmake/web/include: the web build's stand-ins for system headers (docs/layers.md).
find . \( -path ./build -o -path ./.git -o -path './build-*' -o -path ./cmake/web/include \) -prune -o -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print |
  sed 's#^\./##' | LC_ALL=C sort | while IFS= read -r f; do
    printf 'FILE\t%s\n' "$f"
    grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$f" | sed "s#^#INC\t$f\t#" || true
  done >"$listing"

awk -F'\t' '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function globre(g,   r) {
    r = g
    gsub(/\./, "\\.", r); gsub(/\+/, "\\+", r); gsub(/\*/, ".*", r); gsub(/\?/, ".", r)
    return "^" r "$"
}
# The layer whose folder is the longest prefix of path, or "".
function layerof(path,   i, best, bestlen) {
    best = ""; bestlen = 0
    for (i = 1; i <= nfolders; i++)
        if (index(path, folder[i] "/") == 1 && length(folder[i]) > bestlen) { best = folderlayer[i]; bestlen = length(folder[i]) }
    return best
}
function allows(from, to,   n, k, a) {
    if (from == to) return 1
    n = split(allowed[from], a, " ")
    for (k = 1; k <= n; k++)
        if (a[k] == "*" || a[k] == to || (a[k] == "engine_*" && to ~ /^engine_/)) return 1
    return 0
}
function report(msg) { print msg; bad++ }
function addedge(from, to) {
    if (from == to || (from SUBSEP to) in edge) return
    edge[from, to] = 1; edges[from] = edges[from] " " to
}
# Depth-first search for a cycle among the layers; state 1 on the path, 2 done.
function visit(l,   n, k, a, j, cycle) {
    state[l] = 1; pathstack[++depth] = l
    n = split(edges[l], a, " ")
    for (k = 1; k <= n; k++) {
        if (state[a[k]] == 1) {
            cycle = a[k]
            for (j = depth; j >= 1 && pathstack[j] != a[k]; j--) cycle = pathstack[j] " -> " cycle
            report("docs/layers.md: the layers form a cycle: " a[k] " -> " cycle)
        } else if (state[a[k]] == 0) visit(a[k])
    }
    depth--; state[l] = 2
}
FNR == NR {
    if ($0 ~ /<!-- layers:begin -->/) { mode = "layers"; next }
    if ($0 ~ /<!-- natives:begin -->/) { mode = "natives"; next }
    if ($0 ~ /<!-- (layers|natives):end -->/) { mode = ""; next }
    if (mode == "" || $0 !~ /^\|/ || $0 ~ /^\|[- |]*$/) next
    n = split($0, c, "|")
    if (mode == "layers") {
        name = trim(c[2]); if (name == "layer") next
        layers[++nlayers] = name; allowed[name] = trim(c[4])
        if (name ~ /^engine_/) isengine[name] = 1
        m = split(trim(c[3]), fs, " ")
        for (k = 1; k <= m; k++) { folder[++nfolders] = fs[k]; folderlayer[nfolders] = name }
    } else {
        lib = trim(c[2]); if (lib == "library") next
        natives[++nnatives] = lib; nheaders[lib] = trim(c[3]); nfiles[lib] = trim(c[4])
    }
    next
}
$1 == "FILE" {
    if (layerof($2) == "") report($2 ": its folder has no row in docs/layers.md")
    next
}
$1 == "INC" {
    file = $2; text = $3
    line = text; sub(/:.*/, "", line); sub(/^[0-9]+:/, "", text)
    inc = text; sub(/^[ \t]*#[ \t]*include[ \t]*/, "", inc)
    quoted = substr(inc, 1, 1) == "\""
    inc = substr(inc, 2); sub(/[">].*/, "", inc)
    for (i = 1; i <= nnatives; i++) {
        lib = natives[i]; nh = split(nheaders[lib], hs, " "); hit = 0
        for (k = 1; k <= nh; k++) if (inc ~ globre(hs[k])) hit = 1
        if (!hit) continue
        nf = split(nfiles[lib], gs, " "); ok = 0
        for (k = 1; k <= nf; k++) if (file ~ globre(gs[k])) ok = 1
        if (file ~ /\.(h|hpp)$/) ok = 0
        if (!ok) report(file ":" line ": " lib " header <" inc "> outside " nfiles[lib])
    }
    if (!quoted) next
    to = layerof(inc); from = layerof(file)
    if (to == "" || from == "") next
    if (!allows(from, to)) report(file ":" line ": " from " may not include " to " (\"" inc "\")")
    else if (allowed[from] ~ /(^| )\*( |$)/) addedge(from, to)
    next
}
END {
    if (nlayers == 0) report("docs/layers.md: no layer table found")
    for (i = 1; i <= nlayers; i++) {
        n = split(allowed[layers[i]], a, " ")
        for (k = 1; k <= n; k++)
            if (a[k] != "*" && a[k] != "engine_*" && !(a[k] in allowed)) report("docs/layers.md: " layers[i] " names an unknown layer " a[k])
    }
    for (i = 1; i <= nlayers; i++) {
        n = split(allowed[layers[i]], a, " ")
        for (k = 1; k <= n; k++) {
            if (a[k] == "engine_*") { for (j = 1; j <= nlayers; j++) if (layers[j] in isengine) addedge(layers[i], layers[j]) }
            else if (a[k] != "*" && a[k] in allowed) addedge(layers[i], a[k])
        }
    }
    for (i = 1; i <= nlayers; i++) if (state[layers[i]] == 0) visit(layers[i])
    if (bad) { print bad " layer finding(s); the tables are in docs/layers.md"; exit 1 }
    print "check-layers: " nlayers " layers, includes as the tables allow."
}
' "$table" "$listing"

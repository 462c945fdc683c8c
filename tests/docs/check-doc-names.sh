#!/bin/sh
# Holds the docs to the tree: every command, file path and code name written
# in backticks in README.md and docs/*.md must exist, so a rename that leaves
# a doc behind fails `make check`. The rules are in docs/testing.md; what is
# named in backticks but is no code of ours is in not-code.txt beside this.
#   check-doc-names.sh [REPO-ROOT]
set -eu
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# The tree's files: git's list in a checkout, else what is on disk.
if ! git ls-files >"$work/files" 2>/dev/null || [ ! -s "$work/files" ]; then
  find . \( -name .git -o -name build -o -name node_modules \) -prune -o -type f -print |
    sed 's|^\./||' >"$work/files"
fi
# Every text file but the docs and this check: where code names, file names
# and the build's outputs are written.
grep -v -e '\.md$' -e '^tests/docs/' "$work/files" | tr '\n' '\0' | xargs -0 grep -I -h '' -- >"$work/code" || true
# The Makefile's targets, phony or not.
sed -n 's/^\.PHONY:\(.*\)/\1/p; s/^\([A-Za-z0-9_. -]*\):\([^=].*\)*$/\1/p' Makefile |
  tr ' \134' '\n\n' | sed '/^$/d' >"$work/targets"
sed 's/[[:space:]]*#.*//; /^$/d' tests/docs/not-code.txt >"$work/allowed"
# What is made inside the tree (the builds, npm's modules).
sed -n 's|^/*\([^#!*]*[^/]\)/*$|\1|p' .gitignore >"$work/made" 2>/dev/null || true
version=$(sed -n 's/^project([^ ]* VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)

# FILE<TAB>LINE<TAB>TEXT of each backticked span; a span may run over lines
# but not over a paragraph.
awk '
  FNR == 1 { open = 0 }
  /^[[:space:]]*$/ { open = 0 }
  {
    line = $0
    while ((i = index(line, "`")) > 0) {
      if (open) {
        text = text (text == "" ? "" : " ") substr(line, 1, i - 1)
        gsub(/^ +| +$/, "", text)
        printf "%s\t%d\t%s\n", FILENAME, start, text
        open = 0
      } else {
        open = 1; start = FNR; text = ""
      }
      line = substr(line, i + 1)
    }
    if (open) text = text (text == "" ? "" : " ") line
  }' README.md docs/*.md >"$work/spans"

awk -F '\t' -v work="$work" -v version="$version" '
  function load(file, set,    line) {
    while ((getline line < file) > 0) set[line] = 1
    close(file)
  }
  # The whole name, bounded by no letter, digit or underscore, as grep -w finds it.
  function named(name,    rest, at, before, after) {
    rest = code
    while ((at = index(rest, name)) > 0) {
      before = at > 1 ? substr(rest, at - 1, 1) : " "
      after = substr(rest, at + length(name), 1)
      if (before !~ /[A-Za-z0-9_]/ && after !~ /[A-Za-z0-9_]/) return 1
      rest = substr(rest, at + 1)
    }
    return 0
  }
  # Whole, or each part of a qualified or dotted name other than a file name
  # (services.exe); the version of the project in a name stands for any version.
  function named_in_code(name,    n, part, i) {
    if (name in word || named(name)) return 1
    if (version != "" && (i = index(name, version)) > 0)
      return named(substr(name, 1, i - 1) "<version>" substr(name, i + length(version)))
    n = split(name, part, /::|\./)
    if (n < 2 || name ~ /\.[a-z0-9]?[a-z0-9]?[a-z0-9]?[a-z0-9]$/) return 0
    for (i = 1; i <= n; i++) if (!(part[i] in word) && !named(part[i])) return 0
    return 1
  }
  # From the root, from the doc folder, or as the end of a path of the tree;
  # or made in the tree.
  function in_tree(path, doc,    folder, made_path) {
    sub(/\/$/, "", path)
    folder = doc; if (!sub(/\/[^\/]*$/, "", folder)) folder = "."
    if ((path in tree) || ((folder "/" path) in tree) || (path in tail)) return 1
    for (made_path = path; made_path != ""; sub(/\/?[^\/]*$/, "", made_path))
      if (made_path in made) return 1
    return 0
  }
  # What the build writes, each folder and the file named in the build code.
  function built(path,    n, part, i) {
    sub(/^build\//, "", path); sub(/\/$/, "", path)
    n = split(path, part, "/")
    for (i = 1; i <= n; i++) if (!named_in_code(part[i])) return 0
    return 1
  }
  function report(what) {
    printf "%s:%s: `%s` %s\n", $1, $2, $3, what
    missing++
  }
  BEGIN {
    while ((getline path < (work "/files")) > 0) {
      # The file, its folders, and every end of its path.
      n = split(path, part, "/")
      prefix = ""
      for (i = 1; i <= n; i++) {
        prefix = prefix (i > 1 ? "/" : "") part[i]
        tree[prefix] = 1
      }
      suffix = ""
      for (i = n; i >= 2; i--) {
        suffix = part[i] (suffix == "" ? "" : "/") suffix
        tail[suffix] = 1
      }
      for (i = 2; i < n; i++) {
        sub_folder = part[i]
        for (j = i + 1; j < n; j++) sub_folder = sub_folder "/" part[j]
        tail[sub_folder] = 1
      }
    }
    load(work "/targets", target)
    load(work "/allowed", allowed)
    load(work "/made", made)
    RS = "\001" # the code as one string
    getline code < (work "/code")
    RS = "\n"
    n = split(code, part, /[^A-Za-z0-9_]+/)
    for (i = 1; i <= n; i++) word[part[i]] = 1
  }
  $3 in allowed { next }
  $3 ~ /^make( |$)/ {
    n = split($3, part, " ")
    for (i = 2; i <= n; i++)
      if (part[i] !~ /^-|=/ && !(part[i] in target)) report("names no target of the Makefile")
    next
  }
  # Another program or a phrase; a script of ours must be in the tree.
  / / {
    first = $3; sub(/ .*/, "", first)
    if (first ~ /\/|\.(sh|py)$/ && !in_tree(first, $1)) report("runs no file of the tree")
    next
  }
  {
    text = $3
    sub(/\(\)$/, "", text) # a function by its name
    if (text ~ /::/) {
      if (!named_in_code(text)) report("is named in no file of the tree")
    } else if (text == "" || text ~ /^[-\/~0-9]|^\.\/?$|:|[^A-Za-z0-9_.\/+-]/) {
      # Flags, system paths, numbers, URLs, events, expressions and text.
    } else if (text ~ /^build\//) {
      if (!built(text)) report("is no build output named in the code")
    } else if (text ~ /\//) {
      if (!in_tree(text, $1)) report("is no file or folder of the tree")
    } else if (text ~ /^\./) {
      # A file type.
    } else if (!in_tree(text, $1) && !named_in_code(text)) {
      # A file of the tree, or a name in its code: a program, a package, an output.
      report("is named in no file of the tree")
    }
  }
  END {
    if (missing) {
      printf "%d backticked names above are not in the tree: fix the doc, or list one that is no\n", missing
      print "code of ours (a package, a key, a value) in tests/docs/not-code.txt."
      exit 1
    }
    printf "%d backticked spans in README.md and docs/, all found in the tree.\n", NR
  }' "$work/spans"

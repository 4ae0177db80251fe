#!/usr/bin/env bash
# The manual pages document every option that the programs' --help shows,
# and man formats them without a warning.
#
#   manual-pages.sh PROGRAM PAGE.gz [PROGRAM PAGE.gz]...
failures=0
while [ $# -ge 2 ]; do
  program=$1 page=$2
  shift 2
  text=$(zcat "$page" | sed 's/\\f[BIRP]//g') || exit 1 # without font changes
  for option in $("$program" --help | grep -oE '^ +-[^ ]+' | tr ',' '\n' | grep -oE -- '-[-a-z0-9]+'); do
    if grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|$)" <<<"$text"; then
      printf 'ok   %s %s\n' "${page##*/}" "$option"
    else
      printf 'FAIL %s does not document %s (add it to packaging/man/)\n' "${page##*/}" "$option"
      failures=$((failures + 1))
    fi
  done
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    printf 'FAIL %s: man warns:\n%s\n' "${page##*/}" "$warnings"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ]

#!/usr/bin/env bash
# Every bad command line ends at once with a non-zero code and one line naming the flag.
# Usage: BadCommandLines.sh <sidebrawl>
set -u
exe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/empty" "$tmp/folder"
touch "$tmp/file"

# arguments | words the one line must contain
cases=(
  "--scene Nope|--scene: no scene \"Nope\""
  "--fighter templates/fighters/Nobody.json|--fighter: no file"
  "--scene Skirmish --allies Militia,Nobody|--allies: no file \"templates/fighters/Nobody.json\""
  "--stage stages/Nowhere.json|--stage: no file"
  "--content $tmp/missing|--content: no folder"
  "--content $tmp/empty|holds no content"
  "--check-content --content $tmp/empty|holds no content"
  "--seconds 0|--seconds: expected"
  "--seconds -1|--seconds: expected"
  "--seconds soon|--seconds: expected"
  "--seconds nan|--seconds: expected"
  "--seconds inf|--seconds: expected"
  "--frames 0|--frames: expected"
  "--frames -5|--frames: expected"
  "--frames 2.5|--frames: expected"
  "--frames nan|--frames: expected"
  "--frames 99999999999999999999|--frames: expected"
  "--seed -1|--seed: expected"
  "--seed 12abc|--seed: expected"
  "--no-such-flag|--no-such-flag"
  "--scene Skirmish --side vilain|--side: vilain not in {hero,villain}"
  "--input-script $tmp/folder|is a folder"
  "--input-script $tmp/none.txt|--input-script: no file"
  "--data-dir $tmp/file|is a file, not a folder"
)

failed=0
for c in "${cases[@]}"; do
  args="${c%%|*}"
  want="${c#*|}"
  limit="--frames 1"
  [[ $args == *--frames* ]] && limit=""
  # shellcheck disable=SC2086
  timeout 20 "$exe" --headless $limit $args >"$tmp/out" 2>"$tmp/err"
  rc=$?
  lines=$(grep -c . "$tmp/err")
  if [[ $rc -eq 0 || $rc -ge 124 ]]; then
    echo "FAIL: '$args' exited with $rc"; failed=1
  elif [[ $lines -ne 1 ]] || ! grep -qF -- "$want" "$tmp/err"; then
    echo "FAIL: '$args' printed $lines line(s), expected one with '$want':"; cat "$tmp/err"; failed=1
  else
    echo "ok ($rc): $args -> $(cat "$tmp/err")"
  fi
done
exit $failed

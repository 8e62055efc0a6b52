#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset) and runs each for a fixed time over seeds from
# the generated pack and the hostile fixtures. First every fixture is replayed with a small
# allocation limit. A crash, a leak, a timeout or a sanitizer report fails the run.
#   scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${FUZZ_JOBS:-$(nproc)}"

scripts/setup.sh fuzz
cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/tests/fuzz
pack=build/assets
hostile=tests/fixtures/hostile
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
targets=(settings atlas skeleton particles image manifest playtest_script font)
for t in "${targets[@]}"; do mkdir -p "$work/$t"; done

if [ ! -d "$pack" ]; then
  echo "fuzz: no generated pack in $pack (build the default preset first); seeding from the fixtures only"
fi
shopt -s nullglob

# Seeds: files as the game reads them.
cp tests/fuzz/seeds/settings/* "$work/settings/"
for f in "$pack"/*.atlas "$hostile"/*.atlas; do cp "$f" "$work/atlas/"; done
for json in "$pack"/*.json; do
  atlas="${json%.json}.atlas"
  [ -f "$atlas" ] && { cat "$atlas"; printf '\0'; cat "$json"; } > "$work/skeleton/$(basename "$json")"
done
for f in "$pack"/*.plist "$hostile"/*.plist; do cp "$f" "$work/particles/"; done
# A pack list carrying the hostile embedded texture.
plists=("$pack"/*.plist)
if [ ${#plists[@]} -gt 0 ]; then
  sed "s|<key>textureImageData</key><string>[^<]*</string>|<key>textureImageData</key><string>$(cat "$hostile/embedded-texture-huge-picture.base64")</string>|" \
    "${plists[0]}" > "$work/particles/embedded-huge.plist"
fi
# The smallest pictures of the pack (decoding every one would take the whole run).
small=()
[ -d "$pack" ] && mapfile -t small < <(find "$pack" -name '*.png' -printf '%s %p\n' | sort -n | cut -d' ' -f2- | head -n 24)
for f in "${small[@]}"; do cp "$f" "$work/image/"; done
for f in "$hostile"/*.png "$hostile"/*.bin; do cp "$f" "$work/image/"; done
# Unpadded, as the list carries it: base64 decodes it and still complains.
base64 -d "$hostile/embedded-texture-huge-picture.base64" > "$work/image/embedded-texture.bin" 2>/dev/null || true
split -l 80 assets/manifest "$work/manifest/part-"
# The pack's fonts (if it carries any) and the machine's font that labels fall back to.
for f in "$pack"/fonts/*.ttf "$pack"/*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do cp "$f" "$work/font/"; done
for f in tests/playtest/*.pt; do cp "$f" "$work/playtest_script/"; done

# The fixtures, each once: refused or bounded within 16 MB for any one allocation.
for t in image particles; do
  "$bin/fuzz_$t" -malloc_limit_mb=16 -rss_limit_mb=2048 -timeout=10 "$hostile"/* "$work/$t"/embedded* \
    > "$work/$t.replay.log" 2>&1 || { cat "$work/$t.replay.log"; echo "fuzz: $t fails on the fixtures"; exit 1; }
done

artifacts=build/fuzz/artifacts
rm -rf "$artifacts"
mkdir -p "$artifacts"
status=0
for t in "${targets[@]}"; do
  log="$work/$t.log"
  if "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$t-" "$work/$t" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $t clean, ${runs:-?} executions in ${seconds} s"
  else
    tail -n 60 "$log"
    for a in "$artifacts/$t"-*; do echo "fuzz: $t: input kept in $a ($(wc -c < "$a") bytes): $(head -c 200 "$a" | base64 -w0)"; done
    echo "fuzz: $t FAILED"
    status=1
  fi
done
exit $status

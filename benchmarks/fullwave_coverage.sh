#!/usr/bin/env bash
# Does the default full-wave check's ± cover its distance to a fine
# reference?  For each horn below: the default check, and the reference,
# --resolution 30,36,42,48 --shifts 2 with the wall the default models, run
# one resolution per process (JOBS at a time, default 6; the program runs
# its shifts side by side) and combined here
# by the same line through all eight runs as the program's.  Outputs are kept
# in OUT_DIR, and a run whose output is there is not run again.  Prints the
# coverage table (markdown) and the share of beamwidths covered.
# Usage: benchmarks/fullwave_coverage.sh [BUILD_DIR] OUT_DIR
set -euo pipefail
build=${1:-build}
out=${2:?usage: fullwave_coverage.sh [BUILD_DIR] OUT_DIR}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave_coverage.sh: $program not built" >&2; exit 1; }
mkdir -p "$out"

# name, reference resolutions:shifts, frequency (GHz), unit, aperture
# radius, slant radius, other options
cat > "$out/horns" <<'EOF'
4wl-70wl-cone 30,36,42,48:2 10 in 4.72114 94.4228
2wl-S0.1-feed-0.4328 30,36,42,48:2 10 in 2.36057 23.6057 --feed-radius 0.432771
design-30deg-S0.2 30,36,42,48:2 10 in 1.1686 2.8927
feed-exact-11.7GHz 30,36,42,48:2 11.7 cm 1.2350 2.9761
feed-by-hand-11.7GHz 30,36,42,48:2 11.7 cm 1.05 2.5
a0.5-S0.1 30,36,42,48:2 10 in 0.59014 1.47536
a0.75-S0.25 30,36,42,48:2 10 in 0.88521 1.32782
readme-2-by-10 30,36,42,48:2 10 in 2 10
a1.4-S0.05 30,36,42,48:2 10 in 1.65240 23.13359
a1.7-S0.4 30,36,42,48:2 10 in 2.00648 4.26378
a2-S0.5 30,36,42,48:2 10 in 2.36057 4.72114
a2.5-S0.25 30,36,42,48:2 10 in 2.95071 14.75356
a3-S0.3 30,36,42,48:2 10 in 3.54086 17.70427
EOF

# The jobs, the costliest first: the reference's wall is the one the default
# check models (0.1 wavelength, or two cells of its coarsest run).
python3 - "$program" "$out" > "$out/jobs" <<'PY'
import math, shlex, sys
program, out = sys.argv[1:]
C = 11.80285
CHI11, CHI01 = 1.8411837813406593, 2.4048255576957728
jobs = []
for line in open(f"{out}/horns"):
    name, ref, f, unit, a, r, *extra = line.split()
    resolutions, shifts = ref.split(":")
    f, per_inch = float(f), 2.54 if unit == "cm" else 1
    lam = C / f
    if extra:
        b = float(extra[extra.index("--feed-radius") + 1]) / per_inch
    else:
        b = math.sqrt(CHI11 * CHI01) * lam / (2 * math.pi)
    cell = b / math.ceil(b / (lam / 18) - 1e-9)
    wall = max(0.1 * lam, 2 * cell) * per_inch
    horn = [program, "--freq", str(f), "--unit", unit, "--aperture", a, "--slant", r, *extra, "--format", "json"]
    cost = (float(a) / per_inch / lam) ** 2 * float(r) / per_inch / lam
    jobs.append((cost * 1.5, horn, f"{out}/{name}.default.json"))
    for res in map(int, resolutions.split(",")):
        ref = horn + ["--resolution", str(res), "--shifts", shifts, "--wall", f"{wall:.9g}"]
        jobs.append((cost * int(shifts) * (res / 36) ** 3, ref, f"{out}/{name}.ref{res}.json"))
for _, cmd, path in sorted(jobs, key=lambda j: -j[0]):
    print(f"[ -s {path} ] || {{ {shlex.join(cmd)} > {path}.part 2> {path}.err && mv {path}.part {path}; }}")
PY
tr '\n' '\0' < "$out/jobs" | xargs -0 -P "${JOBS:-6}" -I{} bash -c '{}' || true

python3 - "$out" <<'PY'
import json, math, os, sys
out = sys.argv[1]
T90 = [6.314, 2.920, 2.353, 2.132, 2.015, 1.943, 1.895, 1.860, 1.833, 1.812]
def t90(dof): return T90[dof - 1] if dof <= len(T90) else 1.645
def fit_line(h, x):
    n, sh, sx = len(h), sum(h), sum(x)
    shh, shx = sum(v * v for v in h), sum(a * b for a, b in zip(h, x))
    det = n * shh - sh * sh
    return (shh * sx - sh * shx) / det, (n * shx - sh * sx) / det, shh / det
def extrapolate(h, x):
    # The program's rule (fullwave/richardson.h) for runs at three cell sizes or more.
    n = len(h)
    x0, c, w = fit_line(h, x)
    ss = sum((xi - x0 - c * hi) ** 2 for hi, xi in zip(h, x))
    var = t90(n - 2) ** 2 * ss / (n - 2) * w
    moved = 0
    for drop in set(h):
        rest = [(a, b) for a, b in zip(h, x) if a != drop]
        if len({a for a, _ in rest}) >= 2:
            moved = max(moved, abs(x0 - fit_line([a for a, _ in rest], [b for _, b in rest])[0]))
    finest = [b for a, b in zip(h, x) if a == min(h)]
    return x0, max(math.sqrt(var + moved ** 2), 0.5 * abs(x0 - sum(finest) / len(finest)))
covered, total = 0, 0
def name_of(plane, level): return f"beamwidth_{plane}_{level:g}db_fullwave_deg"
print("| horn | f GHz | a/λ | S | cone λ | beamwidth | default | reference | gap | covered |")
print("|---|---|---|---|---|---|---|---|---|---|")
for line in open(f"{out}/horns"):
    name, ref, f, unit, a, r, *extra = line.split()
    try:
        d = json.load(open(f"{out}/{name}.default.json"))
        refs = [json.load(open(f"{out}/{name}.ref{res}.json")) for res in ref.split(":")[0].split(",")]
        row = d["rows"][0]
        runs = [run for doc in refs for run in doc["runs"][0]]
    except (OSError, ValueError, KeyError, IndexError):
        print(f"| {name} | (not run) |")
        continue
    per_inch = 2.54 if unit == "cm" else 1
    lam = 11.80285 / row["frequency_ghz"]
    b = row[f"feed_radius_{unit}"] / per_inch
    cone = (float(a) / per_inch - b) / math.tan(math.asin(float(a) / float(r))) / lam
    h = [1 / run["cells_per_wavelength"] for run in runs]
    for level in (3, 10):
        for plane in "eh":
            key = name_of(plane, level)
            value, error = row.get(key), row.get(key.replace("_deg", "_error_deg"))
            xs = [run["frequencies"][0][key] for run in runs]
            if value is None or error is None or None in xs:
                continue
            rv, re = extrapolate(h, xs)
            gap = value - rv
            ok = abs(gap) <= error
            covered += ok
            total += 1
            print(f"| {name} | {row['frequency_ghz']:g} | {row['aperture_radius_wavelengths']:.2f} | "
                  f"{row['s_cycles']:.3f} | {cone:.1f} | {plane.upper()} {level:g} dB | {value:.2f} ± {error:.2f} | "
                  f"{rv:.2f} ± {re:.2f} | {gap:+.2f} | {'yes' if ok else '**no**'} |")
print(f"\ncovered: {covered} of {total} beamwidths ({100 * covered / max(total, 1):.0f} %)")
PY

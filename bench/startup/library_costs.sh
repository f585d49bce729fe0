#!/bin/bash
# What each shared library the game links costs at start-up: for each library
# the program names, a small loader opens it (with everything it pulls in,
# binding every symbol at once as a program start does) after the C++ runtime,
# and reports the wall time, the libraries added and the resident memory
# added. Medians of several runs, each library on its own, in turn.
#
# Usage: library_costs.sh PROGRAM [RUNS]
set -eu
program=$1 runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/load_one.c" <<'C'
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
static int Libraries(void) {
    FILE* f = fopen("/proc/self/maps", "r");
    char line[4096], last[4096] = "";
    int n = 0;
    while (fgets(line, sizeof line, f)) {
        const char* path = strchr(line, '/');
        if (!path || !strstr(path, ".so")) continue;
        if (strcmp(path, last) != 0) { ++n; strcpy(last, path); }
    }
    fclose(f);
    return n;
}
static long RssKb(void) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    fclose(f);
    return kb;
}
int main(int argc, char** argv) {
    // Libraries already in place (named after the one measured) are not counted.
    for (int i = 2; i < argc; ++i)
        if (!dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL)) { fprintf(stderr, "%s\n", dlerror()); return 1; }
    const int libs0 = Libraries();
    const long rss0 = RssKb();
    struct timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    void* h = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    clock_gettime(CLOCK_MONOTONIC, &b);
    if (!h) { fprintf(stderr, "%s\n", dlerror()); return 1; }
    printf("%.3f %d %ld\n", (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) * 1e-6,
           Libraries() - libs0, RssKb() - rss0);
    return 0;
}
C
cc -O1 -o "$work/load_one" "$work/load_one.c" -ldl
# The loader links the C runtime only; the C++ runtime is counted as a library of its own.
libs=$(readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | grep -v -E '^(libc|libm|libgcc_s)\.so')
measure() {  # measure LABEL LIBRARY [ALREADY LOADED...]
    local label=$1
    shift
    for i in $(seq "$runs"); do "$work/load_one" "$@"; done | sort -n -k1 |
        awk -v lib="$label" -v n="$runs" '{ t[NR] = $1; l[NR] = $2; r[NR] = $3 }
            END { m = int((n + 1) / 2); printf "%-40s %10.2f %8d %10d\n", lib, t[m], l[m], r[m] }'
}
printf '%-40s %10s %8s %10s\n' library "load ms" "libs" "RSS KB"
for lib in $libs; do measure "$lib" "$lib"; done
# The add-ons of SDL on top of SDL itself: what each adds to a program that
# has SDL already.
for lib in $libs; do
    case "$lib" in
        libSDL2_*) measure "$lib (beyond libSDL2)" "$lib" libSDL2-2.0.so.0 libstdc++.so.6 ;;
    esac
done
echo "(all of them: $(ldd "$program" | grep -c '=>') libraries in the program's tree)"

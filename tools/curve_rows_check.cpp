// Checks the curve's portable rows against the x87 unit's for every column
// of every picture width and height up to a limit (4096 unless told), or,
// with --exact-rows, the exact integer steps from y to the row against the
// x87 unit's for every y the curve takes and every height.
//
// The reference is this machine's own x87 unit, run natively: under
// qemu-i386's user emulation, as the tests run the 32-bit product, fsin and
// fcos are computed differently and are no reference.
//
//   curve_rows_check [--exact-rows] [--limit N] [--shard K/N]
// Shard K of N takes the widths w with w % N == K. Prints one summary line;
// exits 1 on any difference.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plot/curve_estimate.h"
#include "plot/curve_row.h"

namespace {

struct Options {
  bool exactRows = false;
  int limit = 4096, shard = 0, shards = 1;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--exact-rows") {
      o.exactRows = true;
    } else if (a == "--limit" && k + 1 < argc) {
      o.limit = std::atoi(argv[++k]);
    } else if (a == "--shard" && k + 1 < argc &&
               std::sscanf(argv[++k], "%d/%d", &o.shard, &o.shards) == 2 && o.shards > 0 &&
               o.shard >= 0 && o.shard < o.shards) {
    } else {
      return false;
    }
  }
  return o.limit >= 5;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: %s [--exact-rows] [--limit N] [--shard K/N]\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  long long checked = 0, differing = 0, fromExact = 0;
  for (int w = 5 + (o.shard - 5 % o.shards + o.shards) % o.shards; w <= o.limit; w += o.shards) {
    for (int i = 5; i <= w; ++i) {
      const double reference = plot::x87::CurveY(i, w);
      const double estimate = plot::EstimateCurveY(i, w);
      double exact = 0;
      bool haveExact = false;
      for (int h = 1; h <= o.limit; ++h) {
        const int expected = plot::x87::RowOf(reference, h);
        int row;
        if (o.exactRows) {
          row = plot::portable::RowOf(reference, h);
        } else if (!plot::portable::RowFromEstimate(estimate, h, row)) {
          // The same fall-back as portable::CurveRow, with y computed once.
          if (!haveExact)
            exact = plot::portable::CurveY(i, w), haveExact = true;
          row = plot::portable::RowOf(exact, h);
          ++fromExact;
        }
        ++checked;
        if (row != expected && differing++ < 20) {
          std::printf("differs: column %d of %d x %d: %d, the x87 unit %d\n", i, w, h, row,
                      expected);
        }
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%s, shard %d/%d, sizes up to %d: %lld rows checked, %lld differ%s; %.0f s\n",
      o.exactRows ? "exact steps from the x87 unit's y" : "portable rows", o.shard, o.shards,
      o.limit, checked, differing,
      o.exactRows ? "" : (", " + std::to_string(fromExact) + " from the exact steps").c_str(),
      seconds);
  return differing ? 1 : 0;
}

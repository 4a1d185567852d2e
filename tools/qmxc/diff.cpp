#include "diff.h"

#include <algorithm>
#include <vector>

namespace qmxc {

namespace {
constexpr std::size_t kContext = 3;

struct Lines {
    std::vector<std::string_view> lines;
    bool endsWithLineEnd = true; // false: the last line has no LF after it
};

Lines Split(std::string_view text) {
    Lines out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t lf = text.find('\n', at);
        if (lf == std::string_view::npos) {
            out.lines.push_back(text.substr(at));
            out.endsWithLineEnd = false;
            break;
        }
        out.lines.push_back(text.substr(at, lf - at));
        at = lf + 1;
    }
    return out;
}

enum class Op { Same, Removed, Added };

// The shortest edit script between the two (Myers' greedy algorithm). Each round keeps only
// the diagonals it reached, so memory grows with the square of the number of changes, not
// with the size of the files: a mend changes few lines of a long page.
std::vector<Op> Script(const std::vector<std::string_view>& a,
                       const std::vector<std::string_view>& b) {
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
    std::vector<std::vector<long>> rounds; // rounds[d][k + d]: furthest x on diagonal k
    std::vector<long> v(1, 0);
    long x = 0;
    while (x < n && x < m && a[x] == b[x])
        ++x;
    v[0] = x;
    rounds.push_back(v);
    long d = 0;
    if (!(x >= n && x >= m)) {
        for (d = 1;; ++d) {
            const std::vector<long>& prev = rounds.back();
            std::vector<long> next(static_cast<std::size_t>(2 * d + 1), 0);
            bool done = false;
            for (long k = -d; k <= d; k += 2) {
                auto at = [&](long kk) { return prev[static_cast<std::size_t>(kk + d - 1)]; };
                long nx =
                    (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
                long ny = nx - k;
                while (nx < n && ny < m && a[nx] == b[ny])
                    ++nx, ++ny;
                next[static_cast<std::size_t>(k + d)] = nx;
                if (nx >= n && ny >= m) {
                    done = true;
                    break;
                }
            }
            rounds.push_back(std::move(next));
            if (done)
                break;
        }
    }
    // Back from the end, one round at a time.
    std::vector<Op> ops;
    long cx = n, cy = m;
    for (long r = d; r > 0; --r) {
        const std::vector<long>& prev = rounds[static_cast<std::size_t>(r - 1)];
        auto at = [&](long kk) { return prev[static_cast<std::size_t>(kk + r - 1)]; };
        const long k = cx - cy;
        const bool down = k == -r || (k != r && at(k - 1) < at(k + 1));
        const long pk = down ? k + 1 : k - 1;
        const long px = at(pk), py = px - pk;
        const long sx = down ? px : px + 1; // where the snake of this round began
        while (cx > sx) {
            ops.push_back(Op::Same);
            --cx, --cy;
        }
        ops.push_back(down ? Op::Added : Op::Removed);
        cx = px, cy = py;
    }
    while (cx > 0) {
        ops.push_back(Op::Same);
        --cx, --cy;
    }
    std::reverse(ops.begin(), ops.end());
    return ops;
}

std::string Range(std::size_t start, std::size_t count) {
    // An empty range names the line before it and a range of one line its line alone, as
    // diff writes them.
    if (count == 1)
        return std::to_string(start + 1);
    return std::to_string(count ? start + 1 : start) + "," + std::to_string(count);
}
} // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view oldName,
                        std::string_view newName) {
    const Lines a = Split(before), b = Split(after);
    if (before == after)
        return {};
    const std::vector<Op> ops = Script(a.lines, b.lines);
    std::string out;
    out.append("--- ").append(oldName).append("\n+++ ").append(newName).append("\n");
    // Each line's place in both texts, to cut the script into hunks.
    std::vector<std::size_t> ai(ops.size() + 1), bi(ops.size() + 1);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        ai[i + 1] = ai[i] + (ops[i] != Op::Added);
        bi[i + 1] = bi[i] + (ops[i] != Op::Removed);
    }
    auto line = [&](char mark, const Lines& from, std::size_t index) {
        out.push_back(mark);
        out.append(from.lines[index]).push_back('\n');
        if (index + 1 == from.lines.size() && !from.endsWithLineEnd)
            out.append("\\ No newline at end of file\n");
    };
    for (std::size_t i = 0; i < ops.size();) {
        if (ops[i] == Op::Same) {
            ++i;
            continue;
        }
        // A hunk: from the context before this change to the context after the last change
        // that lies within two contexts of the one before it.
        const std::size_t first = i >= kContext ? i - kContext : 0;
        std::size_t last = i;
        for (std::size_t j = i; j < ops.size(); ++j)
            if (ops[j] != Op::Same) {
                if (j > last + 2 * kContext)
                    break;
                last = j;
            }
        const std::size_t end = std::min(ops.size(), last + 1 + kContext);
        out.append("@@ -")
            .append(Range(ai[first], ai[end] - ai[first]))
            .append(" +")
            .append(Range(bi[first], bi[end] - bi[first]))
            .append(" @@\n");
        for (std::size_t j = first; j < end; ++j) {
            if (ops[j] == Op::Added)
                line('+', b, bi[j]);
            else
                line(ops[j] == Op::Same ? ' ' : '-', a, ai[j]);
        }
        i = end;
    }
    return out;
}

} // namespace qmxc

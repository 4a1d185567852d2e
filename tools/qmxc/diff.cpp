/*
 * Builds a unified diff from a list of byte edits without building the whole new file. UnifiedDiff
 * widens edits to whole old lines, merges those whose lines touch into one place, and builds only
 * that place's new text. Differ::Place compares each place line by line and records Changes in
 * old-file order. Hunks then groups nearby Changes and reads their context lines from the old
 * file. Places must arrive in increasing order, and the new texts must outlive the Differ, because
 * Changes hold views into them.
 */
#include "diff.h"

#include <algorithm>
#include <deque>

namespace qmxc {

using quillmere::ByteEdit;

namespace {
// Lines of context on each side of a hunk; two changes at most 2 * kContext lines apart share one
// hunk.
constexpr std::size_t kContext = 3;
// Past this many lines changed inside one mended place, its lines are shown as all removed and
// all added: still a diff that patch applies, and the search stays linear in the file.
constexpr long kLongestSearch = 256;

using Lines = std::vector<std::string_view>;

// The lines of a text, each with its LF (the last one may have none).
Lines Split(std::string_view text) {
    // Empty text gives no lines, and "a\nb" gives "a\n" and "b".
    Lines out;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::size_t length = lf == std::string_view::npos ? text.size() : lf + 1;
        out.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

// Start of the line holding byte `at`: in "ab\ncd", at 4 finds the LF at 2 and returns 3.
std::size_t LineStart(std::string_view text, std::size_t at) {
    const std::size_t lf = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    return lf == std::string_view::npos ? 0 : lf + 1;
}

// Byte just past the LF at or after `at`; an `at` that is itself a line start gives the end of
// that line, so in "ab\ncd\n" at 3 gives 6.
std::size_t LineEnd(std::string_view text, std::size_t at) {
    const std::size_t lf = text.find('\n', at);
    return lf == std::string_view::npos ? text.size() : lf + 1;
}

enum class Op { Same, Removed, Added };

// The shortest edit script between the two (Myers' greedy algorithm), or nothing when it needs
// more than kLongestSearch changes.
std::vector<Op> Script(const Lines& a, const Lines& b) {
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
    // Round d holds 2d + 1 entries, one per diagonal k = x - y from -d to d stepping by 2; round 0
    // is the common prefix alone.
    std::vector<std::vector<long>> rounds; // rounds[d][k + d]: furthest x on diagonal k
    long x = 0;
    while (x < n && x < m && a[x] == b[x])
        ++x;
    rounds.push_back({x});
    long d = 0;
    // When the prefix covers both sides, d stays 0 and the trace below yields only Same.
    if (!(x >= n && x >= m)) {
        for (d = 1;; ++d) {
            if (d > kLongestSearch)
                return {};
            const std::vector<long>& prev = rounds.back();
            std::vector<long> next(static_cast<std::size_t>(2 * d + 1), 0);
            bool done = false;
            for (long k = -d; k <= d; k += 2) {
                // Reads the previous round, whose diagonals run from -(d - 1), hence the index kk
                // + d - 1.
                auto at = [&](long kk) { return prev[static_cast<std::size_t>(kk + d - 1)]; };
                // Steps down (a line added, x kept) from diagonal k + 1 when k is the lowest
                // diagonal or k + 1 got further; otherwise steps right (a line removed, x + 1)
                // from k - 1.
                long nx =
                    (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
                long ny = nx - k;
                while (nx < n && ny < m && a[nx] == b[ny])
                    ++nx, ++ny;
                next[static_cast<std::size_t>(k + d)] = nx;
                // The final round is never read back by the trace, so its entries past this point
                // may stay zero.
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
    std::vector<Op> ops;
    long cx = n, cy = m;
    // Walks back from (n, m): for each round it redoes that round's choice on diagonal x - y,
    // emits the snake as Same, then one edit, and moves to the point it came from. For a = [p], b
    // = [q] this gives Removed then Added once reversed.
    for (long r = d; r > 0; --r) {
        const std::vector<long>& prev = rounds[static_cast<std::size_t>(r - 1)];
        auto at = [&](long kk) { return prev[static_cast<std::size_t>(kk + r - 1)]; };
        const long k = cx - cy;
        const bool down = k == -r || (k != r && at(k - 1) < at(k + 1));
        const long pk = down ? k + 1 : k - 1;
        const long px = at(pk), py = px - pk;
        const long sx = down ? px : px + 1;
        for (; cx > sx; --cx, --cy)
            ops.push_back(Op::Same);
        ops.push_back(down ? Op::Added : Op::Removed);
        cx = px, cy = py;
    }
    // What is left is the common prefix on diagonal 0.
    for (; cx > 0; --cx)
        ops.push_back(Op::Same);
    std::reverse(ops.begin(), ops.end());
    return ops;
}

// Lines removed and added at one place: old lines [line, line + removed.size()), starting at
// byte `begin` of the old file.
struct Change {
    std::size_t line = 0;
    std::size_t begin = 0;
    Lines removed;
    Lines added;
};

class Differ {
public:
    explicit Differ(std::string_view before) : before_(before) {}

    // One mended place: the old lines it touches, from line `line` at byte `begin`, and what
    // they become.
    void Place(std::size_t line, std::size_t begin, std::string_view old, std::string_view now) {
        // `old` is whole lines of the old file, so `line` and `begin` name its first line.
        Lines a = Split(old), b = Split(now);
        std::size_t head = 0, tail = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head])
            ++head;
        // The tail is bounded by what the head left, so the two never count a line twice.
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            ++tail;
        // Bytes of the shared head lines, which move `begin` onto the first line that differs.
        std::size_t offset = 0;
        for (std::size_t i = 0; i < head; ++i)
            offset += a[i].size();
        const Lines oldMid(a.begin() + static_cast<std::ptrdiff_t>(head),
                           a.end() - static_cast<std::ptrdiff_t>(tail));
        const Lines newMid(b.begin() + static_cast<std::ptrdiff_t>(head),
                           b.end() - static_cast<std::ptrdiff_t>(tail));
        line += head;
        begin += offset;
        std::vector<Op> ops;
        // A side with no lines is a plain insertion or deletion; that case and a Script that gives
        // up both take the single-change path below.
        if (!oldMid.empty() && !newMid.empty())
            ops = Script(oldMid, newMid);
        if (ops.empty()) {
            // A place whose trimmed sides are both empty has no changes.
            if (!oldMid.empty() || !newMid.empty())
                Add({line, begin, oldMid, newMid});
            return;
        }
        // `i` indexes old lines and `j` new ones; `line` and `begin` follow old lines only, since
        // a Change is placed in the old file.
        std::size_t i = 0, j = 0;
        for (std::size_t k = 0; k < ops.size();) {
            if (ops[k] == Op::Same) {
                begin += oldMid[i++].size();
                ++line, ++j, ++k;
                continue;
            }
            // A run of non-Same ops becomes one Change at the current old position; added lines do
            // not move `line`.
            Change change{line, begin, {}, {}};
            for (; k < ops.size() && ops[k] != Op::Same; ++k) {
                if (ops[k] == Op::Removed) {
                    change.removed.push_back(oldMid[i]);
                    begin += oldMid[i++].size();
                    ++line;
                } else {
                    change.added.push_back(newMid[j++]);
                }
            }
            Add(std::move(change));
        }
    }

    std::string Hunks() const {
        std::string out;
        // Lets the new-side start of a hunk follow from its old-side start.
        long delta = 0; // lines added less lines removed before the hunk
        for (std::size_t c = 0; c < changes_.size();) {
            // A hunk takes every change within two contexts of the one before it.
            std::size_t last = c;
            // The gap lines between two changes are shown as context, so a gap of up to 6 lines
            // costs no more than two hunks would.
            while (last + 1 < changes_.size() &&
                   changes_[last + 1].line - End(changes_[last]) <= 2 * kContext)
                ++last;
            const Lines before = LinesBefore(changes_[c].begin, kContext);
            const Lines after = LinesAfter(EndByte(changes_[last]), kContext);
            // Zero-based old line where the hunk's context begins.
            const std::size_t first = changes_[c].line - before.size();
            std::size_t oldCount = before.size() + after.size(), newCount = oldCount;
            std::string body;
            for (const std::string_view l : before)
                Line(body, ' ', l);
            for (std::size_t k = c; k <= last; ++k) {
                const Change& change = changes_[k];
                // Old lines between this change and the previous one, shown as context on both
                // sides.
                if (k > c)
                    for (const std::string_view l :
                         LinesAfter(EndByte(changes_[k - 1]), change.line - End(changes_[k - 1]))) {
                        Line(body, ' ', l);
                        ++oldCount, ++newCount;
                    }
                for (const std::string_view l : change.removed)
                    Line(body, '-', l);
                for (const std::string_view l : change.added)
                    Line(body, '+', l);
                oldCount += change.removed.size();
                newCount += change.added.size();
            }
            for (const std::string_view l : after)
                Line(body, ' ', l);
            const std::size_t newFirst = static_cast<std::size_t>(static_cast<long>(first) + delta);
            out.append("@@ -").append(Range(first, oldCount)).append(" +");
            out.append(Range(newFirst, newCount)).append(" @@\n").append(body);
            delta += static_cast<long>(newCount) - static_cast<long>(oldCount);
            c = last + 1;
        }
        return out;
    }

private:
    // Changes that meet are one, as diff shows them: its lines removed, then its lines added.
    void Add(Change change) {
        // A change that starts where the last one ends is merged into it, so removed lines come
        // before added ones; pieces from one place or two places meet this way.
        if (!changes_.empty() && End(changes_.back()) == change.line) {
            Change& last = changes_.back();
            last.removed.insert(last.removed.end(), change.removed.begin(), change.removed.end());
            last.added.insert(last.added.end(), change.added.begin(), change.added.end());
            return;
        }
        changes_.push_back(std::move(change));
    }

    // Old line just past the removed lines; for a pure insertion, this is its own line.
    static std::size_t End(const Change& change) { return change.line + change.removed.size(); }
    // Old byte just past the removed lines, where the following context starts.
    static std::size_t EndByte(const Change& change) {
        std::size_t end = change.begin;
        for (const std::string_view l : change.removed)
            end += l.size();
        return end;
    }

    // Up to `count` whole lines of the old file ending at byte `at`, in order.
    Lines LinesBefore(std::size_t at, std::size_t count) const {
        // `at` is a line start; each step backs up one line, with fewer lines taken near the
        // file's start.
        std::size_t start = at;
        for (std::size_t n = 0; n < count && start > 0; ++n)
            start = LineStart(before_, start - 1);
        return Split(before_.substr(start, at - start));
    }

    // Up to `count` lines of the old file from byte `at`.
    Lines LinesAfter(std::size_t at, std::size_t count) const {
        Lines out;
        // Stops at the end of the file, so the last hunk may have less trailing context.
        while (out.size() < count && at < before_.size()) {
            const std::size_t lf = before_.find('\n', at);
            const std::size_t end = lf == std::string_view::npos ? before_.size() : lf + 1;
            out.push_back(before_.substr(at, end - at));
            at = end;
        }
        return out;
    }

    static void Line(std::string& out, char mark, std::string_view line) {
        out.push_back(mark);
        out.append(line);
        // Only a last line without an LF gets the marker line that diff prints after it.
        if (line.empty() || line.back() != '\n')
            out.append("\n\\ No newline at end of file\n");
    }

    // An empty range names the line before it and a range of one line its line alone, as
    // diff writes them.
    static std::string Range(std::size_t first, std::size_t count) {
        // Examples: first 4 with count 1 gives "5", count 3 gives "5,3", and count 0 gives "4,0".
        if (count == 1)
            return std::to_string(first + 1);
        return std::to_string(count ? first + 1 : first) + "," + std::to_string(count);
    }

    std::string_view before_;
    std::vector<Change> changes_;
};

} // namespace

std::string DiffName(std::string_view name) {
    // The comparison uses plain char, so a byte of 0x80 or more also makes the name quoted.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain)
        return std::string(name);
    std::string out = "\"";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        const char* escape = c == '\a'   ? "\\a"
                             : c == '\b' ? "\\b"
                             : c == '\t' ? "\\t"
                             : c == '\n' ? "\\n"
                             : c == '\v' ? "\\v"
                             : c == '\f' ? "\\f"
                             : c == '\r' ? "\\r"
                             : c == '"'  ? "\\\""
                             : c == '\\' ? "\\\\"
                                         : nullptr;
        if (escape) {
            out.append(escape);
        } else if (u < ' ' || u >= 0x7F) {
            out.push_back('\\');
            // Three octal digits, high bits first: the byte 0xC3 becomes \303.
            out.push_back(static_cast<char>('0' + (u >> 6)));
            out.push_back(static_cast<char>('0' + ((u >> 3) & 7)));
            out.push_back(static_cast<char>('0' + (u & 7)));
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

std::string UnifiedDiff(std::string_view before, const std::vector<ByteEdit>& edits,
                        std::string_view name) {
    // No edits means no change, so there is no header either.
    if (edits.empty())
        return {};
    const std::string shown = DiffName(name);
    // A NUL in the old bytes or in any inserted bytes takes the binary path; that message uses the
    // name unquoted.
    const bool binary = before.find('\0') != std::string_view::npos ||
                        std::any_of(edits.begin(), edits.end(), [](const ByteEdit& e) {
                            return e.bytes.find('\0') != std::string::npos;
                        });
    if (binary)
        return "Binary files " + std::string(name) + " and " + std::string(name) + " differ\n";
    Differ differ(before);
    // Held in a deque so earlier strings keep their addresses as more are added; Changes view
    // these strings until Hunks is done.
    std::deque<std::string> made; // the new text of each place, which the changes view
    std::size_t line = 0, counted = 0;
    // Edits whose lines touch, or lie on the same line, are joined into one place, widening `end`
    // to the last line any of them reaches.
    for (std::size_t i = 0; i < edits.size();) {
        const std::size_t start = LineStart(before, edits[i].begin);
        std::size_t end = LineEnd(before, edits[i].end);
        std::size_t j = i + 1;
        while (j < edits.size() && LineStart(before, edits[j].begin) < end)
            end = std::max(end, LineEnd(before, edits[j++].end));
        // Counts LFs only since the previous place's start, so finding line numbers stays linear
        // across all places.
        line += static_cast<std::size_t>(
            std::count(before.begin() + static_cast<std::ptrdiff_t>(counted),
                       before.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
        std::string& now = made.emplace_back();
        std::size_t copied = start;
        for (std::size_t k = i; k < j; ++k) {
            // Copies the old bytes between edits and then each edit's bytes; this relies on the
            // edits being ordered and not overlapping.
            now.append(before.substr(copied, edits[k].begin - copied)).append(edits[k].bytes);
            copied = edits[k].end;
        }
        now.append(before.substr(copied, end - copied));
        differ.Place(line, start, before.substr(start, end - start), now);
        counted = start;
        i = j;
    }
    const std::string hunks = differ.Hunks();
    // Edits that leave every line as it was give no hunks, so the result is empty.
    if (hunks.empty())
        return {};
    return "--- " + shown + "\n+++ " + shown + "\n" + hunks;
}

} // namespace qmxc

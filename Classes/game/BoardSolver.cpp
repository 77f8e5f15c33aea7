#include "Classes/game/BoardSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

#include "Classes/game/BoardHint.h"

namespace hexstars::board {

namespace {

constexpr int kColours = 5;
// A pop takes two stars at least, so a line has at most this many pops, and a board at most
// this many groups to pop.
constexpr int kMaxPops = kCells / 2;

using Cells = std::array<std::uint8_t, kCells>;
// Stars of each colour code (index 0 counts the empty cells).
using Counts = std::array<int, kColours + 1>;

// A state kept in the beam: the board and the points made on the way to it.
struct Node {
    Cells cells{};
    int points = 0;
};

// A child of a beam state: its board, how it was reached and what it is worth.
struct Candidate {
    Cells cells{};
    std::uint8_t anchor = 0;  // cell index of the popped group's lowest cell
    int points = 0;
    // Points so far plus the bound of what is left: the beam keeps the highest.
    int key = 0;
    int parent = 0;
    std::uint64_t hash = 0;
};

// How a beam state was reached: its parent in the previous beam and the pop's anchor.
struct Link {
    int parent = -1;
    std::uint8_t anchor = 0;
};

// The best finished line a worker met: its score, and where it ends (the beam state it was
// popped from and the last pop's anchor). Ties go to the first met in beam order.
struct Finish {
    int score = -1;
    int parent = 0;
    std::uint8_t anchor = 0;
};

void toMap(const Cells& cells, ColourMap& map) {
    int* out = &map[0][0];
    for (int i = 0; i < kCells; ++i) out[i] = cells[i];
}

std::uint64_t hashOf(const Cells& cells) {
    std::uint64_t words[(kCells + 7) / 8] = {};
    std::memcpy(words, cells.data(), kCells);
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (const std::uint64_t word : words) {
        h ^= word;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    return h;
}

// What the stars left could still make at best if each colour became one group.
int boundOf(const Counts& counts) {
    int bound = 0;
    for (int colour = 1; colour <= kColours; ++colour) {
        if (counts[colour] >= 2) bound += groupPoints(counts[colour]);
    }
    return bound;
}

// The order of the beam: the higher key first, then the higher points, then the board itself,
// so that the kept states never depend on the order the children were made in.
bool ranksBefore(const Candidate* a, const Candidate* b) {
    if (a->key != b->key) return a->key > b->key;
    if (a->points != b->points) return a->points > b->points;
    if (a->hash != b->hash) return a->hash < b->hash;
    return std::memcmp(a->cells.data(), b->cells.data(), kCells) < 0;
}

// Makes the children of a slice of the beam: every group of two or more popped and settled.
class Worker {
public:
    void expand(const std::vector<Node>& beam, int first, int last) {
        candidates_.clear();
        candidates_.reserve(static_cast<std::size_t>(last - first) * kMaxPops);
        finish_ = Finish{};
        expanded_ = 0;
        for (int index = first; index < last; ++index) expandOne(beam[index], index);
    }

    const std::vector<Candidate>& candidates() const { return candidates_; }
    const Finish& finish() const { return finish_; }
    long long expanded() const { return expanded_; }

private:
    void expandOne(const Node& node, int index) {
        ColourMap map;
        toMap(node.cells, map);
        // A pop takes stars of one colour and settling moves stars without changing any, so
        // each child's counts are the parent's less the group.
        Counts counts{};
        for (const std::uint8_t colour : node.cells) ++counts[colour];
        std::array<bool, kCells> seen{};
        for (int start = 0; start < kCells; ++start) {
            if (seen[start] || node.cells[start] == 0) continue;
            findGroup(map, cellAt(start), group_);
            for (int i = 0; i < group_.size; ++i) seen[cellIndex(group_.cells[i].row, group_.cells[i].col)] = true;
            if (group_.size < 2) continue;
            // Scanning bottom up and left to right meets each group first at its lowest cell.
            Counts left = counts;
            left[node.cells[start]] -= group_.size;
            popChild(map, left, node.points + groupPoints(group_.size), index, static_cast<std::uint8_t>(start));
        }
    }

    void popChild(const ColourMap& map, const Counts& counts, int points, int parent, std::uint8_t anchor) {
        ColourMap child;
        std::memcpy(child, map, sizeof child);
        for (int i = 0; i < group_.size; ++i) child[group_.cells[i].row][group_.cells[i].col] = 0;
        steps_.clear();
        settle(child, steps_);
        ++expanded_;

        if (!findFirstPair(child)) {
            int stars = 0;
            for (int colour = 1; colour <= kColours; ++colour) stars += counts[colour];
            const int score = points + endBonus(stars);
            if (score > finish_.score) finish_ = Finish{score, parent, anchor};
            return;
        }
        Candidate& candidate = candidates_.emplace_back();
        const int* cells = &child[0][0];
        for (int i = 0; i < kCells; ++i) candidate.cells[i] = static_cast<std::uint8_t>(cells[i]);
        candidate.anchor = anchor;
        candidate.points = points;
        candidate.key = points + boundOf(counts);
        candidate.parent = parent;
        candidate.hash = hashOf(candidate.cells);
    }

    std::vector<Candidate> candidates_;
    Finish finish_;
    long long expanded_ = 0;
    Group group_;
    Steps steps_;
};

// Keeps one candidate per board (the one with the most points; on a tie the first made), in a
// table of candidate positions by hash.
class Deduplicator {
public:
    std::vector<const Candidate*> unique(const std::vector<const Candidate*>& all) {
        std::size_t capacity = 16;
        while (capacity < all.size() * 2) capacity *= 2;
        slots_.assign(capacity, -1);
        std::vector<const Candidate*> kept;
        kept.reserve(all.size());
        for (const Candidate* candidate : all) {
            std::size_t slot = candidate->hash & (capacity - 1);
            while (true) {
                const int at = slots_[slot];
                if (at < 0) {
                    slots_[slot] = static_cast<int>(kept.size());
                    kept.push_back(candidate);
                    break;
                }
                const Candidate* other = kept[at];
                if (other->hash == candidate->hash && other->cells == candidate->cells) {
                    if (candidate->points > other->points) kept[at] = candidate;
                    break;
                }
                slot = (slot + 1) & (capacity - 1);
            }
        }
        return kept;
    }

private:
    std::vector<int> slots_;
};

Cell lowestCell(const Group& group) {
    Cell lowest = group.cells[0];
    for (int i = 1; i < group.size; ++i) {
        const Cell cell = group.cells[i];
        if (cell.row < lowest.row || (cell.row == lowest.row && cell.col < lowest.col)) lowest = cell;
    }
    return lowest;
}

int starsOn(const ColourMap& map) {
    int stars = 0;
    for (const auto& row : map) {
        for (const int colour : row) stars += colour != 0 ? 1 : 0;
    }
    return stars;
}

// Pops the group at `cell` and settles; false when it is no group of two or more.
bool popAt(ColourMap& map, Cell cell, Line& line, Steps& steps) {
    Group group;
    findGroup(map, cell, group);
    if (group.size < 2) return false;
    const int points = groupPoints(group.size);
    line.score += points;
    line.pops.push_back({lowestCell(group), group.size, points, line.score});
    for (int i = 0; i < group.size; ++i) map[group.cells[i].row][group.cells[i].col] = 0;
    steps.clear();
    settle(map, steps);
    return true;
}

void endLine(const ColourMap& map, Line& line) {
    line.starsLeft = starsOn(map);
    line.bonus = endBonus(line.starsLeft);
    line.score += line.bonus;
}

Cells cellsOf(const ColourMap& map) {
    Cells cells{};
    const int* in = &map[0][0];
    for (int i = 0; i < kCells; ++i) cells[i] = static_cast<std::uint8_t>(in[i]);
    return cells;
}

// The anchors of the line that ends with `finish`, popped from the beam `depth` pops deep.
std::vector<Cell> anchorsOf(const std::vector<std::vector<Link>>& links, int depth, const Finish& finish) {
    std::vector<Cell> cells{cellAt(finish.anchor)};
    int at = finish.parent;
    for (int d = depth; d > 0; --d) {
        const Link& link = links[d][at];
        cells.push_back(cellAt(link.anchor));
        at = link.parent;
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace

std::size_t solverBytes(int width) {
    // Per kept state: its children (candidate, its pointer in the merged list, its copy in the
    // deduplicated list, two table slots), two beams, and its link at every depth.
    const std::size_t perChild = sizeof(Candidate) + 2 * sizeof(void*) + 4 * sizeof(int);
    const std::size_t perState = kMaxPops * perChild + 2 * sizeof(Node) + (kMaxPops + 1) * sizeof(Link);
    return static_cast<std::size_t>(std::max(width, 1)) * perState;
}

Solution solve(const ColourMap& map, const SolveOptions& options) {
    const int width = std::clamp(options.width, 1, kMaxBeamWidth);
    const int threads = std::max(options.threads, 1);
    Solution solution;

    Finish best;
    int bestDepth = 0;
    if (!findFirstPair(map)) {
        Line line;
        endLine(map, line);
        solution.line = line;
        return solution;
    }

    std::vector<Node> beam{Node{cellsOf(map), 0}};
    std::vector<std::vector<Link>> links{{Link{}}};
    std::vector<Worker> workers(static_cast<std::size_t>(threads));
    Deduplicator deduplicator;
    for (int depth = 0; !beam.empty(); ++depth) {
        const int used = std::min(threads, static_cast<int>(beam.size()));
        const int slice = (static_cast<int>(beam.size()) + used - 1) / used;
        std::vector<std::thread> running;
        for (int t = 1; t < used; ++t) {
            const int first = std::min(t * slice, static_cast<int>(beam.size()));
            const int last = std::min(first + slice, static_cast<int>(beam.size()));
            try {
                running.emplace_back([&, t, first, last] { workers[t].expand(beam, first, last); });
            } catch (const std::system_error&) {
                // No thread to be had: the slice is done here, to the same result.
                workers[t].expand(beam, first, last);
            }
        }
        workers[0].expand(beam, 0, std::min(slice, static_cast<int>(beam.size())));
        for (std::thread& thread : running) thread.join();

        // Slices are merged in beam order, so the lists below are the same for any thread count.
        std::vector<const Candidate*> all;
        for (int t = 0; t < used; ++t) {
            const Worker& worker = workers[t];
            solution.expanded += worker.expanded();
            if (worker.finish().score > best.score) {
                best = worker.finish();
                bestDepth = depth;
            }
            for (const Candidate& candidate : worker.candidates()) all.push_back(&candidate);
        }
        std::vector<const Candidate*> kept = deduplicator.unique(all);
        if (static_cast<int>(kept.size()) > width) {
            solution.exhaustive = false;
            std::nth_element(kept.begin(), kept.begin() + (width - 1), kept.end(), ranksBefore);
            kept.resize(static_cast<std::size_t>(width));
        }
        std::sort(kept.begin(), kept.end(), ranksBefore);

        std::vector<Node> next(kept.size());
        std::vector<Link> nextLinks(kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            next[i] = Node{kept[i]->cells, kept[i]->points};
            nextLinks[i] = Link{kept[i]->parent, kept[i]->anchor};
        }
        beam = std::move(next);
        links.push_back(std::move(nextLinks));
    }

    // A narrow beam may drop the greedy line's states on the way: it is the floor.
    solution.line = greedyLine(map);
    const std::optional<Line> line = playLine(map, anchorsOf(links, bestDepth, best));
    if (line && line->score > solution.line.score) solution.line = *line;
    return solution;
}

Line greedyLine(const ColourMap& map) {
    ColourMap board;
    std::memcpy(board, map, sizeof board);
    Line line;
    Steps steps;
    while (std::optional<Hint> hint = bestGroup(board)) popAt(board, hint->anchor, line, steps);
    endLine(board, line);
    return line;
}

std::optional<Line> playLine(const ColourMap& map, const std::vector<Cell>& cells) {
    ColourMap board;
    std::memcpy(board, map, sizeof board);
    Line line;
    Steps steps;
    for (const Cell cell : cells) {
        if (!isOnBoard(cell.row, cell.col) || !popAt(board, cell, line, steps)) return std::nullopt;
    }
    if (findFirstPair(board)) return std::nullopt;
    endLine(board, line);
    return line;
}

Line planLine(const ColourMap& map, std::chrono::milliseconds budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Line best;
    for (int width = 1; width <= kMaxBeamWidth; width *= 2) {
        const Clock::time_point before = Clock::now();
        Solution solution = solve(map, {width, 1});
        if (width == 1 || solution.line.score > best.score) best = std::move(solution.line);
        if (solution.exhaustive) break;
        const Clock::time_point after = Clock::now();
        // A beam twice as wide takes about twice as long: stop when that would not fit.
        if ((after - start) + 2 * (after - before) > budget) break;
    }
    return best;
}

}  // namespace hexstars::board

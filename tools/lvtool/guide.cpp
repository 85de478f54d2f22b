// guide.cpp -- a shortest-path map to the exit over the hero's standing places, runs, jumps and falls
#include "guide.h"

#include "level/cells.h"

#include <algorithm>
#include <array>
#include <queue>
#include <utility>

namespace lvtool {

namespace {


constexpr int run_cost = 8;    // ticks to run one column at 2 pixels a tick
constexpr int jump_cost = 40;  // ticks of a sideways jump
constexpr int fall_cost = 8;   // ticks to fall one row
constexpr int jump_up = 3;     // rows a jump climbs: two, or three landing sunk into the ledge
constexpr int jump_across = 5; // columns a jump spans, more when it lands lower
constexpr int drop_rows = 15;  // deepest landing a jump is reckoned with

struct Map {
    const level::Image& image;
    int at(int x, int y) const { return level::cell_at(image, x, y); }
    bool ground(int x, int y) const { return level::is_ground(at(x, y)); }
    bool solid(int x, int y) const { return level::is_solid(at(x, y)); }
    bool deadly(int x, int y) const { return level::is_deadly(at(x, y)); }
    bool exit(int x, int y) const { return level::is_exit(at(x, y)); }
    // The hero in column x, row y stands here: ground under one of his two columns, his own cells
    // not solid, and nothing deadly under him.
    bool stand(int x, int y) const {
        if (solid(x, y) || solid(x, y + 1)) return false;
        if (!ground(x, y + 2) && !ground(x + 1, y + 2)) return false;
        return !deadly(x, y + 2) && !deadly(x + 1, y + 2);
    }
    bool goal(int x, int y) const {
        return !solid(x, y) && !solid(x, y + 1) && (exit(x, y + 2) || exit(x + 1, y + 2));
    }
};

int index(int x, int y) { return level::cell_word(x, y); }

// A jump is stopped by a solid cell in the row his lower half flies through at the top of the
// jump, one above his head's row at take-off: walls up to two high are cleared.
bool walled(const Map& m, int x, int y, int dx) {
    const int row = y - 1;
    for (int i = 1; i <= std::abs(dx); ++i)
        if (m.solid(x + (dx > 0 ? i : -i), row)) return true;
    return false;
}

// A jump that lands lower comes down its landing column from the top of the jump, two rows over
// the take-off: ground in that column above the landing place (a floor between two galleries, a
// roof beside a ladder) would catch him first.
bool floored(const Map& m, int x, int y, int dy) {
    for (int r = y; r < y + dy + 2; ++r)
        if (m.ground(x, r)) return true;
    return false;
}

// Ticks from each cell to the exit; `walls`: jumps are stopped by walls in their way.
std::vector<int> costs(const Map& m, bool walls, bool& exit_found) {
    std::vector<int> cost(level::cells, Guide::far);
    constexpr int n = level::map_size;
    // Forward moves from each standing place, then reversed for a search back from the exit.
    std::vector<std::vector<std::pair<int, int>>> into(level::cells);
    auto move = [&](int fx, int fy, int tx, int ty, int c) {
        if (tx >= 0 && ty >= 0 && tx < n && ty < n && (m.stand(tx, ty) || m.goal(tx, ty)))
            into[index(tx, ty)].push_back({index(fx, fy), c});
    };
    auto fall_from = [&](int fx, int fy, int x, int y, int c) {
        // Off an edge into column x at row y: down to the first place to stand.
        for (int ty = y; ty < n - 1 && !m.solid(x, ty + 1); ++ty)
            if (m.stand(x, ty) || m.goal(x, ty) || m.deadly(x, ty + 2) || m.deadly(x + 1, ty + 2)) {
                move(fx, fy, x, ty, c + (ty - y) * fall_cost);
                return;
            }
    };
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (!m.stand(x, y)) continue;
            for (int dx : {-1, 1}) {
                if (m.solid(x + dx, y + 1)) continue;
                if (m.stand(x + dx, y) || m.goal(x + dx, y))
                    move(x, y, x + dx, y, run_cost);
                else
                    fall_from(x, y, x + dx, y, run_cost);
            }
            for (int dy = -jump_up; dy <= drop_rows; ++dy) {
                const int reach = jump_across + std::max(0, dy) / 2;
                for (int dx = -reach; dx <= reach; ++dx)
                    if ((dx != 0 || dy < 0) && !(walls && walled(m, x, y, dx)) && !(dy > 0 && floored(m, x + dx, y, dy)))
                        move(x, y, x + dx, y + dy, jump_cost + std::max(0, dy) * fall_cost);
            }
        }
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
    std::vector<int> best(level::cells, Guide::far);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (m.goal(x, y)) {
                best[index(x, y)] = 0;
                todo.push({0, index(x, y)});
                exit_found = true;
            }
    while (!todo.empty()) {
        const auto [d, at] = todo.top();
        todo.pop();
        if (d > best[at]) continue;
        for (const auto& [from, c] : into[at])
            if (d + c < best[from]) {
                best[from] = d + c;
                todo.push({d + c, from});
            }
    }
    // A cell where the hero cannot stand takes the cost of the place he falls to.
    for (int x = 0; x < n; ++x)
        for (int y = n - 1; y >= 0; --y) {
            if (best[index(x, y)] < Guide::far) {
                cost[index(x, y)] = best[index(x, y)];
            } else if (y + 1 < n && !m.solid(x, y + 1) && cost[index(x, y + 1)] < Guide::far) {
                cost[index(x, y)] = cost[index(x, y + 1)] + fall_cost;
            }
        }
    return cost;
}

}  // namespace

Guide::Guide(const level::Image& image) {
    const Map m{image};
    strict = costs(m, true, exit_found);
    loose = costs(m, false, exit_found);
}

int Guide::ticks(int x, int y) const {
    if (x < 0 || x >= level::map_size) return far;
    y = std::clamp(y, 0, level::map_size - 1);
    // Where walls seem to shut the way, a way past them may still be there: the real ticks decide.
    return strict[index(x, y)] < far ? strict[index(x, y)] : loose[index(x, y)];
}

}  // namespace lvtool

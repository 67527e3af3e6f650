/*
 * Keeps a body's chain fixtures in line with a set of outlines while rebuilding as few as it can.
 * Update cuts the loops into spans at places chosen by vertex content, matches the spans with live
 * pieces by key and then by points, destroys unmatched pieces and creates fixtures for the
 * remaining spans. An edit in one part of an outline therefore tends to leave pieces elsewhere
 * untouched. The hashes are scratch data for the loop being cut, so AddSpan must run before the
 * next CutLoop.
 */
#include "platform/physics/ChainSet.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <bit>

#include "platform/physics/SolidLoops.h"
#include "platform/physics/WakeTouching.h"

namespace engine {

namespace {

std::uint64_t Mix(std::uint64_t h) {
    h += 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v);  // -0 and +0 are the same point
}

std::uint64_t HashOf(b2Vec2 p) {
    // x fills the upper half and y the lower, so (1, 2) and (2, 1) give different inputs.
    return Mix((static_cast<std::uint64_t>(Bits(p.x)) << 32) | Bits(p.y));
}

// The result depends on the order of the calls, so the same vertices in another sequence give
// another key.
std::uint64_t Combine(std::uint64_t seed, std::uint64_t h) {
    return Mix(seed ^ (h + 0x632BE59BD9B4E019ull + (seed << 6) + (seed >> 2)));
}

}  // namespace

void ChainSet::CutLoop(int loopIndex, const std::vector<b2Vec2>& loop) {
    const int n = static_cast<int>(loop.size());
    vertexHashes_.resize(n);
    cuts_.clear();
    int lowest = 0;
    for (int i = 0; i < n; ++i) {
        vertexHashes_[i] = HashOf(loop[i]);
        // The cut depends on the vertex's position, not its index, so inserting a vertex earlier
        // in the loop does not shift the later cuts.
        if ((vertexHashes_[i] % kCutEvery) == 0) {
            cuts_.push_back(i);
        }
        if (vertexHashes_[i] < vertexHashes_[lowest]) {
            lowest = i;
        }
    }
    if (cuts_.empty()) {
        cuts_.push_back(lowest);  // still a start chosen by content
    }
    if (cuts_.size() == 1 && n <= kMaxEdges) {
        AddSpan(loopIndex, loop, cuts_[0], n, true);
        return;
    }
    const int count = static_cast<int>(cuts_.size());
    for (int c = 0; c < count; ++c) {
        const int from = cuts_[c];
        // The last span runs past the end of the loop to the first cut: with n = 10 and cuts 3 and
        // 7, the spans are 3 to 7 and 7 to 13, of 4 and 6 edges.
        const int to = c + 1 < count ? cuts_[c + 1] : cuts_[0] + n;
        int at = from;
        while (to - at > kMaxEdges) {
            AddSpan(loopIndex, loop, at % n, kMaxEdges, false);
            at += kMaxEdges;
        }
        AddSpan(loopIndex, loop, at % n, to - at, false);
    }
}

void ChainSet::AddSpan(int loopIndex, const std::vector<b2Vec2>& loop, int start, int edges,
                       bool closed) {
    const int n = static_cast<int>(loop.size());
    Span span;
    span.loop = loopIndex;
    span.start = start;
    span.edges = edges;
    span.closed = closed;
    // Different seeds keep a closed loop and an open chain from sharing a key merely because their
    // points agree.
    std::uint64_t key = closed ? 0x4C4F4F50ull : 0x43484149ull;
    if (closed) {
        for (int i = 0; i < n; ++i) {
            key = Combine(key, vertexHashes_[(start + i) % n]);
        }
    } else {
        // The ghosts belong to the key because Box2D uses them for collisions at the chain's ends;
        // a moved neighbour must therefore replace the piece. With 4 edges this covers 7 vertices.
        for (int i = -1; i <= edges + 1; ++i) {  // ghost, vertices, ghost
            // Adding n handles the negative remainder: start 0 and i = -1 give -1, then n - 1, the
            // last vertex.
            key = Combine(key, vertexHashes_[((start + i) % n + n) % n]);
        }
    }
    span.key = key;
    spans_.push_back(span);
}

void ChainSet::FillPoints(Piece& piece, const Span& span, const SolidLoops& loops) const {
    const std::vector<b2Vec2>& loop = loops.loop(span.loop);
    const int n = static_cast<int>(loop.size());
    piece.points.clear();
    if (span.closed) {
        for (int i = 0; i < n; ++i) {
            piece.points.push_back(loop[(span.start + i) % n]);
        }
        return;
    }
    for (int i = -1; i <= span.edges + 1; ++i) {
        piece.points.push_back(loop[((span.start + i) % n + n) % n]);
    }
}

// Equal keys do not prove equal points, so the coordinates decide. An open piece holds edges + 3
// points, ghosts included, and a closed one holds n.
bool ChainSet::SameContent(const Piece& piece, const Span& span, const SolidLoops& loops) const {
    if (piece.closed != span.closed) {
        return false;
    }
    const std::vector<b2Vec2>& loop = loops.loop(span.loop);
    const int n = static_cast<int>(loop.size());
    const int first = span.closed ? 0 : -1;
    const int last = span.closed ? n - 1 : span.edges + 1;
    if (static_cast<int>(piece.points.size()) != last - first + 1) {
        return false;
    }
    for (int i = first; i <= last; ++i) {
        const b2Vec2& p = loop[((span.start + i) % n + n) % n];
        const b2Vec2& q = piece.points[i - first];
        if (p.x != q.x || p.y != q.y) {
            return false;
        }
    }
    return true;
}

ChainSet::Changes ChainSet::Update(b2Body& body, const SolidLoops& loops, const b2FixtureDef& def) {
    spans_.clear();
    for (int i = 0; i < loops.loopCount(); ++i) {
        CutLoop(i, loops.loop(i));
    }

    // Match the new spans with the live pieces by content.
    index_.clear();
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
        pieces_[i].used = false;
        index_.emplace_back(pieces_[i].key, i);
    }
    std::sort(index_.begin(), index_.end());
    for (Span& span : spans_) {
        // Index -1 sorts before any real piece, so the search lands on the first entry with this
        // key.
        auto it = std::lower_bound(index_.begin(), index_.end(), std::make_pair(span.key, -1));
        for (; it != index_.end() && it->first == span.key; ++it) {
            Piece& piece = pieces_[it->second];
            // The used flag stops two identical spans from claiming the same piece.
            if (!piece.used && SameContent(piece, span, loops)) {
                piece.used = true;
                span.match = it->second;
                break;
            }
        }
    }

    Changes changes;
    // Retire the pieces nobody matched; keep the order of the others.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].used) {
            if (kept != i) {
                // The slot at kept holds a retired piece by now; swapping moves it behind the
                // survivors, where the resize drops it.
                std::swap(pieces_[kept], pieces_[i]);
            }
            ++kept;
            ++changes.kept;
        } else {
            // Must come before DestroyFixture, which frees the fixture passed here.
            WakeTouching(body, *pieces_[i].fixture);
            body.DestroyFixture(pieces_[i].fixture);
            pieces_[i].fixture = nullptr;
            ++changes.destroyed;
        }
    }
    pieces_.resize(kept);

    // Create the new ones, in outline order.
    b2FixtureDef pieceDef = def;
    for (const Span& span : spans_) {
        // After the compaction the stored index may be stale, so just its sign is used. Matched
        // pieces keep the fixture settings they were created with; def reaches the new ones alone.
        if (span.match >= 0) {
            continue;
        }
        Piece& piece = pieces_.emplace_back();
        piece.key = span.key;
        piece.closed = span.closed;
        FillPoints(piece, span, loops);
        b2ChainShape chain;
        if (span.closed) {
            chain.CreateLoop(piece.points.data(), static_cast<int32>(piece.points.size()));
        } else {
            // Skips the leading ghost and passes edges + 1 real vertices, with the two ghosts
            // given separately.
            chain.CreateChain(piece.points.data() + 1, span.edges + 1, piece.points.front(),
                              piece.points.back());
        }
        pieceDef.shape = &chain;
        // CreateFixture clones the shape, so the local chain may go out of scope afterwards.
        piece.fixture = body.CreateFixture(&pieceDef);
        ++changes.created;
    }
    return changes;
}

// The body must be the one given to Update, since it owns the fixtures destroyed here.
void ChainSet::Clear(b2Body& body) {
    for (Piece& piece : pieces_) {
        if (piece.fixture) {
            WakeTouching(body, *piece.fixture);
            body.DestroyFixture(piece.fixture);
        }
    }
    pieces_.clear();
}

}  // namespace engine

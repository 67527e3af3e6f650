#pragma once
#include <box2d/b2_math.h>

#include <cstdint>
#include <utility>
#include <vector>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class SolidLoops;

// The chain fixtures of one collider's solid loops, cut into pieces at vertices chosen by their
// own coordinates rather than by their index. An unchanged stretch of outline therefore cuts
// into the same pieces from one build to the next, wherever the outline happens to start and
// whatever changed elsewhere on it. A rebuild compares the new pieces with the live ones and
// only replaces those that differ: the others keep their fixtures, their contacts and the sleep
// of the bodies resting on them. Neighbouring pieces share ghost vertices, so a ball rolls
// across a cut exactly as across any other vertex of a loop.
class ChainSet {
  public:
    struct Changes {
        int kept = 0;
        int created = 0;
        int destroyed = 0;
    };

    ChainSet() = default;
    ChainSet(const ChainSet&) = delete;
    ChainSet& operator=(const ChainSet&) = delete;

    // Makes `body` carry exactly the pieces of `loops`; `def` gives material, filter and user
    // data. Bodies touching a replaced piece are woken (the ground under them changed).
    Changes Update(b2Body& body, const SolidLoops& loops, const b2FixtureDef& def);
    // Destroys every piece's fixture.
    void Clear(b2Body& body);
    int pieceCount() const { return static_cast<int>(pieces_.size()); }

    // Pieces are cut after about every kCutEvery-th vertex and hold at most kMaxEdges edges.
    static constexpr std::uint64_t kCutEvery = 8;
    static constexpr int kMaxEdges = 24;

  private:
    struct Span {  // one piece of a loop, before it is matched
        int loop = 0;
        int start = 0;  // first vertex
        int edges = 0;  // edges covered; a whole loop when `closed`
        bool closed = false;
        std::uint64_t key = 0;
        int match = -1;  // index of the live piece with the same content
    };
    struct Piece {
        std::uint64_t key = 0;
        bool closed = false;
        std::vector<b2Vec2> points;  // chains: ghost, vertices, ghost; loops: the vertices
        b2Fixture* fixture = nullptr;
        bool used = false;
    };

    void CutLoop(int loopIndex, const std::vector<b2Vec2>& loop);
    void AddSpan(int loopIndex, const std::vector<b2Vec2>& loop, int start, int edges, bool closed);
    bool SameContent(const Piece& piece, const Span& span, const SolidLoops& loops) const;
    void FillPoints(Piece& piece, const Span& span, const SolidLoops& loops) const;

    std::vector<Piece> pieces_;
    std::vector<Span> spans_;
    std::vector<std::pair<std::uint64_t, int>> index_;  // (key, piece) sorted
    std::vector<std::uint64_t> vertexHashes_;
    std::vector<int> cuts_;
};

}  // namespace engine

#pragma once
// A copy of the puzzle board as plain data, and what one shot landing in a cell would do to
// it: the same neighbour effects, colour match, bursts and drops as the board, without scene
// objects, so that the planner can try hundreds of landings per shot.
#include <vector>

class IBubbleBoard;

class BoardModel {
public:
    struct Node {
        int x = 0;
        int y = 0;
        int id = 0;
        int special = 0;
        bool frozen = false;
        bool alive = true;
        std::vector<int> links;  ///< indices of the linked nodes, in the board's link order
    };

    /// What a landing did.
    struct Outcome {
        int burst = 0;
        int fell = 0;
        int squirrelsFreed = 0;
        int blanksBurst = 0;  ///< each one costs a shot
        int points = 0;       ///< burst, fall and combo points (10 a bubble plus the bonuses)
        bool match = false;   ///< a colour group (or a bomb) counted as a combo
        bool won = false;     ///< the required squirrels are free or the field is empty
        int sameColourNeighbours = 0;
        /// How many bubbles stand between the remaining squirrels and the cat, after the shot.
        int squirrelCover = 0;
    };

    /// Copies the live bubbles of the board, their links and the level's row pattern. An
    /// endless board hangs from its newest row and treats a rainbow shot as a wildcard.
    static BoardModel FromBoard(IBubbleBoard& board);

    /// The outcome of a shot of kind `shotId` attached in cell (x, y).
    Outcome Land(int x, int y, int shotId, int comboCount, int squirrelsLeft) const;

    /// Bubbles below or beside the remaining squirrels, towards the cat, in a cone.
    int SquirrelCover() const;

    const std::vector<Node>& nodes() const { return nodes_; }

private:
    int Find(int x, int y) const;
    void Link(int n);
    void Fill(int from, std::vector<int>& container, int times, bool sameColour) const;
    void Queue(std::vector<int>& queue, int n) const;
    void NeighbourEffects(int n, int shotId, std::vector<int>& queue) const;
    void Burst(const std::vector<int>& queue, Outcome& out, int squirrelsLeft);
    void DropUnheld(Outcome& out, int squirrelsLeft);
    void Disconnect(int n, bool killed);

    /// The endless wildcard: the colour a rainbow shot in node n takes, and whether it joins a pair.
    int WildcardColour(int n, bool& joinsPair) const;

    std::vector<Node> nodes_;
    bool isStartWithLeft_ = false;
    bool endless_ = false;
    int rootRow_ = 0;
};

#pragma once

namespace BaseSpace {

// A sender the mail manager pumps once per frame.
class Senderable {
  public:
    virtual ~Senderable() = default;
    virtual void SenderRegiseter() = 0;
    virtual void SenderUnRegiseter() = 0;
    virtual void Update() = 0;
};

}  // namespace BaseSpace

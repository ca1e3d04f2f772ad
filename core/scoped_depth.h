// A nesting counter kept right however a scope is left (a handler may
// throw): one higher for as long as the guard lives.
#pragma once

namespace dresk {

class ScopedDepth {
 public:
  explicit ScopedDepth(int* depth) : depth_(depth) { ++*depth_; }
  ~ScopedDepth() { --*depth_; }
  ScopedDepth(const ScopedDepth&) = delete;
  ScopedDepth& operator=(const ScopedDepth&) = delete;

 private:
  int* depth_;
};

}  // namespace dresk

#pragma once

// A pipe between two file descriptors, for tests that feed a reader or
// collect a writer's output through a real one.

namespace besedka::testing {

/// ends[0] reads what is written to ends[1]; both in binary mode. Returns
/// false when the system has none to give.
bool OpenPipe(int ends[2]);

}  // namespace besedka::testing

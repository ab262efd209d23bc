/*
 * Opens a pipe with the POSIX pipe call; ends[0] reads, ends[1] writes.
 */
#include <unistd.h>

#include "tests/support/pipe.h"

namespace besedka::testing {

bool OpenPipe(int ends[2]) { return ::pipe(ends) == 0; }

}  // namespace besedka::testing

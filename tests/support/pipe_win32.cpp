#include <fcntl.h>
#include <io.h>

#include "tests/support/pipe.h"

namespace besedka::testing {

// Room for what the tests write before anyone reads, as a Linux pipe has.
bool OpenPipe(int ends[2]) { return _pipe(ends, 64 * 1024, _O_BINARY) == 0; }

}  // namespace besedka::testing

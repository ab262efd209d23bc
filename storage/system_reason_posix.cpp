/*
 * The C library's words for an errno value, through std::generic_category.
 */
#include <system_error>

#include "storage/file_error.h"

namespace besedka::storage {

std::string SystemReason(int error) { return std::generic_category().message(error); }

}  // namespace besedka::storage

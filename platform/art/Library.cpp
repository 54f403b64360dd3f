#include "platform/art/Library.hpp"

namespace fl::art {

Library& Library::instance() {
    static Library library;
    return library;
}

}  // namespace fl::art

#include "runtime/ByteString.h"

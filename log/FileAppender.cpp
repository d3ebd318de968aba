#include "log/FileAppender.h"

void FileAppender::DoAppend(const LoggingEvent&) {}

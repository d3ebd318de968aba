#include "log/ConsoleAppender.h"

void ConsoleAppender::DoAppend(const LoggingEvent&) {}

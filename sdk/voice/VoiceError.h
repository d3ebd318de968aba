#pragma once
// The result codes of the voice service client: 0 is success; the others name what failed. Calls
// that are refused at once return one of these; completions carry one.

namespace voice {

enum VoiceError : int {
    kOk = 0,
    kInvalidArgument = 1001,    // an id that is not a decimal number, an empty path, a volume out of range
    kNotInitialised = 1002,     // a call before Init or after Uninit
    kRecordFailed = 4101,       // a recording already runs, or the voice file cannot be written
    kNoMicPermission = 4102,    // the user has not let the app use the microphone
    kRecordTooShort = 4103,     // stopped less than a second after it started
    kNotRecording = 4104,       // stop, pause, resume or cancel with no recording running
    kNoAuthBuffer = 4201,       // no authorisation applied, or it has expired
    kFileUnreadable = 4202,     // the file to upload cannot be read or is not a voice file
    kServiceUnreachable = 4203, // no voice service configured, or it cannot be reached
    kServiceRefused = 4204,     // the service answered with an error status
    kForeignFileId = 4205,      // a file id that is not an object of the configured service
    kFileWriteFailed = 4206,    // the downloaded file cannot be written
    kPlayBadFile = 4301,        // the file to play cannot be read or decoded
    kPlayInterrupted = 4302,    // playback stopped before the end of the message
    kPlayFailed = 4303,         // the sink could not start the playback
};

}  // namespace voice

#pragma once
// What the resource server does wrong for one path, so that tests can meet every way a download
// fails. The parts combine: a slow rate with a cut, altered bytes with a stall.
//
//   server.SetFault("/hall/files.txt", devserver::Fault::Status(404));
//   server.SetFault("/hall/big.bin", devserver::Fault::CutAfter(1000));

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

struct Fault {
    // Answer with this HTTP status (and a short text body) instead of the file; 0: serve the file.
    int status = 0;
    // Send this many body bytes, then nothing more until ReleaseStalls or the server stops (which cuts
    // the connection).
    std::optional<std::uint64_t> stallAfter;
    // Send this many body bytes of the announced length, then close the connection.
    std::optional<std::uint64_t> cutAfter;
    // Send the body at about this many bytes a second; 0: as fast as the connection goes.
    std::uint64_t bytesPerSecond = 0;
    // Invert the byte at this offset of the body (the length stays right).
    std::optional<std::uint64_t> alterAt;

    static Fault Status(int code);
    static Fault StallAfter(std::uint64_t bytes = 0);
    static Fault CutAfter(std::uint64_t bytes);
    static Fault SlowRate(std::uint64_t bytesPerSecond);
    static Fault AlterAt(std::uint64_t offset);

    // Reads the command-line form: parts separated by ",", each "status:<code>", "stall[:<bytes>]",
    // "cut:<bytes>", "rate:<bytes a second>" or "alter:<offset>". Throws std::invalid_argument naming
    // the bad part.
    static Fault Parse(const std::string& text);

    bool operator==(const Fault&) const = default;
};

}  // namespace devserver

// thistle-devserver: development servers on 127.0.0.1.
//
//   thistle-devserver resources <folder> [--port N] [--cert F --key F] [--fault PATH=FAULT]...
//   thistle-devserver login [--port N] [--probe SECONDS] [--fault FAULT [--every N]]
//   thistle-devserver objects <folder> --access ID=SECRET --bucket NAME [--port N] [--cert F --key F]
//   thistle-devserver voices <folder> --keys FILE [--port N]
//
// "resources" serves the files of <folder> until it is stopped (SIGINT or SIGTERM), with the faults
// given (devserver::Fault::Parse: "status:404", "stall:1000", "cut:1000", "rate:4096", "alter:10",
// joined with ","), and the public-IP lookup page at /ip (devserver::RealIpPage). "login" runs the dev
// login server until it is stopped; with --fault it misbehaves towards every client after every N-th
// packet the client sends (N = 1 unless --every says otherwise): drop, silent, corrupt, replay,
// oversized, undersized or close-mid (devserver::LoginFault). "objects" is the object store
// (devserver::ObjectStore) for uploads, with the secret keys and buckets given. "voices" is the
// push-to-talk voice store (devserver::VoiceStore), with the apps' keys read from FILE ("<app id>
// <key>" lines), so that no key is on a command line. Each prints "port <N>"
// on a line of its own once it listens, so that scripts can read the port chosen.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/devserver/LoginServer.h"
#include "tools/devserver/ObjectStore.h"
#include "tools/devserver/RealIpPage.h"
#include "tools/devserver/ResourceServer.h"
#include "tools/devserver/VoiceStore.h"

namespace {

int WaitForSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int received = 0;
    sigwait(&signals, &received);
    return received;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocked before any thread starts, so that only sigwait sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    CLI::App app{"Development servers on 127.0.0.1"};
    app.require_subcommand(1);
    auto* resources = app.add_subcommand("resources", "Serve the files of a folder, with faults per path");
    devserver::ResourceServerOptions options;
    std::vector<std::string> faults;
    resources->add_option("folder", options.root, "The folder served")->required()->check(CLI::ExistingDirectory);
    resources->add_option("--port", options.port, "The port (0: any free one)")->check(CLI::Range(0, 65535));
    resources->add_option("--host", options.host, "The address to listen on");
    resources->add_option("--cert", options.certFile, "PEM certificate: serve HTTPS")->check(CLI::ExistingFile);
    resources->add_option("--key", options.keyFile, "PEM private key of the certificate")->check(CLI::ExistingFile);
    resources->add_option("--fault", faults, "PATH=FAULT, e.g. /hall/files.txt=status:404");
    auto* login = app.add_subcommand("login", "The login server: framing, packet security, probes, a scripted login, echo");
    devserver::LoginServerOptions loginOptions;
    login->add_option("--port", loginOptions.port, "The port (0: any free one)")->check(CLI::Range(0, 65535));
    login->add_option("--host", loginOptions.host, "The address to listen on");
    login->add_option("--probe", loginOptions.probeSeconds, "Seconds between probes (0: none)")->check(CLI::Range(0.0, 3600.0));
    std::string loginFault;
    auto* faultOption =
        login->add_option("--fault", loginFault, "Misbehave: drop, silent, corrupt, replay, oversized, undersized, close-mid")
            ->check([](const std::string& name) {
                try {
                    devserver::ParseLoginFault(name);
                    return std::string();
                } catch (const std::invalid_argument& e) {
                    return std::string(e.what());
                }
            });
    login->add_option("--every", loginOptions.faultEvery, "The fault comes after every N-th packet a client sends")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1000000000}))
        ->needs(faultOption);
    auto* objects = app.add_subcommand("objects", "The object store for uploads: signed PUT and GET of objects");
    devserver::ObjectStoreOptions storeOptions;
    std::vector<std::string> accessKeys, buckets;
    objects->add_option("folder", storeOptions.root, "The folder the objects are kept in")->required()->check(CLI::ExistingDirectory);
    objects->add_option("--port", storeOptions.port, "The port (0: any free one)")->check(CLI::Range(0, 65535));
    objects->add_option("--host", storeOptions.host, "The address to listen on");
    objects->add_option("--cert", storeOptions.certFile, "PEM certificate: serve HTTPS")->check(CLI::ExistingFile);
    objects->add_option("--key", storeOptions.keyFile, "PEM private key of the certificate")->check(CLI::ExistingFile);
    objects->add_option("--access", accessKeys, "SECRET_ID=SECRET_KEY, a key pair the store accepts")->required();
    objects->add_option("--bucket", buckets, "A bucket's full name (name-appid)")->required();
    auto* voices = app.add_subcommand("voices", "The voice store: authorised uploads and downloads of voice messages");
    devserver::VoiceStoreOptions voiceOptions;
    std::string keyFile;
    voices->add_option("folder", voiceOptions.root, "The folder the messages are kept in")->required()->check(CLI::ExistingDirectory);
    voices->add_option("--port", voiceOptions.port, "The port (0: any free one)")->check(CLI::Range(0, 65535));
    voices->add_option("--host", voiceOptions.host, "The address to listen on");
    voices->add_option("--keys", keyFile, "A file of '<app id> <key>' lines")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    if (!loginFault.empty()) loginOptions.fault = devserver::ParseLoginFault(loginFault);

    if (objects->parsed()) {
        try {
            for (const auto& pair : accessKeys) {
                const auto equals = pair.find('=');
                if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size())
                    throw std::invalid_argument("bad --access: expected SECRET_ID=SECRET_KEY");
                storeOptions.keys[pair.substr(0, equals)] = pair.substr(equals + 1);
            }
            storeOptions.buckets.insert(buckets.begin(), buckets.end());
            storeOptions.log = [](const std::string& line) { std::cout << line << std::endl; };
            devserver::ObjectStore store(storeOptions);
            std::cout << "object store for " << storeOptions.root.string() << " at " << store.Address() << "\n"
                      << "port " << store.Port() << std::endl;
            WaitForSignal();
            store.Stop();
            std::cout << store.StoredCount() << " objects stored, " << store.Refusals().size() << " requests refused" << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "thistle-devserver: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (voices->parsed()) {
        try {
            voiceOptions.keys = devserver::VoiceStore::ReadKeyFile(keyFile);
            voiceOptions.log = [](const std::string& line) { std::cout << line << std::endl; };
            devserver::VoiceStore store(voiceOptions);
            std::cout << "voice store for " << voiceOptions.root.string() << " at " << store.BaseUrl() << "\n"
                      << "port " << store.Port() << std::endl;
            WaitForSignal();
            store.Stop();
            std::cout << store.StoredCount() << " messages stored, " << store.Refusals().size() << " requests refused"
                      << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "thistle-devserver: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (login->parsed()) {
        try {
            devserver::LoginServer server(loginOptions);
            std::cout << "login server at " << loginOptions.host << ":" << server.Port() << "\n"
                      << "port " << server.Port() << std::endl;
            WaitForSignal();
            server.Stop();
            std::cout << server.Connections() << " connections, " << server.Logins() << " logins, "
                      << server.HeartbeatAnswers() << " heartbeat answers, " << server.Faults() << " faults"
                      << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "thistle-devserver: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    try {
        devserver::ResourceServer server(options);
        devserver::RealIpPage::Install(server);
        for (const auto& text : faults) {
            const auto equals = text.find('=');
            if (equals == std::string::npos || equals == 0 || text[0] != '/')
                throw std::invalid_argument("bad --fault '" + text + "': expected /path=fault");
            server.SetFault(text.substr(0, equals), devserver::Fault::Parse(text.substr(equals + 1)));
        }
        std::cout << "serving " << options.root.string() << " at " << server.BaseUrl() << "/\n"
                  << "port " << server.Port() << std::endl;
        WaitForSignal();
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "thistle-devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

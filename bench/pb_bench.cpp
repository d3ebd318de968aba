// The pb module against protoc's generated C++ code for one message shape (bench/pb_record.proto: 20
// fields, one a repeated nested message), encode and decode, the Lua side including its table work:
//   - BM_GeneratedEncode / BM_GeneratedDecode: the generated class, SerializeToString / ParseFromString;
//   - BM_PbEncode / BM_PbDecode: a script calling pb.encode / pb.decode;
//   - BM_PbDecodeC / BM_PbDecodeBuffer / BM_PbDecodeOptions / BM_PbDecodeInto: pb.decode of a pb.Slice,
//     of a pb.Buffer, of a string under non-default decode options (enum_as_value, use_default_values)
//     and of a string into a given (new) table, the calls that once went to the C decoder and now take
//     the decoders compiled for the type as well;
//   - BM_DynamicEncode / BM_DynamicDecode: the same calls made on libprotobuf's descriptor pool and
//     dynamic messages instead (a Lua table walked through reflection), the other way to build pb.
// Each iteration does 100 messages. Prints the ratios to the generated code at the end; the goals for
// pb are at most 2 for encode and decode and at most 3 for the C decoder.
//
// How well LuaJIT compiles the Lua coders differs from one process to the next (its trace recorder
// gives up on some starts, at random-sized penalties), so `pb_bench --processes=N` runs N fresh
// processes of itself (pb and the generated code only, shorter runs) and prints each one's ratios, the
// median and the worst. THISTLE_PB_JIT_LOG=<file> writes the trace log (jit.v) of a process.

#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <lua.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/MedianTimes.h"
#include "luamods/pb/PbModule.h"
#include "pb_record.pb.h"

namespace {

constexpr int kBatch = 100;
namespace gpb = google::protobuf;

const char* kScript = R"(
    record = {
      user_id = 1234567, nickname = 'player-one', coins = 98765432100, level = 42, online = true,
      ratio = 0.618, speed = 3.5, delta = -17, balance = -123456789, flags = 0xF0F0, stamp = 1700000000,
      rank = 'GOLD', token = 'abcdefghijklmnop', avatar = 'https://127.0.0.1/a.png', room = 7, seat = 3,
      session = 55555555, region = 'north', cards = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
      entries = {
        {id = 1, name = 'alpha', score = 100, active = true},
        {id = 2, name = 'beta', score = 200, active = false},
        {id = 3, name = 'gamma', score = 300, active = true},
        {id = 4, name = 'delta', score = 400, active = true},
        {id = 5, name = 'epsilon', score = 500, active = false},
      },
    }
    local pb = pb
    encoded = pb.encode('bench.Record', record)
    function PbEncode(n) local encode = pb.encode for _ = 1, n do encode('bench.Record', record) end end
    function PbDecode(n) local decode = pb.decode for _ = 1, n do decode('bench.Record', encoded) end end
    local sliced = require('pb.slice').new(encoded)
    function PbDecodeC(n) local decode = pb.decode for _ = 1, n do decode('bench.Record', sliced) end end
    local buffered = require('pb.buffer').new(encoded)
    function PbDecodeBuffer(n) local decode = pb.decode for _ = 1, n do decode('bench.Record', buffered) end end
    function PbDecodeOptions(n)
      pb.option('enum_as_value') pb.option('use_default_values')
      local decode = pb.decode
      for _ = 1, n do decode('bench.Record', encoded) end
      pb.option('enum_as_name') pb.option('auto_default_values')
    end
    function PbDecodeInto(n) local decode = pb.decode for _ = 1, n do decode('bench.Record', encoded, {}) end end
    function DynEncode(n) local encode = dyn_encode for _ = 1, n do encode(record) end end
    function DynDecode(n) local decode = dyn_decode for _ = 1, n do decode(encoded) end end
)";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- the descriptor-pool prototype: Lua tables <-> DynamicMessage through reflection ----

struct Dynamic {
    gpb::DescriptorPool pool;
    gpb::DynamicMessageFactory factory{&pool};
    const gpb::Message* prototype = nullptr;
    std::unique_ptr<gpb::Message> message;
    std::string out;
};
Dynamic* dynamic = nullptr;

void TableToMessage(lua_State* L, int index, gpb::Message* m);

void SetValue(lua_State* L, int index, gpb::Message* m, const gpb::FieldDescriptor* f) {
    const gpb::Reflection* r = m->GetReflection();
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case gpb::FieldDescriptor::CPPTYPE_INT32: {
            const auto v = static_cast<std::int32_t>(lua_tonumber(L, index));
            rep ? r->AddInt32(m, f, v) : r->SetInt32(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_INT64: {
            const auto v = static_cast<std::int64_t>(lua_tonumber(L, index));
            rep ? r->AddInt64(m, f, v) : r->SetInt64(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_UINT32: {
            const auto v = static_cast<std::uint32_t>(lua_tonumber(L, index));
            rep ? r->AddUInt32(m, f, v) : r->SetUInt32(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_UINT64: {
            const auto v = static_cast<std::uint64_t>(lua_tonumber(L, index));
            rep ? r->AddUInt64(m, f, v) : r->SetUInt64(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_DOUBLE: {
            const double v = lua_tonumber(L, index);
            rep ? r->AddDouble(m, f, v) : r->SetDouble(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_FLOAT: {
            const auto v = static_cast<float>(lua_tonumber(L, index));
            rep ? r->AddFloat(m, f, v) : r->SetFloat(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_BOOL: {
            const bool v = lua_toboolean(L, index) != 0;
            rep ? r->AddBool(m, f, v) : r->SetBool(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_STRING: {
            std::size_t n = 0;
            const char* s = lua_tolstring(L, index, &n);
            rep ? r->AddString(m, f, std::string(s, n)) : r->SetString(m, f, std::string(s, n));
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_ENUM: {
            int v = 0;
            if (lua_type(L, index) == LUA_TSTRING) {
                if (const auto* e = f->enum_type()->FindValueByName(lua_tostring(L, index))) v = e->number();
            } else {
                v = static_cast<int>(lua_tonumber(L, index));
            }
            rep ? r->AddEnumValue(m, f, v) : r->SetEnumValue(m, f, v);
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_MESSAGE:
            TableToMessage(L, index, rep ? r->AddMessage(m, f) : r->MutableMessage(m, f));
            break;
    }
}

void TableToMessage(lua_State* L, int index, gpb::Message* m) {
    const gpb::Descriptor* d = m->GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const gpb::FieldDescriptor* f = d->field(i);
        lua_getfield(L, index, f->name().c_str());
        const int value = lua_gettop(L);
        if (f->is_repeated() && lua_istable(L, value)) {
            const int n = static_cast<int>(lua_objlen(L, value));
            for (int j = 1; j <= n; ++j) {
                lua_rawgeti(L, value, j);
                SetValue(L, lua_gettop(L), m, f);
                lua_pop(L, 1);
            }
        } else if (!lua_isnil(L, value)) {
            SetValue(L, value, m, f);
        }
        lua_pop(L, 1);
    }
}

void MessageToTable(lua_State* L, const gpb::Message& m);

void PushValue(lua_State* L, const gpb::Message& m, const gpb::FieldDescriptor* f, int i) {
    const gpb::Reflection* r = m.GetReflection();
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case gpb::FieldDescriptor::CPPTYPE_INT32: lua_pushnumber(L, rep ? r->GetRepeatedInt32(m, f, i) : r->GetInt32(m, f)); break;
        case gpb::FieldDescriptor::CPPTYPE_INT64: lua_pushnumber(L, static_cast<double>(rep ? r->GetRepeatedInt64(m, f, i) : r->GetInt64(m, f))); break;
        case gpb::FieldDescriptor::CPPTYPE_UINT32: lua_pushnumber(L, rep ? r->GetRepeatedUInt32(m, f, i) : r->GetUInt32(m, f)); break;
        case gpb::FieldDescriptor::CPPTYPE_UINT64: lua_pushnumber(L, static_cast<double>(rep ? r->GetRepeatedUInt64(m, f, i) : r->GetUInt64(m, f))); break;
        case gpb::FieldDescriptor::CPPTYPE_DOUBLE: lua_pushnumber(L, rep ? r->GetRepeatedDouble(m, f, i) : r->GetDouble(m, f)); break;
        case gpb::FieldDescriptor::CPPTYPE_FLOAT: lua_pushnumber(L, rep ? r->GetRepeatedFloat(m, f, i) : r->GetFloat(m, f)); break;
        case gpb::FieldDescriptor::CPPTYPE_BOOL: lua_pushboolean(L, rep ? r->GetRepeatedBool(m, f, i) : r->GetBool(m, f)); break;
        case gpb::FieldDescriptor::CPPTYPE_STRING: {
            std::string scratch;
            const std::string& s = rep ? r->GetRepeatedStringReference(m, f, i, &scratch) : r->GetStringReference(m, f, &scratch);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_ENUM: {
            const auto* e = rep ? r->GetRepeatedEnum(m, f, i) : r->GetEnum(m, f);
            lua_pushstring(L, e->name().c_str());
            break;
        }
        case gpb::FieldDescriptor::CPPTYPE_MESSAGE:
            MessageToTable(L, rep ? r->GetRepeatedMessage(m, f, i) : r->GetMessage(m, f));
            break;
    }
}

void MessageToTable(lua_State* L, const gpb::Message& m) {
    const gpb::Descriptor* d = m.GetDescriptor();
    lua_createtable(L, 0, d->field_count());
    for (int i = 0; i < d->field_count(); ++i) {
        const gpb::FieldDescriptor* f = d->field(i);
        if (f->is_repeated()) {
            const int n = m.GetReflection()->FieldSize(m, f);
            lua_createtable(L, n, 0);
            for (int j = 0; j < n; ++j) {
                PushValue(L, m, f, j);
                lua_rawseti(L, -2, j + 1);
            }
        } else {
            PushValue(L, m, f, 0);
        }
        lua_setfield(L, -2, f->name().c_str());
    }
}

int DynEncode(lua_State* L) {
    dynamic->message->Clear();
    TableToMessage(L, 1, dynamic->message.get());
    dynamic->message->SerializeToString(&dynamic->out);
    lua_pushlstring(L, dynamic->out.data(), dynamic->out.size());
    return 1;
}

int DynDecode(lua_State* L) {
    std::size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    std::unique_ptr<gpb::Message> m(dynamic->prototype->New());
    if (!m->ParseFromArray(s, static_cast<int>(n))) return luaL_error(L, "parse failed");
    MessageToTable(L, *m);
    return 1;
}

// ---- the fixture: one Lua state with pb and the prototype ----

struct Bench {
    Bench() {
        const std::string schema = ReadFile(THISTLE_PB_RECORD_SCHEMA);
        gpb::FileDescriptorSet set;
        if (!set.ParseFromString(schema)) std::abort();
        for (const auto& file : set.file()) dyn.pool.BuildFile(file);
        dyn.prototype = dyn.factory.GetPrototype(dyn.pool.FindMessageTypeByName("bench.Record"));
        dyn.message.reset(dyn.prototype->New());
        dynamic = &dyn;

        L = luaL_newstate();
        luaL_openlibs(L);
        luaopen_pb(L);
        lua_setglobal(L, "pb");
        lua_register(L, "dyn_encode", DynEncode);
        lua_register(L, "dyn_decode", DynDecode);
        lua_getglobal(L, "pb");
        lua_getfield(L, -1, "load");
        lua_pushlstring(L, schema.data(), schema.size());
        lua_call(L, 1, 1);
        if (!lua_toboolean(L, -1)) std::abort();
        lua_settop(L, 0);
        // THISTLE_PB_JIT_LOG=<file> writes LuaJIT's trace log (jit.v: traces made, aborted, blacklisted).
        if (const char* log = std::getenv("THISTLE_PB_JIT_LOG")) {
            lua_getglobal(L, "require");
            lua_pushstring(L, "jit.v");
            if (lua_pcall(L, 1, 1, 0) == 0) {
                lua_getfield(L, -1, "start");
                lua_pushstring(L, log);
                lua_pcall(L, 1, 0, 0);
            }
            lua_settop(L, 0);
        }
        if (luaL_dostring(L, kScript)) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            std::abort();
        }
        lua_getglobal(L, "encoded");
        std::size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        encoded.assign(s, n);
        lua_pop(L, 1);
        if (!record.ParseFromString(encoded) || record.entries_size() != 5) std::abort();
        record.SerializeToString(&generatedBytes);
        if (generatedBytes != encoded) std::fprintf(stderr, "note: pb and generated bytes differ\n");
    }
    ~Bench() { lua_close(L); }

    void Run(const char* function) {
        lua_getglobal(L, function);
        lua_pushnumber(L, kBatch);
        if (lua_pcall(L, 1, 0, 0)) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            std::abort();
        }
    }

    Dynamic dyn;
    lua_State* L = nullptr;
    std::string encoded, generatedBytes;
    bench::Record record;
};

Bench& Shared() {
    static Bench b;
    return b;
}

void BM_GeneratedEncode(benchmark::State& state) {
    Bench& b = Shared();
    std::string out;
    for (auto _ : state)
        for (int i = 0; i < kBatch; ++i) {
            b.record.SerializeToString(&out);
            benchmark::DoNotOptimize(out.data());
        }
}

void BM_GeneratedDecode(benchmark::State& state) {
    Bench& b = Shared();
    bench::Record message;
    for (auto _ : state)
        for (int i = 0; i < kBatch; ++i) {
            message.ParseFromString(b.encoded);
            benchmark::DoNotOptimize(&message);
        }
}

void BM_PbEncode(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("PbEncode");
}
void BM_PbDecode(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("PbDecode");
}
void BM_PbDecodeC(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("PbDecodeC");
}
void BM_PbDecodeBuffer(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("PbDecodeBuffer");
}
void BM_PbDecodeOptions(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("PbDecodeOptions");
}
void BM_PbDecodeInto(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("PbDecodeInto");
}
void BM_DynamicEncode(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("DynEncode");
}
void BM_DynamicDecode(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Run("DynDecode");
}

BENCHMARK(BM_GeneratedEncode)->Repetitions(5);
BENCHMARK(BM_GeneratedDecode)->Repetitions(5);
BENCHMARK(BM_PbEncode)->Repetitions(5);
BENCHMARK(BM_PbDecode)->Repetitions(5);
BENCHMARK(BM_PbDecodeC)->Repetitions(5);
BENCHMARK(BM_PbDecodeBuffer)->Repetitions(5);
BENCHMARK(BM_PbDecodeOptions)->Repetitions(5);
BENCHMARK(BM_PbDecodeInto)->Repetitions(5);
BENCHMARK(BM_DynamicEncode)->Repetitions(5);
BENCHMARK(BM_DynamicDecode)->Repetitions(5);

}  // namespace

struct Ratios {
    double encode = 0, decode = 0, c = 0;
};

// Runs `processes` fresh copies of this program and prints their ratios, the median and the worst.
int RunProcesses(int processes, const std::string& self) {
    std::vector<Ratios> all;
    for (int i = 0; i < processes; ++i) {
        const std::string command = "'" + self + "' --benchmark_min_time=0.1 --benchmark_filter='Generated|Pb' 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return 1;
        char line[512];
        Ratios r;
        bool found = false;
        while (std::fgets(line, sizeof line, pipe))
            if (std::sscanf(line, "pb / generated: encode %lf decode %lf (goal at most 2); the C decoder alone %*f ns, %lf",
                            &r.encode, &r.decode, &r.c) == 3)
                found = true;
        if (::pclose(pipe) != 0 || !found) {
            std::fprintf(stderr, "pb_bench: process %d failed\n", i + 1);
            return 1;
        }
        std::printf("process %2d: encode %.2f decode %.2f C decoder %.2f\n", i + 1, r.encode, r.decode, r.c);
        std::fflush(stdout);
        all.push_back(r);
    }
    auto summary = [&](double Ratios::*field, const char* name) {
        std::vector<double> v;
        for (const auto& r : all) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        std::printf("%s: median %.2f worst %.2f", name, v[v.size() / 2], v.back());
    };
    std::printf("over %d processes, pb / generated ", processes);
    summary(&Ratios::encode, "encode");
    std::printf(" | ");
    summary(&Ratios::decode, "decode");
    std::printf(" (goal at most 2 in every process) | ");
    summary(&Ratios::c, "C decoder");
    std::printf(" (goal at most 3)\n");
    return 0;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--processes=", 12) == 0) {
            char self[4096];
            const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
            if (n <= 0) return 1;
            return RunProcesses(std::atoi(argv[i] + 12), std::string(self, static_cast<std::size_t>(n)));
        }
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    const double per = 1e9 / kBatch;
    std::printf("ns per message: generated encode %.0f decode %.0f | pb encode %.0f decode %.0f | dynamic encode %.0f decode %.0f\n",
                times->Seconds("BM_GeneratedEncode") * per, times->Seconds("BM_GeneratedDecode") * per,
                times->Seconds("BM_PbEncode") * per, times->Seconds("BM_PbDecode") * per,
                times->Seconds("BM_DynamicEncode") * per, times->Seconds("BM_DynamicDecode") * per);
    // The slowest of the slice, buffer, options and given-table cases stands for them.
    const char* worst = "BM_PbDecodeC";
    for (const char* name : {"BM_PbDecodeBuffer", "BM_PbDecodeOptions", "BM_PbDecodeInto"})
        if (times->Seconds(name) > times->Seconds(worst)) worst = name;
    std::printf("slice / buffer / options / into decode: %.2f %.2f %.2f %.2f of generated\n",
                times->Ratio("BM_PbDecodeC", "BM_GeneratedDecode"), times->Ratio("BM_PbDecodeBuffer", "BM_GeneratedDecode"),
                times->Ratio("BM_PbDecodeOptions", "BM_GeneratedDecode"), times->Ratio("BM_PbDecodeInto", "BM_GeneratedDecode"));
    std::printf("pb / generated: encode %.2f decode %.2f (goal at most 2); the C decoder alone %.0f ns, %.2f\n",
                times->Ratio("BM_PbEncode", "BM_GeneratedEncode"), times->Ratio("BM_PbDecode", "BM_GeneratedDecode"),
                times->Seconds(worst) * per, times->Ratio(worst, "BM_GeneratedDecode"));
    std::printf("dynamic messages / generated: encode %.2f decode %.2f\n", times->Ratio("BM_DynamicEncode", "BM_GeneratedEncode"),
                times->Ratio("BM_DynamicDecode", "BM_GeneratedDecode"));
    return 0;
}

// The offline speech helper: loads voice packs and generates samples for the
// program, one request at a time over stdin/stdout. It lives in a process of
// its own because the library ends its process on a malformed pack.
//
// Requests are JSON lines; each answer is a JSON line, and a "generate"
// answer is followed by "samples" 32-bit floats in native byte order.

#include "sherpa_c_api.h"

#include <nlohmann/json.hpp>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#ifndef QUEYAN_SHERPA_ONNX_VERSION
#error "QUEYAN_SHERPA_ONNX_VERSION must name the library version this helper was declared against"
#endif

namespace {

using Json = nlohmann::json;

// Entry points found at run time. They are null until loadLibrary() fills them, and may be called
// only after it has returned an empty string.
struct Library
{
    SherpaOnnxGetVersionStrFn version = nullptr;
    SherpaOnnxCreateOfflineTtsFn create = nullptr;
    SherpaOnnxDestroyOfflineTtsFn destroy = nullptr;
    SherpaOnnxOfflineTtsGenerateFn generate = nullptr;
    SherpaOnnxDestroyOfflineTtsGeneratedAudioFn destroyAudio = nullptr;
    SherpaOnnxOfflineTtsSampleRateFn sampleRate = nullptr;
};

// Private stream to the program, opened by main() before the first send().
FILE *channel = nullptr;

void send(const Json &message)
{
    // Invalid UTF-8, for instance in a library error text, is replaced instead of making dump()
    // throw. Control characters are escaped, so the message stays on one line.
    const std::string line = message.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    fwrite(line.data(), 1, line.size(), channel);
    fflush(channel);
}

template<typename F>
bool resolve(void *handle, const char *name, F &slot)
{
    slot = reinterpret_cast<F>(dlsym(handle, name));
    return slot != nullptr;
}

// Returns an empty string on success, otherwise the error for the "unavailable" event. The handle
// is not closed, since the pointers in lib must stay valid until the process ends.
std::string loadLibrary(const std::string &dir, Library &lib)
{
    const std::string path = dir + "/libsherpa-onnx-c-api.so";
    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, rather than at a
    // later call.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *error = dlerror();
        return std::string("无法加载语音库: ") + (error ? error : path);
    }
    if (!resolve(handle, "SherpaOnnxGetVersionStr", lib.version)
        || !resolve(handle, "SherpaOnnxCreateOfflineTts", lib.create)
        || !resolve(handle, "SherpaOnnxDestroyOfflineTts", lib.destroy)
        || !resolve(handle, "SherpaOnnxOfflineTtsGenerate", lib.generate)
        || !resolve(handle, "SherpaOnnxDestroyOfflineTtsGeneratedAudio", lib.destroyAudio)
        || !resolve(handle, "SherpaOnnxOfflineTtsSampleRate", lib.sampleRate))
        return "语音库缺少所需的函数";
    const char *version = lib.version();
    // The structs above match one version only; another would be read wrongly.
    if (!version || std::string(version) != QUEYAN_SHERPA_ONNX_VERSION)
        return std::string("语音库版本不符: ") + (version ? version : "?") + ", 需要 " + QUEYAN_SHERPA_ONNX_VERSION;
    return {};
}

// A missing key and a value that is not a string both give an empty string, so callers can't tell
// them from an empty value.
std::string text(const Json &request, const char *key)
{
    const auto it = request.find(key);
    return it != request.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

int main(int argc, char **argv)
{
    // The library and onnxruntime may print to stdout; keep the channel ours.
    const int channelFd = dup(STDOUT_FILENO);
    // The order matters: the real stdout was duplicated first, so pointing descriptor 1 at stderr
    // diverts stray prints without losing the channel.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    channel = fdopen(channelFd, "w");
    if (!channel)
        return 2;

    std::string libDir;
    // Stopping one short of argc keeps argv[i + 1] in range. A trailing --lib-dir without a value
    // is ignored, and of several the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--lib-dir")
            libDir = argv[i + 1];
    }
    Library lib;
    const std::string failure = libDir.empty() ? std::string("未指定语音库目录") : loadLibrary(libDir, lib);
    if (!failure.empty()) {
        send({{"event", "unavailable"}, {"error", failure}});
        // _Exit() does not flush stdio, but send() already has. Status 3 means no usable library,
        // 2 that the channel could not be opened.
        std::_Exit(3);
    }
    send({{"event", "ready"}, {"version", lib.version()}});

    std::map<std::string, const SherpaOnnxOfflineTts *> engines;
    std::string line;
    while (std::getline(std::cin, line)) {
        // With exceptions off, bad JSON yields a discarded value, which is not an object. The
        // check below thus also covers blank lines and arrays, and its answer carries no id.
        Json request = Json::parse(line, nullptr, false);
        if (!request.is_object()) {
            send({{"ok", false}, {"error", "请求无法解析"}});
            continue;
        }
        // Kept as raw JSON and echoed unchanged, so the caller may use numbers or strings; it is
        // null when absent.
        const Json id = request.value("id", Json());
        const std::string command = text(request, "cmd");
        const std::string key = text(request, "key");
        if (command == "load") {
            // A load always reads the files again: the pack may have been fetched anew.
            if (const auto old = engines.find(key); old != engines.end()) {
                // The old engine goes before the new one is built, so the two are not held at
                // once. If creation then fails, the key has no engine and "generate" reports it as
                // not loaded.
                lib.destroy(old->second);
                engines.erase(old);
            }
            // These named strings must live until create() returns, because the configuration
            // holds bare pointers into them.
            const std::string model = text(request, "model"), tokens = text(request, "tokens"),
                              lexicon = text(request, "lexicon"), dataDir = text(request, "dataDir");
            // Value initialization zeroes the other model families, leaving their paths null; the
            // fields set below belong to vits or are shared.
            SherpaOnnxOfflineTtsConfig config{};
            config.model.vits.model = model.c_str();
            config.model.vits.lexicon = lexicon.c_str();
            config.model.vits.tokens = tokens.c_str();
            config.model.vits.data_dir = dataDir.c_str();
            config.model.vits.noise_scale = 0.667f;
            config.model.vits.noise_scale_w = 0.8f;
            config.model.vits.length_scale = 1.0f;
            config.model.vits.dict_dir = "";
            config.model.num_threads = request.value("threads", 1);
            config.model.debug = request.value("debug", false) ? 1 : 0;
            config.model.provider = "cpu";
            config.rule_fsts = "";
            config.max_num_sentences = 1;
            config.rule_fars = "";
            config.silence_scale = 0.35f;
            const SherpaOnnxOfflineTts *engine = lib.create(&config);
            if (!engine) {
                send({{"id", id}, {"ok", false}, {"error", "引擎创建失败"}});
                continue;
            }
            engines[key] = engine;
            send({{"id", id}, {"ok", true}, {"sampleRate", lib.sampleRate(engine)}});
        } else if (command == "generate") {
            const auto engine = engines.find(key);
            if (engine == engines.end()) {
                send({{"id", id}, {"ok", false}, {"error", "引擎未加载: " + key}});
                continue;
            }
            const std::string input = text(request, "text");
            const SherpaOnnxGeneratedAudio *audio = lib.generate(engine->second, input.c_str(),
                                                                 request.value("sid", 0),
                                                                 request.value("speed", 1.0f));
            if (!audio) {
                send({{"id", id}, {"ok", false}, {"error", "生成失败"}});
                continue;
            }
            // A null buffer or a count of zero or less is announced as 0 samples, so the reader
            // expects no bytes after the line.
            const int32_t count = audio->samples && audio->n > 0 ? audio->n : 0;
            send({{"id", id}, {"ok", true}, {"sampleRate", audio->sample_rate}, {"samples", count}});
            if (count > 0)
                fwrite(audio->samples, sizeof(float), size_t(count), channel);
            // send() flushed the JSON line alone; the samples need a flush of their own or the
            // reader could wait for them.
            fflush(channel);
            // The buffer belongs to the library, so it is released only after the samples are
            // written.
            lib.destroyAudio(audio);
        } else {
            send({{"id", id}, {"ok", false}, {"error", "未知命令: " + command}});
        }
    }
    // No destructors: the library's globals need not be torn down for a process that ends.
    fflush(channel);
    std::_Exit(0);
}

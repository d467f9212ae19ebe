/*
 * Describes the speech library's binary interface as plain structs and function pointer types;
 * there are no function declarations, because the helper looks the functions up at run time. A
 * filled configuration goes to the create function, which gives an opaque engine; generating from
 * that engine gives an audio block, and both have a matching destroy function. Field order and
 * types are the contract: a changed one still compiles but shifts what the library reads.
 */
#pragma once

// The parts of the speech library's C interface this helper calls, declared
// from the library's documentation for the version pinned in package.json.
// Every family struct is spelled out because the top-level configuration
// embeds them by value: its later fields sit after all of them.

#include <cstdint>

extern "C" {

// The family the helper fills in. In a 64-bit build the four pointers take 32 bytes and the three
// floats 12, then 4 bytes of padding align dict_dir at 48, for 56 in all.
struct SherpaOnnxOfflineTtsVitsModelConfig
{
    const char *model;
    const char *lexicon;
    const char *tokens;
    const char *data_dir;
    float noise_scale;
    float noise_scale_w;
    float length_scale;
    const char *dict_dir;
};

struct SherpaOnnxOfflineTtsMatchaModelConfig
{
    const char *acoustic_model;
    const char *vocoder;
    const char *lexicon;
    const char *tokens;
    const char *data_dir;
    float noise_scale;
    float length_scale;
    const char *dict_dir;
};

struct SherpaOnnxOfflineTtsKokoroModelConfig
{
    const char *model;
    const char *voices;
    const char *tokens;
    const char *data_dir;
    float length_scale;
    const char *dict_dir;
    const char *lexicon;
    const char *lang;
};

struct SherpaOnnxOfflineTtsKittenModelConfig
{
    const char *model;
    const char *voices;
    const char *tokens;
    const char *data_dir;
    float length_scale;
};

struct SherpaOnnxOfflineTtsZipvoiceModelConfig
{
    const char *tokens;
    const char *encoder;
    const char *decoder;
    const char *vocoder;
    const char *data_dir;
    const char *lexicon;
    float feat_scale;
    float t_shift;
    float target_rms;
    float guidance_scale;
};

struct SherpaOnnxOfflineTtsPocketModelConfig
{
    const char *lm_flow;
    const char *lm_main;
    const char *encoder;
    const char *decoder;
    const char *text_conditioner;
    const char *vocab_json;
    const char *token_scores_json;
    // A lone 32-bit field after seven pointers: in a 64-bit build the struct is padded from 60 to
    // 64 bytes.
    int32_t voice_embedding_cache_capacity;
};

struct SherpaOnnxOfflineTtsSupertonicModelConfig
{
    const char *duration_predictor;
    const char *text_encoder;
    const char *vector_estimator;
    const char *vocoder;
    const char *tts_json;
    const char *unicode_indexer;
    const char *voice_style;
};

// The shared settings sit between vits and the other families, not at the end. With vits at 56
// bytes, num_threads is at offset 56, provider at 64 and matcha at 72.
struct SherpaOnnxOfflineTtsModelConfig
{
    SherpaOnnxOfflineTtsVitsModelConfig vits;
    int32_t num_threads;
    int32_t debug;
    const char *provider;
    SherpaOnnxOfflineTtsMatchaModelConfig matcha;
    SherpaOnnxOfflineTtsKokoroModelConfig kokoro;
    SherpaOnnxOfflineTtsKittenModelConfig kitten;
    SherpaOnnxOfflineTtsZipvoiceModelConfig zipvoice;
    SherpaOnnxOfflineTtsPocketModelConfig pocket;
    SherpaOnnxOfflineTtsSupertonicModelConfig supertonic;
};

struct SherpaOnnxOfflineTtsConfig
{
    // Embedded by value, so in a 64-bit build rule_fsts lies at byte 416; a wrong field in any
    // family would move it.
    SherpaOnnxOfflineTtsModelConfig model;
    const char *rule_fsts;
    int32_t max_num_sentences;
    const char *rule_fars;
    float silence_scale;
};

// samples points to n floats. The clip lasts n / sample_rate seconds, so 11025 samples at 22050 Hz
// make half a second.
struct SherpaOnnxGeneratedAudio
{
    const float *samples;
    int32_t n;
    int32_t sample_rate;
};

// Left incomplete on purpose: engines are handled by pointer and their contents belong to the
// library.
struct SherpaOnnxOfflineTts;

using SherpaOnnxGetVersionStrFn = const char *(*)();
using SherpaOnnxCreateOfflineTtsFn = const SherpaOnnxOfflineTts *(*)(const SherpaOnnxOfflineTtsConfig *);
using SherpaOnnxDestroyOfflineTtsFn = void (*)(const SherpaOnnxOfflineTts *);
using SherpaOnnxOfflineTtsGenerateFn = const SherpaOnnxGeneratedAudio *(*)(const SherpaOnnxOfflineTts *,
                                                                          const char *text, int32_t sid,
                                                                          float speed);
using SherpaOnnxDestroyOfflineTtsGeneratedAudioFn = void (*)(const SherpaOnnxGeneratedAudio *);
using SherpaOnnxOfflineTtsSampleRateFn = int32_t (*)(const SherpaOnnxOfflineTts *);
}

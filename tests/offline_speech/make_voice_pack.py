#!/usr/bin/env python3
"""Builds the test voice packs: a tiny VITS-style model (a tone as long as its
input), its token table and the Ruzezon espeak data, packed as .tar.bz2 the
way the voice-pack host serves them; and a pack whose model is not a model.

usage: make_voice_pack.py <output dir> <espeak-ng-data dir>
"""
import io
import os
import sys
import tarfile

import onnx
from onnx import TensorProto, helper

SAMPLE_RATE = 22050
SAMPLES_PER_TOKEN = 256

# Ruzezon's phonemes as espeak writes them, and a few more.
PHONEMES = list("abcdefghijklmnopqrstuvwxyz") + list("ɐɛɪɨʊəɔæɑʃʒʲɕʑçxɡŋɫɾˈˌːʂʐ") + list(",.!?;:'-")


def model_bytes():
    x = helper.make_tensor_value_info("x", TensorProto.INT64, [1, "N"])
    x_length = helper.make_tensor_value_info("x_length", TensorProto.INT64, [1])
    scales = helper.make_tensor_value_info("scales", TensorProto.FLOAT, [3])
    y = helper.make_tensor_value_info("y", TensorProto.FLOAT, [1, 1, "T"])
    const = lambda name, kind, values, dims=(): helper.make_node(
        "Constant", [], [name], value=helper.make_tensor(name + "_v", kind, list(dims), values))
    nodes = [
        helper.make_node("Shape", ["x"], ["shape"]),
        const("one_idx", TensorProto.INT64, [1]),
        helper.make_node("Gather", ["shape", "one_idx"], ["n"], axis=0),
        helper.make_node("Cast", ["n"], ["n_f"], to=TensorProto.FLOAT),
        const("per_token", TensorProto.FLOAT, [float(SAMPLES_PER_TOKEN)]),
        helper.make_node("Mul", ["n_f", "per_token"], ["t_f"]),
        const("zero", TensorProto.FLOAT, [0.0]),
        const("step", TensorProto.FLOAT, [1.0]),
        helper.make_node("Range", ["zero", "t_f", "step"], ["idx"]),
        const("omega", TensorProto.FLOAT, [2.0 * 3.14159265 * 440.0 / SAMPLE_RATE]),
        helper.make_node("Mul", ["idx", "omega"], ["phase"]),
        helper.make_node("Sin", ["phase"], ["wave"]),
        const("gain", TensorProto.FLOAT, [0.5]),
        helper.make_node("Mul", ["wave", "gain"], ["loud"]),
        const("out_shape", TensorProto.INT64, [1, 1, -1], (3,)),
        helper.make_node("Reshape", ["loud", "out_shape"], ["y"]),
    ]
    graph = helper.make_graph(nodes, "tone", [x, x_length, scales], [y])
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 13)])
    model.ir_version = 7
    for key, value in {
        "model_type": "vits", "comment": "piper", "language": "Russian", "voice": "ru",
        "has_espeak": "1", "n_speakers": "1", "sample_rate": str(SAMPLE_RATE), "add_blank": "0",
    }.items():
        entry = model.metadata_props.add()
        entry.key, entry.value = key, value
    onnx.checker.check_model(model)
    return model.SerializeToString()


def tokens_text():
    symbols = ["_", "^", "$", " "]
    for p in PHONEMES:
        if p not in symbols:
            symbols.append(p)
    return "".join(f"{s} {i}\n" for i, s in enumerate(symbols))


def add(tar, name, data):
    info = tarfile.TarInfo(name)
    info.size = len(data)
    info.mode = 0o644
    tar.addfile(info, io.BytesIO(data))


def add_dir(tar, name):
    info = tarfile.TarInfo(name)
    info.type = tarfile.DIRTYPE
    info.mode = 0o755
    tar.addfile(info)


def pack(path, top, model, espeak):
    with tarfile.open(path, "w:bz2") as tar:
        add_dir(tar, top)
        add(tar, f"{top}/ru_RU-test-medium.onnx", model)
        add(tar, f"{top}/tokens.txt", tokens_text().encode("utf-8"))
        add_dir(tar, f"{top}/espeak-ng-data")
        for relative in ["phontab", "phonindex", "phondata", "intonations", "ru_dict", "lang/zle/ru"]:
            with open(os.path.join(espeak, relative), "rb") as source:
                add(tar, f"{top}/espeak-ng-data/{relative}", source.read())


def main():
    out, espeak = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    top = "vits-piper-ru_RU-test-medium"
    pack(os.path.join(out, "good.tar.bz2"), top, model_bytes(), espeak)
    # Bytes that only look like a model: the library gives up on them.
    pack(os.path.join(out, "malformed.tar.bz2"), top, b"\x08\x07not an onnx graph" * 64, espeak)


if __name__ == "__main__":
    main()

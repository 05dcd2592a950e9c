#!/usr/bin/env python3
"""How well the pack's voice is understood, measured with an independent speech recogniser.

Usage: voice_check.py PACK_DIR [--keep DIR] [--raw-voice]

Every word clip (Sounds/words/) is recognised twice with pocketsphinx's US-English model: once
choosing among the book's own words, once among the book's words plus minimal-pair distractors
(sit/sat/set, pig/big/dig, hen/pen ...). Every sentence (Sounds/phrases/) is recognised as a free
run of the book's words and with the model's full language model, and scored by word error rate.
Every letter sound (Sounds/phonemes/) is timed, and for each stop the voiced stretch after its
burst is measured: a stop is a burst, not a syllable. With --raw-voice the same recognition runs
over the reading voice's own waves (raw_voice.py), which shows what the pack's cutting and
placing cost.

Needs sox and the Debian packages pocketsphinx and pocketsphinx-en-us. Prints a report; exits 0.
"""
import argparse
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from book_words import SENTENCES, DISTRACTORS, book_words  # noqa: E402
from raw_voice import raw_voice_clips  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
RATE = 16000
PAD_SECONDS = 0.3  # silence around each clip, as a recording would have
# The recogniser's own dither, from a fixed seed: exact digital silence upsets its features, and
# the same pack must give the same figures on every run (sox therefore converts without dither).

STOPS = "bdgkptc"
CONTINUANTS = "fmnlrsvz"
VOICED_STOPS = "bdg"


# ---- audio -------------------------------------------------------------------------------------

def to_raw(clip, out, rate=RATE, pad=PAD_SECONDS):
    """The clip as 16-bit mono raw samples at `rate`, padded with silence on both sides."""
    cmd = ["sox", "-V1", "-D", clip, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(rate), out]
    if pad:
        cmd += ["pad", str(pad), str(pad)]
    subprocess.run(cmd, check=True)


def samples_of(clip, rate):
    with tempfile.NamedTemporaryFile(suffix=".raw") as raw:
        to_raw(clip, raw.name, rate, pad=0)
        data = open(raw.name, "rb").read()
    return [v / 32768.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]


def db(x):
    return 20 * math.log10(x) if x > 0 else -120.0


def frame_levels(samples, frame):
    return [db(math.sqrt(sum(s * s for s in samples[i:i + frame]) / frame))
            for i in range(0, len(samples) - frame + 1, frame)]


def sounding_seconds(samples, rate, under_peak_db=35.0):
    """Length of the clip from the first to the last 5 ms frame within `under_peak_db` of the loudest."""
    frame = rate // 200
    levels = frame_levels(samples, frame)
    if not levels:
        return 0.0
    limit = max(levels) - under_peak_db
    loud = [i for i, level in enumerate(levels) if level >= limit]
    return (loud[-1] - loud[0] + 1) * frame / rate


def voicing(samples, rate):
    """Per 10 ms frame: (level dB, voiced?) where voiced means a clear pitch period of 80..400 Hz."""
    frame = rate // 100
    window = 3 * frame
    result = []
    for start in range(0, len(samples) - window + 1, frame):
        chunk = samples[start:start + window]
        energy = sum(s * s for s in chunk)
        level = db(math.sqrt(energy / window))
        best = 0.0
        if energy > 0:
            for lag in range(rate // 400, rate // 80 + 1):
                a = chunk[:window - lag]
                b = chunk[lag:]
                num = sum(x * y for x, y in zip(a, b))
                den = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b))
                if den > 0:
                    best = max(best, num / den)
        result.append((level, best > 0.6))
    return result


def vowel_after_burst(samples, rate):
    """Seconds of vowel after a stop's release: voiced frames from the release on. The signal is
    pre-emphasised first, so the low thump of a lip or a voice bar does not count as a vowel;
    a vowel has its harmonics well above it."""
    emphasised = [samples[0]] + [samples[i] - 0.97 * samples[i - 1] for i in range(1, len(samples))]
    frames = voicing(emphasised, rate)
    if not frames:
        return 0.0
    loudest = max(level for level, _ in frames)
    release = next(i for i, (level, _) in enumerate(frames) if level >= loudest - 15)
    return 0.010 * sum(1 for level, v in frames[release:] if v and level > loudest - 30)


# ---- recognition -------------------------------------------------------------------------------

def grammar(path, words, sentence):
    rule = "( %s )+" % " | ".join(words) if sentence else "( %s )" % " | ".join(words)
    with open(path, "w") as out:
        out.write("#JSGF V1.0;\ngrammar book;\npublic <utterance> = %s;\n" % rule)


def recognise(raws, work, name, jsgf=None):
    """Runs pocketsphinx once over every raw clip in `raws`; returns the words heard in each."""
    ctl = os.path.join(work, name + ".ctl")
    hyp = os.path.join(work, name + ".hyp")
    with open(ctl, "w") as out:
        for i in range(len(raws)):
            out.write("u%03d\n" % i)
    cmd = ["pocketsphinx_batch", "-hmm", os.path.join(MODEL, "en-us"),
           "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
           "-adcin", "yes", "-cepdir", work, "-cepext", ".raw", "-ctl", ctl, "-hyp", hyp,
           "-samprate", str(RATE), "-dither", "yes", "-seed", "1", "-logfn", os.devnull]
    cmd += ["-jsgf", jsgf] if jsgf else ["-lm", os.path.join(MODEL, "en-us.lm.bin")]
    for i, raw in enumerate(raws):
        link = os.path.join(work, "u%03d.raw" % i)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(raw, link)
    subprocess.run(cmd, check=True)
    heard = {}
    for line in open(hyp):
        match = re.match(r"^(.*?)\s*\((u\d+)[^)]*\)\s*$", line.strip())
        if match:
            heard[match.group(2)] = [w for w in match.group(1).split() if not w.startswith("<")]
    return [heard.get("u%03d" % i, []) for i in range(len(raws))]


def word_errors(said, heard):
    """Levenshtein distance between two word lists."""
    row = list(range(len(heard) + 1))
    for i, s in enumerate(said, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(heard, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (s != h))
    return row[-1]


# ---- the report --------------------------------------------------------------------------------

def find_clip(folder, name):
    for entry in os.listdir(folder):
        stem, _ = os.path.splitext(entry)
        if stem.lower() == name.lower():
            return os.path.join(folder, entry)
    raise SystemExit("voice_check: no clip for %r in %s" % (name, folder))


def pack_clips(pack, words):
    """The pack's word clips and sentence clips, in the order of `words` and SENTENCES."""
    return ([find_clip(os.path.join(pack, "Sounds", "words"), word) for word in words],
            [find_clip(os.path.join(pack, "Sounds", "phrases"), key) for key, _ in SENTENCES])


def check_words(clips, work, words):
    raws = []
    for word, clip in zip(words, clips):
        raw = os.path.join(work, "word-%s.raw" % word)
        to_raw(clip, raw)
        raws.append(raw)
    book_jsgf = os.path.join(work, "words.jsgf")
    wide_jsgf = os.path.join(work, "wide.jsgf")
    grammar(book_jsgf, words, sentence=False)
    grammar(wide_jsgf, words + [d for d in DISTRACTORS if d not in words], sentence=False)
    among_book = recognise(raws, work, "words", book_jsgf)
    among_wide = recognise(raws, work, "wide", wide_jsgf)
    print("Words (%d): heard among the book's words | with %d distractors" % (len(words), len(DISTRACTORS)))
    right_book = right_wide = 0
    for word, a, b in zip(words, among_book, among_wide):
        a, b = " ".join(a) or "-", " ".join(b) or "-"
        right_book += a == word
        right_wide += b == word
        print("  %-6s %-8s %s" % (word, a, b))
    print("  recognised: %.1f %% among the book's words, %.1f %% with distractors"
          % (100.0 * right_book / len(words), 100.0 * right_wide / len(words)))
    return right_book / len(words), right_wide / len(words)


def check_sentences(clips, work, words):
    raws = []
    for (key, _), clip in zip(SENTENCES, clips):
        raw = os.path.join(work, "phrase-%s.raw" % key)
        to_raw(clip, raw)
        raws.append(raw)
    loop_jsgf = os.path.join(work, "sentence.jsgf")
    grammar(loop_jsgf, words, sentence=True)
    with_book = recognise(raws, work, "sentences", loop_jsgf)
    with_lm = recognise(raws, work, "sentences-lm")
    print("Sentences: word errors over the book's words | with the full language model")
    totals = [0, 0]
    said_words = 0
    all_right = 0
    for (key, text), a, b in zip(SENTENCES, with_book, with_lm):
        said = re.sub(r"[^a-z ]", "", text.lower()).split()
        errors = [word_errors(said, a), word_errors(said, b)]
        totals = [t + e for t, e in zip(totals, errors)]
        said_words += len(said)
        all_right += errors[0] == 0
        print("  %-28s %3.0f %% %-30s | %3.0f %% %s" % (text, 100.0 * errors[0] / len(said), " ".join(a),
                                                        100.0 * errors[1] / len(said), " ".join(b)))
    print("  word error rate: %.1f %% over the book's words (%d of %d sentences right), %.1f %% with the "
          "full language model" % (100.0 * totals[0] / said_words, all_right, len(SENTENCES),
                                   100.0 * totals[1] / said_words))
    return totals[0] / said_words, all_right


def check_letters(pack):
    folder = os.path.join(pack, "Sounds", "phonemes")
    print("Letter sounds: sounding length | for stops: seconds of vowel after the release")
    short, vowelled = [], []
    for letter in "abcdefghijklmnopqrstuvwxyz":
        clip = find_clip(folder, letter)
        samples = samples_of(clip, RATE)
        length = sounding_seconds(samples, RATE)
        line = "  %s  %.3f s" % (letter, length)
        if letter in CONTINUANTS:
            line += "  continuant" + ("" if length >= 0.3 else "  TOO SHORT (under 0.3 s)")
            if length < 0.3:
                short.append(letter)
        if letter in STOPS:
            voiced = vowel_after_burst(samples_of(clip, 8000), 8000)
            # b, d and g may keep a short schwa; the others none at all.
            allowed = voiced <= (0.06 if letter in VOICED_STOPS else 0.02)
            line += "  stop: vowel %.2f s  %s" % (voiced, "no vowel" if allowed else "VOWEL")
            if not allowed:
                vowelled.append(letter)
        print(line)
    print("  continuants under 0.3 s: %s; stops with a vowel after them (b, d, g: over 0.06 s): %s"
          % (" ".join(short) or "none", " ".join(vowelled) or "none"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("pack", help="the content pack folder (the one holding Sounds/)")
    parser.add_argument("--keep", help="keep the recogniser's inputs and outputs in this folder")
    parser.add_argument("--raw-voice", action="store_true",
                        help="also measure the reading voice's own waves, uncut (needs festival)")
    args = parser.parse_args()
    for tool in ("sox", "pocketsphinx_batch"):
        if subprocess.run(["which", tool], capture_output=True).returncode != 0:
            raise SystemExit("voice_check: %s is missing (Debian packages sox, pocketsphinx, pocketsphinx-en-us)" % tool)
    words = book_words()
    with tempfile.TemporaryDirectory() as scratch:
        work = args.keep or scratch
        os.makedirs(work, exist_ok=True)
        word_clips, sentence_clips = pack_clips(args.pack, words)
        check_words(word_clips, work, words)
        print()
        check_sentences(sentence_clips, work, words)
        print()
        check_letters(args.pack)
        if args.raw_voice:
            voice_work = os.path.join(work, "raw-voice")
            os.makedirs(voice_work, exist_ok=True)
            word_clips, sentence_clips, voice = raw_voice_clips(words, SENTENCES, voice_work)
            print("\nThe voice on its own (%s), neither cut nor placed:" % voice)
            check_words(word_clips, voice_work, words)
            print()
            check_sentences(sentence_clips, voice_work, words)


if __name__ == "__main__":
    main()

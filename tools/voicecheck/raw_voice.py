"""The pack's reading voice on its own: the book's words and sentences spoken straight by festival,
with the voice and pace the bookmaker uses (read from its source, so the two cannot drift), and
neither cut nor placed. What the recogniser hears in these is what the voice itself can reach;
the pack's clips are measured against it."""
import concurrent.futures
import os
import re
import subprocess

VOICE_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bookmaker", "sound_voice.hpp")


def _reading_voice():
    source = open(VOICE_SOURCE).read()
    voice = re.search(r'festivalVoice\s*=\s*"([^"]+)"', source)
    speed = re.search(r"\bspeed\s*=\s*([0-9.]+)\s*;", source)
    if not voice or not speed:
        raise SystemExit("voice_check: no reading voice and speed in %s" % VOICE_SOURCE)
    return voice.group(1), float(speed.group(1))


def _scheme_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def _speak(text, stem, voice, speed):
    """Festival's wave for `text` at `stem`.wav; returns it with the seconds its words span."""
    wave, places, script = stem + ".wav", stem + ".words", stem + ".scm"
    with open(script, "w") as out:
        out.write("(%s)\n" % voice)
        out.write('(set! hts_engine_params (append hts_engine_params (list (list "-r" %s))))\n' % speed)
        out.write("(set! utt (utt.synth (Utterance Text %s)))\n" % _scheme_string(text))
        out.write("(utt.save.wave utt %s 'riff)\n" % _scheme_string(wave))
        out.write('(set! fd (fopen %s "w"))\n' % _scheme_string(places))
        out.write('(mapcar (lambda (w) (format fd "%f %f\\n" (item.feat w "word_start") (item.feat w "word_end")))'
                  " (utt.relation.items utt 'Word))\n(fclose fd)\n")
    subprocess.run(["festival", "--batch", script], check=True)
    spans = [tuple(float(v) for v in line.split()) for line in open(places)]
    return wave, spans[0][0], spans[-1][1]


def raw_voice_clips(words, sentences, work):
    """(word waves, sentence waves): each word said alone as the pack says it ("cat."), each
    sentence read whole; a sentence is kept from its first word's start to 50 ms past its last
    word's end, as the pack's clip starts at its first word and ends with its last."""
    voice, speed = _reading_voice()
    texts = [w + "." for w in words] + [t if t[-1] in ".!?" else t + "." for _, t in sentences]
    stems = [os.path.join(work, "voice-%03d" % i) for i in range(len(texts))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        spoken = list(pool.map(lambda args: _speak(*args, voice, speed), zip(texts, stems)))
    word_waves = [wave for wave, _, _ in spoken[:len(words)]]
    sentence_waves = []
    for wave, start, end in spoken[len(words):]:
        kept = wave[:-len(".wav")] + ".kept.wav"
        subprocess.run(["sox", "-V1", "-D", wave, kept, "trim", str(start), "=" + str(end + 0.05)], check=True)
        sentence_waves.append(kept)
    return word_waves, sentence_waves, "festival %s at rate %s" % (voice, speed)

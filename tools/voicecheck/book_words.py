"""The book's sentences and words, read from the content tables the app is built with, and the
minimal-pair distractors the voice check adds to them."""
import os
import re

BOOK_TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "book.cpp")


def _table(source, name):
    match = re.search(r"\b%s\s*=\s*\{(.*?)\};" % name, source, re.S)
    if not match:
        raise SystemExit("voice_check: no table %s in %s" % (name, BOOK_TABLES))
    return match.group(1)


def _read_sentences():
    source = open(BOOK_TABLES).read()
    keys = re.findall(r'"([^"]+)"', _table(source, "kThumbnailArray"))
    rows = re.findall(r"\{([^{}]*)\}", _table(source, "kGamesceneText"))
    sentences = [" ".join(cell for cell in re.findall(r'"([^"]*)"', row) if cell) for row in rows]
    if len(keys) != len(sentences) or not keys:
        raise SystemExit("voice_check: %d scene keys but %d sentences in %s" % (len(keys), len(sentences), BOOK_TABLES))
    return list(zip(keys, sentences))


# (scene key, sentence) in scene order.
SENTENCES = _read_sentences()


def book_words():
    """Every word of the sentences, in small letters, sorted."""
    words = set()
    for _, text in SENTENCES:
        words.update(re.sub(r"[^a-z ]", "", text.lower()).split())
    return sorted(words)


# Words a listener could mistake for a book word when a consonant or the vowel is lost: each
# differs from a book word in one sound.
DISTRACTORS = """
    bat mat rat fat sad mad pad cab cap tap lap man pan ban tan fan ten pen den big wig fig
    pit bit fit hit kit pot hot dot lot hog dog fog bog box fix six cup pop bet net wet vest
    best rest bud mud dug bug hug rug mug tug hut nut hip lip sip tip him ham hum mop mom
""".split()

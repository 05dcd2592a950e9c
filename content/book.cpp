// The book "Sam": twelve scenes of a day with Sam, the family, the pup, the cat and the hen.
// Sentences are built from short-vowel CVC words plus a few sight words (a, the, and), so a
// beginning reader can sound out everything that has to be spelled; two scenes go one step
// further with a four-letter word ending in two consonants ("duck", "nest").
//
// Rectangles are reference-canvas units. They keep every picture object inside the 2048-wide
// canvas, above the sentence strip (y 1320), away from the top buttons and from the corners where
// the completion arrows drop, and their proportions leave enough tile cells free in the spelling
// activity. The bookmaker draws each object exactly into its rectangle, and the sentence
// recordings are cut so that every word starts at its onset below.
#include "content/book.hpp"

namespace lumora::content {

const SceneKeys kThumbnailArray = {
    "sam-sat", "pet-cat", "duck-hen", "bag-map", "nap-bed", "sit-log",
    "pig-dig", "hat-pup", "fox-van", "hen-nest", "hop-in",  "cat-nap",
};

const SentenceTable kGamesceneText = {{
    {"Sam", "sat.", "", "", "", "", ""},
    {"Sam", "can", "pet", "the", "cat.", "", ""},
    {"A", "duck", "and", "a", "hen", "hid.", ""},
    {"Sam", "got", "a", "bag", "and", "a", "map."},
    {"Mum", "and", "Dad", "nap", "on", "the", "bed."},
    {"Sam", "and", "Mum", "sit", "on", "a", "log."},
    {"The", "pig", "can", "dig", "and", "dig.", ""},
    {"Sam", "set", "a", "hat", "on", "the", "pup."},
    {"The", "fox", "got", "in", "a", "van.", ""},
    {"The", "hen", "sat", "on", "a", "nest.", ""},
    {"Hop", "in,", "pup.", "Hop", "in,", "cat.", ""},
    {"The", "cat", "and", "the", "pup", "nap.", ""},
}};

namespace {
constexpr std::array<std::string_view, kPointColumns> kNone = {"", "", "", "", ""};
}  // namespace

const PointTable kGamescenePoints = {{
    // 0: Sam sits on the garden bench.
    {{{"Sam", "660", "250", "730", "860"},
      {"sat", "0", "0", "0", "0"}, kNone, kNone, kNone, kNone}},
    // 1: Sam reaches out to the cat.
    {{{"Sam", "325", "252", "870", "1024"},
      {"cat", "1249", "814", "453", "508"},
      {"pet", "0", "0", "0", "0"}, kNone, kNone, kNone}},
    // 2: the duck peeks over the garden wall (its page picture is cut along the wall's top),
    // the hen hides behind the wall as well, standing on the far side of it.
    {{{"duck", "520", "640", "600", "620"},
      {"hen", "1200", "560", "520", "580"},
      {"hid", "0", "0", "0", "0"}, kNone, kNone, kNone}},
    // 3: Sam stands in the gap of the garden fence; the bag and the map lie ready for a walk.
    {{{"bag", "1460", "600", "380", "480"},
      {"map", "940", "840", "540", "340"},
      {"Sam", "340", "240", "620", "880"},
      {"got", "0", "0", "0", "0"}, kNone, kNone}},
    // 4: the bed is the wide, flat object of the book; Mum and Dad sit up in it.
    {{{"bed", "440", "620", "1160", "680"},
      {"Mum", "600", "330", "400", "520"},
      {"Dad", "1000", "320", "420", "540"},
      {"nap", "0", "0", "0", "0"}, kNone, kNone}},
    // 5: by the pond; the log stands in tall grass that hides its foot on the page.
    {{{"Sam", "380", "380", "520", "620"},
      {"Mum", "1240", "360", "480", "640"},
      {"log", "880", "720", "340", "520"},
      {"sit", "0", "0", "0", "0"}, kNone, kNone}},
    // 6: the pig digs between the two mud banks; "dig" is said twice and spelled twice.
    {{{"pig", "640", "640", "760", "500"},
      {"can", "0", "0", "0", "0"},
      {"dig", "0", "0", "0", "0"},
      {"dig", "0", "0", "0", "0"}, kNone, kNone}},
    // 7: Sam puts a hat on the pup's head (the hat comes after the pup so it is drawn on top).
    {{{"pup", "760", "620", "680", "640"},
      {"hat", "880", "350", "440", "360"},
      {"Sam", "320", "400", "480", "580"},
      {"set", "0", "0", "0", "0"},
      {"on", "0", "0", "0", "0"}, kNone}},
    // 8: the fox climbs into the van.
    {{{"van", "640", "660", "1080", "500"},
      {"fox", "300", "600", "380", "470"},
      {"got", "0", "0", "0", "0"},
      {"in", "0", "0", "0", "0"}, kNone, kNone}},
    // 9: the hen sits on her nest by the hen house (the nest comes after the hen, so it is drawn
    // over her feet).
    {{{"hen", "620", "330", "600", "660"},
      {"nest", "560", "860", "720", "420"},
      {"sat", "0", "0", "0", "0"},
      {"on", "0", "0", "0", "0"}, kNone, kNone}},
    // 10: the pup sits in the box (between its back and front layers), the cat is about to hop.
    // "Hop" and "in" are said twice: entries 2 and 3 are the first time, 4 and 5 the second.
    {{{"pup", "1360", "500", "480", "420"},
      {"cat", "700", "760", "520", "400"},
      {"Hop", "0", "0", "0", "0"},
      {"in", "0", "0", "0", "0"},
      {"Hop", "0", "0", "0", "0"},
      {"in", "0", "0", "0", "0"}}},
    // 11: good night: the cat and the pup asleep on the rug.
    {{{"cat", "460", "700", "620", "440"},
      {"pup", "1160", "640", "500", "500"},
      {"nap", "0", "0", "0", "0"},
      {"and", "0", "0", "0", "0"}, kNone, kNone}},
}};

const CountTable kObjectWordCount = {1, 2, 2, 3, 3, 3, 1, 3, 2, 2, 2, 2};
const CountTable kAllWordCount = {2, 3, 3, 4, 4, 4, 4, 5, 4, 4, 6, 4};

const PhraseTimeTable kGamesceneTextAudio = {{
    {0.04f, 0.72f, 1.43f, 1.43f, 1.43f, 1.43f, 1.43f, 1.43f},
    {0.05f, 0.60f, 0.92f, 1.40f, 1.68f, 2.30f, 2.30f, 2.30f},
    {0.05f, 0.28f, 0.80f, 1.10f, 1.28f, 1.80f, 2.40f, 2.40f},
    {0.05f, 0.77f, 1.23f, 1.42f, 2.01f, 2.28f, 2.54f, 3.19f},
    {0.05f, 0.62f, 0.92f, 1.48f, 2.00f, 2.28f, 2.52f, 3.15f},
    {0.05f, 0.62f, 0.92f, 1.48f, 1.98f, 2.24f, 2.40f, 3.05f},
    {0.05f, 0.30f, 0.86f, 1.20f, 1.72f, 2.02f, 2.65f, 2.65f},
    {0.05f, 0.62f, 1.12f, 1.30f, 1.84f, 2.10f, 2.34f, 2.98f},
    {0.05f, 0.30f, 0.90f, 1.40f, 1.64f, 1.82f, 2.45f, 2.45f},
    {0.05f, 0.30f, 0.86f, 1.36f, 1.62f, 1.84f, 2.52f, 2.52f},
    {0.05f, 0.55f, 1.05f, 1.80f, 2.28f, 2.78f, 3.42f, 3.42f},
    {0.05f, 0.30f, 0.86f, 1.16f, 1.40f, 1.96f, 2.60f, 2.60f},
}};

const std::string_view kPlayMoreCharacter = "Sam";

}  // namespace lumora::content

// The learning folder's state: what the log needs to know of the word being spelled and of the
// book being open, and the grown-up's progress view. Its registry rows are in describe_learning.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "learning/learning_figures.hpp"
#include "learning/learning_log.hpp"
#include "learning/learning_report.hpp"

namespace lumora {

struct LearningState {
  // The word being spelled: when its activity opened (app clock) and the drops refused so far.
  std::string wordBeingSpelled;
  double wordOpenedAt = 0;
  std::vector<learning::RefusedDrop> refusedDrops;
  bool wordLogged = true;          // the word's event is written; nothing is pending
  // Hints shown for each entry of the page; counted afresh on each visit of the page.
  std::array<int, 7> hintsShown{};
  int hintsPageVisit = -1;         // the page visit (pageVisit) the counts belong to
  // The book: open from the play button to the way home (app clock of the opening).
  bool bookOpen = false;
  double bookOpenedAt = 0;

  // The log of the child playing now, opened again when the child changes.
  std::unique_ptr<learning::LearningLog> log;
  std::string logPrefix;

  // The progress view: whose figures it shows, the figures as worked out when it was opened or
  // the child was picked (and their lines as shown), and where the last report went ("" until one
  // is saved).
  int progressChild = 1;
  learning::LearningFigures progressFigures;
  learning::FigureLines progressLines;
  std::string reportSavedTo;
};

}  // namespace lumora

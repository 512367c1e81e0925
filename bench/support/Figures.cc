/*
 * Collects named values with optional goals, prints them as a table and, when a path was given on
 * the command line, writes them as JSON. The constructor takes its option out of the arguments,
 * Add and Note append in order, and Finish prints everything before it writes the file. Both
 * outputs judge a figure through Figure::Met, so they agree on whether a goal was met.
 */
#include "Figures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {

constexpr char kFiguresOption[] = "--figures=";

std::string JsonText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string JsonNumber(double value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

const char* GoalText(Goal goal) {
  switch (goal) {
    case Goal::AtMost: return "at_most";
    case Goal::AtLeast: return "at_least";
    case Goal::None: break;
  }
  return "none";
}

std::string GoalLabel(const Figure& figure) {
  if (figure.goal == Goal::None) return "";
  char text[48];
  std::snprintf(text, sizeof text, "%s %.4g", figure.goal == Goal::AtMost ? "<=" : ">=",
                figure.bound);
  return text;
}

}  // namespace

// A value equal to its bound meets the goal, a NaN misses either kind, and a figure without a goal
// counts as met.
bool Figure::Met() const {
  switch (goal) {
    case Goal::AtMost: return value <= bound;
    case Goal::AtLeast: return value >= bound;
    case Goal::None: break;
  }
  return true;
}

Figures::Figures(const std::string& program, int& argc, char** argv) : program_(program) {
  // Compacts argv in place, starting after the program name; the remaining arguments keep their
  // order. If the option is repeated, the last one wins.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFiguresOption, std::strlen(kFiguresOption)) == 0) {
      path_ = argv[i] + std::strlen(kFiguresOption);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

void Figures::Add(Figure figure) { figures_.push_back(std::move(figure)); }

void Figures::Note(const std::string& text) { notes_.push_back(text); }

bool Figures::Finish() const {
  bool allMet = true;
  std::printf("\n%-58s %14s %-10s %-10s %s\n", program_.c_str(), "value", "unit", "goal", "");
  for (const Figure& figure : figures_) {
    const bool met = figure.Met();
    allMet = allMet && met;
    std::printf("  %-56s %14.4g %-10s %-10s %s\n", figure.name.c_str(), figure.value,
                figure.unit.c_str(), GoalLabel(figure).c_str(),
                figure.goal == Goal::None ? "" : (met ? "met" : "MISSED"));
  }
  for (const std::string& note : notes_) std::printf("  note: %s\n", note.c_str());
  if (!allMet) std::printf("  some goals were missed\n");
  std::fflush(stdout);
  // The result depends on the file alone; allMet only decides the printed line.
  return WriteJson();
}

bool Figures::WriteJson() const {
  if (!path_) return true;
  FILE* file = std::fopen(path_->c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path_->c_str());
    return false;
  }
  std::fprintf(file, "{\"program\": %s, \"figures\": [", JsonText(program_).c_str());
  for (size_t i = 0; i < figures_.size(); ++i) {
    // The comma goes before each entry but the first, so none trails the last, which JSON forbids.
    const Figure& figure = figures_[i];
    std::fprintf(file, "%s\n  {\"name\": %s, \"value\": %s, \"unit\": %s, \"goal\": \"%s\"",
                 i ? "," : "", JsonText(figure.name).c_str(), JsonNumber(figure.value).c_str(),
                 JsonText(figure.unit).c_str(), GoalText(figure.goal));
    if (figure.goal != Goal::None) {
      std::fprintf(file, ", \"bound\": %s, \"met\": %s", JsonNumber(figure.bound).c_str(),
                   figure.Met() ? "true" : "false");
    }
    std::fprintf(file, "}");
  }
  std::fprintf(file, "],\n \"notes\": [");
  for (size_t i = 0; i < notes_.size(); ++i) {
    std::fprintf(file, "%s%s", i ? ", " : "", JsonText(notes_[i]).c_str());
  }
  std::fprintf(file, "]}\n");
  // Buffered text may reach the disk only on closing, so a full disk can first show up here.
  return std::fclose(file) == 0;
}

}  // namespace bench

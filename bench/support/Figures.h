// The figures a benchmark program reports: printed as it measures and
// written as JSON for scripts/bench, which gathers every program's file.
#ifndef WEB_BENCH_FIGURES_H_
#define WEB_BENCH_FIGURES_H_

#include <optional>
#include <string>
#include <vector>

namespace bench {

enum class Goal { None, AtMost, AtLeast };

struct Figure {
  std::string name;
  double value = 0;
  std::string unit;
  Goal goal = Goal::None;
  double bound = 0;
  bool Met() const;
};

class Figures {
 public:
  // Takes "--figures=FILE" out of the arguments, if given.
  Figures(const std::string& program, int& argc, char** argv);

  void Add(Figure figure);
  void Note(const std::string& text);
  const std::vector<Figure>& All() const { return figures_; }

  // Prints the figures and writes the JSON file, if one was asked for.
  // False only when the file could not be written: a missed goal is a
  // result, shown as such.
  bool Finish() const;

 private:
  bool WriteJson() const;

  std::string program_;
  std::optional<std::string> path_;
  std::vector<Figure> figures_;
  std::vector<std::string> notes_;
};

}  // namespace bench

#endif  // WEB_BENCH_FIGURES_H_
